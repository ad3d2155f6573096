/*
 * Builds layouts from seeded options and checks the rules they must keep: the same seed gives the
 * same result, room and corridor counts match the options, walls and gates sit where they should,
 * and every room can be reached. Cave and Rooms supply the two kinds of options and Sketch runs a
 * new sketcher on them, so no state passes from one build to the next. A failed build comes back
 * as a null pointer, which is why tests assert the result before reading it. Grids are indexed row
 * first, as map[y][x].
 */
#include <gtest/gtest.h>

#include <queue>
#include <set>

#include "areagen/sketch/BluePrintSketcher.h"
#include "LayoutText.h"
#include "support/LogCapture.h"

using namespace kv;

namespace {

// Leaves everything but the seed at its default; the tests below count on the default of 12 rooms.
BpSketchOption Cave(int seed) {
  BpSketchOption o;
  o.seed = seed;
  return o;
}

BpSketchOption Rooms(int seed) {
  BpSketchOption o;
  o.mapType = BpMapType::Room;
  o.roomCount = 10;
  o.roomSize = 7;
  o.roomDistance = 1.6f;
  o.seed = seed;
  return o;
}

std::shared_ptr<BluePrint> Sketch(const BpSketchOption& o) { return BluePrintSketcher().Build(o); }

int Count(const BluePrint& bp, BpTileType type) {
  int n = 0;
  for (const auto& row : bp.map)
    for (const BpTile& t : row) n += t.type == type;
  return n;
}

// Smoothing cells count as ground, so a cave passage may run through them. Walls and empty cells
// block, which makes a gate the way through a wall ring.
bool Walkable(const BpTile& t) {
  return t.type == BpTileType::Room || t.type == BpTileType::Corridor || t.type == BpTileType::Gate ||
         t.type == BpTileType::Smoothing;
}

// Rooms reached by walking floor, corridor and gate cells from the first room's centre.
std::set<int> ReachableRooms(const BluePrint& bp) {
  std::set<int> rooms;
  std::vector<std::vector<bool>> seen(bp.height, std::vector<bool>(bp.width));
  std::queue<KvVecInt> open;
  // at(0) throws on a layout without rooms instead of reading past the end.
  KvVecInt start = bp.rooms.at(0).rect.center2Int();
  open.push(start);
  seen[start.y][start.x] = true;
  while (!open.empty()) {
    KvVecInt c = open.front();
    open.pop();
    const BpTile& t = bp.map[c.y][c.x];
    // Only a floor cell proves a room was reached. A gate carries its room's number too, but
    // standing in the ring is not yet being inside.
    if (t.type == BpTileType::Room) rooms.insert(t.no);
    for (KvVecInt n : {KvVecInt{c.x + 1, c.y}, KvVecInt{c.x - 1, c.y}, KvVecInt{c.x, c.y + 1}, KvVecInt{c.x, c.y - 1}}) {
      // The bounds tests must come before seen, which would otherwise be indexed outside the grid.
      if (n.x < 0 || n.y < 0 || n.x >= bp.width || n.y >= bp.height || seen[n.y][n.x]) continue;
      if (!Walkable(bp.map[n.y][n.x])) continue;
      // Marked when queued, not when taken out, so a cell enters the queue once even if several
      // neighbours lead to it.
      seen[n.y][n.x] = true;
      open.push(n);
    }
  }
  return rooms;
}

}  // namespace

TEST(BluePrintSketcher, ASeedGivesOneLayoutAndSeedsDiffer) {
  for (const BpSketchOption& o : {Cave(1234), Rooms(99)}) {
    auto a = Sketch(o), b = Sketch(o);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(kvtest::LayoutText(*a), kvtest::LayoutText(*b));
    // The text shows a cell by its type, and by its region only when empty; comparing the grids
    // also covers what the picture leaves out.
    EXPECT_EQ(a->map, b->map);
    EXPECT_EQ(a->seed, b->seed);
    BpSketchOption other = o;
    other.seed += 1;
    auto c = Sketch(other);
    ASSERT_TRUE(c);
    EXPECT_NE(kvtest::LayoutText(*a), kvtest::LayoutText(*c));
  }
}

