#include "model/area/KvBluePrint.h"

namespace kv {

void KvBluePrint::Merge(const KvBluePrint& sub) {
  dropMatInfo.insert(dropMatInfo.end(), sub.dropMatInfo.begin(), sub.dropMatInfo.end());
  resources.insert(resources.end(), sub.resources.begin(), sub.resources.end());
  overlayWalls.insert(overlayWalls.end(), sub.overlayWalls.begin(), sub.overlayWalls.end());
  deck.insert(deck.end(), sub.deck.begin(), sub.deck.end());
  rooms.insert(rooms.end(), sub.rooms.begin(), sub.rooms.end());
  MergeMap(sub.map);
}

void KvBluePrint::MergeMap(const BpGrid& from) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const BpTile& tile = from.at(y).at(x);
      if (tile.code > 0) map.at(y).at(x) = tile;
    }
  }
}

void KvBluePrint::OnBeforeWrite() { serializedMap = needSerializedMap ? SerializeMap(map) : std::string(); }

void KvBluePrint::OnAfterRead() {
  if (!serializedMap.empty()) map = DeserializeMap(serializedMap);
}

}  // namespace kv
