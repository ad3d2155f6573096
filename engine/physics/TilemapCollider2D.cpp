/*
 * Turns a grid of cells into box shapes in two stages: Merge reduces solid cells to rectangles in
 * rects_, and BuildShapes makes one box from each. Edits only change grid_ and set dirty_, so
 * Merge must run before the shapes are built again.
 */
#include "engine/physics/TilemapCollider2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void TilemapCollider2D::SetGrid(CellColliderGrid grid) {
  grid_ = std::move(grid);
  // A cell list that does not fit the size is replaced by an empty grid: 3 by 2 with five cells
  // becomes six None cells.
  if (grid_.cells.size() != static_cast<size_t>(std::max(0, grid_.width) * std::max(0, grid_.height)))
    grid_.cells.assign(static_cast<size_t>(std::max(0, grid_.width) * std::max(0, grid_.height)), CellCollider::None);
  // Testing dirty_ first queues the collider once, however many edits follow.
  if (!dirty_ && attached()) PhysicsWorld::Get().MarkTilemapDirty(this);
  dirty_ = true;
}

void TilemapCollider2D::SetCell(int x, int y, CellCollider type) {
  if (grid_.At(x, y) == type || x < 0 || y < 0 || x >= grid_.width || y >= grid_.height) return;
  grid_.Set(x, y, type);
  if (!dirty_ && attached()) PhysicsWorld::Get().MarkTilemapDirty(this);
  dirty_ = true;
}

void TilemapCollider2D::Clear() { SetGrid(CellColliderGrid(grid_.width, grid_.height, grid_.origin, grid_.cellSize)); }

void TilemapCollider2D::OnEnable() {
  if (dirty_) {
    // Merged before the base class enables, so that shapes built from then on use the current
    // cells.
    Merge();
    dirty_ = false;
  }
  Collider2D::OnEnable();
}

void TilemapCollider2D::ProcessTilemapChanges() {
  if (!dirty_) return;
  dirty_ = false;
  Merge();
  Rebuild();
}

// Scans from the bottom left, growing each rectangle right, then up while the whole next row is
// free. With three solid cells in row 0 and two above them, row 1 fails at its third cell, giving
// {0,0,3,1} and {0,1,2,1}.
void TilemapCollider2D::Merge() {
  rects_.clear();
  const int w = grid_.width, h = grid_.height;
  if (w <= 0 || h <= 0) return;
  std::vector<bool> used(static_cast<size_t>(w * h), false);
  auto free = [&](int x, int y) {
    return grid_.At(x, y) != CellCollider::None && !used[static_cast<size_t>(y * w + x)];
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!free(x, y)) continue;
      int rw = 1;
      while (x + rw < w && free(x + rw, y)) ++rw;
      int rh = 1;
      for (; y + rh < h; ++rh) {
        bool row = true;
        for (int i = 0; i < rw && row; ++i) row = free(x + i, y + rh);
        if (!row) break;
      }
      for (int j = 0; j < rh; ++j)
        for (int i = 0; i < rw; ++i) used[static_cast<size_t>((y + j) * w + x + i)] = true;
      rects_.push_back({x, y, rw, rh});
    }
}

void TilemapCollider2D::BuildShapes(Vec2 center, Vec2 scale) {
  const float cs = grid_.cellSize;
  for (const CellRect& r : rects_) {
    Vec2 mid{(grid_.origin.x + (r.x + r.w * 0.5f) * cs) * scale.x, (grid_.origin.y + (r.y + r.h * 0.5f) * cs) * scale.y};
    b2PolygonShape s;
    // SetAsBox takes half sizes: x 2, width 3 and cell size 0.5 give a middle of 1.75 and a half
    // width of 0.75, spanning 1 to 2.5 at origin 0 and scale 1.
    s.SetAsBox(r.w * cs * 0.5f * scale.x, r.h * cs * 0.5f * scale.y, {center.x + mid.x, center.y + mid.y}, 0);
    AddShape(s);
  }
}

}  // namespace engine