TEST(BluePrintSketcher, SeedPointsAreThreeFixedPlusTheSpiral) {
  struct Case {
    int rooms;
    float emptyRate;
    size_t seeds;
  };
  // round-half-to-even: 1.25 x 12 = 15, 1.25 x 2 = 2.5 -> 2 (no spiral point), 1.5 x 5 = 7.5 -> 8.
  for (Case c : {Case{12, 0.25f, 15}, Case{2, 0.25f, 3}, Case{5, 0.5f, 8}, Case{3, 0.0f, 3}}) {
    BpSketchOption o = Cave(7);
    o.roomCount = c.rooms;
    o.emptyRoomRate = c.emptyRate;
    auto bp = Sketch(o);
    ASSERT_TRUE(bp) << c.rooms;
    EXPECT_EQ(bp->roomSeeds->size(), c.seeds) << c.rooms;
    // Spare seed points do not turn into rooms: 15 points still give 12.
    EXPECT_EQ(bp->rooms.size(), static_cast<size_t>(c.rooms));
  }
}

TEST(BluePrintSketcher, WithoutExtraLinksTheCorridorsAreTheSpanningTree) {
  BpSketchOption o = Cave(4321);
  o.addingLineRate = 0;
  auto bp = Sketch(o);
  ASSERT_TRUE(bp);
  // A tree joining n rooms has n - 1 edges, here 11 for 12 rooms; the extra links below raise that
  // to 14.
  EXPECT_EQ(bp->edges.size(), bp->rooms.size() - 1);
  EXPECT_EQ(bp->corridors.size(), bp->rooms.size() - 1);
  o.addingLineRate = 0.25f;  // ceil(0.25 x 12) = 3 more
  auto more = Sketch(o);
  ASSERT_TRUE(more);
  EXPECT_EQ(more->edges.size(), more->rooms.size() - 1 + 3);
}

TEST(BluePrintSketcher, CavesHaveNoWallsAndRoomLayoutsHaveGatedWallRings) {
  for (int seed : {1, 2, 3, 42, 777}) {
    auto cave = Sketch(Cave(seed));
    ASSERT_TRUE(cave) << seed;
    EXPECT_EQ(Count(*cave, BpTileType::Wall), 0);
    EXPECT_EQ(Count(*cave, BpTileType::Gate), 0);
    EXPECT_GT(Count(*cave, BpTileType::Smoothing), 0);

    auto rooms = Sketch(Rooms(seed));
    ASSERT_TRUE(rooms) << seed;
    EXPECT_GT(Count(*rooms, BpTileType::Wall), 0);
    EXPECT_EQ(Count(*rooms, BpTileType::Smoothing), 0);
    // Gates are wall cells that a corridor passed: each lies on the ring of the room it names, and
    // every room is entered or left through at least one.
    std::set<int> gated;
    for (int y = 0; y < rooms->height; ++y)
      for (int x = 0; x < rooms->width; ++x) {
        const BpTile& t = rooms->map[y][x];
        if (t.type != BpTileType::Gate) continue;
        const BpRoom* owner = nullptr;
        // Looked up by number because the rooms are sorted by position, so the number is no index.
        for (const BpRoom& r : rooms->rooms)
          if (r.no == t.no) owner = &r;
        ASSERT_TRUE(owner) << seed;
        const RectInt& rc = owner->rect;
        // xMax() and yMax() are one past the floor, and the ring uses them: xMin 14 with width 4
        // has its ring columns at 14 and 18.
        const bool onRing = (x == rc.xMin || x == rc.xMax() || y == rc.yMin || y == rc.yMax()) && x >= rc.xMin &&
                            x <= rc.xMax() && y >= rc.yMin && y <= rc.yMax();
        EXPECT_TRUE(onRing) << seed << " gate " << x << "," << y;
        // Corners pass the ring test above, so they are ruled out separately.
        EXPECT_FALSE(owner->IsCornerWall({x, y})) << seed;
        gated.insert(t.no);
      }
    EXPECT_EQ(gated.size(), rooms->rooms.size()) << seed << "\n" << kvtest::Picture(*rooms);
    EXPECT_GE(Count(*rooms, BpTileType::Gate), static_cast<int>(rooms->corridors.size()));
  }
}

