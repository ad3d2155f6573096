#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "UiFixture.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Mask.h"

namespace uitest {
namespace {

using ScreenshotTest = UiTest;

struct Counts {
  int light = 0, red = 0, other = 0;
};

// Counts pixels in a screen rectangle given with a top-left origin, as in the PNG.
Counts Count(SDL_Surface* s, int x0, int y0, int x1, int y1) {
  Counts c;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Color p = engine::testing::HeadlessRunner::PixelAt(s, x, y);
      if (p.R8() > 200 && p.G8() > 200 && p.B8() > 200) ++c.light;
      else if (p.R8() > 200 && p.G8() < 80 && p.B8() < 80) ++c.red;
      else ++c.other;
    }
  return c;
}

TEST_F(ScreenshotTest, PanelShowsFiveScriptsWrappedInsideItsBox) {
  run->app().clearColor = Color::Black();
  // Panel: x 60..660, y 430..1130 (bottom-left), so rows 430..1130 from the top in the PNG.
  Image* panel = Panel("Panel", rootT(), {360, 780}, {600, 700}, Color::FromBytes(20, 40, 110));
  RectTransform* trt = RectTransform::Create("Body", &panel->transform());
  trt->Stretch();
  trt->sizeDelta = {-40, -40};
  Text* t = trt->gameObject().AddComponent<Text>();
  t->fontSize = 32;
  t->color = Color::White();
  t->setText(
      "한국어: 다람쥐 헌 쳇바퀴에 타고파 하는 아이들이 있습니다.\n"
      "日本語：いろはにほへと ちりぬるを わかよたれそ つねならむ。\n"
      "ไทย: นายสังฆภัณฑ์ เฮงพิทักษ์ฝั่ง ผู้เฒ่าซึ่งมีอาชีพเป็นฅนขายฃวด\n"
      "Русский: Съешь же ещё этих мягких французских булок.\n"
      "English: The quick brown fox <color=#ff2020>jumps</color> over the lazy dog.");
  run->Step();

  const TextLayout& layout = t->currentLayout();
  EXPECT_GT(layout.lines.size(), 5u) << "the long lines wrap";
  EXPECT_EQ(t->visibleLineCount(), static_cast<int>(layout.lines.size())) << "all of it fits the box";
  for (auto& line : layout.lines) EXPECT_LE(line.width, 560.01f);

  auto dir = engine::testing::MakeTempDir("ui-shot");
  std::string png = (dir / "panel.png").string();
  ASSERT_TRUE(run->SavePng(png));
  std::cout << "screenshot: " << png << "\n";
  SDL_Surface* s = run->Capture();
  ASSERT_NE(s, nullptr);

  // The panel's own colour at its corner, the clear colour outside it.
  Color corner = engine::testing::HeadlessRunner::PixelAt(s, 65, 1560 - 435);
  EXPECT_EQ(corner.B8(), 110);
  EXPECT_EQ(engine::testing::HeadlessRunner::PixelAt(s, 30, 100).B8(), 0);

  // Every line band inside the text area has glyph pixels; nothing light is drawn outside the panel.
  float top = 1560 - (1130 - 20);  // PNG row of the text area's top
  int lineHeight = static_cast<int>(layout.lineHeight);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    int y0 = static_cast<int>(top) + static_cast<int>(i) * lineHeight;
    Counts c = Count(s, 80, y0, 640, y0 + lineHeight);
    EXPECT_GT(c.light + c.red, 40) << "line " << i;
  }
  Counts outside = Count(s, 0, 0, 720, 1560 - 1130);
  EXPECT_EQ(outside.light, 0);
  EXPECT_EQ(Count(s, 0, 1560 - 430, 720, 1560).light, 0);
  EXPECT_EQ(Count(s, 0, 0, 60, 1560).light + Count(s, 660, 0, 720, 1560).light, 0);
  // The colour tag's word is drawn red, and only there.
  Counts whole = Count(s, 60, 1560 - 1130, 660, 1560 - 430);
  EXPECT_GT(whole.red, 40);
  SDL_FreeSurface(s);
  // Kept for a look when asked (UI_KEEP_SCREENSHOTS=1), else removed.
  if (!std::getenv("UI_KEEP_SCREENSHOTS")) std::filesystem::remove_all(dir);
}

