/*
 * Turns a sprite, its flips and its transform into quads for the batch: one for a plain sprite, up
 * to nine for a sliced one. localRect works out the rectangle around the pivot, and both the
 * culling path (Visible through worldBounds) and the drawing path (Render) start from it, so they
 * agree on size and flips. World bounds are cached and computed again only when one of their
 * inputs differs.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace engine {

// The frame holds three points, the origin and the ends of the two axes. Subtracting the origin
// leaves the axis vectors, which carry rotation and scale.
Affine2D WorldMatrix(const Transform& t) {
  const auto& [o, x, y] = t.worldFrame();
  return {{o.x, o.y}, {x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y}};
}

Rect SpriteRenderer::localRect() const {
  if (!sprite) return {};
  Vec2 s = drawMode == DrawMode::Sliced ? size : sprite->worldSize();
  Vec2 pivot = sprite->pivot;
  // A flipped sprite mirrors about its pivot.
  float x = flipX ? -(1 - pivot.x) * s.x : -pivot.x * s.x;
  // With pivot.y 0 and height 2 the rectangle spans 0 to 2, and flipped it spans -2 to 0.
  float y = flipY ? -(1 - pivot.y) * s.y : -pivot.y * s.y;
  return {x, y, s.x, s.y};
}

Rect SpriteRenderer::worldBounds() const {
  Rect l = localRect();
  // One texel of margin for the outline ring.
  float e = sprite ? 1.f / sprite->pixelsPerUnit : 0;
  uint64_t version = transform().worldVersion();
  auto& c = bounds_;
  // The transform's version alone is not enough: sprite, size, drawMode and the flips are public
  // fields that change without moving it, so the local rectangle and margin are compared too.
  if (c.worldVersion == version && c.local == l && c.margin == e) return c.bounds;
  Affine2D m = WorldMatrix(transform());
  Vec2 pts[4] = {m({l.x, l.y}), m({l.x + l.width, l.y}), m({l.x + l.width, l.y + l.height}), m({l.x, l.y + l.height})};
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (auto& p : pts) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  c = {version, l, e, {x0 - e, y0 - e, x1 - x0 + 2 * e, y1 - y0 + 2 * e}};
  return c.bounds;
}

bool SpriteRenderer::Visible(const CameraView& view) const {
  return sprite && sprite->texture && view.Overlaps(worldBounds());
}

void SpriteRenderer::Render(RenderBatch& batch, const CameraView& view, const Material& mat) {
  if (!sprite) return;
  Affine2D m = WorldMatrix(transform());
  Rect l = localRect();
  const auto& b = sprite->border;
  if (drawMode != DrawMode::Sliced || b.empty()) {
    DrawSpriteQuad(batch, view, *sprite, m, l, color, &mat, flipX, flipY);
    return;
  }
  // Nine parts: borders keep their world size (pixels / ppu), the middle stretches.
  const Rect& r = sprite->rect;
  float ppu = sprite->pixelsPerUnit;
  float L = b.left / ppu, R = b.right / ppu, B = b.bottom / ppu, T = b.top / ppu;
  // Borders wider than the rectangle shrink in proportion. With L = R = 1 and width 1, k is 0.5,
  // both become 0.5 and the middle column has no width, so it is skipped below.
  if (L + R > l.width && L + R > 0) { float k = l.width / (L + R); L *= k; R *= k; }
  if (B + T > l.height && B + T > 0) { float k = l.height / (B + T); B *= k; T *= k; }
  float lx[4] = {l.x, l.x + L, l.x + l.width - R, l.x + l.width};
  float ly[4] = {l.y, l.y + B, l.y + l.height - T, l.y + l.height};
  // Texture columns left to right; rows from the bottom of the sprite up (texture y runs down).
  float tx[4] = {r.x, r.x + b.left, r.x + r.width - b.right, r.x + r.width};
  // These values descend, so row + 1 gives the upper texture edge and heights stay positive. A
  // 16-pixel sprite at y 0 with borders of 4 gives 16, 12, 4, 0.
  float ty[4] = {r.y + r.height, r.y + r.height - b.bottom, r.y + b.top, r.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Sprite part = *sprite;
      part.rect = {tx[col], ty[row + 1], tx[col + 1] - tx[col], ty[row] - ty[row + 1]};
      Rect pl{lx[col], ly[row], lx[col + 1] - lx[col], ly[row + 1] - ly[row]};
      if (part.rect.width <= 0 || part.rect.height <= 0 || pl.width <= 0 || pl.height <= 0) continue;
      // A flipped part also changes sides within the whole rectangle: with l.x 0 and width 10, a
      // left part 2 wide moves from 0 to 8.
      if (flipX) pl.x = 2 * l.x + l.width - pl.x - pl.width;
      if (flipY) pl.y = 2 * l.y + l.height - pl.y - pl.height;
      DrawSpriteQuad(batch, view, part, m, pl, color, &mat, flipX, flipY);
    }
  }
}

}  // namespace engine
