/*
 * Lays tiles on the tilemap layers from a blueprint grid in two passes. The paint block's entries
 * are first resolved into a code and group table of layer pointers and shared tiles, then the grid
 * is walked and each cell's pair looked up there.
 */
#include "areagen/paint/KvDefaultAreaPainter.h"

#include <memory>
#include <vector>

#include "areagen/paint/KvTile.h"

namespace kv {

engine::Tilemap* LayerOf(const KvTilemaps& tilemaps, KvApTilemap which) {
  auto it = tilemaps.find(which);
  return it == tilemaps.end() ? nullptr : it->second;
}

void KvDefaultAreaPainter::Paint(const Data& data) const {
  if (!data.bp || !data.tilemaps || !data.paint) return;
  // Resolved once per block: each cell then costs two look-ups.
  struct Laid {
    engine::Tilemap* layer;
    std::shared_ptr<engine::TileBase> tile;
  };
  std::map<int, std::map<int, std::vector<Laid>>> table;
  for (const auto& [code, byGroup] : data.paint->GetTiles()) {
    for (const auto& [group, tiles] : byGroup) {
      auto& list = table[code][group];
      for (const KvApTile& t : tiles) list.push_back({LayerOf(*data.tilemaps, t.tilemap), KvTileAssets::GetTile(t.tile)});
    }
  }
  const paint::GridSize size = paint::SizeOf(*data.bp);
  // A 48 x 48 grid paints 1 to 46 on both axes; a side under 3 paints nothing.
  for (int y = 1; y <= size.height - 2; ++y) {
    for (int x = 1; x <= size.width - 2; ++x) {
      const BpTile& c = paint::At(*data.bp, x, y);
      auto byCode = table.find(c.code);
      if (byCode == table.end()) continue;
      auto byGroup = byCode->second.find(c.group);
      if (byGroup == byCode->second.end()) continue;
      for (const Laid& l : byGroup->second) {
        // List order matters when two entries name the same layer: the later one is set last.
        if (l.layer) l.layer->SetTile(paint::Cell(x, y), l.tile);
      }
    }
  }
}

}  // namespace kv
