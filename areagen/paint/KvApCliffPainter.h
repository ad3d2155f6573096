// The cliff painter: raised ground drawn as ground tiles with a roof row `roofH` rows up, and a face
// (bottom and middle rule tiles) above every cell whose lower neighbour is not raised. No paint block
// selects it; a caller fills the record.
#pragma once
#include <memory>

#include "areagen/paint/KvPaintGrid.h"

namespace kv {

class KvApCliffPainter {
public:
  struct Data {
    const KvBluePrint* bp = nullptr;
    engine::Tilemap* floor = nullptr;
    engine::Tilemap* empty = nullptr;
    std::shared_ptr<const engine::RuleTile> tileT;
    std::shared_ptr<const engine::RuleTile> tileM;
    std::shared_ptr<const engine::RuleTile> tileB;
    std::shared_ptr<engine::TileBase> tileG;
    int roofH = 0;
    int floorH = 0;
    paint::TargetChecker targetChecker;
  };
  // The record of the last run.
  Data data;

  void Paint(const Data& record);
  bool Get9Tiles(const Data& record, engine::Vec3Int pos, paint::Neighbourhood& n) const;
  bool IsMatch(const Data& record, const engine::RuleTile::TilingRule& rule, const paint::Neighbourhood& n) const;
  void PaintPillar(const Data& record, const paint::Neighbourhood& n, engine::Vec3Int pos) const;
  void PaintRoofEdge(const Data& record, const paint::Neighbourhood& n, engine::Vec3Int roof) const;

private:
  const engine::RuleTile::TilingRule* First(const Data& record, const engine::RuleTile* tile,
                                            const paint::Neighbourhood& n) const;
};

}  // namespace kv
