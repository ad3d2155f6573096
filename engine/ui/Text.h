// Text: a graphic that draws a string with the canvas font (Unifont through SDL_ttf by default).
//
// fontSize is in canvas units; drawing renders at the on-screen pixel size for crisp glyphs while the
// layout stays in canvas units, so measurement does not depend on the screen. Wrap breaks lines at the
// rectangle's width; Overflow never wraps. Truncate hides lines that do not fit the height entirely;
// Overflow draws them outside. Layout and line textures are cached until the text or its box changes.
#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ILayoutElement {
public:
  ILayoutElement* asLayoutElement() override { return this; }

  int fontSize = 28;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  bool richText = true;

  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }

  // Widest line without wrapping; height of the lines wrapped at the rectangle's width.
  float preferredWidth() override;
  float preferredHeight() override;
  // Size of the text laid out at a width (<= 0: without wrapping).
  Vec2 Measure(float wrapWidth);
  // The layout as drawn now (at the rectangle's width, per the wrap mode).
  const TextLayout& currentLayout();
  // Lines that are drawn (after truncation).
  int visibleLineCount();
  // Local position of the caret after `byteIndex` bytes of plain text (for input fields), at the line top.
  Vec2 CaretPosition(size_t byteIndex);

  void Draw(UiRenderer& r, float alpha) override;

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  struct Cached {
    std::string text;
    int size = -1;
    float wrap = -2;
    bool rich = false;
    float spacing = 0;
    TextLayout layout;
  };
  const TextLayout& Layout(Cached& c, float wrap);
  float WrapWidth() const;
  std::string text_;
  Cached unwrapped_, wrapped_;
  bool retained_ = false;
};

}  // namespace engine
