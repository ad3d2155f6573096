// Dungeon layout sketcher: rooms placed around a spiral, linked by the minimum spanning tree of their
// Delaunay triangulation plus a share of extra links, corridors dug by the corridor path finder, rooms
// and corridors roughened by noise, caves smoothed by a cellular rule, the result cropped with a margin
// and its empty regions labelled.
//
// Every random choice comes from one KvRandom in a fixed order and number of draws: the generator's
// final state becomes the layout's seed, which seeds the area's furnishing. Reordering a draw changes
// every seeded floor (tests/areagen/sketch/golden_layouts.txt pins them).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "areagen/sketch/BluePrint.h"
#include "areagen/sketch/BpRoomPathFinder.h"
#include "engine/geom/Triangulation.h"
#include "foundation/math/KvRandom.h"

namespace kv {

class BluePrintSketcher {
public:
  static constexpr int width = 128;
  static constexpr int height = 128;
  static constexpr int kAttempts = 32;

  struct DgRoomEdge {
    // from.no * 1000 + to.no: direction matters.
    int key = 0;
    bool requirePath = true;
    int from = 0, to = 0;  // indices into rooms
    float distance = 0;
  };

  // Milliseconds that seed an attempt when the options carry no seed; the server-corrected clock
  // by default.
  std::function<int64_t()> clock;

  BluePrintSketcher();

  // The layout, or null when no attempt succeeded (each failure is logged). Up to 32 attempts
  // without a seed, exactly one with one.
  std::shared_ptr<BluePrint> Build(const BpSketchOption& option);

  // Fisher-Yates from the end with the sketcher's generator.
  template <class T>
  void Shuffle(std::vector<T>& list) {
    size_t n = list.size();
    while (n > 1) {
      auto j = static_cast<size_t>(random.NextInt(static_cast<int>(n)));
      --n;
      std::swap(list[n], list[j]);
    }
  }
  static engine::Vec2 Rotate(engine::Vec2 v, float radians);
  static RectInt NewQuad(int cx, int cy, int w, int h);
  // Region labelling: every connected run of cells with code, no and group 0 gets the next number
  // from 1, in scan order (rows from y 0).
  static void ClassifyGroup(BpGrid& map, int width, int height);

  // The generator of the current attempt (tests read its state).
  const KvRandom& rng() const { return random; }

private:
  void Clear(int64_t seed);
  void GenerateRoomSeed();
  std::vector<engine::Vec2> SelectRoomSeed();
  void BuildRoom(const std::vector<engine::Vec2>& seeds);
  void ExtendRooms();
  void AddRoomNoise();
  void BuildWall();
  void BuildTree();
  void SelectLine();
  void BuildCorridor();
  void AddCorridorNoise();
  void CellularAutomataSmoothing();
  std::shared_ptr<BluePrint> Finish();

  bool CanPlaceRoom(const RectInt& r) const;
  void FillRoomArea(const RectInt& r, int no, bool cutCorners);
  RectInt RandomRect(const RectInt& strip);
  bool Roll(float rate) { return random.NextFloat(1.0f) < rate; }
  BpTile& At(KvVecInt c) { return map.at(static_cast<size_t>(c.y)).at(static_cast<size_t>(c.x)); }
  DgRoomEdge MakeEdge(int fromIndex, int toIndex) const;
  void AddEdge(const DgRoomEdge& e);

  std::shared_ptr<BpSketchOption> option;
  BpGrid map;
  BpIntGrid corMap;
  std::shared_ptr<std::vector<engine::Vec2>> roomSeeds;
  std::vector<BpRoom> rooms;
  std::vector<BpCorridor> corridors;
  std::vector<engine::geom::Segment> mst, delaunay;
  // Insertion order kept: spanning-tree edges first.
  std::vector<DgRoomEdge> edges;
  std::unordered_map<int, size_t> edgeIndex;
  KvRandom random{0};
};

}  // namespace kv
