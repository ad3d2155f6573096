#include <gtest/gtest.h>

#include "areagen/sketch/BpRoomPathFinder.h"
#include "support/LogCapture.h"

using namespace kv;

namespace {

struct Board {
  int w, h;
  BpGrid map;
  BpIntGrid cor;
  Board(int w_, int h_) : w(w_), h(h_), map(MakeGrid(w_, h_)), cor(h_, std::vector<int>(w_, 0)) {}

  void Floor(const BpRoom& r) {
    for (int y = r.rect.yMin; y < r.rect.yMax(); ++y)
      for (int x = r.rect.xMin; x < r.rect.xMax(); ++x) map[y][x] = {BpTileType::Room, 0, r.no, 0};
  }
  // The sketcher's ring: the bottom row and left column of the rect and one cell past its top and right.
  void Ring(const BpRoom& r, int no) {
    for (int y = r.rect.yMin; y <= r.rect.yMax(); ++y)
      for (int x = r.rect.xMin; x <= r.rect.xMax(); ++x)
        if (x == r.rect.xMin || x == r.rect.xMax() || y == r.rect.yMin || y == r.rect.yMax())
          map[y][x] = {BpTileType::Wall, 0, no, 0};
  }
  std::optional<std::vector<KvVecInt>> Path(const BpRoom& a, const BpRoom& b, BpRoomPathFinder** out = nullptr) {
    finder = std::make_unique<BpRoomPathFinder>(map, cor, w, h);
    if (out) *out = finder.get();
    return finder->BuildPath(a, b);
  }
  std::unique_ptr<BpRoomPathFinder> finder;
};

int Turns(const std::vector<KvVecInt>& path) {
  int turns = 0;
  for (size_t i = 2; i < path.size(); ++i) {
    KvVecInt d1{path[i - 1].x - path[i - 2].x, path[i - 1].y - path[i - 2].y};
    KvVecInt d2{path[i].x - path[i - 1].x, path[i].y - path[i - 1].y};
    turns += !(d1 == d2);
  }
  return turns;
}

}  // namespace

TEST(BpRoomPathFinder, NodeCostsCountTurns) {
  BpRoomPathFinder::Node start = BpRoomPathFinder::Node::Build(nullptr, {0, 0}, 5, 0);
  EXPECT_EQ(start.d, 0);
  EXPECT_TRUE(start.inside);
  auto first = BpRoomPathFinder::Node::Build(&start, {1, 0}, 4, 2);  // the first step is a turn from 0
  EXPECT_FLOAT_EQ(first.d, 2.1f);
  auto straight = BpRoomPathFinder::Node::Build(&first, {2, 0}, 3, 2);
  EXPECT_FLOAT_EQ(straight.d, 3.1f);
  EXPECT_FLOAT_EQ(straight.v(), 6.1f);
  EXPECT_FLOAT_EQ(BpRoomPathFinder::CalculateHeuristic({0, 0}, {3, 4}), 5.0f);
}

TEST(BpRoomPathFinder, OpenGroundGivesAPathWithOneTurn) {
  // The sketcher's grid: the Euclidean estimate under-counts, so the search needs its full budget.
  Board b(128, 128);
  BpRoom a(1, RectInt(2, 2, 4, 4)), t(2, RectInt(25, 30, 4, 4));
  b.Floor(a);
  b.Floor(t);
  auto path = b.Path(a, t);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->front(), (KvVecInt{4, 4}));
  EXPECT_EQ(b.map[path->back().y][path->back().x].no, 2);
  EXPECT_EQ(Turns(*path), 1);
  for (size_t i = 1; i < path->size(); ++i)
    EXPECT_EQ(std::abs((*path)[i].x - (*path)[i - 1].x) + std::abs((*path)[i].y - (*path)[i - 1].y), 1);
}

TEST(BpRoomPathFinder, TouchingCaveRoomsAreJoinedOverFloorOnly) {
  Board b(20, 12);
  BpRoom a(1, RectInt(2, 2, 5, 5)), t(2, RectInt(7, 3, 5, 5));
  b.Floor(a);
  b.Floor(t);
  auto path = b.Path(a, t);
  ASSERT_TRUE(path);
  for (KvVecInt c : *path) EXPECT_EQ(b.map[c.y][c.x].type, BpTileType::Room);
}

