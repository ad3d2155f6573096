// Graphic: a drawable, hit-testable user-interface element (base of Image and Text), and the small
// renderer that draws canvas quads through SDL_RenderGeometry with a clip rectangle.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponent.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws into the screen, in screen pixels with a bottom-left origin; clips to the current clip rect.
class UiRenderer {
public:
  UiRenderer(SDL_Renderer* r, Vec2 screenSize);
  SDL_Renderer* sdl() const { return r_; }
  Vec2 screenSize() const { return screen_; }
  // Screen pixels per canvas unit of the root canvas being drawn (its scale factor).
  float canvasScale = 1;

  // A quad: the corners of local rect dst mapped by m, uv (0..1 of the texture, v down); the colour
  // multiplies the texture, or fills when there is none.
  void Quad(const Affine2& m, Rect dst, Color color, SDL_Texture* tex = nullptr, Rect uv = {0, 0, 1, 1});
  // Triangles in local units (3 per triangle) with per-vertex uv.
  void Triangles(const Affine2& m, const std::vector<Vec2>& pos, const std::vector<Vec2>& uv, Color color,
                 SDL_Texture* tex);

  // Clip rectangles (screen pixels, bottom-left); each push intersects with the current one.
  void PushClip(Rect screenRect);
  void PopClip();
  std::optional<Rect> clip() const { return clips_.empty() ? std::nullopt : std::optional<Rect>(clips_.back()); }
  // True when the screen-space bounds cannot touch the visible (clipped) area.
  bool Culled(Rect screenBounds) const;
  int drawCalls() const { return drawCalls_; }

private:
  void ApplyClip();
  SDL_Renderer* r_;
  Vec2 screen_;
  std::vector<Rect> clips_;
  int drawCalls_ = 0;
};

Rect Intersect(Rect a, Rect b);

class Graphic : public UiComponent {
public:
  uint8_t uiKind() const override { return kGraphic; }
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplies color when drawn; selectables write it for their state tints.
  Color tint = Color::White();
  Color drawColor(float alpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
  }

  RectTransform* rectTransform() const { return RectOf(*this); }
  // Draws with the given accumulated group alpha. The rect transform has been laid out.
  virtual void Draw(UiRenderer& r, float alpha) = 0;
  // Whether a screen point hits this graphic (the rectangle by default).
  virtual bool HitTest(Vec2 screen) const;
};

}  // namespace engine
