// The saved layout of one area: its tile grid with rooms, the materials it can drop, its regrowing
// resource spots and the wall and deck tiles laid over the grid. The area record keeps it; area
// generation makes it. The grid is saved as map text (Base64 of a 16-bit width and height and one
// 32-bit cell per tile), and only when needSerializedMap is set.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/json/JsonRecord.h"
#include "foundation/math/KvVec.h"

namespace kv {

// Cells {"x":..,"y":..}.
void KvToJson(Json& out, const KvVecInt& v);
bool KvFromJson(const Json& in, KvVecInt& v, std::string& error);

struct RectInt {
  int xMin = 0, yMin = 0, width = 0, height = 0;
  KvVec center() const { return {xMin + width * 0.5f, yMin + height * 0.5f}; }
  KvVec leftBottom() const { return {static_cast<float>(xMin), static_cast<float>(yMin)}; }
  KV_RECORD(RectInt, xMin, yMin, width, height)
};

KV_ENUM(BpTileType, int, None = 0, Room = 1, Wall = 2, Corridor = 3, Gate = 4, Smoothing = 5)

struct BpTile {
  BpTileType type = BpTileType::None;
  int code = 0;
  int no = 0;
  int group = 0;
  bool operator==(const BpTile&) const = default;
};

// Rows by y (bottom first), then columns by x.
using BpGrid = std::vector<std::vector<BpTile>>;

class BpRoom {
public:
  int no = 0;
  RectInt rect;
  std::vector<RectInt> noise;
  std::optional<std::string> deco;
  KV_RECORD(BpRoom, no, rect, noise, deco)
};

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

// Map text: standard Base64 of width, height (16-bit) and one packed 32-bit cell per tile, rows from y 0.
std::string SerializeMap(const BpGrid& map);
// Raises std::invalid_argument for text that is not Base64 or shorter than its header says.
BpGrid DeserializeMap(const std::string& text);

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

  bool Contains(KvVecInt cell) const { return cell.x >= 0 && cell.x < width && cell.y >= 0 && cell.y < height; }
  void Merge(const KvBluePrint& sub);
  // Copies every tile of from with a positive code; from must cover width by height (std::out_of_range).
  void MergeMap(const BpGrid& from);

  void OnBeforeWrite();
  void OnAfterRead();
  KV_RECORD(KvBluePrint, width, height, seed, rooms, dropMatInfo, resources, overlayWalls, deck, serializedMap)
};

}  // namespace kv
