/*
 * Follows sprites from loading to screen pixels: sheets cut into named sprites, drawing with tint,
 * flip, rotation and nine-slice borders, and textures that change or outlive their renderer. The
 * drawing tests clear or draw first, then read the renderer back as ARGB8888 and compare single
 * pixels. Destination rectangles count y from the bottom of the screen while the pixels read back
 * count from the top, so expected positions are converted by hand. The last test starts its own
 * applications, since it needs two in turn.
 */
#include <fstream>

#include "RenderFixture.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace rendertest;
namespace fs = std::filesystem;

namespace {

// Texels are written as 0xAARRGGBB, the layout of the ARGB8888 reads, so a constant can be
// compared with a read pixel once alpha is masked off.
constexpr uint32_t R = 0xFFFF0000u, B = 0xFF0000FFu, G = 0xFF00FF00u, W = 0xFFFFFFFFu, T = 0;

TEST_F(RenderTest, SheetFromTheArtToolNamesItsSpritesWithPivots) {
  auto sheet = SpriteSheet::Load("Art/Hero");
  ASSERT_NE(sheet, nullptr);
  auto idle = sheet->Get("idle_0");
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->rect.width, 16);
  EXPECT_EQ(idle->rect.height, 16);
  EXPECT_EQ(idle->pivot, (Vec2{0.5f, 0}));
  // 16 pixels cover one world unit, so the sheet must carry 16 pixels per unit.
  EXPECT_EQ(idle->worldSize(), (Vec2{1, 1}));
  EXPECT_EQ(sheet->Get("nothing"), nullptr);
  // The part before the colon selects the sheet and the part after it the sprite; without a colon
  // the first sprite comes back. Comparing pointers demands the very same objects, not equal
  // copies.
  EXPECT_EQ(LoadSprite("Art/Hero:walk_1"), sheet->Get("walk_1"));
  EXPECT_EQ(LoadSprite("Art/Hero"), sheet->At(0));
  // Sprites never overlap in the sheet, so one never samples its neighbour.
  auto& all = sheet->sprites();
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      const Rect &a = all[i]->rect, &b = all[j]->rect;
      // Two rectangles are apart when one ends at or before the start of the other on either axis.
      // Touching edges pass: x 0..16 beside x 16..32.
      bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << all[i]->name << " overlaps " << all[j]->name;
    }
}

TEST_F(RenderTest, SheetDescriptionFaultsFallBackToTheWholeImage) {
  fs::path dir = engine::testing::MakeTempDir("sheets");
  // The roots are shared by the whole process, so they are put back at the end; otherwise later
  // loads would still search the deleted directory.
  auto saved = Resources::Roots();
  Resources::AddRoot(dir, true);
  // One 4 x 2 image serves every case. Its size is what decides whether a described rectangle
  // fits.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  struct Case {
    const char* name;
    const char* json;  // null: no description
    size_t sprites;
    bool logged;
  } cases[] = {
      {"plain", nullptr, 1, false},
      {"broken", "{ not json", 1, true},
      {"outside", R"({"sprites":[{"name":"a","x":0,"y":0,"w":2,"h":2},{"name":"b","x":3,"y":0,"w":2,"h":2}]})", 1, true},
      {"good", R"({"ppu":8,"sprites":[{"name":"a","x":0,"y":0,"w":2,"h":2,"border":[1,0,1,0]}]})", 1, false},
  };
  for (auto& c : cases) {
    // A new capture for each case, so an error logged for one cannot count for the next.
    Logs logs;
    IMG_SavePNG(s, (dir / (std::string(c.name) + ".png")).c_str());
    // The temporary stream closes at the end of the statement, so the description is on disk
    // before Load looks for it.
    if (c.json) std::ofstream(dir / (std::string(c.name) + ".sheet.json")) << c.json;
    auto sheet = SpriteSheet::Load(c.name);
    ASSERT_NE(sheet, nullptr) << c.name;
    EXPECT_EQ(sheet->size(), c.sprites) << c.name;
    EXPECT_EQ(!logs.errors.empty(), c.logged) << c.name;
  }
  auto good = SpriteSheet::Load("good")->At(0);
  EXPECT_EQ(good->pixelsPerUnit, 8);
  EXPECT_EQ(good->border.left, 1);
  // Sprite b would reach x 3 + 2 = 5 in an image 4 wide. Only b is dropped; the one sprite left is
  // a, not the whole image.
  EXPECT_EQ(SpriteSheet::Load("outside")->At(0)->name, "a");
  EXPECT_EQ(SpriteSheet::Load("missing"), nullptr);
  SDL_FreeSurface(s);
  Resources::SetRoots(saved);
  fs::remove_all(dir);
}

