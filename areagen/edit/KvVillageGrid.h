// The cell rules of village editing, apart from the scene: where a building may stand and where a
// start position for its ghost lies, and which empty cells a floor or deck tile may be laid on.
// Grids are indexed [y][x]; a cell outside the grid is never buildable.
#pragma once
#include <unordered_set>
#include <vector>

#include "foundation/math/KvVec.h"
#include "model/rules/RuleWorldRows.h"

namespace kv {

class KvArea;

class KvArchitectGrid {
public:
  // A room-floor cell with one of the floor codes and no unit standing on it.
  static bool CanBuildAt(const KvArea& area, const std::unordered_set<int>& floorTiles, KvVecInt cell);
  // The footprint of a building whose lower-left corner is origin.
  static std::vector<KvVecInt> Footprint(KvVecInt origin, const RuleBuilding& rule);
  // How many footprint cells pass CanBuildAt.
  static int GetAvailableCount(const KvArea& area, const std::unordered_set<int>& floorTiles, KvVecInt origin,
                               const RuleBuilding& rule);
  // Every footprint cell is buildable (so a footprint reaching beyond the grid is not).
  static bool CanBuild(const KvArea& area, const std::unordered_set<int>& floorTiles, KvVecInt origin,
                       const RuleBuilding& rule);
  // The lower-left corner of a footprint near the hero: among the candidates around the footprint
  // centred on the hero's cell, nearest first, the one with most buildable cells (the hero's own
  // cell counts one less).
  static KvVecInt StartPosition(const KvArea& area, const std::unordered_set<int>& floorTiles, KvVec heroPos,
                                const RuleBuilding& rule);
};

class KvTileWorkGrid {
public:
  static bool IsValidPos(const KvArea& area, KvVecInt cell);
  // An empty (code 0) cell of the grid without a deck tile that touches, straight or diagonally, a
  // coded cell.
  static bool CanBuild(const KvArea& area, const std::unordered_set<KvVecInt>& deck, KvVecInt cell);
  // The cell of a world point, each coordinate truncated toward zero.
  static KvVecInt GetPos(KvVec point);
  // The cells of the area's deck tiles.
  static std::unordered_set<KvVecInt> DeckCells(const KvArea& area);
};

}  // namespace kv
