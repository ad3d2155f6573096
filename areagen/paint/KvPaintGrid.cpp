/*
 * Gives the painters their grid bounds, the 3 x 3 window around a cell and the choice of a tiling
 * rule. FirstMatch tries a tile's rules in order through IsMatch, which asks the caller's test
 * about offsets from the cell.
 */
#include "areagen/paint/KvPaintGrid.h"

#include <algorithm>
#include <cstdlib>

namespace kv::paint {

GridSize SizeOf(const KvBluePrint& bp) {
  GridSize s;
  s.height = std::min(bp.height, static_cast<int>(bp.map.size()));
  s.width = s.height > 0 ? bp.width : 0;
  // The shortest row sets the width: a declared 10 with rows of 10 and 8 gives 8.
  for (int y = 0; y < s.height; ++y) s.width = std::min(s.width, static_cast<int>(bp.map[static_cast<size_t>(y)].size()));
  if (s.width <= 0) s = {};
  return s;
}

bool Get9Tiles(const KvBluePrint& bp, int x, int y, const TargetChecker& checker, Neighbourhood& n) {
  bool all = true;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const BpTile& t = At(bp, x + dx, y + dy);
      n.cells[dy + 1][dx + 1] = t;
      // No early return: the window must be filled even when the answer is already false.
      if (!checker(t)) all = false;
    }
  }
  return all;
}

bool IsMatch(const engine::RuleTile::TilingRule& rule, int reach, const std::function<bool(engine::Vec3Int)>& same) {
  for (size_t i = 0; i < rule.neighborPositions.size(); ++i) {
    const engine::Vec3Int o = rule.neighborPositions[i];
    // Checked before the condition, so a far offset rejects the rule even if it sets none.
    if (std::abs(o.x) > reach || std::abs(o.y) > reach) return false;
    // An offset without a condition sets none.
    const int condition = i < rule.neighbors.size() ? rule.neighbors[i] : 0;
    if (condition != engine::RuleTile::kThis && condition != engine::RuleTile::kNotThis) continue;
    const bool pass = same(o);
    if (condition == engine::RuleTile::kThis && !pass) return false;
    if (condition == engine::RuleTile::kNotThis && pass) return false;
  }
  return true;
}

const engine::RuleTile::TilingRule* FirstMatch(const engine::RuleTile* tile, int reach,
                                               const std::function<bool(engine::Vec3Int)>& same) {
  if (!tile) return nullptr;
  for (const auto& rule : tile->rules) {
    // Points into tile->rules, so it is valid only while the tile lives.
    if (IsMatch(rule, reach, same)) return &rule;
  }
  return nullptr;
}

}  // namespace kv::paint
