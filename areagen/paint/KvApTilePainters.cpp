/*
 * Three painters that look up a tile by code and set it at a cell, without rules or neighbours.
 * They differ in where the codes come from and in what happens to a code without a tile. Without a
 * paint block none of them does anything.
 */
#include "areagen/paint/KvApTilePainters.h"

#include "areagen/paint/KvTile.h"

namespace kv {

void KvApDeckPainter::Paint(const Data& data) const {
  if (!data.deck || !data.paint) return;
  const auto tiles = data.paint->GetTiles();
  for (const BpOverlayTile& d : *data.deck) {
    const engine::Vec3Int pos = paint::Cell(d.pos.x, d.pos.y);
    auto it = tiles.find(d.code);
    if (data.tilemap) data.tilemap->SetTile(pos, it == tiles.end() ? nullptr : KvTileAssets::GetTile(it->second));
    // The water goes whether or not a deck tile was found. It has to be laid beforehand, since a
    // sea painted later on this layer could fill the cell again.
    if (data.sea) data.sea->SetTile(pos, nullptr);
  }
}

void KvApEmptyPainter::Paint(const Data& data) const {
  if (!data.bp || !data.tilemap || !data.paint) return;
  const auto tiles = data.paint->GetTiles();
  const paint::GridSize size = paint::SizeOf(*data.bp);
  for (int y = 1; y <= size.height - 2; ++y) {
    for (int x = 1; x <= size.width - 2; ++x) {
      auto it = tiles.find(paint::At(*data.bp, x, y).code);
      if (it != tiles.end()) data.tilemap->SetTile(paint::Cell(x, y), KvTileAssets::GetTile(it->second.tile));
    }
  }
}

std::map<int, KvApSimpleTile> GetTiles(const KvRpTilemap& block) { return SimpleTilesByCode(block.tiles.value()); }

std::vector<std::vector<int>> GetCells(const KvRpTilemap& block) {
  return block.cells.value().GetCells();
}

void KvRpTilemapPainter::Paint(const Data& data) const {
  if (!data.room || !data.tilemap || !data.paint) return;
  const auto tiles = GetTiles(*data.paint);
  const auto rows = GetCells(*data.paint);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      auto it = tiles.find(rows[r][c]);
      if (it == tiles.end()) continue;
      // Row 2, column 3 of the grid in a room with xMin 10 and yMin 4 lands on cell 13, 6. The
      // grid is not cut to the room, so a larger one runs on past it.
      const engine::Vec3Int pos = paint::Cell(data.room->rect.xMin + static_cast<int>(c), data.room->rect.yMin + static_cast<int>(r));
      data.tilemap->SetTile(pos, KvTileAssets::GetTile(it->second.tile));
    }
  }
}

}  // namespace kv
