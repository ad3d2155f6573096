// Sprite: a rectangle of a texture with a pivot, a pixels-per-unit scale and nine-slice borders;
// sprite sheets (a PNG and its "<path>.sheet.json" description, made by the art tool), and the
// immediate drawing of one sprite into a screen rectangle.
//
// Coordinates: a sprite's rect is in texture pixels as in the image file (x right, y down); its pivot
// and borders count from the sprite's bottom-left. Screen rectangles are in pixels with a bottom-left
// origin, as Input and the canvas use. Drawing is nearest-neighbour.
//
// Sheet description (JSON): {"ppu": 16, "sprites": [{"name": "idle_0", "x": 0, "y": 0, "w": 16, "h": 16,
//   "pivot": [0.5, 0], "border": [l, b, r, t]}, ...]}; every key but name/x/y/w/h is optional.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace engine {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  // pixels
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;                    // texture pixels, y down
  Vec2 pivot{0.5f, 0.5f};       // 0..1 of the sprite, from its bottom-left
  float pixelsPerUnit = 16;
  SpriteBorder border;          // nine-slice, pixels
  std::string name;

  // The sprite's size in world units.
  Vec2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  // The rectangle as fractions of the texture (v down), as SDL_RenderGeometry wants it.
  Rect uv() const;

  // A sprite over a whole texture.
  static std::shared_ptr<const Sprite> Whole(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                             float pixelsPerUnit = 16);
  // One opaque white world unit (4 x 4 pixels), for solid fills tinted by the renderer's colour.
  static std::shared_ptr<const Sprite> White();
};
using SpritePtr = std::shared_ptr<const Sprite>;

class SpriteSheet {
public:
  // Cached by path. A PNG without a description is one sprite over the whole image (named after the
  // file). Null when the image is missing; a malformed description is logged and read as no description.
  static std::shared_ptr<SpriteSheet> Load(std::string_view path);
  // A sheet of equal cells, left to right then top to bottom, named "<prefix>_<index>".
  static std::shared_ptr<SpriteSheet> Grid(std::shared_ptr<Texture> texture, int cellW, int cellH,
                                           std::string_view prefix, Vec2 pivot = {0.5f, 0.5f},
                                           float pixelsPerUnit = 16);
  static void ClearCache();

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const std::vector<SpritePtr>& sprites() const { return sprites_; }
  size_t size() const { return sprites_.size(); }
  // Null when absent; no log (callers log what their feature needs).
  SpritePtr Get(std::string_view name) const;
  SpritePtr At(size_t index) const { return index < sprites_.size() ? sprites_[index] : nullptr; }

  void Add(SpritePtr sprite);

private:
  std::shared_ptr<Texture> texture_;
  std::vector<SpritePtr> sprites_;
  std::unordered_map<std::string, size_t> byName_;
  friend struct SheetLoader;
};

// Sprites by resource path: "Art/Hero" is the first sprite of that sheet; "Art/Hero:idle_0" is the
// sprite of that name in it. Null when absent (the image miss is logged by Resources).
SpritePtr LoadSprite(std::string_view path);
SpritePtr LoadSprite(std::string_view sheetPath, std::string_view name);

enum class Flip { None = 0, X = 1, Y = 2, Both = 3 };

struct SpriteDrawOptions {
  Color color = Color::White();  // multiplies the texels
  float alpha = 1;               // multiplies the colour's alpha
  Flip flip = Flip::None;
  float rotation = 0;            // degrees, counter-clockwise
  // Rotation centre as 0..1 of the destination from its bottom-left; the sprite's pivot when unset.
  std::optional<Vec2> center;
};

// Draws the sprite stretched over dst (screen pixels, bottom-left origin). False when nothing could
// be drawn (no sprite, texture or renderer).
bool DrawSprite(SDL_Renderer* r, const Sprite& sprite, Rect dst, const SpriteDrawOptions& options = {});
// Nine-slice: corners keep their size times borderScale (screen pixels per sprite pixel), edges and
// centre stretch. No rotation. Falls back to DrawSprite without borders.
bool DrawSpriteSliced(SDL_Renderer* r, const Sprite& sprite, Rect dst, float borderScale = 1,
                      const SpriteDrawOptions& options = {});

}  // namespace engine
