// The world scene as the game draws it: a tile floor with walls, an animated hero with an outline and
// a tint, two lights at night and a trail; checked by its pixels.
#include "RenderFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

class SceneTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    SortingLayers::Define("Floor");
    SortingLayers::Define("Units");
    auto tiles = SpriteSheet::Load("Art/Tiles");
    ASSERT_NE(tiles, nullptr);
    auto floorTile = std::make_shared<Tile>(tiles->Get("floor_0"), TileColliderType::None);
    auto wallTile = std::make_shared<Tile>(tiles->Get("wall_0"), TileColliderType::Grid);
    auto* floorGo = GameObject::Create("Floor");
    floor = floorGo->AddComponent<Tilemap>();
    floor->setSortingLayerName("Floor");
    auto* wallGo = GameObject::Create("Wall");
    wall = wallGo->AddComponent<Tilemap>();
    wall->setSortingLayerName("Floor");
    wall->sortingOrder = 1;
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 10; ++x) {
        floor->SetTile({x, y, 0}, floorTile);
        if (y == 14 || x == 0) wall->SetTile({x, y, 0}, wallTile);
      }

    auto* heroGo = GameObject::Create("Hero");
    heroGo->transform().setLocalPosition({5, 6, 0});
    hero = heroGo->AddComponent<SpriteRenderer>();
    hero->setSortingLayerName("Units");
    hero->setSharedMaterial(Material::Unit());
    animator = heroGo->AddComponent<Animator>();
    auto base = AnimatorController::WithStates({"Idle", "Walk", "Attack1"});
    animator->setRuntimeAnimatorController(AnimatorOverrideController::FromSheet(base, "Art/Hero"));

    auto* trailGo = GameObject::Create("Trail");
    trailGo->transform().setLocalPosition({2, 2, 0});
    trail = trailGo->AddComponent<TrailRenderer>();
    trail->setSortingLayerName("Units");
    trail->time = 5;
    trail->startWidth = trail->endWidth = 0.25f;
    trail->endColor = Color::White();

    for (Vec3 p : {Vec3{3, 10, 0}, Vec3{8, 3, 0}}) {
      auto* l = GameObject::Create("Light")->AddComponent<Light2D>();
      l->transform().setLocalPosition(p);
      l->size = 2;
      l->color = {1, 0.9f, 0.6f, 1};
      lights.push_back(l);
    }
  }
  // Moves the trail's object to the right over a few frames.
  void RunTrail() {
    for (int i = 0; i <= 30; ++i) {
      trail->transform().setLocalPosition({2 + i * 0.2f, 2, 0});
      runner->Step();
    }
  }

  Tilemap *floor = nullptr, *wall = nullptr;
  SpriteRenderer* hero = nullptr;
  Animator* animator = nullptr;
  TrailRenderer* trail = nullptr;
  std::vector<Light2D*> lights;
};

// The hero's pixels: a 16 x 16 box standing on (5, 6).
constexpr int kHeroLeft = 72, kHeroTop = 144 - 16;

TEST_F(SceneTest, OutlineTintLightsAndTrailShowInTheFrame) {
  RunTrail();
  Lighting2D::ambientColor = Color::White();
  auto plain = Capture();
  ASSERT_TRUE(plain->ok());

  hero->material()->SetColor("_OutlineColor", {1, 0, 0, 1});
  hero->material()->SetColor("_Tint", {0.25f, 0.25f, 0.25f, 1});
  hero->color = {0, 0, 0, 1};  // the unit material ignores the renderer colour
  auto day = Capture();
  SDL_Surface* s = day->surface();
  auto dir = engine::testing::MakeTempDir("scene");
  EXPECT_EQ(IMG_SavePNG(s, (dir / "day.png").c_str()), 0);

  // Outline: pure red exists only as the ring, which hugs the sprite one pixel outside its opaque texels.
  int ring = 0, ringOutside = 0;
  for (int y = 0; y < day->height(); ++y)
    for (int x = 0; x < day->width(); ++x)
      if (day->At(x, y) == Rgb{255, 0, 0}) {
        ++ring;
        bool near = x >= kHeroLeft - 1 && x <= kHeroLeft + 16 && y >= kHeroTop - 1 && y <= kHeroTop + 16;
        ringOutside += !near;
      }
  EXPECT_GT(ring, 20);
  EXPECT_EQ(ringOutside, 0);
  // The ring never covers the sprite itself: the hero's tunic stays tunic-blue plus the tint.
  Rgb tunic = plain->At(kHeroLeft + 7, kHeroTop + 8);
  Rgb tinted = day->At(kHeroLeft + 7, kHeroTop + 8);
  EXPECT_EQ(tunic, (Rgb{0x3b, 0x5d, 0xc9}));
  EXPECT_NEAR(tinted.r, tunic.r + 64, 2);
  EXPECT_NEAR(tinted.g, tunic.g + 64, 2);
  EXPECT_NEAR(tinted.b, std::min(255, tunic.b + 64), 2);

  // Walls are drawn over the floor: the top row is wall, row 0 is at the bottom of the screen.
  EXPECT_EQ(day->At(80, 0), (Rgb{0x94, 0xb0, 0xc2}));     // wall top edge colour
  EXPECT_EQ(day->At(40, 239), plain->At(40, 239));
  EXPECT_NE(day->At(40, 239), (Rgb{0, 0, 0}));            // floor reaches the bottom row

  // The trail: a white band along y = 2 behind the moving object.
  int white = 0;
  for (int x = PxX(2.5f); x < PxX(7.5f); ++x) white += day->At(x, PxY(2)) == Rgb{255, 255, 255};
  EXPECT_GT(white, 70);

  Lighting2D::ambientColor = {0.15f, 0.15f, 0.3f, 1};
  auto night = Capture();
  EXPECT_EQ(IMG_SavePNG(night->surface(), (dir / "night.png").c_str()), 0);
  EXPECT_LT(night->MeanSum(), day->MeanSum() * 0.5);
  // The light at (8, 3) brightens its circle: the same floor texel near it and far from any light.
  Rgb lit = night->At(PxX(8) + 3, PxY(3) + 3), dark = night->At(PxX(5) + 3, PxY(12) + 3);
  EXPECT_EQ(day->At(PxX(8) + 3, PxY(3) + 3), day->At(PxX(5) + 3, PxY(12) + 3));
  EXPECT_GT(lit.sum(), dark.sum() + 150);

  // The shadow-effect switch off shows the world unlit.
  Lighting2D::enabled = false;
  auto unlit = Capture();
  EXPECT_EQ(unlit->At(PxX(5) + 3, PxY(12) + 3), day->At(PxX(5) + 3, PxY(12) + 3));
  std::filesystem::remove_all(dir);
}

TEST_F(SceneTest, HeroAnimatesThroughItsIdleFrames) {
  auto sheet = SpriteSheet::Load("Art/Hero");
  runner->Step();
  EXPECT_EQ(hero->sprite, sheet->Get("idle_0"));
  auto first = Capture();
  runner->Step(20);  // 3 frames per second: the second frame from 1/3 s
  EXPECT_EQ(hero->sprite, sheet->Get("idle_1"));
  auto second = Capture();
  // idle_1 sits one pixel lower: the hair's top row moves down.
  EXPECT_NE(first->At(kHeroLeft + 6, kHeroTop + 1), second->At(kHeroLeft + 6, kHeroTop + 1));
}

}  // namespace
