// A static collider built from a grid of per-cell collider types (the tilemap's, handed over as a
// plain grid so physics does not depend on the renderer).
//
// Solid cells are merged into as few rectangles as a greedy row-then-column pass gives. Changes
// (SetGrid, SetCell) are pending until the next physics step, or until ProcessTilemapChanges, which
// rebuilds at once so new walls collide in the same frame. Contacts that survive a rebuild send no
// exit and enter again.
// Limits: a cell of type Sprite is treated as a full cell (no sprite outlines).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// Numbered like the tilemap's per-tile collider type, so one converts to the other by value.
enum class CellCollider : uint8_t { None = 0, Sprite = 1, Grid = 2 };

struct CellColliderGrid {
  int width = 0, height = 0;
  Vec2 origin{};         // world position of the bottom-left corner of cell (0, 0), relative to the object
  float cellSize = 1;
  std::vector<CellCollider> cells;  // [y * width + x], y upwards

  CellColliderGrid() = default;
  CellColliderGrid(int w, int h, Vec2 org = {}, float cell = 1)
      : width(w), height(h), origin(org), cellSize(cell), cells(static_cast<size_t>(w > 0 && h > 0 ? w * h : 0)) {}
  CellCollider At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? CellCollider::None : cells[static_cast<size_t>(y * width + x)];
  }
  void Set(int x, int y, CellCollider t) {
    if (x >= 0 && y >= 0 && x < width && y < height) cells[static_cast<size_t>(y * width + x)] = t;
  }
};

class TilemapCollider2D : public Collider2D {
public:
  void SetGrid(CellColliderGrid grid);
  void SetCell(int x, int y, CellCollider type);
  void Clear();
  const CellColliderGrid& grid() const { return grid_; }
  bool hasPendingChanges() const { return dirty_; }
  void ProcessTilemapChanges();
  // Rectangles of the last build, in cells: x, y, width, height.
  struct CellRect {
    int x, y, w, h;
  };
  const std::vector<CellRect>& rects() const { return rects_; }

protected:
  void BuildShapes(Vec2 center, Vec2 scale) override;
  void OnEnable() override;

private:
  friend class PhysicsWorld;
  void Merge();
  CellColliderGrid grid_;
  std::vector<CellRect> rects_;
  bool dirty_ = false;
};

}  // namespace engine
