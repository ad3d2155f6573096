// A volley in flight drawn headless from the "Factory" templates at three times the art's size: a
// fan of hero arrows with their trails, enemy bolts, an area strike's mark, a mine, a damage field
// and an aiming guide, checked by pixels where each stands. KEEP_SHOTS=<folder> keeps the frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "presentation/effect/EffectTemplates.h"
#include "presentation/projectile/KvProjectileAgency.h"
#include "presentation/projectile/KvProjectileGuide.h"
#include "presentation/projectile/KvProjectileLine.h"
#include "presentation/projectile/ProjectileTemplates.h"
#include "presentation/projectile/PxLineDrawer.h"
#include "presentation/unit/KvUnitFactory.h"
#include "ProjectileFixture.h"

namespace prjtest {
namespace {

using engine::Color;

class VolleyShotTest : public ProjectileTest {
protected:
  static constexpr int kWidth = 480, kHeight = 288;
  static constexpr float kPixelsPerUnit = 48;
  VolleyShotTest() : ProjectileTest(Options(kWidth, kHeight)) { engine::Lighting2D::Reset(); }
  ~VolleyShotTest() override { engine::Lighting2D::Reset(); }
};

TEST_F(VolleyShotTest, AVolleyInFlightIsDrawnWhereEachShotIs) {
  const Color floor{0.29f, 0.33f, 0.27f, 1};
  auto* camera = GameObject::Create("Camera", &stage->transform())->AddComponent<engine::Camera>();
  camera->orthographicSize = kHeight / 2.f / kPixelsPerUnit;
  camera->backgroundColor = floor;
  GameObject* factoryRoot = GameObject::Create("Factory", &stage->transform());
  kv::KvEffectFactory* effects = kv::BuildEffectFactory(&factoryRoot->transform());
  auto* units = GameObject::Create("UnitFactory", &factoryRoot->transform())->AddComponent<kv::KvUnitFactory>();
  units->_effectFactory = effects;
  units->AddProjectileAgencies(kv::BuildProjectileAgencies(&factoryRoot->transform()));
  kv::KvProjectileAgency* heroSide = units->GetProjectileAgency(kv::KvUnitType::Hero);
  kv::KvProjectileAgency* enemySide = units->GetProjectileAgency(kv::KvUnitType::Enemy);
  ASSERT_NE(heroSide, nullptr);
  ASSERT_NE(enemySide, nullptr);

  kv::KvHero* hero = Hero({-4, 0});
  kv::KvEnemy* caster = Enemy({4, 2});
  std::vector<kv::KvProjectile*> arrows;
  for (int i = -2; i <= 2; ++i) {
    kv::KvProjectile* arrow = heroSide->Get(0);
    ASSERT_NE(arrow, nullptr);
    const float a = static_cast<float>(i) * 0.25f;
    arrow->Fire(hero, Blow(), {-4, 0, 0}, {-4 + 8 * std::cos(a), 8 * std::sin(a), 0});
    arrows.push_back(arrow);
  }
  kv::KvProjectile* bolt = enemySide->Get(0);
  bolt->Fire(caster, Blow(), {4, 2, 0}, {-4, 0, 0});
  kv::KvProjectile* strike = enemySide->Get(1);
  strike->Fire(caster, Blow(), {4, 2, 0}, {-2, -2, 0});
  kv::KvProjectile* mine = enemySide->Get(2);
  mine->Fire(caster, Blow(), {4, 2, 0}, {2, -2, 0});
  kv::KvProjectile* field = enemySide->Get(4);
  field->Fire(caster, Blow(), {-1, 2, 0}, {-1, 2, 0});
  runner.Step(10);  // a sixth of a second of flight
  // The guide is drawn at once from its own spot, as its owner's bodyless units cannot place it.
  kv::KvProjectileGuide* guide = enemySide->GetGuide();
  ASSERT_NE(guide, nullptr);
  guide->transform().setPosition({4, -1, 0});
  guide->line->SetColor({0.69f, 0.24f, 0.33f, 1});
  guide->line->LineTo(-3, -1.5f);
  runner.Step(1);

  SDL_Surface* shot = runner.Capture();
  ASSERT_NE(shot, nullptr);
  if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/volley_in_flight.png");
  auto pixel = [&](Vec3 world, int dx, int dy) {
    const engine::Vec2 p = camera->WorldToScreenPoint(world);
    return engine::testing::HeadlessRunner::PixelAt(shot, static_cast<int>(p.x) + dx, kHeight - 1 - static_cast<int>(p.y) + dy);
  };
  auto drawnNear = [&](Vec3 at) {
    int n = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) n += pixel(at, dx, dy) != floor;
    return n;
  };
  for (kv::KvProjectile* arrow : arrows) {
    ASSERT_FALSE(arrow->isInPool);
    const Vec3 at = arrow->transform().position();
    EXPECT_GT(at.x, -2.f);  // flown on from the bow
    EXPECT_GE(drawnNear(at), 6) << "arrow at " << at.x << "," << at.y;
    // Its trail runs behind it.
    const Vec3 behind{at.x - arrow->direction.x * 0.6f, at.y - arrow->direction.y * 0.6f, 0};
    EXPECT_GE(drawnNear(behind), 3) << "trail behind " << at.x << "," << at.y;
  }
  EXPECT_GE(drawnNear(bolt->transform().position()), 6);
  EXPECT_GE(drawnNear({-2, -2, 0}), 4);  // the strike's warning mark
  EXPECT_GE(drawnNear(mine->transform().position()), 6);
  EXPECT_GE(drawnNear({-1, 2, 0}), 4);
  EXPECT_GE(drawnNear({2.5f, -1.75f, 0}), 4);  // half-way along the guide
  SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace prjtest