TEST_F(ScreenshotTest, ImagesDrawColourAlphaFillAndSurfacesSwitchOff) {
  run->app().clearColor = Color::Black();
  Image* solid = Panel("Solid", rootT(), {100, 100}, {100, 100}, Color::FromBytes(255, 0, 0));
  Image* half = Panel("Half", rootT(), {300, 100}, {100, 100}, Color::FromBytes(0, 0, 255, 128));
  Image* fill = Panel("Fill", rootT(), {500, 100}, {100, 100}, Color::FromBytes(0, 255, 0));
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 0.5f;
  Image* radial = Panel("Radial", rootT(), {100, 300}, {100, 100}, Color::FromBytes(255, 255, 0));
  radial->type = Image::Type::Filled;
  radial->fillAmount = 0.25f;  // a quarter from the bottom, clockwise: the lower-left quadrant
  RectTransform* sub = Box("Surface", rootT(), {500, 300}, {100, 100});
  auto* surface = sub->gameObject().AddComponent<Canvas>();
  Image* inSub = Panel("InSurface", &sub->transform(), {50, 50}, {100, 100}, Color::White());
  (void)solid, (void)half, (void)inSub;
  auto* group = half->gameObject().AddComponent<CanvasGroup>();
  group->alpha = 1;
  run->Step();

  auto px = [&](SDL_Surface* s, int x, int y) { return engine::testing::HeadlessRunner::PixelAt(s, x, 1560 - 1 - y); };
  SDL_Surface* s = run->Capture();
  EXPECT_EQ(px(s, 100, 100).R8(), 255);
  EXPECT_NEAR(px(s, 300, 100).B8(), 128, 2);  // half alpha over black
  EXPECT_EQ(px(s, 470, 100).G8(), 255);       // left half filled
  EXPECT_EQ(px(s, 530, 100).G8(), 0);
  EXPECT_EQ(px(s, 80, 280).R8(), 255);   // lower-left quadrant
  EXPECT_EQ(px(s, 120, 280).R8(), 0);
  EXPECT_EQ(px(s, 80, 320).R8(), 0);
  EXPECT_EQ(px(s, 500, 300).R8(), 255);
  SDL_FreeSurface(s);

  group->alpha = 0.5f;
  surface->setEnabled(false);
  s = run->Capture();
  EXPECT_NEAR(px(s, 300, 100).B8(), 64, 2);
  EXPECT_EQ(px(s, 500, 300).R8(), 0);
  SDL_FreeSurface(s);
}

TEST_F(ScreenshotTest, MaskClipsChildrenAndMayHideItsOwnGraphic) {
  run->app().clearColor = Color::Black();
  Image* window = Panel("Window", rootT(), {360, 780}, {100, 100}, Color::FromBytes(255, 0, 0));
  auto* mask = window->gameObject().AddComponent<Mask>();
  Image* big = Panel("Big", &window->transform(), {50, 50}, {300, 60}, Color::FromBytes(0, 255, 0));
  (void)big;
  auto px = [&](SDL_Surface* s, int x, int y) { return engine::testing::HeadlessRunner::PixelAt(s, x, 1559 - y); };
  run->Step();
  SDL_Surface* s = run->Capture();
  EXPECT_EQ(px(s, 360, 780).G8(), 255);  // the child, inside the window
  EXPECT_EQ(px(s, 400, 800).R8(), 0);
  EXPECT_EQ(px(s, 360, 820).R8(), 255);  // the window's own graphic around the child
  EXPECT_EQ(px(s, 450, 780).G8(), 0);    // the child's part outside the window is cut
  SDL_FreeSurface(s);
  mask->showMaskGraphic = false;
  s = run->Capture();
  EXPECT_EQ(px(s, 360, 820).R8(), 0);
  EXPECT_EQ(px(s, 360, 780).G8(), 255);
  EXPECT_EQ(px(s, 450, 780).G8(), 0);
  SDL_FreeSurface(s);
}

