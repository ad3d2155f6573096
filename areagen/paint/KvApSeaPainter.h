// The sea painter: water on the bluff layer. Water cells one step from land (straight or diagonal, or
// land themselves) are shore cells laid with the shore rule tile of their land key; the others are
// deep water laid with the deep rule tile. A margin of three cells keeps every 7 x 7 window inside
// the grid.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "areagen/paint/KvPaintGrid.h"
#include "areagen/paint/KvPaintProfile.h"

namespace kv {

class KvApSeaPainter {
public:
  struct Edge {
    std::vector<int> land;
    std::shared_ptr<const engine::RuleTile> tile;
  };
  struct Data {
    int code = 0;
    const KvBluePrint* bp = nullptr;
    engine::Tilemap* tilemap = nullptr;
    KvSeaEdgeType edgeType = KvSeaEdgeType::Group;
    std::vector<Edge> edges;
    std::shared_ptr<engine::TileBase> shallow;
    std::shared_ptr<const engine::RuleTile> deep;
  };

  enum class TileType { None = 0, Edge = 1, Shallow = 2, Deep = 3 };
  static constexpr int kWindow = 3;

  struct TileInfo {
    engine::Vec3Int pos;
    float sqrDistance = 999;
    BpTile tiles[2 * kWindow + 1][2 * kWindow + 1];  // [dy + 3][dx + 3]
    const BpTile& at(int dx, int dy) const { return tiles[dy + kWindow][dx + kWindow]; }
    TileType GetTileType() const {
      if (sqrDistance < 2.25f) return TileType::Edge;
      if (sqrDistance < 4) return TileType::Shallow;
      return TileType::Deep;
    }
  };
  struct CellLess {
    bool operator()(const engine::Vec3Int& a, const engine::Vec3Int& b) const {
      return std::tie(a.y, a.x) < std::tie(b.y, b.x);
    }
  };
  using InfoMap = std::map<engine::Vec3Int, TileInfo, CellLess>;

  void Paint(const Data& data) const;
  TileInfo GetTiles(const Data& data, engine::Vec3Int pos, const std::set<int>& waterGroups) const;
  void PaintEdge(const Data& data, const TileInfo& info, const std::set<int>& waterGroups) const;
  // Never called by Paint: squared distances between cells skip the shallow band (see the type).
  void PaintShallow(const Data& data, const TileInfo& info) const;
  void PaintDeep(const Data& data, const TileInfo& info, const InfoMap& infoMap) const;
  // The code of the first neighbour of code 1 or more, straight neighbours first; 0 for none.
  int GetLandEdgeCode(const Data& data, const TileInfo& info) const;
  int GetLandEdgeGroup(const Data& data, const TileInfo& info) const;
};

}  // namespace kv