TEST(BpRoomPathFinder, ACorridorLeadingToTheTargetEndsTheSearch) {
  Board b(60, 20);
  BpRoom a(1, RectInt(2, 8, 4, 4)), t(2, RectInt(50, 8, 4, 4));
  b.Floor(a);
  b.Floor(t);
  b.map[10][8] = {BpTileType::Corridor, 0, 3, 0};
  b.cor[10][8] = 2;
  auto path = b.Path(a, t);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->back(), (KvVecInt{8, 10}));
}

TEST(BpRoomPathFinder, WalledRoomsAreLeftAndEnteredThroughSidesNeverCorners) {
  Board b(128, 128);
  BpRoom a(1, RectInt(3, 3, 6, 6)), t(2, RectInt(25, 18, 6, 6));
  b.Floor(a);
  b.Floor(t);
  b.Ring(a, 1);
  b.Ring(t, 2);
  auto path = b.Path(a, t);
  ASSERT_TRUE(path);
  const KvVecInt end = path->back();
  EXPECT_EQ(b.map[end.y][end.x].type, BpTileType::Wall);
  EXPECT_FALSE(t.IsCornerWall(end));
  int walls = 0;
  for (KvVecInt c : *path) {
    walls += b.map[c.y][c.x].type == BpTileType::Wall;
    EXPECT_FALSE(a.IsCornerWall(c));
  }
  EXPECT_EQ(walls, 2);  // out through one side, in at the other room's ring
}

TEST(BpRoomPathFinder, ATargetReachableOnlyAtItsCornersHasNoPath) {
  // The target's side walls were walled first by another room (they carry its number); only its
  // corners carry the target's, and corners are refused.
  Board b(24, 12);
  BpRoom a(1, RectInt(2, 3, 4, 4)), t(2, RectInt(14, 3, 4, 4));
  b.Floor(a);
  b.Ring(a, 1);
  b.Floor(t);
  b.Ring(t, 9);
  for (KvVecInt c : {KvVecInt{14, 3}, KvVecInt{18, 3}, KvVecInt{14, 7}, KvVecInt{18, 7}}) b.map[c.y][c.x].no = 2;
  kvtest::LogCapture log;
  EXPECT_FALSE(b.Path(a, t));
}

TEST(BpRoomPathFinder, AClosedOffTargetEmptiesTheQueueSilently) {
  Board b(30, 30);
  BpRoom a(1, RectInt(2, 2, 3, 3)), t(2, RectInt(20, 20, 3, 3));
  b.Floor(a);
  b.Floor(t);
  // Two rows of another room's walls (number 5) box the start room in: past the first the path is
  // outside, where the second is refused, so the search runs out of cells without reaching its limit.
  for (int i = 0; i <= 8; ++i)
    for (int k : {7, 8}) b.map[k][i] = b.map[i][k] = {BpTileType::Wall, 0, 5, 0};
  kvtest::LogCapture log;
  BpRoomPathFinder* finder = nullptr;
  EXPECT_FALSE(b.Path(a, t, &finder));
  EXPECT_TRUE(log.messages.empty());
  EXPECT_LT(finder->expanded(), 30 * 30 / 4);
}

TEST(BpRoomPathFinder, TheSearchStopsAfterAQuarterOfTheGrid) {
  Board b(128, 128);
  BpRoom a(1, RectInt(10, 10, 4, 4)), t(2, RectInt(100, 100, 4, 4));
  b.Floor(a);
  b.Ring(a, 1);
  b.Floor(t);
  b.Ring(t, 7);  // no cell of the ring carries the target's number
  kvtest::LogCapture log;
  BpRoomPathFinder* finder = nullptr;
  EXPECT_FALSE(b.Path(a, t, &finder));
  EXPECT_EQ(finder->expanded(), 4096);
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0], "Exceed search limit");
}

TEST(BpRoomPathFinder, MakePathOfNoNodeLogsNoPath) {
  Board b(4, 4);
  BpRoomPathFinder finder(b.map, b.cor, 4, 4);
  kvtest::LogCapture log;
  EXPECT_FALSE(finder.MakePath(nullptr));
  EXPECT_EQ(log.messages, std::vector<std::string>{"No Path"});
}
