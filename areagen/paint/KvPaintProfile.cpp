/*
 * Turns the tile lists of paint blocks into tables keyed by cell code, built anew on every call.
 */
#include "areagen/paint/KvPaintProfile.h"

namespace kv {

std::map<int, std::map<int, std::vector<KvApTile>>> KvPpDefaultPaint::GetTiles() const {
  std::map<int, std::map<int, std::vector<KvApTile>>> table;
  for (const KvApTile& t : tiles.value()) table[t.code][t.group].push_back(t);
  return table;
}

std::map<int, KvApSimpleTile> SimpleTilesByCode(const std::vector<KvApSimpleTile>& tiles) {
  std::map<int, KvApSimpleTile> table;
  // emplace leaves an existing key alone, so the first entry stays; the deck table assigns
  // instead, so its last entry stays.
  for (const KvApSimpleTile& t : tiles) table.emplace(t.code, t);
  return table;
}

std::map<int, KvApSimpleTile> KvPpBillboardPaint::GetTiles() const { return SimpleTilesByCode(tiles.value()); }

std::map<int, BlockTileRef> KvPpDeckPaint::GetTiles() const {
  std::map<int, BlockTileRef> table;
  for (const KvApSimpleTile& t : tiles.value().tiles) table[t.code] = t.tile;
  return table;
}

}  // namespace kv
