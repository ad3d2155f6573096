// Where a pet wanders: floor cells two to four cells from the hero's cell, within the hero's facing
// cone, on a hand-drawn grid; and the hero's cell by rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "behaviour/pet/KvPetAI.h"

namespace {

using kv::BpTileType;
using kv::KvPetAI;
using kv::KvVec;
using kv::KvVecInt;

// Rows given top first as the eye reads them: '.' room, 'c' corridor, 'g' gate, '#' wall, ' ' none.
kv::KvBluePrint Grid(const std::vector<std::string>& rows) {
  kv::KvBluePrint bp;
  bp.height = static_cast<int>(rows.size());
  bp.width = static_cast<int>(rows.front().size());
  bp.map.assign(static_cast<size_t>(bp.height), std::vector<kv::BpTile>(static_cast<size_t>(bp.width)));
  for (int y = 0; y < bp.height; ++y)
    for (int x = 0; x < bp.width; ++x) {
      const char c = rows[static_cast<size_t>(bp.height - 1 - y)][static_cast<size_t>(x)];
      BpTileType t = BpTileType::None;
      if (c == '.') t = BpTileType::Room;
      if (c == 'c') t = BpTileType::Corridor;
      if (c == 'g') t = BpTileType::Gate;
      if (c == '#') t = BpTileType::Wall;
      bp.map[static_cast<size_t>(y)][static_cast<size_t>(x)].type = t;
    }
  return bp;
}

const KvVec kRight{1, 0}, kLeft{-1, 0}, kUp{0, 1};
const KvVec kUpRight{std::sqrt(0.5f), std::sqrt(0.5f)};

TEST(PetWanderTest, CandidatesInACorridorFollowTheHerosFacing) {
  // One row of floor at y = 1 between walls; the hero stands in cell (5, 1).
  const kv::KvBluePrint bp = Grid({
      "###########",
      "ccccc.ccccg",
      "###########",
  });
  struct Case {
    const char* name;
    KvVecInt hero;
    KvVec facing;
    float limit;
    std::vector<KvVecInt> cells;
  };
  const std::vector<Case> cases = {
      {"right, standing", {5, 1}, kRight, 0.5f, {{7, 1}, {8, 1}, {9, 1}}},
      {"left, standing", {5, 1}, kLeft, 0.5f, {{1, 1}, {2, 1}, {3, 1}}},
      // 45 degrees off: cos 0.71 passes both limits.
      {"up-right, walking", {5, 1}, kUpRight, 0.25f, {{7, 1}, {8, 1}, {9, 1}}},
      // Straight into the wall: nothing ahead is floor.
      {"up", {5, 1}, kUp, 0.5f, {}},
      // Never turned (no direction yet): no cell passes the cone.
      {"no direction", {5, 1}, {0, 0}, 0.25f, {}},
      // Next to the grid's edge the cells beyond it are skipped; the gate counts as floor.
      {"at the right end", {8, 1}, kRight, 0.5f, {{10, 1}}},
      {"off the left end", {1, 1}, kLeft, 0.5f, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KvPetAI::WanderCandidates(bp, c.hero, c.facing, c.limit, 4), c.cells) << c.name;
  }
}

TEST(PetWanderTest, InAnOpenRoomTheConeIsSixtyDegreesStandingAndSeventyFiveWalking) {
  std::vector<std::string> rows(11, std::string(11, '.'));
  const kv::KvBluePrint bp = Grid(rows);
  const KvVecInt hero{5, 5};
  const auto standing = KvPetAI::WanderCandidates(bp, hero, kRight, 0.5f, 4);
  const auto walking = KvPetAI::WanderCandidates(bp, hero, kRight, 0.25f, 4);
  // Offsets (j, i) with 4 <= j² + i² <= 16 and j >= 0.5 |(j, i)| (resp. 0.25 |(j, i)|).
  EXPECT_EQ(standing.size(), 13u);
  EXPECT_EQ(walking.size(), 17u);
  for (const auto* list : {&standing, &walking}) {
    for (const KvVecInt& c : *list) {
      const int j = c.x - hero.x, i = c.y - hero.y;
      EXPECT_GE(i * i + j * j, 4);
      EXPECT_LE(i * i + j * j, 16);
      EXPECT_GT(j, 0) << "ahead of the hero";
    }
  }
  // Rows bottom to top, cells left to right within a row.
  for (size_t k = 1; k < standing.size(); ++k) {
    const KvVecInt a = standing[k - 1], b = standing[k];
    EXPECT_TRUE(a.y < b.y || (a.y == b.y && a.x < b.x)) << k;
  }
  EXPECT_EQ(standing.front(), (KvVecInt{7, 2}));
  EXPECT_EQ(walking.front(), (KvVecInt{6, 2}));
  EXPECT_EQ(standing.back(), (KvVecInt{7, 8}));
}

TEST(PetWanderTest, TheHerosCellRoundsHalvesAwayFromZero) {
  const std::vector<std::pair<KvVec, KvVecInt>> cases = {
      {{3.4f, 7.6f}, {3, 8}}, {{2.5f, 3.5f}, {3, 4}}, {{-0.5f, -1.5f}, {-1, -2}}, {{0, 0.49f}, {0, 0}}};
  for (const auto& [pos, cell] : cases) EXPECT_EQ(KvPetAI::HeroCell(pos), cell) << pos.x << "," << pos.y;
}

}  // namespace
