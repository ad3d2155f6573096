/*
 * Paints the cells of chosen groups that also pass the target check. Inner cells, whose whole 3 x
 * 3 block passes, get the empty tile; border cells get the tile of a matching rule, with an
 * optional base tile on a second layer. Nothing is kept between runs: Get9Tiles fills the
 * neighbourhood that IsMatch then reads.
 */
#include "areagen/paint/KvApEdgePainter.h"

#include "areagen/paint/KvTile.h"

namespace kv {

bool KvApEdgePainter::Get9Tiles(const Data& data, engine::Vec3Int pos, paint::Neighbourhood& n) const {
  return paint::Get9Tiles(*data.bp, pos.x, pos.y, data.targetChecker, n);
}

bool KvApEdgePainter::IsMatch(const Data& data, const engine::RuleTile::TilingRule& rule,
                              const paint::Neighbourhood& n) const {
  return paint::IsMatch(rule, 1, [&](engine::Vec3Int o) { return data.targetChecker(n.at(o.x, o.y)); });
}

void KvApEdgePainter::Paint(const Data& data) const {
  if (!data.bp || !data.targetChecker) return;
  const paint::GridSize size = paint::SizeOf(*data.bp);
  paint::Neighbourhood n;
  for (int y = 1; y <= size.height - 2; ++y) {
    for (int x = 1; x <= size.width - 2; ++x) {
      const BpTile& c = paint::At(*data.bp, x, y);
      if (!data.groups.count(c.group) || !data.targetChecker(c)) continue;
      const engine::Vec3Int pos = paint::Cell(x, y);
      // An inner cell is finished here even when no empty tile is set, so it never reaches the
      // rules.
      if (Get9Tiles(data, pos, n)) {
        if (data.emptyTile && data.tilemap) data.tilemap->SetTile(pos, data.emptyTile);
        continue;
      }
      if (!data.tile) continue;
      for (const auto& rule : data.tile->rules) {
        if (!IsMatch(data, rule, n)) continue;
        if (data.tilemap) data.tilemap->SetTile(pos, KvTile::Of(data.tile, rule));
        // The base tile is laid only where a rule matched, and the break makes the order of the
        // rules their priority.
        if (data.baseTile && data.baseTilemap) data.baseTilemap->SetTile(pos, data.baseTile);
        break;
      }
    }
  }
}

}  // namespace kv
