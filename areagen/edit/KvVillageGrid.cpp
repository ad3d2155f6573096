/*
 * Decides where a building or a floor or deck tile may go, reading the area's blueprint and
 * changing nothing. Both classes look cells up through TileAt, which gives null outside the grid.
 * For buildings the checks stack up: Footprint lists the cells, CanBuildAt judges one,
 * GetAvailableCount adds them up, and CanBuild and StartPosition both rest on that count.
 */
#include "areagen/edit/KvVillageGrid.h"

#include <algorithm>

#include "model/area/KvArea.h"

namespace kv {

namespace {
const BpTile* TileAt(const KvArea& area, KvVecInt cell) {
  const KvBluePrint& bp = area.dao->bp;
  if (!bp.Contains(cell)) return nullptr;
  // Rows are measured one by one, so a row shorter than the others yields null instead of a read
  // past its end. Only upper bounds are tested here; negative coordinates have to be stopped by
  // Contains.
  if (cell.y >= static_cast<int>(bp.map.size()) || cell.x >= static_cast<int>(bp.map[cell.y].size())) return nullptr;
  return &bp.map[cell.y][cell.x];
}
}  // namespace

bool KvArchitectGrid::CanBuildAt(const KvArea& area, const std::unordered_set<int>& floorTiles, KvVecInt cell) {
  const BpTile* tile = TileAt(area, cell);
  if (!tile || tile->type != BpTileType::Room || !floorTiles.count(tile->code)) return false;
  return area.GetOccupant(cell) == nullptr;
}

std::vector<KvVecInt> KvArchitectGrid::Footprint(KvVecInt origin, const RuleBuilding& rule) {
  std::vector<KvVecInt> cells;
  for (int r = 0; r < rule.height; ++r)
    for (int c = 0; c < rule.width; ++c) cells.push_back({origin.x + c, origin.y + r});
  return cells;
}

int KvArchitectGrid::GetAvailableCount(const KvArea& area, const std::unordered_set<int>& floorTiles,
                                       KvVecInt origin, const RuleBuilding& rule) {
  int count = 0;
  for (KvVecInt cell : Footprint(origin, rule))
    if (CanBuildAt(area, floorTiles, cell)) ++count;
  return count;
}

bool KvArchitectGrid::CanBuild(const KvArea& area, const std::unordered_set<int>& floorTiles, KvVecInt origin,
                               const RuleBuilding& rule) {
  return GetAvailableCount(area, floorTiles, origin, rule) == rule.width * rule.height;
}

KvVecInt KvArchitectGrid::StartPosition(const KvArea& area, const std::unordered_set<int>& floorTiles, KvVec heroPos,
                                        const RuleBuilding& rule) {
  const KvVecInt hero = heroPos.Round();
  const int hw = rule.width / 2, hh = rule.height / 2;
  const KvVecInt center{hero.x - hw, hero.y - hh};
  std::vector<KvVecInt> candidates;
  for (int dx = -hw - 1; dx <= hw + 1; ++dx)
    for (int dy = -hh - 1; dy <= hh + 1; ++dy) candidates.push_back({center.x + dx, center.y + dy});
  // Whole-cell offsets: distinct distances differ far more than the hundredth the ordering looks at,
  // so the squared distance orders them the same way, exactly.
  auto dist2 = [&](KvVecInt c) { return (c.x - center.x) * (c.x - center.x) + (c.y - center.y) * (c.y - center.y); };
  // The stable sort keeps equal distances in the order they were generated, lower dx first and
  // then lower dy, so ties always fall the same way.
  std::stable_sort(candidates.begin(), candidates.end(), [&](KvVecInt a, KvVecInt b) { return dist2(a) < dist2(b); });
  int best = -999;
  KvVecInt chosen = center;
  for (KvVecInt c : candidates) {
    int score = GetAvailableCount(area, floorTiles, c, rule);
    // For a 1 x 1 building the centre is the hero's cell: if buildable it scores 1 - 1 = 0 and
    // loses to a buildable neighbour with 1. The best score may still be short of the full
    // footprint, so the result needs its own CanBuild check.
    if (c == hero) score -= 1;
    if (score > best) {
      best = score;
      chosen = c;
    }
  }
  return chosen;
}

bool KvTileWorkGrid::IsValidPos(const KvArea& area, KvVecInt cell) { return TileAt(area, cell) != nullptr; }

bool KvTileWorkGrid::CanBuild(const KvArea& area, const std::unordered_set<KvVecInt>& deck, KvVecInt cell) {
  const BpTile* tile = TileAt(area, cell);
  if (!tile || tile->code != 0 || deck.count(cell)) return false;
  // Neighbours are judged by blueprint code alone, so a deck tile on an empty cell does not open
  // up the empty cells next to it.
  for (KvVecInt d : KvVecInt::news8) {
    const BpTile* n = TileAt(area, cell.Add(d));
    if (n && n->code != 0) return true;
  }
  return false;
}

KvVecInt KvTileWorkGrid::GetPos(KvVec point) { return {static_cast<int>(point.x), static_cast<int>(point.y)}; }

std::unordered_set<KvVecInt> KvTileWorkGrid::DeckCells(const KvArea& area) {
  // This is a snapshot, so CanBuild needs a fresh set after the deck list changes.
  std::unordered_set<KvVecInt> cells;
  for (const BpOverlayTile& t : area.dao->bp.deck) cells.insert(t.pos);
  return cells;
}

}  // namespace kv
