// SpriteRenderer: draws one sprite at its transform (pivot at the object's position, 16 pixels per
// unit unless the sprite says otherwise), with colour, flips and the sprite material's colours.
// Sliced mode stretches a nine-slice sprite to `size` (world units), keeping its borders.
#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
  enum class DrawMode { Simple, Sliced };

  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  Vec2 size{1, 1};  // sliced size, world units

  // The drawn rectangle around the object's origin, in local units.
  Rect localRect() const;
  // The world rectangle that holds the drawn sprite.
  Rect worldBounds() const;

  void Render(RenderBatch& batch, const CameraView& view, const Material& material) override;
  bool Visible(const CameraView& view) const override;

private:
  // worldBounds() as last computed, with what it was computed from.
  struct BoundsCache {
    uint64_t worldVersion = 0;
    Rect local;
    float margin = 0;
    Rect bounds;
  };
  mutable BoundsCache bounds_;
};

// The transform's local-to-world map in the plane (from its cached world frame).
Affine2D WorldMatrix(const Transform& t);

}  // namespace engine