// One walk per layout is enough: steps work in both directions, so rooms reached from the first
// can also reach each other.
TEST(BluePrintSketcher, EveryRoomIsReachableFromEveryOther) {
  for (int seed = 1; seed <= 12; ++seed) {
    for (const BpSketchOption& o : {Cave(seed), Rooms(seed)}) {
      auto bp = Sketch(o);
      ASSERT_TRUE(bp) << seed;
      std::set<int> all;
      for (const BpRoom& r : bp->rooms) all.insert(r.no);
      EXPECT_EQ(ReachableRooms(*bp), all) << "seed " << seed << "\n" << kvtest::Picture(*bp);
    }
  }
}

TEST(BluePrintSketcher, ACaveRoomLosesItsFourCorners) {
  BpSketchOption o = Cave(55);
  o.roomNoiseRate = 0;
  auto bp = Sketch(o);
  ASSERT_TRUE(bp);
  for (const BpRoom& room : bp->rooms) {
    int floor = 0;
    for (int y = room.rect.yMin; y < room.rect.yMax(); ++y)
      for (int x = room.rect.xMin; x < room.rect.xMax(); ++x) {
        const BpTile& t = bp->map[y][x];
        floor += t.type == BpTileType::Room && t.no == room.no;
      }
    // A 6 x 5 rect, for example, must hold 30 - 4 = 26 floor cells carrying its own number.
    EXPECT_EQ(floor, room.rect.width * room.rect.height - 4) << room.no;
  }
}

TEST(BluePrintSketcher, CropKeepsThePaddingAndLabelsTheOuterRegionFirst) {
  for (int pad : {1, 6, 10}) {
    BpSketchOption o = Cave(9);
    o.mapPadding = pad;
    auto bp = Sketch(o);
    ASSERT_TRUE(bp) << pad;
    // Padding of at least 1 keeps this corner empty, and the labelling scan starts here.
    EXPECT_EQ(bp->map[0][0].group, 1);
    // The margin is empty and the box inside it is tight.
    int minX = bp->width, minY = bp->height, maxX = -1, maxY = -1;
    // The box starts inverted, so a layout with no filled cell fails the checks below.
    for (int y = 0; y < bp->height; ++y)
      for (int x = 0; x < bp->width; ++x)
        if (bp->map[y][x].type != BpTileType::None) {
          minX = std::min(minX, x), maxX = std::max(maxX, x);
          minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    EXPECT_EQ(minX, pad);
    EXPECT_EQ(minY, pad);
    // The last column is width - 1: with width 50 and maxX 43 the right margin is 6.
    EXPECT_EQ(bp->width - 1 - maxX, pad);
    EXPECT_EQ(bp->height - 1 - maxY, pad);
    // Rooms come sorted by their bottom edge, inside the crop.
    for (size_t i = 1; i < bp->rooms.size(); ++i) EXPECT_LE(bp->rooms[i - 1].rect.yMin, bp->rooms[i].rect.yMin);
    for (const BpRoom& r : bp->rooms) EXPECT_GE(r.rect.xMin, pad);
  }
}

TEST(BluePrintSketcher, AFixedSeedThatFailsIsOneLoggedAttempt) {
  BpSketchOption o = Cave(9);
  o.mapPadding = 64;  // the box always holds (64, 64): the crop must leave the grid
  kvtest::LogCapture log;
  EXPECT_EQ(Sketch(o), nullptr);
  // Exactly one message shows that a fixed seed is not retried.
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0].rfind("overflow:", 0), 0u) << log.messages[0];
  // The crop text follows directly: xMin, yMin, width, height.
  EXPECT_NE(log.messages[0].find(", "), std::string::npos);

  BpSketchOption many = Cave(3);
  many.roomCount = 40;
  many.emptyRoomRate = -0.5f;  // 20 seed points for 40 rooms
  // Too few seed points for the rooms also ends in null.
  EXPECT_EQ(Sketch(many), nullptr);
}

