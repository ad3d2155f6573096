#include <gtest/gtest.h>

#include "model/area/KvBluePrint.h"

using namespace kv;

namespace {

// A blueprint whose every cell is outer empty region (group 1), with one room in the middle.
KvBluePrint Open(int w, int h) {
  KvBluePrint bp;
  bp.width = w;
  bp.height = h;
  bp.map = MakeGrid(w, h, {BpTileType::None, 0, 0, 1});
  bp.rooms.emplace_back(1, RectInt(w / 2 - 2, h / 2 - 2, 4, 4));
  return bp;
}

int Marked(const KvBluePrint& bp, int code) {
  int n = 0;
  for (const auto& row : bp.map)
    for (const BpTile& t : row) n += t.group == code;
  return n;
}

// The state a generator reaches after n draws.
uint64_t After(int64_t seed, int n) {
  KvRandom r(seed);
  for (int i = 0; i < n; ++i) r.NextInt(1);
  return r.seed();
}

BpCliff Flat(BpCliffDirection dir, int code = 9) {
  BpCliff c;
  c.direction = dir;
  c.from = c.to = 0.5f;
  c.fireRate = 100;
  c.wave = false;
  c.codes = {{code, 1}};
  return c;
}

}  // namespace

TEST(KvBluePrint, MapTextIsWrittenOnlyWhenAsked) {
  KvBluePrint bp = Open(5, 4);
  bp.map[1][2] = {BpTileType::Room, 3, 1, 0};
  bp.needSerializedMap = false;
  KvBluePrint back;
  ASSERT_TRUE(FromJson(ToJson(bp), back));
  EXPECT_EQ(bp.serializedMap, "");
  EXPECT_TRUE(back.map.empty());
  EXPECT_EQ(back.width, 5);

  bp.needSerializedMap = true;
  ASSERT_TRUE(FromJson(ToJson(bp), back));
  EXPECT_EQ(back.map, bp.map);
  EXPECT_EQ(back.rooms.size(), 1u);
  EXPECT_EQ(back.rooms[0].rect, bp.rooms[0].rect);
  // A written-then-unset flag clears the stale text on the next write.
  bp.needSerializedMap = false;
  EXPECT_EQ(ToJson(bp)["serializedMap"], "");
}

TEST(KvBluePrint, ContainsAndResourceKey) {
  KvBluePrint bp = Open(10, 7);
  EXPECT_TRUE(bp.Contains({9, 6}));
  EXPECT_TRUE(bp.Contains({0, 0}));
  EXPECT_FALSE(bp.Contains({10, 0}));
  EXPECT_FALSE(bp.Contains({-1, 0}));
  EXPECT_FALSE(bp.Contains({0, 7}));
  KvBpResource spot;
  spot.center = {12, 34};
  spot.code = 5;
  EXPECT_EQ(spot.key(), 123405);
  Json j = ToJson(spot);
  EXPECT_EQ(j["key"], 123405);
  j["key"] = 1;
  KvBpResource back;
  ASSERT_TRUE(FromJson(j, back));
  EXPECT_EQ(back.key(), 123405);
}

TEST(KvBluePrint, MergeKeepsBothAndCopiesOnlyPaintedCells) {
  KvBluePrint a = Open(6, 6), b = Open(6, 6);
  a.map[0][0] = {BpTileType::Wall, 0, 1, 0};
  a.map[2][2] = {BpTileType::Room, 1, 1, 0};
  b.map[0][0] = {BpTileType::None, 0, 0, 0};     // code 0: the wall stays
  b.map[3][3] = {BpTileType::Room, 7, 2, 0};     // painted: copied whole
  a.dropMatInfo = {{13, 50}};
  b.dropMatInfo = {{21, 10}};
  b.rooms[0].no = 2;
  b.deck.push_back({{1, 1}, 14});
  a.Merge(b);
  EXPECT_EQ(a.map[0][0].type, BpTileType::Wall);
  EXPECT_EQ(a.map[2][2].code, 1);
  EXPECT_EQ(a.map[3][3], (BpTile{BpTileType::Room, 7, 2, 0}));
  ASSERT_EQ(a.rooms.size(), 2u);
  EXPECT_EQ(a.rooms[1].no, 2);
  ASSERT_EQ(a.dropMatInfo.size(), 2u);
  EXPECT_EQ(a.dropMatInfo[1].code, 21);
  EXPECT_EQ(a.deck.size(), 1u);
  EXPECT_THROW(a.MergeMap(MakeGrid(5, 6)), std::out_of_range);
}

