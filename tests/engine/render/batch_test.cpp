#include <cmath>
#include <limits>

#include "RenderFixture.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

SpriteRenderer* AddSprite(SpritePtr s, Vec3 pos, Color color) {
  auto* go = GameObject::Create("S");
  go->transform().setLocalPosition(pos);
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = std::move(s);
  r->color = color;
  return r;
}

}  // namespace

TEST_F(RenderTest, OneTextureInManyColoursAndBlendsWithinAFrameAndAcrossFrames) {
  // One white texture for every renderer: its colour, alpha and blend mode change between quads.
  auto white = Sprite::Whole(MakeTexture(16, 16, std::vector<uint32_t>(256, 0xFFFFFFFFu)));
  auto* a = AddSprite(white, {1, 7.5f, 0}, {1, 0, 0, 1});
  auto* b = AddSprite(white, {3, 7.5f, 0}, {0, 1, 0, 1});
  AddSprite(white, {5, 7.5f, 0}, {1, 0, 0, 1});
  auto* d = AddSprite(white, {7, 7.5f, 0}, {0, 0, 1, 0.5f});
  auto* e = AddSprite(white, {9, 7.5f, 0}, {1, 1, 0, 1});
  e->material()->blend = BlendMode::Additive;
  auto f = Capture();
  EXPECT_EQ(f->At(PxX(1), PxY(7.5f)), (Rgb{255, 0, 0}));
  EXPECT_EQ(f->At(PxX(3), PxY(7.5f)), (Rgb{0, 255, 0}));
  EXPECT_EQ(f->At(PxX(5), PxY(7.5f)), (Rgb{255, 0, 0}));
  EXPECT_NEAR(f->At(PxX(7), PxY(7.5f)).b, 128, 1);  // half of blue over black
  EXPECT_EQ(f->At(PxX(7), PxY(7.5f)).r, 0);
  EXPECT_EQ(f->At(PxX(9), PxY(7.5f)), (Rgb{255, 255, 0}));

  // Drawing the texture outside the world pass leaves other colours on it; the next frame, with a
  // material changed and an outline added, shows only its own.
  DrawSprite(runner->app().renderer(), *white, {0, 0, 16, 16}, {.color = {0.2f, 0.2f, 0.2f, 0.3f}});
  a->color = Color::White();
  d->color = {0, 0, 1, 1};
  e->material()->blend = BlendMode::Alpha;
  b->material()->SetColor("_OutlineColor", {1, 1, 1, 1});
  auto g = Capture();
  EXPECT_EQ(g->At(PxX(1), PxY(7.5f)), (Rgb{255, 255, 255}));
  EXPECT_EQ(g->At(PxX(3), PxY(7.5f)), (Rgb{0, 255, 0}));
  EXPECT_EQ(g->At(PxX(5), PxY(7.5f)), (Rgb{255, 0, 0}));
  EXPECT_EQ(g->At(PxX(7), PxY(7.5f)), (Rgb{0, 0, 255}));
  EXPECT_EQ(g->At(PxX(9), PxY(7.5f)), (Rgb{255, 255, 0}));
  EXPECT_EQ(g->At(PxX(3.5f), PxY(7.5f)), (Rgb{255, 255, 255}));  // the ring, just right of b
  EXPECT_EQ(g->At(PxX(3.5f) + 1, PxY(7.5f)), (Rgb{0, 0, 0}));
}

TEST(SdlColour, RoundsEachChannelAsColorToByteDoes) {
  // Every byte's half-way point and its float neighbours, a sweep, and the values outside 0..1.
  std::vector<float> values{0.f, -0.f, 1.f, -1.f, 2.f, std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::denorm_min(), 1e-30f};
  for (int k = 0; k < 256; ++k) {
    float up = (static_cast<float>(k) + 0.5f) / 255.f, down = up;
    for (int i = 0; i < 4; ++i) {
      values.push_back(up);
      values.push_back(down);
      up = std::nextafter(up, 2.f);
      down = std::nextafter(down, -1.f);
    }
    values.push_back(static_cast<float>(k) / 255.f);
  }
  for (int i = 0; i <= 200000; ++i) values.push_back(-0.1f + 1.2f * static_cast<float>(i) / 200000.f);
  for (float v : values) {
    SDL_Color c = ToSdlColor({v, v, v, v});
    uint8_t want = Color::ToByte(v);
    ASSERT_EQ(c.r, want) << v;
    ASSERT_EQ(c.a, want) << v;
  }
}
