// Image: a graphic that draws a sprite (or a flat colour without one) into its rectangle.
//
// Simple stretches the sprite over the rectangle (optionally keeping its aspect); Sliced keeps the
// nine-slice borders at their size and stretches edges and centre (borders shrink together when the
// rectangle is smaller than they are); Filled shows fillAmount (0..1) of the sprite: horizontally,
// vertically or as a radial sweep. Sprite pixels map to canvas units as 100 / pixelsPerUnit, divided
// by pixelsPerUnitMultiplier, which is also the image's preferred (native) size.
#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
  enum class Type { Simple, Sliced, Filled };
  // Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  ILayoutElement* asLayoutElement() override { return this; }

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1;

  // Sprite pixels per canvas unit.
  float pixelsPerCanvasUnit() const;
  void SetNativeSize();

  float preferredWidth() override;
  float preferredHeight() override;
  void Draw(UiRenderer& r, float alpha) override;

private:
  void DrawSliced(UiRenderer& r, const Affine2& m, Rect box, Color c, SDL_Texture* tex);
  void DrawFilled(UiRenderer& r, const Affine2& m, Rect box, Color c, SDL_Texture* tex);
};

// The polygon (a triangle list) of a radial fill of a rectangle: amount 0..1 of a full turn from the
// origin side's middle, clockwise or not. Exposed for tests.
std::vector<Vec2> RadialFillTriangles(Rect box, float amount, int origin, bool clockwise);

}  // namespace engine
