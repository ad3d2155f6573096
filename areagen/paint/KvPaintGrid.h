// What the painters share: the paintable size of a blueprint grid, the 3 x 3 neighbourhood of a cell
// and the matching of a tiling rule against a same-tile test.
#pragma once
#include <functional>

#include "engine/render/Tilemap.h"
#include "model/area/KvBluePrint.h"

namespace kv::paint {

using TargetChecker = std::function<bool(const BpTile&)>;

// The grid size the painters walk: the blueprint's width and height, cut to the cells its map really
// holds, so a record whose size and map disagree never reads past a row.
struct GridSize {
  int width = 0, height = 0;
};
GridSize SizeOf(const KvBluePrint& bp);

inline const BpTile& At(const KvBluePrint& bp, int x, int y) {
  return bp.map[static_cast<size_t>(y)][static_cast<size_t>(x)];
}
inline engine::Vec3Int Cell(int x, int y) { return {x, y, 0}; }

// The cells at (x + dx, y + dy) for dx, dy in -1..1, centre included.
struct Neighbourhood {
  BpTile cells[3][3];
  const BpTile& at(int dx, int dy) const { return cells[dy + 1][dx + 1]; }
};

// Fills n around (x, y), an interior cell; true when all nine pass the test.
bool Get9Tiles(const KvBluePrint& bp, int x, int y, const TargetChecker& checker, Neighbourhood& n);

// A rule matches when every neighbour it names passes (condition 1) or fails (condition 2) the
// test; other conditions, and offsets without a condition, set none. A rule naming an offset beyond
// `reach` in x or y cannot be judged from the window the painter holds and never matches.
bool IsMatch(const engine::RuleTile::TilingRule& rule, int reach, const std::function<bool(engine::Vec3Int)>& same);

// The first rule of tile that matches, or null (also for no tile).
const engine::RuleTile::TilingRule* FirstMatch(const engine::RuleTile* tile, int reach,
                                               const std::function<bool(engine::Vec3Int)>& same);

}  // namespace kv::paint