TEST(BluePrintSketcher, WithoutASeedTheClockSeedsUpTo32Attempts) {
  BluePrintSketcher sketcher;
  int calls = 0;
  sketcher.clock = [&] {
    ++calls;
    return int64_t{8080};
  };
  // Seed 0 stands for no seed and makes Build ask the clock.
  BpSketchOption o = Cave(0);
  auto bp = sketcher.Build(o);
  ASSERT_TRUE(bp);
  EXPECT_EQ(calls, 1);
  // Matching the layout of fixed seed 8080 shows the clock's value is used as the seed.
  EXPECT_EQ(kvtest::LayoutText(*bp), kvtest::LayoutText(*Sketch(Cave(8080))));

  // Attempts follow each other at once; a clock that does not move repeats the same failure.
  o.mapPadding = 64;
  // Reset so the successful build's call is not counted among the 32.
  calls = 0;
  kvtest::LogCapture log;
  EXPECT_EQ(sketcher.Build(o), nullptr);
  EXPECT_EQ(calls, 32);
  EXPECT_EQ(log.messages.size(), 32u);
}

TEST(BluePrintSketcher, LargeLayoutsKeepEveryRoomBeyondTheTriangulationBox) {
  BpSketchOption o = Cave(0);
  o.roomCount = 40;
  o.roomSize = 8;
  int built = 0;
  for (int seed = 1; seed <= 6; ++seed) {
    o.seed = seed;
    auto bp = Sketch(o);
    if (!bp) continue;  // a crop past the grid is a failed attempt, not a lost room
    ++built;
    EXPECT_EQ(bp->rooms.size(), 40u);
    std::set<int> all;
    for (const BpRoom& r : bp->rooms) all.insert(r.no);
    EXPECT_EQ(ReachableRooms(*bp), all) << seed;
  }
  // Without this the test would pass even if all six seeds were skipped.
  EXPECT_GT(built, 0);
}

TEST(BluePrintSketcher, RegionLabellingNumbersEmptyRegionsInScanOrder) {
  // 5 x 4, a ring of floor enclosing one hole; the outer region is 1 and the hole 2.
  BpGrid g = MakeGrid(5, 4);
  for (int x = 1; x <= 3; ++x) g[1][x] = g[3][x] = {BpTileType::Room, 0, 1, 0};
  g[2][1] = g[2][3] = {BpTileType::Room, 0, 1, 0};
  BluePrintSketcher::ClassifyGroup(g, 5, 4);
  EXPECT_EQ(g[0][0].group, 1);
  EXPECT_EQ(g[3][4].group, 1);
  // The hole is first met at row 2, after the outer region has taken 1. Diagonal contact does not
  // matter here, as the ring has no gaps.
  EXPECT_EQ(g[2][2].group, 2);
  EXPECT_EQ(g[1][1].group, 0);
  // A painted empty cell is not a region cell.
  BpGrid p = MakeGrid(3, 1);
  p[0][1].code = 5;
  BluePrintSketcher::ClassifyGroup(p, 3, 1);
  EXPECT_EQ(p[0][0].group, 1);
  EXPECT_EQ(p[0][1].group, 0);
  // The painted cell splits the row; if it counted as empty, all three cells would share region 1.
  EXPECT_EQ(p[0][2].group, 2);
}

TEST(BluePrintSketcher, LayoutJsonRoundTripsItsGrid) {
  auto bp = Sketch(Rooms(5));
  ASSERT_TRUE(bp);
  Json j = ToJson(*bp);
  BluePrint back;
  ASSERT_TRUE(FromJson(j, back));
  EXPECT_EQ(back.map, bp->map);
  EXPECT_EQ(back.seed, bp->seed);
  EXPECT_EQ(back.rooms.size(), bp->rooms.size());

  KvBluePrint area = KvBluePrint::From(bp);
  EXPECT_EQ(area.width, bp->width);
  // Only the low 32 bits of the seed survive: 2^32 + 5 would become 5.
  EXPECT_EQ(area.seed, static_cast<int>(static_cast<uint32_t>(bp->seed)));
  EXPECT_EQ(area.map, bp->map);
  // Compares pointers: the area refers to the same blueprint object, not to an equal copy.
  EXPECT_EQ(area.bp, bp);
  EXPECT_TRUE(area.resources.empty());
}
