#include "engine/render/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void Tile::GetTileData(Vec3Int, const Tilemap&, TileData& data) const {
  data.sprite = sprite;
  data.color = color;
  data.colliderType = colliderType;
}

void AnimatedTile::GetTileData(Vec3Int, const Tilemap&, TileData& data) const {
  data.sprite = sprites.empty() ? nullptr : sprites[0];
  data.colliderType = colliderType;
}

bool AnimatedTile::GetTileAnimationData(Vec3Int, const Tilemap&, TileAnimationData& data) const {
  if (sprites.empty()) return false;
  data.animatedSprites = sprites;
  data.animationSpeed = speed;
  data.animationStartTime = startTime;
  return true;
}

void RuleTile::GetTileData(Vec3Int, const Tilemap&, TileData& data) const {
  data.sprite = defaultSprite;
  data.colliderType = defaultColliderType;
}

void Tilemap::Fill(Cell& c) {
  c.data = {};
  c.anim = {};
  c.tile->GetTileData(c.pos, *this, c.data);
  c.animated = c.tile->GetTileAnimationData(c.pos, *this, c.anim) && !c.anim.animatedSprites.empty();
}

void Tilemap::SetTile(Vec3Int cell, std::shared_ptr<TileBase> tile) {
  cell.z = 0;
  ++version_;
  boundsDirty_ = true;
  if (!tile) {
    cells_.erase(Key(cell));
    return;
  }
  Cell& c = cells_[Key(cell)];
  c.pos = cell;
  c.tile = std::move(tile);
  Fill(c);
}

std::shared_ptr<TileBase> Tilemap::GetTile(Vec3Int cell) const {
  auto it = cells_.find(Key(cell));
  return it == cells_.end() ? nullptr : it->second.tile;
}

void Tilemap::ClearAllTiles() {
  if (cells_.empty()) return;
  cells_.clear();
  ++version_;
  boundsDirty_ = true;
}

void Tilemap::RefreshTile(Vec3Int cell) {
  auto it = cells_.find(Key(cell));
  if (it == cells_.end()) return;
  Fill(it->second);
  ++version_;
}

void Tilemap::RefreshAllTiles() {
  for (auto& [k, c] : cells_) Fill(c);
  ++version_;
}

const SpritePtr& Tilemap::Frame(const Cell& c) const {
  if (!c.animated) return c.data.sprite;
  const auto& s = c.anim.animatedSprites;
  double t = Time::time() - c.anim.animationStartTime;
  double fps = static_cast<double>(c.anim.animationSpeed) * animationFrameRate;
  long frame = t > 0 && fps > 0 ? static_cast<long>(std::floor(t * fps + 1e-6)) : 0;
  return s[static_cast<size_t>(frame % static_cast<long>(s.size()))];
}

SpritePtr Tilemap::GetSprite(Vec3Int cell) const {
  auto it = cells_.find(Key(cell));
  return it == cells_.end() ? nullptr : Frame(it->second);
}

TileColliderType Tilemap::GetColliderType(Vec3Int cell) const {
  auto it = cells_.find(Key(cell));
  return it == cells_.end() ? TileColliderType::None : it->second.data.colliderType;
}

bool Tilemap::IsAnimated(Vec3Int cell) const {
  auto it = cells_.find(Key(cell));
  return it != cells_.end() && it->second.animated;
}

void Tilemap::ForEachTile(const std::function<void(Vec3Int, const TileData&)>& fn) const {
  for (auto& [k, c] : cells_) fn(c.pos, c.data);
}

Rect Tilemap::cellBounds() const {
  if (!boundsDirty_) return bounds_;
  boundsDirty_ = false;
  if (cells_.empty()) return bounds_ = {};
  int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
  for (auto& [k, c] : cells_) {
    x0 = std::min(x0, c.pos.x); y0 = std::min(y0, c.pos.y);
    x1 = std::max(x1, c.pos.x); y1 = std::max(y1, c.pos.y);
  }
  return bounds_ = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                    static_cast<float>(y1 - y0 + 1)};
}

Vec3 Tilemap::CellToWorld(Vec3Int cell) const {
  return transform().TransformPoint({static_cast<float>(cell.x), static_cast<float>(cell.y), 0});
}

Vec3 Tilemap::GetCellCenterWorld(Vec3Int cell) const {
  return transform().TransformPoint({static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, 0});
}

Vec3Int Tilemap::WorldToCell(Vec3 world) const {
  Vec3 l = transform().InverseTransformPoint(world);
  return {static_cast<int>(std::floor(l.x)), static_cast<int>(std::floor(l.y)), 0};
}

void Tilemap::Render(RenderBatch& batch, const CameraView& view, const Material& mat) {
  if (cells_.empty()) return;
  Affine2D m = WorldMatrix(transform());
  auto draw = [&](const Cell& c) {
    const SpritePtr& s = Frame(c);
    if (!s) return;
    Vec2 size = s->worldSize();
    Rect l{static_cast<float>(c.pos.x) + 0.5f - s->pivot.x * size.x,
           static_cast<float>(c.pos.y) + 0.5f - s->pivot.y * size.y, size.x, size.y};
    const Color& a = c.data.color;
    DrawSpriteQuad(batch, view, *s, m, l, {color.r * a.r, color.g * a.g, color.b * a.b, color.a * a.a}, &mat);
  };
  // The visible cells, one cell of margin for sprites larger than their cell.
  Vec3 corners[4] = {transform().InverseTransformPoint({view.world.x, view.world.y, 0}),
                     transform().InverseTransformPoint({view.world.x + view.world.width, view.world.y, 0}),
                     transform().InverseTransformPoint({view.world.x, view.world.y + view.world.height, 0}),
                     transform().InverseTransformPoint(
                         {view.world.x + view.world.width, view.world.y + view.world.height, 0})};
  float fx0 = corners[0].x, fx1 = fx0, fy0 = corners[0].y, fy1 = fy0;
  for (auto& p : corners) {
    fx0 = std::min(fx0, p.x); fx1 = std::max(fx1, p.x);
    fy0 = std::min(fy0, p.y); fy1 = std::max(fy1, p.y);
  }
  Rect b = cellBounds();
  int x0 = std::max(static_cast<int>(std::floor(fx0)) - 1, static_cast<int>(b.x));
  int x1 = std::min(static_cast<int>(std::floor(fx1)) + 1, static_cast<int>(b.x + b.width) - 1);
  int y0 = std::max(static_cast<int>(std::floor(fy0)) - 1, static_cast<int>(b.y));
  int y1 = std::min(static_cast<int>(std::floor(fy1)) + 1, static_cast<int>(b.y + b.height) - 1);
  if (x1 < x0 || y1 < y0) return;
  // Top rows first, so a tall tile of a lower row overlaps the row behind it.
  for (int y = y1; y >= y0; --y) {
    for (int x = x0; x <= x1; ++x) {
      auto it = cells_.find(Key({x, y, 0}));
      if (it != cells_.end()) draw(it->second);
    }
  }
}

}  // namespace engine
