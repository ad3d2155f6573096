// The edge painter: borders of a region (walls, ledges) laid with the first matching rule of a rule
// tile; inner cells of the region get the empty tile.
#pragma once
#include <memory>
#include <set>

#include "areagen/paint/KvPaintGrid.h"

namespace kv {

class KvApEdgePainter {
public:
  struct Data {
    const KvBluePrint* bp = nullptr;
    engine::Tilemap* tilemap = nullptr;
    engine::Tilemap* baseTilemap = nullptr;
    std::shared_ptr<const engine::RuleTile> tile;
    std::shared_ptr<engine::TileBase> baseTile;
    std::shared_ptr<engine::TileBase> emptyTile;
    std::set<int> groups;
    paint::TargetChecker targetChecker;
  };

  void Paint(const Data& data) const;
  bool Get9Tiles(const Data& data, engine::Vec3Int pos, paint::Neighbourhood& n) const;
  bool IsMatch(const Data& data, const engine::RuleTile::TilingRule& rule, const paint::Neighbourhood& n) const;
};

}  // namespace kv
