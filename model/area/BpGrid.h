// The layout grid of an area: cells, rectangles and rooms, and the map text that stores a grid in JSON.
// Grids are indexed [y][x]; x grows to the right, y upwards; cell (0, 0) is the bottom-left one.
// These value types sit with the area model because the area record saves them; area generation
// makes and reads them.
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
void KvWriteJson(JsonWriter& out, const KvVecInt& v);
bool KvFromJson(const Json& in, KvVecInt& v, std::string& error);

// Cells xMin <= x < xMax, yMin <= y < yMax. Only the four stored numbers go to JSON.
struct RectInt {
  int xMin = 0, yMin = 0, width = 0, height = 0;

  constexpr RectInt() = default;
  constexpr RectInt(int x, int y, int w, int h) : xMin(x), yMin(y), width(w), height(h) {}
  static constexpr RectInt Build(int x, int y, int w, int h) { return {x, y, w, h}; }

  constexpr int xMax() const { return xMin + width; }
  constexpr int yMax() const { return yMin + height; }
  // Moves the edge; xMin and yMin stay.
  void xMax(int v) { width = v - xMin; }
  void yMax(int v) { height = v - yMin; }
  float cx() const { return static_cast<float>(width) * 0.5f + static_cast<float>(xMin); }
  float cy() const { return static_cast<float>(height) * 0.5f + static_cast<float>(yMin); }
  KvVec center() const { return {cx(), cy()}; }
  KvVecInt center2Int() const { return {static_cast<int>(cx()), static_cast<int>(cy())}; }
  KvVec leftBottom() const { return {static_cast<float>(xMin), static_cast<float>(yMin)}; }
  KvVec rightBottom() const { return {static_cast<float>(xMin + width), static_cast<float>(yMin)}; }
  KvVec top() const { return {cx(), static_cast<float>(yMin + height)}; }
  constexpr bool Contains(KvVecInt c) const { return c.x >= xMin && c.x < xMin + width && c.y >= yMin && c.y < yMin + height; }
  constexpr RectInt Translate(int x, int y) const { return {xMin + x, yMin + y, width, height}; }
  // "3, 4, 6, 5"
  std::string ToString() const;
  constexpr bool operator==(const RectInt&) const = default;

  KV_RECORD(RectInt, xMin, yMin, width, height)
};

KV_ENUM(BpTileType, int, None = 0, Room = 1, Wall = 2, Corridor = 3, Gate = 4, Smoothing = 5)

struct BpTile {
  BpTileType type = BpTileType::None;
  // Painted tile code; 0 = none.
  int code = 0;
  // Room number (from 1); 0 = none.
  int no = 0;
  // Empty region number (from 1, scan order), or a cliff's code over region 1; 0 for other cells.
  int group = 0;

  bool IsEmpty() const { return no == 0 && type == BpTileType::None; }
  // Packed without masking: every field must fit its width (type < 16; code, no, group < 256).
  uint32_t Serialize() const {
    return static_cast<uint32_t>(type) | (static_cast<uint32_t>(code) << 4) | (static_cast<uint32_t>(no) << 12) |
           (static_cast<uint32_t>(group) << 20);
  }
  void Deserialize(uint32_t cell) {
    type = static_cast<BpTileType>(cell & 0xF);
    code = static_cast<int>((cell >> 4) & 0xFF);
    no = static_cast<int>((cell >> 12) & 0xFF);
    group = static_cast<int>((cell >> 20) & 0xFF);
  }
  bool operator==(const BpTile&) const = default;
};

// Rows by y (bottom first), then columns by x.
using BpGrid = std::vector<std::vector<BpTile>>;

class BpRoom {
public:
  int no = 0;
  // The room's cells as first placed.
  RectInt rect;
  // Extra floor rectangles added by room noise.
  std::vector<RectInt> noise;
  // The room profile that decorates the room, once the builder chose one.
  std::optional<std::string> deco;

  BpRoom() = default;
  BpRoom(int no_, RectInt rect_) : no(no_), rect(rect_) {}

  // Same number, rectangle and noise; no deco.
  BpRoom Clone() const { return BpRoom(no, rect, noise); }
  void Translate(int x, int y);
  // The four corners of the wall ring drawn around the room: (xMin, yMin) and the three cells one
  // step outside the top and right edges.
  bool IsCornerWall(KvVecInt c) const {
    return (c.x == rect.xMin || c.x == rect.xMin + rect.width) && (c.y == rect.yMin || c.y == rect.yMin + rect.height);
  }

  KV_RECORD(BpRoom, no, rect, noise, deco)

private:
  BpRoom(int no_, RectInt rect_, std::vector<RectInt> noise_) : no(no_), rect(rect_), noise(std::move(noise_)) {}
};

// A grid of width x height tiles, all equal to fill.
BpGrid MakeGrid(int width, int height, BpTile fill = {});

// Map text: standard Base64 of width, height (16-bit) and one packed 32-bit cell per tile, rows from y 0,
// all little-endian. Every row must be as long as the first (std::out_of_range otherwise).
std::string SerializeMap(const BpGrid& map);
// Raises std::invalid_argument for text that is not Base64 or shorter than its header says.
BpGrid DeserializeMap(const std::string& text);

}  // namespace kv
