// The layout sketcher's records: its options, the corridors and room-graph edges it lays, and the
// layout it returns. The area builder turns a layout into the area's KvBluePrint.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/json/JsonRecord.h"
#include "model/area/BpCliff.h"
#include "model/area/BpGrid.h"
#include "model/area/KvBluePrint.h"

namespace kv {

// Cave: rooms with cut corners, room noise, cellular smoothing, no walls.
// Room: rectangular rooms with a wall ring, no room noise, no smoothing.
KV_ENUM(BpMapType, int, Cave = 0, Room = 1)

struct BpSketchOption {
  BpMapType mapType = BpMapType::Cave;
  int roomCount = 12;
  // Side of a room in cells.
  int roomSize = 6;
  // Extra links beyond the spanning tree, as a share of roomCount.
  float addingLineRate = 0.2f;
  // Chance per room side of a noise rectangle (caves).
  float roomNoiseRate = 0.45f;
  // Chance per corridor step of a side cell.
  float corridorNoiseRate = 0.5f;
  // Extra seed points beyond roomCount, as a share of it.
  float emptyRoomRate = 0.25f;
  // Spacing of seed points, in room sizes.
  float roomDistance = 1.45f;
  // Grow rooms by one-cell strips.
  bool extendRoom = false;
  // Passes of cellular smoothing (caves).
  int smoothing = 5;
  // Empty margin kept around the layout when cropping.
  int mapPadding = 6;
  // 0: seeded from the clock, with retries; otherwise the fixed seed of a single attempt.
  int seed = 0;
  // Drawn by the area builder after sketching.
  std::vector<BpCliff> cliffs;
  KV_RECORD(BpSketchOption, mapType, roomCount, roomSize, addingLineRate, roomNoiseRate, corridorNoiseRate,
            emptyRoomRate, roomDistance, extendRoom, smoothing, mapPadding, seed, cliffs)
};

class BpCorridor {
public:
  // Room numbers: the corridor runs from room `from` toward room `to`.
  int from = 0, to = 0;
  // The cells that were walls or empty when the corridor was laid, in walking order.
  std::vector<KvVecInt> path;
  // Side cells added by corridor noise.
  std::vector<KvVecInt> noise;

  BpCorridor Clone() const { return *this; }
  void Translate(int x, int y) {
    for (KvVecInt& c : path) c = {c.x + x, c.y + y};
    for (KvVecInt& c : noise) c = {c.x + x, c.y + y};
  }
};

// One edge of the room graph between two room centres, in grid coordinates.
class DgRoomEdgeInfo {
public:
  KvVec from, to;
  DgRoomEdgeInfo() = default;
  DgRoomEdgeInfo(KvVec from_, KvVec to_) : from(from_), to(to_) {}
};

class BluePrint {
public:
  int width = 0;
  int height = 0;
  // The sketch generator's state when the layout was finished; seeds the area's furnishing.
  int64_t seed = 0;
  // Sorted by ascending rect.yMin in a sketched layout.
  std::vector<BpRoom> rooms;
  // Map text of map, made just before each write.
  std::string serializedMap;
  BpGrid map;
  std::vector<BpCorridor> corridors;
  // Every edge of the room triangulation.
  std::vector<DgRoomEdgeInfo> delaunay;
  // The edges that got corridors: spanning tree first, then the extra ones.
  std::vector<DgRoomEdgeInfo> edges;
  std::shared_ptr<const BpSketchOption> option;
  std::shared_ptr<const std::vector<engine::Vec2>> roomSeeds;

  void OnBeforeWrite() { serializedMap = SerializeMap(map); }
  void OnAfterRead() { map = DeserializeMap(serializedMap); }
  KV_RECORD(BluePrint, width, height, seed, rooms, serializedMap)
};

}  // namespace kv
