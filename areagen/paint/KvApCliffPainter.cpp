/*
 * Lays raised ground on two tile layers in one pass over the blueprint, bottom row first. For each
 * raised cell Paint fills one shared Neighbourhood, and the face and roof edge are then picked by
 * matching rule tiles against it, so Get9Tiles has to run before PaintPillar and PaintRoofEdge.
 */
#include "areagen/paint/KvApCliffPainter.h"

#include "areagen/paint/KvTile.h"

namespace kv {

bool KvApCliffPainter::Get9Tiles(const Data& record, engine::Vec3Int pos, paint::Neighbourhood& n) const {
  return paint::Get9Tiles(*record.bp, pos.x, pos.y, record.targetChecker, n);
}

bool KvApCliffPainter::IsMatch(const Data& record, const engine::RuleTile::TilingRule& rule,
                               const paint::Neighbourhood& n) const {
  return paint::IsMatch(rule, 1, [&](engine::Vec3Int o) { return record.targetChecker(n.at(o.x, o.y)); });
}

const engine::RuleTile::TilingRule* KvApCliffPainter::First(const Data& record, const engine::RuleTile* tile,
                                                            const paint::Neighbourhood& n) const {
  if (!tile) return nullptr;
  // Rules are tried in list order and the first match wins. The returned pointer leads into the
  // tile's own list, so it holds only as long as that tile is kept alive.
  for (const auto& rule : tile->rules) {
    if (IsMatch(record, rule, n)) return &rule;
  }
  return nullptr;
}

void KvApCliffPainter::PaintPillar(const Data& record, const paint::Neighbourhood& n, engine::Vec3Int pos) const {
  if (const auto* rule = First(record, record.tileB.get(), n)) {
    record.empty->SetTile({pos.x, pos.y + record.floorH, 0}, KvTile::Of(record.tileB, *rule));
  }
  if (const auto* rule = First(record, record.tileM.get(), n)) {
    // One tile object for the whole face.
    auto middle = KvTile::Of(record.tileM, *rule);
    // With floorH 0 and roofH 3, a cell at y = 5 gets its bottom tile in row 5 and middle tiles in
    // rows 6 and 7, leaving row 8 to the roof edge. If roofH is floorH + 1 there is no middle.
    for (int i = record.floorH + 1; i <= record.roofH - 1; ++i) record.empty->SetTile({pos.x, pos.y + i, 0}, middle);
  }
}

void KvApCliffPainter::PaintRoofEdge(const Data& record, const paint::Neighbourhood& n, engine::Vec3Int roof) const {
  if (const auto* rule = First(record, record.tileT.get(), n)) record.empty->SetTile(roof, KvTile::Of(record.tileT, *rule));
}

void KvApCliffPainter::Paint(const Data& record) {
  data = record;
  if (!data.bp || !data.floor || !data.empty || !data.targetChecker) return;
  const paint::GridSize size = paint::SizeOf(*data.bp);
  paint::Neighbourhood n;
  // The outermost cells are skipped so that the 3 x 3 block around each cell stays inside the
  // grid.
  for (int y = 1; y <= size.height - 2; ++y) {
    for (int x = 1; x <= size.width - 2; ++x) {
      if (!data.targetChecker(paint::At(*data.bp, x, y))) continue;
      const engine::Vec3Int pos = paint::Cell(x, y);
      const engine::Vec3Int roof = paint::Cell(x, y + data.roofH);
      data.floor->SetTile(pos, data.tileG);
      // The roof gets ground only where the cell above is raised too, so the topmost row of a
      // region is left to its edge tile.
      if (data.targetChecker(paint::At(*data.bp, x, y + 1))) data.floor->SetTile(roof, data.tileG);
      const bool all = Get9Tiles(data, pos, n);
      if (all) data.empty->SetTile(roof, nullptr);
      if (!data.targetChecker(paint::At(*data.bp, x, y - 1))) PaintPillar(data, n, pos);
      if (!all) PaintRoofEdge(data, n, roof);
    }
  }
}

}  // namespace kv
