/*
 * Paints water in passes: Paint lists the water cells, records for each a 7 x 7 copy of its
 * surroundings with the squared distance to the nearest land, and only then lays shore or deep
 * tiles. All records must exist before the first tile is laid, because PaintDeep looks up those of
 * neighbouring cells. The edge type decides what counts as water and as land.
 */
#include "areagen/paint/KvApSeaPainter.h"

#include <algorithm>

#include "areagen/paint/KvTile.h"

namespace kv {

namespace {

bool IsWater(const KvApSeaPainter::Data& data, const BpTile& t, const std::set<int>& waterGroups) {
  if (data.edgeType == KvSeaEdgeType::Group) return waterGroups.count(t.group) != 0;
  if (data.edgeType == KvSeaEdgeType::Code) return t.type == BpTileType::None;
  return false;
}

}  // namespace

KvApSeaPainter::TileInfo KvApSeaPainter::GetTiles(const Data& data, engine::Vec3Int pos,
                                                  const std::set<int>& waterGroups) const {
  TileInfo info;
  info.pos = pos;
  for (int dy = -kWindow; dy <= kWindow; ++dy) {
    for (int dx = -kWindow; dx <= kWindow; ++dx) {
      const BpTile& t = paint::At(*data.bp, pos.x + dx, pos.y + dy);
      info.tiles[dy + kWindow][dx + kWindow] = t;
      // In group mode a cell can be water by its group and still count as land here by its type;
      // its own distance is then 0 and it is painted as shore.
      const bool land = t.type != BpTileType::None ||
                        (data.edgeType == KvSeaEdgeType::Group && !waterGroups.count(t.group));
      if (land) info.sqrDistance = std::min(info.sqrDistance, static_cast<float>(dx * dx + dy * dy));
    }
  }
  return info;
}

int KvApSeaPainter::GetLandEdgeCode(const Data&, const TileInfo& info) const {
  static constexpr int kOrder[8][2] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  for (const auto& o : kOrder) {
    const int code = info.at(o[0], o[1]).code;
    if (code >= 1) return code;
  }
  return 0;
}

// In group mode the key is the water cell's own group, not that of the land beside it, which is
// why Paint builds the set of water groups from the same land lists.
int KvApSeaPainter::GetLandEdgeGroup(const Data&, const TileInfo& info) const { return info.at(0, 0).group; }

void KvApSeaPainter::PaintEdge(const Data& data, const TileInfo& info, const std::set<int>& waterGroups) const {
  int key;
  if (data.edgeType == KvSeaEdgeType::Code) {
    key = GetLandEdgeCode(data, info);
    if (key == 0) return;
  } else {
    key = GetLandEdgeGroup(data, info);
  }
  const Edge* edge = nullptr;
  // The first edge that lists the key wins; a key in no list leaves the cell unpainted.
  for (const Edge& e : data.edges) {
    if (std::find(e.land.begin(), e.land.end(), key) != e.land.end()) {
      edge = &e;
      break;
    }
  }
  if (!edge || !edge->tile) return;
  auto same = [&](engine::Vec3Int o) {
    const BpTile& t = info.at(o.x, o.y);
    if (t.code != data.code) return false;
    return data.edgeType != KvSeaEdgeType::Group || waterGroups.count(t.group) != 0;
  };
  if (const auto* rule = paint::FirstMatch(edge->tile.get(), kWindow, same)) {
    data.tilemap->SetTile(info.pos, KvTile::Of(edge->tile, *rule));
  }
}

void KvApSeaPainter::PaintShallow(const Data& data, const TileInfo& info) const {
  if (data.shallow) data.tilemap->SetTile(info.pos, data.shallow);
}

void KvApSeaPainter::PaintDeep(const Data& data, const TileInfo& info, const InfoMap& infoMap) const {
  if (!data.deep) return;
  auto same = [&](engine::Vec3Int o) {
    auto it = infoMap.find({info.pos.x + o.x, info.pos.y + o.y, 0});
    // Cells without a record, such as land and the outer margin, count as deep, so the deep tile
    // forms a border only towards shore cells.
    if (it == infoMap.end()) return true;
    return it->second.sqrDistance >= 4;
  };
  if (const auto* rule = paint::FirstMatch(data.deep.get(), kWindow, same)) {
    data.tilemap->SetTile(info.pos, KvTile::Of(data.deep, *rule));
  }
}

void KvApSeaPainter::Paint(const Data& data) const {
  if (!data.bp || !data.tilemap) return;
  std::set<int> waterGroups;
  if (data.edgeType == KvSeaEdgeType::Group) {
    for (const Edge& e : data.edges) waterGroups.insert(e.land.begin(), e.land.end());
  }
  const paint::GridSize size = paint::SizeOf(*data.bp);
  std::vector<engine::Vec3Int> water;
  for (int y = kWindow; y <= size.height - 1 - kWindow; ++y) {
    for (int x = kWindow; x <= size.width - 1 - kWindow; ++x) {
      if (IsWater(data, paint::At(*data.bp, x, y), waterGroups)) water.push_back(paint::Cell(x, y));
    }
  }
  InfoMap infoMap;
  for (const engine::Vec3Int& pos : water) infoMap.emplace(pos, GetTiles(data, pos, waterGroups));
  for (const engine::Vec3Int& pos : water) {
    const TileInfo& info = infoMap.at(pos);
    // Squared distances are whole sums such as 0, 1, 2, 4 and 5, so 2.25 takes in straight (1) and
    // diagonal (2) neighbours, while the next value, 4, is already deep.
    if (info.sqrDistance < 2.25f) {
      PaintEdge(data, info, waterGroups);
    } else {
      PaintDeep(data, info, infoMap);
    }
  }
}

}  // namespace kv
