// A painted village drawn off-screen: the layers reach the picture, land in greens, the sea in blues,
// and the deck and the rocks on top of the water.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "PaintFixture.h"
#include "areagen/block/BlockProfileLoader.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessRunner.h"

namespace kv {
namespace {

// Renders small text blueprints through the real paint profiles into an off-screen 256 x 256
// picture and compares colour channels at the centres of chosen cells. SetUp fixes the camera so
// that cells map to pixels by plain arithmetic, PaintAndCapture orders the layers, paints, steps
// the runner and captures, and At reads a cell back. The checks compare channels with each other
// instead of exact colours, so a tile may be redrawn as long as its dominant hue or brightness
// holds.
struct Rgb {
  int r, g, b;
};

class PaintPixelsTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::AppOptions o;
    o.width = 256;
    o.height = 256;
    runner = std::make_unique<engine::testing::HeadlessRunner>(o);
    ASSERT_TRUE(runner->ok());
    auto* go = engine::GameObject::Create("Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    // Half the view height in cells: 16 cells over 256 pixels give the 16 pixels a cell that At
    // relies on. The camera at (8, 8) puts cell (0, 0) in the bottom left corner. Size, window and
    // position must change together with At.
    camera->orthographicSize = 8;
    camera->backgroundColor = engine::Color::Black();
    go->transform().setLocalPosition({8, 8, 0});
  }
  void TearDown() override { runner.reset(); }

  // The centre pixel of a cell: 16 pixels a cell, row 0 at the bottom.
  Rgb At(SDL_Surface* s, int x, int y) const {
    // Picture rows count from the top, hence the flip: cell (7, 7) is read at x = 120, y = 255 -
    // 120 = 135.
    auto c = engine::testing::HeadlessRunner::PixelAt(s, x * 16 + 8, 255 - (y * 16 + 8));
    return {c.R8(), c.G8(), c.B8()};
  }
  // Paints rows with the paint profile at path on six layers drawn in layer order, and captures.
  SDL_Surface* PaintAndCapture(kvtest::Layers& layers, const KvBluePrint& bp, const std::string& path) {
    int order = 0;
    for (engine::Tilemap* m : {layers.floor, layers.deck, layers.bluff, layers.wall, layers.billboard, layers.deco}) {
      m->sortingOrder = order++;
    }
    auto area = BlockProfileLoader::LoadFromText<KvAreaProfile>(
        R"({"blocks": [{"class": "KvApPainters", "profiles": [{"profile": ")" + path + R"("}]}]})", "test");
    layers.Painter()->Paint(std::shared_ptr<const KvAreaProfile>(std::move(area)), 0, bp);
    runner->Step();
    // The caller owns the surface and frees it.
    return runner->Capture();
  }
  std::unique_ptr<engine::testing::HeadlessRunner> runner;
};

TEST_F(PaintPixelsTest, TheVillageShowsGrassSeaAndDeck) {
  kvtest::Layers layers;
  std::vector<std::string> rows(16, "################");
  // The text is top row first, so row y is string 15 - y. The land covers x and y from 6 to 9,
  // which leaves the deck at (11, 7) beyond its right edge.
  for (int y = 6; y <= 9; ++y) rows[static_cast<size_t>(15 - y)].replace(6, 4, "....");
  KvBluePrint bp = kvtest::Blueprint(rows);
  bp.deck = {{{11, 7}, 10}};
  SDL_Surface* s = PaintAndCapture(layers, bp, "World/Act/Paint/Village");
  ASSERT_NE(s, nullptr);
  const Rgb grass = At(s, 7, 7), deep = At(s, 12, 12), deck = At(s, 11, 7);
  EXPECT_GT(grass.g, grass.r);
  EXPECT_GT(grass.g, grass.b);
  EXPECT_GT(deep.b, deep.r);
  EXPECT_GT(deep.b, deep.g);
  EXPECT_GT(deck.r, deck.b) << "wooden planks, not water";
  if (const char* out = std::getenv("PAINT_PNG")) runner->SavePng(out);
  SDL_FreeSurface(s);
}

TEST_F(PaintPixelsTest, TheCaveShowsLitFloorsBetweenDarkRockAndBrownCliffs) {
  kvtest::Layers layers;
  std::vector<std::string> rows(16, "################");
  for (int y = 5; y <= 9; ++y) rows[static_cast<size_t>(15 - y)].replace(4, 8, "........");
  rows[15 - 7].replace(7, 2, "rr");
  // A cliff strip on row 10, x from 5 to 8, directly above the top floor row 9; the sample at (6,
  // 10) lies within it.
  rows[15 - 10].replace(5, 4, "cccc");
  SDL_Surface* s = PaintAndCapture(layers, kvtest::Blueprint(rows), "World/Act/Paint/CaveCliff");
  ASSERT_NE(s, nullptr);
  auto sum = [](Rgb c) { return c.r + c.g + c.b; };
  const Rgb floor = At(s, 5, 6), rock = At(s, 1, 13), rug = At(s, 7, 7), cliff = At(s, 6, 10);
  // The sum runs over three channels, so 60 means about 20 a channel on average.
  EXPECT_GT(sum(floor), sum(rock) + 60) << "floors lighter than the rock around them";
  EXPECT_GT(rug.r, rug.g + 40) << "a red rug";
  EXPECT_GT(cliff.r, cliff.b) << "brown cliffs";
  if (const char* out = std::getenv("PAINT_CAVE_PNG")) runner->SavePng(out);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace kv