TEST_F(ScreenshotTest, AlignmentPlacesTheTextBlockInItsBox) {
  run->app().clearColor = Color::Black();
  // Box x 160..560, y 680..880 (bottom-left); "MM" at 32 is 32 x 32 units, one line.
  RectTransform* rt = Box("Label", rootT(), {360, 780}, {400, 200});
  Text* t = rt->gameObject().AddComponent<Text>();
  t->fontSize = 32;
  t->setText("MM");
  struct Case {
    TextAnchor a;
    float cellX, cellTop;  // expected glyph cell: left edge and top edge (bottom-left origin)
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 160, 880},  {TextAnchor::MiddleCenter, 344, 796},
                        {TextAnchor::LowerRight, 528, 712}, {TextAnchor::UpperRight, 528, 880},
                        {TextAnchor::LowerLeft, 160, 712}};
  for (const Case& c : cases) {
    t->alignment = c.a;
    run->Step();
    SDL_Surface* s = run->Capture();
    int minX = 9999, maxX = -1, minY = 9999, maxY = -1;  // lit pixels, bottom-left origin
    for (int y = 640; y < 920; ++y)  // the box and a margin
      for (int x = 120; x < 600; ++x)
        if (engine::testing::HeadlessRunner::PixelAt(s, x, 1559 - y).R8() > 128) {
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    SDL_FreeSurface(s);
    // The glyphs lie inside their 32 x 32 cell, a few pixels in from its edges.
    EXPECT_GE(minX, c.cellX) << static_cast<int>(c.a);
    EXPECT_LE(minX, c.cellX + 6) << static_cast<int>(c.a);
    EXPECT_LE(maxX, c.cellX + 32) << static_cast<int>(c.a);
    EXPECT_LE(maxY, c.cellTop) << static_cast<int>(c.a);
    EXPECT_GE(maxY, c.cellTop - 10) << static_cast<int>(c.a);
    EXPECT_GE(minY, c.cellTop - 32) << static_cast<int>(c.a);
  }
}

TEST_F(ScreenshotTest, ScaledTextStretchesWithoutNewFontSizes) {
  RectTransform* rt = Box("Label", rootT(), {360, 780}, {400, 200});
  Text* t = rt->gameObject().AddComponent<Text>();
  t->fontSize = 32;
  t->setText("Scale");
  run->Step();
  SDL_FreeSurface(run->Capture());
  size_t textures = FontCache::textureCount();
  for (float s = 0.95f; s <= 1.0001f; s += 0.01f) {  // a popup easing in
    rt->transform().setLocalScale({s, s, 1});
    run->Step();
    SDL_Surface* shot = run->Capture();
    int lit = 0;
    for (int y = 700; y < 860; ++y)
      for (int x = 150; x < 570; ++x) lit += engine::testing::HeadlessRunner::PixelAt(shot, x, 1559 - y).R8() > 128;
    EXPECT_GT(lit, 100) << s;
    SDL_FreeSurface(shot);
  }
  EXPECT_EQ(FontCache::textureCount(), textures);
}

TEST_F(ScreenshotTest, SlicedSpriteKeepsBordersAndStretchesTheMiddle) {
  // A 3 x 3 sprite: red corners, green edges, blue centre; one-pixel borders.
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(src, nullptr);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      bool edgeX = x != 1, edgeY = y != 1;
      Uint32 c = edgeX && edgeY ? 0xFFFF0000u : (edgeX || edgeY) ? 0xFF00FF00u : 0xFF0000FFu;
      static_cast<Uint32*>(src->pixels)[y * (src->pitch / 4) + x] = c;
    }
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Texture::FromSurface(src, "slice");
  SDL_FreeSurface(src);
  sprite->rect = {0, 0, 3, 3};
  sprite->pixelsPerUnit = 100;
  sprite->border = {1, 1, 1, 1};
  Image* img = Panel("Sliced", rootT(), {360, 780}, {200, 100});  // x 260..460, y 730..830
  img->sprite = sprite;
  img->type = Image::Type::Sliced;
  img->pixelsPerUnitMultiplier = 0.1f;  // one sprite pixel is ten canvas units
  EXPECT_EQ(img->preferredWidth(), 30);
  run->Step();
  SDL_Surface* s = run->Capture();
  auto px = [&](int x, int y) { return engine::testing::HeadlessRunner::PixelAt(s, x, 1560 - 1 - y); };
  struct Case {
    const char* where;
    int x, y;
    uint8_t r, g, b;
  };
  const Case cases[] = {
      {"lower-left corner", 265, 735, 255, 0, 0}, {"upper-right corner", 455, 825, 255, 0, 0},
      {"bottom edge", 360, 735, 0, 255, 0},      {"left edge", 265, 780, 0, 255, 0},
      {"centre", 360, 780, 0, 0, 255},           {"just inside the corner", 275, 745, 0, 0, 255},
  };
  for (const Case& c : cases) {
    Color p = px(c.x, c.y);
    EXPECT_EQ(p.R8(), c.r) << c.where;
    EXPECT_EQ(p.G8(), c.g) << c.where;
    EXPECT_EQ(p.B8(), c.b) << c.where;
  }
  EXPECT_EQ(px(255, 780).G8(), 0) << "nothing outside the box";
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace uitest
