// Building blocks of the village popups made in code: a paper sheet in a wooden rim with its title
// strip and close button, labels, icons, wooden text buttons, cell backgrounds and masked scroll views.
// Everything is laid out in design units (720 wide); a frame's title and close button stay pinned to
// its top, so a popup may change its height after it is built.
#pragma once
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace kv::kit {

inline const engine::Color kPaper = engine::Color::FromBytes(250, 244, 228);
inline const engine::Color kPaperDark = engine::Color::FromBytes(226, 212, 184);
inline const engine::Color kInk = engine::Color::FromBytes(58, 42, 26);
inline const engine::Color kWood = engine::Color::FromBytes(156, 107, 63);
inline const engine::Color kWoodDark = engine::Color::FromBytes(94, 61, 34);
inline const engine::Color kLight = engine::Color::FromBytes(250, 244, 228);
inline const engine::Color kSlot = engine::Color::FromBytes(206, 188, 156);

struct Frame {
  engine::GameObject* go = nullptr;
  engine::RectTransform* rt = nullptr;
  engine::Text* title = nullptr;
  engine::Button* close = nullptr;
  // Where the content goes: the frame itself, or a sheet's board.
  engine::RectTransform* sheet = nullptr;
  // A sheet's sliding anchor (none for a frame).
  engine::RectTransform* anchor = nullptr;
};

// A popup surface under the layer (canvas, raycaster and group switched off until shown).
Frame MakeFrame(engine::Transform* layer, const std::string& name, engine::Vec2 size);
// A bottom sheet: a transparent full-screen surface whose anchor slides a board of that size up to the
// bottom edge; the board has the rim, paper, title and close button of a frame.
Frame MakeSheet(engine::Transform* layer, const std::string& name, engine::Vec2 size);
// Canvas, raycaster and group of a surface, switched off until it is shown.
void Surface(engine::RectTransform* rt);
engine::RectTransform* Box(engine::Transform* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                           engine::Vec2 pos);
// A box over the whole parent.
engine::RectTransform* Stretched(engine::Transform* parent, const std::string& name);
engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                     engine::Vec2 pos, engine::Color color);
// The sprite on the box, taking no touches. `color` paints the box where the sprite is missing; with `tint`
// it colours the sprite as well.
engine::Image* ImageOn(engine::RectTransform* rt, engine::SpritePtr sprite,
                       engine::Color color = engine::Color::White(), bool tint = false);
// Draws the image nine-sliced, its rims `ppu` times their art pixels.
engine::Image* Slice(engine::Image* image, float ppu);
// A wrapped text; lines past its height are cut unless `vertical` lets them run over.
engine::Text* Label(engine::Transform* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                    engine::Vec2 pos, int fontSize, engine::TextAnchor align, engine::Color color = kInk,
                    engine::VerticalWrapMode vertical = engine::VerticalWrapMode::Truncate);
engine::Image* Icon(engine::Transform* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                    engine::Vec2 pos);
// A wooden button with a light label.
engine::Button* TextButton(engine::Transform* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                           engine::Vec2 pos, engine::Text** label = nullptr);
// A button drawn with a sliced sprite (rims of three art pixels) under a light label as large as the button;
// the label follows the string of `key` unless it is empty.
engine::Button* SpriteButton(engine::Transform* parent, const std::string& name, engine::SpritePtr face,
                             engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 pos, const std::string& key,
                             engine::Text** label = nullptr);
// A masked view; its content is anchored and pivoted at the view's top left.
engine::ScrollRect* Scroll(engine::Transform* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 size, engine::Vec2 pos, bool horizontal, engine::RectTransform** content);
// A clickable cell of a grid: a slot-coloured background that takes touches.
engine::Image* CellBack(engine::RectTransform* rt);
// The text follows the string of the key (and the language when it changes).
void Localise(engine::Text* text, const std::string& key);
// The template of stat lines drawn on paper: a self-sizing ink text of the given width.
inline constexpr const char* kStatCell = "UI/Craft/StatCell";
// A stat line of that width and colour, built inactive for a pool.
engine::GameObject* MakeStatCell(engine::Transform* parent, float width = 440, engine::Color color = kInk);
void RegisterKitTemplates();
// Registers a template once (tests clear the registry, then it registers again).
void Register(const char* path, engine::Templates::Factory factory);

}  // namespace kv::kit
