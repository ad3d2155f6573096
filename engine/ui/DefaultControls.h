// Ready-made widget hierarchies for templates built in code: each function makes the objects and
// components a widget needs, wired together, under a parent, and returns the widget's main component.
// Sizes are canvas units; every rectangle is centred on its parent unless said otherwise.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class DefaultControls {
public:
  static Image* Panel(Transform* parent, Vec2 size, Color color = Color::FromBytes(40, 40, 48), const std::string& name = "Panel");
  static Text* Label(Transform* parent, const std::string& text, int fontSize = 28, Vec2 size = {300, 60},
                     const std::string& name = "Text");
  // A button with a stretched label child (the label ignores hits).
  static Button* LabeledButton(Transform* parent, const std::string& label, Vec2 size = {240, 80},
                               const std::string& name = "Button");
  // A box with a check mark child shown while on.
  static Toggle* CheckBox(Transform* parent, Vec2 size = {60, 60}, const std::string& name = "Toggle");
  // A horizontal track with a fill and a handle.
  static Slider* HorizontalSlider(Transform* parent, Vec2 size = {400, 40}, const std::string& name = "Slider");
  // A text field with its text and placeholder children.
  static InputField* TextField(Transform* parent, const std::string& placeholder, Vec2 size = {400, 70},
                               const std::string& name = "InputField");
  static Dropdown* Choice(Transform* parent, std::vector<std::string> options, Vec2 size = {300, 70},
                          const std::string& name = "Dropdown");
  // A masked viewport whose content (returned through content) is anchored at the top, stacks its
  // children vertically and grows to fit them: the usual list.
  static ScrollRect* VerticalList(Transform* parent, Vec2 size, RectTransform** content, float spacing = 0,
                                  const std::string& name = "Scroll View");
  // A drawing surface of its own (a nested canvas with a raycaster and a group alpha), filling its parent:
  // what a popup switches on and off.
  static Canvas* Surface(Transform* parent, const std::string& name = "Surface");
};

}  // namespace engine