TEST_F(RenderTest, DrawSpriteColoursFlipsAndRotates) {
  // 2 x 2: red, blue on top; green, white below.
  auto tex = MakeTexture(2, 2, {R, B, G, W});
  auto sprite = Sprite::Whole(tex);
  SDL_Renderer* r = runner->app().renderer();
  // White times the tint (1, 0.5, 0) gives (255, 128, 0), while red keeps its only channel. A
  // quarter turn counter-clockwise brings the top-right blue to the top left and the bottom-left
  // green to the bottom right.
  struct Case {
    SpriteDrawOptions opt;
    Rgb topLeft, bottomRight;
  } cases[] = {
      {{}, {255, 0, 0}, {255, 255, 255}},
      {{Color{1, 0.5f, 0, 1}}, {255, 0, 0}, {255, 128, 0}},
      {{Color::White(), 1, Flip::X}, {0, 0, 255}, {0, 255, 0}},
      {{Color::White(), 1, Flip::Y}, {0, 255, 0}, {0, 0, 255}},
      {{Color::White(), 1, Flip::None, 180}, {255, 255, 255}, {255, 0, 0}},
      {{Color::White(), 1, Flip::None, 90}, {0, 0, 255}, {0, 255, 0}},  // counter-clockwise
  };
  for (auto& c : cases) {
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // Turning about the middle keeps the square on the same 20 x 20 pixels, so the same two probes
    // serve every case.
    c.opt.center = Vec2{0.5f, 0.5f};
    ASSERT_TRUE(DrawSprite(r, *sprite, {10, 200, 20, 20}, c.opt));  // bottom-left origin: top edge at y 20
    std::vector<uint32_t> px(160 * 240);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 160 * 4);
    auto at = [&](int x, int y) {
      uint32_t p = px[static_cast<size_t>(y) * 160 + x];
      return Rgb{static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    };
    // The square covers x 10..29 and y 20..39 from the top, 10 x 10 pixels a texel. Both probes
    // lie two pixels inside the outer corners, well away from the seams between texels.
    EXPECT_EQ(at(12, 22), c.topLeft) << c.opt.rotation;
    EXPECT_EQ(at(27, 37), c.bottomRight) << c.opt.rotation;
  }
}

TEST_F(RenderTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
  // 3 x 3 with a one-pixel border: red corners, blue edges, green centre.
  auto tex = MakeTexture(3, 3, {R, B, R, B, G, B, R, B, R});
  // A copy, so the border is set on this sprite alone.
  Sprite s = *Sprite::Whole(tex);
  s.border = {1, 1, 1, 1};
  SDL_Renderer* r = runner->app().renderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  // The rectangle touches the top of the 240-pixel screen (140 + 100), so it covers rows 0..99 and
  // columns 0..59.
  ASSERT_TRUE(DrawSpriteSliced(r, s, {0, 140, 60, 100}, 2));  // borders 2 px
  std::vector<uint32_t> px(160 * 240);
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 160 * 4);
  auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * 160 + x] & 0xFFFFFFu; };
  EXPECT_EQ(at(1, 1), R & 0xFFFFFFu);
  EXPECT_EQ(at(2, 1), B & 0xFFFFFFu);   // the edge starts right after the 2-pixel corner
  EXPECT_EQ(at(30, 50), G & 0xFFFFFFu);
  // The far corner starts at 60 - 2 = 58 and 100 - 2 = 98; one column to the left is still edge.
  EXPECT_EQ(at(58, 98), R & 0xFFFFFFu);
  EXPECT_EQ(at(57, 98), B & 0xFFFFFFu);
}

TEST_F(RenderTest, RuntimeTexturesShowPixelsWrittenAfterInvalidate) {
  auto tex = MakeTexture(1, 1, {R});
  auto sprite = Sprite::Whole(tex);
  SDL_Renderer* r = runner->app().renderer();
  auto pixel = [&] {
    // Drawn again on every call, because new texels can reach the screen only through a new draw.
    DrawSprite(r, *sprite, {0, 0, 8, 8});
    uint32_t p = 0;
    // The 8 x 8 square at the bottom left fills rows 232..239 counted from the top, so row 236 is
    // inside it.
    SDL_Rect one{2, 236, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    return p & 0xFFFFFFu;
  };
  EXPECT_EQ(pixel(), 0xFF0000u);
  *static_cast<uint32_t*>(tex->surface()->pixels) = G;
  EXPECT_EQ(pixel(), 0xFF0000u);  // the uploaded copy until told
  tex->Invalidate();
  EXPECT_EQ(pixel(), 0x00FF00u);
}

TEST(TextureLifetime, CachedTexturesSurviveANewApplication) {
  // The renderer (and every SDL_Texture of it) goes with its application; a texture kept across two
  // runs must be uploaded again, never used stale.
  std::shared_ptr<Texture> keep;
  // The runner lives inside the loop body and is destroyed after each pass, while the texture
  // declared outside stays alive.
  for (int run = 0; run < 2; ++run) {
    engine::AppOptions o;
    o.width = 32;
    o.height = 32;
    engine::testing::HeadlessRunner runner(o);
    ASSERT_TRUE(runner.ok());
    if (!keep) keep = MakeTexture(1, 1, {R});
    // All three getters are asked in both runs, since each must give a usable result under the
    // second renderer too.
    ASSERT_NE(keep->sdl(), nullptr);
    ASSERT_NE(keep->silhouette(), nullptr);
    ASSERT_NE(keep->outline(0, 0, 1, 1), nullptr);
    auto sprite = Sprite::Whole(keep);
    SDL_Renderer* r = runner.app().renderer();
    ASSERT_TRUE(DrawSprite(r, *sprite, {0, 0, 32, 32}));
    uint32_t p = 0;
    SDL_Rect one{5, 5, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    EXPECT_EQ(p & 0xFFFFFFu, 0xFF0000u) << "run " << run;
    EXPECT_NE(SpriteSheet::Load("Art/Tiles"), nullptr);
  }
}

}  // namespace
