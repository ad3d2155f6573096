#include <algorithm>
#include <random>
#include <tuple>

#include "RenderFixture.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

SpritePtr Solid(uint32_t argb, int w = 16, int h = 16, Vec2 pivot = {0.5f, 0.5f}) {
  return Sprite::Whole(MakeTexture(w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), argb)), pivot);
}

}  // namespace

TEST_F(RenderTest, TopmostFollowsOrderHeightAndEnablingFrameAfterFrame) {
  // Forty sprites cover one pixel, each in its own red; every frame some move, change order,
  // switch off or on (a fresh enable sequence), or all are shuffled at once. The pixel must show
  // the last in draw order: highest order in layer, then lowest (nearest), then latest enabled.
  constexpr int kCount = 40;
  std::vector<SpriteRenderer*> rs;
  for (int i = 0; i < kCount; ++i) {
    auto* go = GameObject::Create("S");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Solid(0xFF000000u | static_cast<uint32_t>(20 + 5 * i) << 16);
    rs.push_back(r);
  }
  // One renderer drawn twice, the second time in an earlier queue.
  auto early = Material::Sprite();
  early->renderQueue = Material::kDefaultQueue - 1;
  rs[7]->setSharedMaterials({early, Material::Sprite()});
  std::mt19937 rng(3);
  const float heights[] = {7.1f, 7.2f, 7.3f, 7.4f};
  auto place = [&](SpriteRenderer* r) {
    r->transform().setLocalPosition({5, heights[rng() % 4], 0});
    r->sortingOrder = static_cast<int>(rng() % 3);
  };
  for (auto* r : rs) place(r);
  for (int frame = 0; frame < 60; ++frame) {
    if (frame % 10 == 9) {
      for (auto* r : rs) place(r);
    } else {
      for (int k = 0; k < 3; ++k) place(rs[rng() % kCount]);
      auto* r = rs[rng() % kCount];
      r->setEnabled(!r->enabled());
    }
    if (std::none_of(rs.begin(), rs.end(), [](auto* r) { return r->enabled(); })) rs[0]->setEnabled(true);
    SpriteRenderer* top = nullptr;
    auto key = [](SpriteRenderer* r) {
      return std::make_tuple(r->sortingOrder, -r->transform().position().y, r->enableSequence());
    };
    for (auto* r : rs)
      if (r->enabled() && (!top || key(top) < key(r))) top = r;
    int index = static_cast<int>(std::find(rs.begin(), rs.end(), top) - rs.begin());
    EXPECT_EQ(Capture()->At(80, PxY(7.5f)).r, 20 + 5 * index) << "frame " << frame;
  }
}

TEST_F(RenderTest, BoundsAndCullingFollowTheParentFlipsAndSpriteChanges) {
  auto* parent = GameObject::Create("P");
  auto* go = GameObject::Create("S", &parent->transform());
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = Solid(0xFFFFFFFFu, 16, 32, {0.25f, 0});  // 1 x 2 units, pivot a quarter in, at the foot
  go->transform().setLocalPosition({1, 0, 0});
  parent->transform().setLocalPosition({20, 3, 0});  // off screen
  auto near = [](Rect a, Rect b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.width - b.width) < 1e-4f &&
           std::fabs(a.height - b.height) < 1e-4f;
  };
  const float e = 1.f / 16;  // the outline margin
  EXPECT_TRUE(near(r->worldBounds(), {20.75f - e, 3 - e, 1 + 2 * e, 2 + 2 * e}));
  EXPECT_EQ(Capture()->At(PxX(5), PxY(4)), (Rgb{0, 0, 0}));

  parent->transform().setLocalPosition({4, 3, 0});  // the child now stands at (5, 3)
  EXPECT_TRUE(near(r->worldBounds(), {4.75f - e, 3 - e, 1 + 2 * e, 2 + 2 * e}));
  auto f = Capture();
  EXPECT_EQ(f->At(PxX(5.5f), PxY(4)), (Rgb{255, 255, 255}));
  EXPECT_EQ(f->At(PxX(4.5f), PxY(4)), (Rgb{0, 0, 0}));

  r->flipX = true;  // mirrored about the pivot: now three quarters to the left
  EXPECT_TRUE(near(r->worldBounds(), {4.25f - e, 3 - e, 1 + 2 * e, 2 + 2 * e}));
  parent->transform().setLocalScale({2, 1, 1});  // child at (6, 3), twice as wide
  EXPECT_TRUE(near(r->worldBounds(), {4.5f - e, 3 - e, 2 + 2 * e, 2 + 2 * e}));
  r->sprite = Solid(0xFFFFFFFFu, 32, 16, {0.25f, 0});
  EXPECT_TRUE(near(r->worldBounds(), {3 - e, 3 - e, 4 + 2 * e, 1 + 2 * e}));
  EXPECT_EQ(Capture()->At(PxX(3.25f), PxY(3.5f)), (Rgb{255, 255, 255}));
}