TEST(KvBluePrintCliff, FlatCliffsMarkTheirHalfOfTheOuterRegionOnly) {
  struct Case {
    BpCliffDirection dir;
    float at;      // from and to
    int expected;  // marked cells
  };
  // A 30 x 40 blueprint, a room of 4 x 4 painted cells at (13, 18), and two cells that are not
  // candidates in each half (another region, a painted cell). Left and right cliffs keep clear of the
  // last room's centre (x 15) by the wave's amplitude plus two: a right cliff at 0.5 would start at
  // about x 21, so it is drawn at 0.8.
  const Case cases[] = {{BpCliffDirection::Top, 0.5f, 20 * 30 - 2 * 4 - 2},     // rows 20..39
                        {BpCliffDirection::Bottom, 0.5f, 21 * 30 - 3 * 4 - 2},  // rows 0..20
                        {BpCliffDirection::Left, 0.5f, 16 * 40 - 3 * 4 - 2},    // columns 0..15
                        {BpCliffDirection::Right, 0.8f, 6 * 40 - 2}};           // columns 24..29
  for (const Case& c : cases) {
    KvBluePrint bp = Open(30, 40);
    for (int y = 18; y < 22; ++y)
      for (int x = 13; x < 17; ++x) bp.map[y][x] = {BpTileType::Room, 1, 1, 0};
    bp.map[39][0].group = 2;
    bp.map[0][29].group = 2;
    bp.map[39][29].code = 3;
    bp.map[0][0].code = 3;
    BpCliff cliff = Flat(c.dir);
    cliff.from = cliff.to = c.at;
    KvRandom random(77);
    bp.AttachCliff(cliff, random);
    EXPECT_EQ(Marked(bp, 9), c.expected) << EnumName(c.dir);
    // Top and bottom: the fire roll, the code, phase and freq (the flat ranges draw nothing);
    // left and right: the fire roll, phase, freq and the code.
    EXPECT_EQ(random.seed(), After(77, 4)) << EnumName(c.dir);
  }
  KvBluePrint bp = Open(30, 40);
  KvRandom random(5);
  bp.AttachCliff(Flat(BpCliffDirection::Top), random);
  EXPECT_EQ(bp.map[20][0].group, 9);
  EXPECT_EQ(bp.map[19][0].group, 1);
}

TEST(KvBluePrintCliff, ARollThatFailsDrawsOnceAndChangesNothing) {
  KvBluePrint bp = Open(20, 20);
  const BpGrid before = bp.map;
  BpCliff cliff = Flat(BpCliffDirection::Left);
  cliff.fireRate = 0;
  cliff.codes.clear();  // never reached
  KvRandom random(3);
  bp.AttachCliff(cliff, random);
  EXPECT_EQ(bp.map, before);
  EXPECT_EQ(random.seed(), After(3, 1));
}

TEST(KvBluePrintCliff, FiredCliffsNeedCodesAndSideCliffsNeedARoom) {
  KvBluePrint bp = Open(20, 20);
  BpCliff cliff = Flat(BpCliffDirection::Bottom);
  cliff.codes.clear();
  KvRandom random(3);
  try {
    bp.AttachCliff(cliff, random);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "It's empty list");
  }
  bp.rooms.clear();
  EXPECT_ANY_THROW(bp.AttachCliff(Flat(BpCliffDirection::Right), random));
}

TEST(KvBluePrintCliff, WavyCliffsRepeatForASeedAndStayInTheGrid) {
  for (auto dir : {BpCliffDirection::Top, BpCliffDirection::Bottom, BpCliffDirection::Left, BpCliffDirection::Right}) {
    BpCliff cliff = Flat(dir);
    cliff.wave = true;
    cliff.from = -0.5f;  // beyond the grid on both sides: loops stay inside it
    cliff.to = 1.5f;
    cliff.codes = {{7, 1}, {8, 3}};
    KvBluePrint a = Open(25, 30), b = Open(25, 30);
    KvRandom ra(11), rb(11);
    a.AttachCliff(cliff, ra);
    b.AttachCliff(cliff, rb);
    EXPECT_EQ(a.map, b.map) << EnumName(dir);
    EXPECT_EQ(ra.seed(), rb.seed());
  }
}
