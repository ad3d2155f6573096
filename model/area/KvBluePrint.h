// The saved layout of one area: its tile grid with rooms, the materials it can drop, its regrowing
// resource spots and the wall and deck tiles laid over the grid. The area record keeps it; area
// generation makes it. The grid is saved as map text (Base64 of a 16-bit width and height and one
// 32-bit cell per tile), and only when needSerializedMap is set.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/json/JsonRecord.h"
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvVec.h"
#include "model/area/BpCliff.h"
#include "model/area/BpGrid.h"

namespace kv {

struct BpOverlayTile {
  KvVecInt pos;
  int code = 0;
  KV_RECORD(BpOverlayTile, pos, code)
};

struct KvDropMatInfo {
  int code = 0;
  int rate = 0;
  KV_RECORD(KvDropMatInfo, code, rate)
};

// A regrowing resource spot; its saved regrowth state is kept under key.
class KvBpResource {
public:
  int code = 0;
  int radius = 0;
  int count = 0;
  float interval = 0;
  KvVecInt center;
  std::vector<int> targetCode;

  int key() const { return center.x * 10000 + center.y * 100 + code; }
  // Written for readers of the file; a read never sets it.
  int keyOut = 0;

  void OnBeforeWrite() { keyOut = key(); }
  static std::string_view KvJsonName(std::string_view member) { return member == "keyOut" ? "key" : member; }
  KV_RECORD(KvBpResource, code, radius, count, interval, center, targetCode, keyOut)
};

// A named position inside a room profile, relative to the room.
struct KvBpMarker {
  std::string key;
  KvVec pos;
  KV_RECORD(KvBpMarker, key, pos)
};

// Placement records edited inside room profiles.
struct KvBpBuilding {
  int code = 0;
  std::string marker;
  float x = 0, y = 0;
  KV_RECORD(KvBpBuilding, code, marker, x, y)
};
struct KvBpNpc {
  int code = 0;
  std::string marker;
  float x = 0, y = 0;
  int hp = 0;
  KV_RECORD(KvBpNpc, code, marker, x, y, hp)
};
struct KvBpObject {
  int code = 0;
  std::string marker;
  float x = 0, y = 0;
  int hp = 0;
  std::string value;
  KV_RECORD(KvBpObject, code, marker, x, y, hp, value)
};
struct KvBpTileHeight {
  int code = 0;
  int floorH = 0;
  int roofH = 0;
  KV_RECORD(KvBpTileHeight, code, floorH, roofH)
};

// The sketcher's layout (area generation); the blueprint only keeps a handle to it.
class BluePrint;

class KvBluePrint {
public:
  int width = 0;
  int height = 0;
  int seed = 0;
  std::vector<BpRoom> rooms;
  std::vector<KvDropMatInfo> dropMatInfo;
  std::vector<KvBpResource> resources;
  std::vector<BpOverlayTile> overlayWalls;
  std::vector<BpOverlayTile> deck;
  BpGrid map;
  bool needSerializedMap = false;
  std::string serializedMap;
  // The sketch the blueprint was made from, when there is one; never saved.
  std::shared_ptr<const BluePrint> bp;

  // A blueprint of the layout's size, rooms and grid (copies: nothing reads the layout's own grid
  // once the blueprint exists), seed = the low 32 bits of the layout's final generator state.
  // Defined by area generation, which owns BluePrint.
  static KvBluePrint From(std::shared_ptr<const BluePrint> layout);

  bool Contains(KvVecInt cell) const { return cell.x >= 0 && cell.x < width && cell.y >= 0 && cell.y < height; }
  void Merge(const KvBluePrint& sub);
  // Recolours part of the outer empty region (code 0, group 1) with one of the cliff's codes, drawing
  // from random in a fixed order. Raises for a fired cliff without codes ("It's empty list") and for a
  // Left or Right cliff of a blueprint without rooms.
  void AttachCliff(const BpCliff& cliff, KvRandom& random);
  // Copies every tile of from with a positive code; from must cover width by height (std::out_of_range).
  void MergeMap(const BpGrid& from);

  void OnBeforeWrite();
  void OnAfterRead();
  KV_RECORD(KvBluePrint, width, height, seed, rooms, dropMatInfo, resources, overlayWalls, deck, serializedMap)
};

}  // namespace kv
