/*
 * Checks the tilemap's bookkeeping against a plain std::map and its drawing against a captured
 * frame. The first test applies the same random sets and clears to both containers and then
 * compares lookups, iteration and bounds. The second fills the visible cells with a colour pattern
 * and reads the pixel at each cell's centre. Both use cells on either side of multiples of 16 and
 * of zero.
 */
#include <map>
#include <random>
#include <utility>

#include "RenderFixture.h"
#include "engine/render/Tilemap.h"

using namespace engine;
using namespace rendertest;

namespace {

SpritePtr Solid(uint32_t argb) { return Sprite::Whole(MakeTexture(16, 16, std::vector<uint32_t>(256, argb))); }

}  // namespace

TEST_F(RenderTest, TileCellsSetAndClearedAnywhereAnswerAsAPlainMapWould) {
  // Cells around the origin (both signs, across the 16-cell squares the map groups them in) and far
  // away, set, replaced and cleared at random, against a std::map of what should be there.
  auto* map = GameObject::Create("Map")->AddComponent<Tilemap>();
  std::vector<std::shared_ptr<Tile>> tiles;
  for (auto c : {TileColliderType::None, TileColliderType::Sprite, TileColliderType::Grid})
    tiles.push_back(std::make_shared<Tile>(Solid(0xFF102030u), c));
  std::map<std::pair<int, int>, std::shared_ptr<Tile>> want;
  // The fixed seed repeats the same sequence from run to run, so a failure can be reproduced.
  std::mt19937 rng(11);
  auto coord = [&] {
    int v = std::uniform_int_distribution<int>(-40, 40)(rng);
    // About one coordinate in fifty is thrown far out, up to 4,000,000 cells from the origin.
    return rng() % 50 == 0 ? v * 100000 : v;
  };
  for (int step = 0; step < 6000; ++step) {
    Vec3Int cell{coord(), coord(), 0};
    uint64_t before = map->version();
    if (rng() % 3 == 0) {
      map->SetTile(cell, nullptr);
      want.erase({cell.x, cell.y});
    } else {
      auto& t = tiles[rng() % tiles.size()];
      map->SetTile(cell, t);
      want[{cell.x, cell.y}] = t;
    }
    // The version must rise on every call, even when a clear hits a cell that was already empty.
    ASSERT_GT(map->version(), before);
  }
  ASSERT_EQ(map->tileCount(), want.size());
  // Inverted limits, so the first cell sets both ends.
  int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
  for (auto& [p, t] : want) {
    Vec3Int cell{p.first, p.second, 0};
    EXPECT_EQ(map->GetTile(cell), t);
    EXPECT_EQ(map->GetColliderType(cell), t->colliderType);
    EXPECT_EQ(map->GetSprite(cell), t->sprite);
    x0 = std::min(x0, p.first), y0 = std::min(y0, p.second), x1 = std::max(x1, p.first), y1 = std::max(y1, p.second);
  }
  // Goes five cells beyond the near range of -40..40, to cover cells that were never set.
  for (int y = -45; y <= 45; ++y)
    for (int x = -45; x <= 45; ++x) ASSERT_EQ(map->HasTile({x, y, 0}), want.count({x, y}) == 1) << x << "," << y;
  // Counts visits per cell, because a cell visited twice would not change the number of keys.
  std::map<std::pair<int, int>, int> seen;
  map->ForEachTile([&](Vec3Int c, const TileData& d) {
    ++seen[{c.x, c.y}];
    EXPECT_EQ(d.sprite, want.at({c.x, c.y})->sprite);
  });
  EXPECT_EQ(seen.size(), want.size());
  for (auto& [p, n] : seen) EXPECT_EQ(n, 1);
  // Both end cells belong to the bounds, hence the + 1: cells -3..2 are 6 wide.
  EXPECT_EQ(map->cellBounds(), (Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                                     static_cast<float>(y1 - y0 + 1)}));
  map->ClearAllTiles();
  EXPECT_EQ(map->tileCount(), 0u);
  EXPECT_FALSE(map->HasTile({0, 0, 0}));
}

TEST_F(RenderTest, TilesDrawInTheirCellsAcrossTheGroupingSquares) {
  // The view shows world x 0..10, y 0..15; the map is moved so that the visible cells straddle a
  // multiple of 16 (positive, then negative cells), with a few holes.
  const uint32_t colours[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  const Rgb rgb[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  std::shared_ptr<Tile> tiles[3];
  for (int i = 0; i < 3; ++i) tiles[i] = std::make_shared<Tile>(Solid(colours[i]), TileColliderType::None);
  for (Vec3 offset : {Vec3{-12, -12, 0}, Vec3{20, 21, 0}}) {
    auto* map = GameObject::Create("Map")->AddComponent<Tilemap>();
    map->transform().setLocalPosition(offset);
    // Offset -12 makes cells 12..21 by 12..26 visible, across 16; offset (20, 21) makes cells
    // -20..-11 by -21..-7 visible, across -16.
    int cx0 = static_cast<int>(-offset.x), cy0 = static_cast<int>(-offset.y);
    // The + 3 keeps negative cells from giving a negative index: -20 % 3 is -2, which becomes 1.
    // Cell (-20, -21) gives (1 + 2 * 3) % 4 = 3, a hole.
    auto kind = [](int x, int y) { return ((x % 3 + 3) + 2 * (y % 3 + 3)) % 4; };  // 3: a hole
    for (int y = cy0; y < cy0 + 15; ++y)
      for (int x = cx0; x < cx0 + 10; ++x)
        if (int k = kind(x, y); k < 3) map->SetTile({x, y, 0}, tiles[k]);
    auto f = Capture();
    for (int y = cy0; y < cy0 + 15; ++y)
      for (int x = cx0; x < cx0 + 10; ++x) {
        int k = kind(x, y);
        Vec3 centre = map->GetCellCenterWorld({x, y, 0});
        EXPECT_EQ(f->At(PxX(centre.x), PxY(centre.y)), (k < 3 ? rgb[k] : Rgb{0, 0, 0})) << x << "," << y;
      }
    // Removed at once, so the first map cannot show up in the second capture.
    DestroyImmediate(&map->gameObject());
  }
}
