/*
 * Checks the text form of a tile grid, the arithmetic of a rectangle, and a room's corners and
 * copies. The grid cases go both ways through SerializeMap and DeserializeMap, and malformed text
 * has to throw rather than yield a grid. The rectangle cases fix a half-open range, which matters
 * again for the room's corners.
 */
#include <gtest/gtest.h>

#include "model/area/BpGrid.h"

using namespace kv;

namespace {

BpGrid Grid(int w, int h) { return MakeGrid(w, h); }

}  // namespace

TEST(BpMapText, WorkedExamplesEncodeExactly) {
  BpGrid two = Grid(2, 1);
  two[0][0] = {BpTileType::Room, 0, 1, 0};
  two[0][1] = {BpTileType::None, 0, 0, 1};
  // Sixteen characters hold 12 bytes: a 4-byte header, which is all the empty grid writes, and 4
  // bytes for each of the two cells.
  EXPECT_EQ(SerializeMap(two), "AgABAAEQAAAAABAA");
  EXPECT_EQ(SerializeMap(BpGrid{}), "AAAAAA==");
  EXPECT_EQ(DeserializeMap("AgABAAEQAAAAABAA"), two);
  EXPECT_TRUE(DeserializeMap("AAAAAA==").empty());
}

TEST(BpMapText, GridsRoundTripIncludingEmptyOnesAndFullFields) {
  BpGrid odd = Grid(3, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 3; ++x) odd[y][x] = {static_cast<BpTileType>((x + y) % 6), x * 40, y * 50, (x * y) % 256};
  odd[4][2] = {BpTileType::Smoothing, 255, 255, 255};
  // The three 255 fields fill bits 4 to 27, and the low four bits, here 5, are left for the type.
  EXPECT_EQ(odd[4][2].Serialize(), 0x0FFFFFF5u);
  for (const BpGrid& g : {odd, Grid(1, 1), Grid(7, 2)}) EXPECT_EQ(DeserializeMap(SerializeMap(g)), g);
  // Rows without columns keep their row count; their text is the header alone.
  BpGrid noColumns(3);
  EXPECT_EQ(DeserializeMap(SerializeMap(noColumns)), noColumns);
}

TEST(BpMapText, BadTextIsAnErrorNotAnEmptyMap) {
  const char* bad[] = {
      "abc",               // not a multiple of four
      "AgAB*QEQAAAAABAA",  // outside the alphabet
      "A===",              // padding too early
      "AA==AAAA",          // padding in the middle
      "AgACAAEQAAAAABAA",  // header says 2 x 2, the text holds two cells
      "AAA=",              // shorter than the header
  };
  for (const char* text : bad) EXPECT_THROW(DeserializeMap(text), std::invalid_argument) << text;
}

TEST(RectInt, EdgesCentresAndText) {
  RectInt r(3, 4, 6, 5);
  // The far edge is outside: x runs from 3 to 3 + 6 - 1 = 8 and y from 4 to 8, while xMax gives 9.
  EXPECT_TRUE(r.Contains({8, 8}));
  EXPECT_TRUE(r.Contains({3, 4}));
  EXPECT_FALSE(r.Contains({9, 8}));
  EXPECT_FALSE(r.Contains({8, 9}));
  EXPECT_EQ(r.center(), (KvVec{6.0f, 6.5f}));
  EXPECT_EQ(r.center2Int(), (KvVecInt{6, 6}));
  EXPECT_EQ(r.ToString(), "3, 4, 6, 5");
  EXPECT_EQ(r.xMax(), 9);
  EXPECT_EQ(r.rightBottom(), (KvVec{9, 4}));
  EXPECT_EQ(r.top(), (KvVec{6.0f, 9}));
  RectInt moved = r.Translate(-3, 2);
  EXPECT_EQ(moved, RectInt(0, 6, 6, 5));
  EXPECT_EQ(r, RectInt(3, 4, 6, 5));
  // Setting a maximum keeps the origin and changes the size: 12 - 3 = 9 wide, 5 - 4 = 1 high.
  r.xMax(12);
  r.yMax(5);
  EXPECT_EQ(r, RectInt(3, 4, 9, 1));
  EXPECT_EQ(RectInt(-3, 1, 1, 1).center2Int(), (KvVecInt{-2, 1}));  // toward zero
}

TEST(BpRoom, CornerWallsAndClone) {
  BpRoom room(4, RectInt(10, 10, 6, 6));
  // Corners lie at 10 + 6 = 16, one past the last cell inside the rectangle, so 15 is no corner.
  for (KvVecInt c : {KvVecInt{10, 10}, KvVecInt{16, 10}, KvVecInt{10, 16}, KvVecInt{16, 16}}) EXPECT_TRUE(room.IsCornerWall(c));
  for (KvVecInt c : {KvVecInt{15, 15}, KvVecInt{10, 12}, KvVecInt{15, 10}}) EXPECT_FALSE(room.IsCornerWall(c));

  room.noise.push_back(RectInt(9, 11, 1, 3));
  room.deco = "Normal1";
  BpRoom clone = room.Clone();
  EXPECT_EQ(clone.no, 4);
  EXPECT_EQ(clone.rect, room.rect);
  EXPECT_FALSE(clone.deco.has_value());
  clone.noise.push_back(RectInt(0, 0, 1, 1));
  clone.Translate(1, 2);
  EXPECT_EQ(room.noise.size(), 1u);
  EXPECT_EQ(room.rect, RectInt(10, 10, 6, 6));
  EXPECT_EQ(clone.rect, RectInt(11, 12, 6, 6));
  // Translate shifts the noise with the room: x 9 + 1, y 11 + 2.
  EXPECT_EQ(clone.noise[0], RectInt(10, 13, 1, 3));
}
