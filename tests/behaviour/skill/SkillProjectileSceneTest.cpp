// The skills' own projectiles from the "Factory" templates in the painted village: each area strike
// hits the enemies inside its blast once when it strikes and nobody farther, the shield follows the
// hero, a bomb goes off where it lands, the hero's own skill logic casts at the nearest enemy, and a
// picture of the skills being cast. KEEP_SHOTS=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <unordered_map>

#include "behaviour/hero/skill/KvWpSkillMagicBomb.h"
#include "engine/render/Camera.h"
#include "foundation/events/KvEventBus.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/projectile/KvProjectileHitArea.h"
#include "SkillFixture.h"

namespace skilltest {
namespace {

using kv::KvVec;
using Runner = engine::testing::HeadlessRunner;

constexpr int kBase = kv::KvProjectileAgency::kSkillBase;

class SkillProjectileSceneTest : public SkillSceneTest {
protected:
  void SetUp() override {
    SkillSceneTest::SetUp();
    if (HasFatalFailure()) return;
    HeroAttack(30, 30);
    world()->eventBus().onAttack.Add(this, [this](kv::KvDamageSet* set) {
      if (set->damages.empty()) return;
      ++hits[set->damages.front().to];
      powers[set->damages.front().to] = set->power;
    });
  }
  void TearDown() override {
    if (world()) world()->eventBus().onAttack.RemoveAll(this);
    SkillSceneTest::TearDown();
  }
  int HitsOf(kv::KvEnemy* e) { return hits.count(e->key()) ? hits[e->key()] : 0; }

  std::unordered_map<kv::KvUnitKey, int> hits;
  std::unordered_map<kv::KvUnitKey, float> powers;
};

// Cast on a point near the hero: the enemy there and one just inside the blast are struck once at the
// strike, one beyond the blast never; the projectile goes back to its pool after its life.
TEST_F(SkillProjectileSceneTest, AnAreaSkillStrikesTheEnemiesInItsBlastOnceWhenItStrikes) {
  struct Case {
    int code;
    float strikeAt, radius, power, life;
  };
  const Case cases[] = {{13, 0.5f, 1.5f, 4, 1.2f}, {15, 0.1f, 1.f, 3, 0.6f}, {17, 0.25f, 1.f, 1, 0.8f}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    hits.clear();
    // Each case a little further along, away from the last one's enemies.
    const KvVec p = hero()->pos().Add({x, 1.5f});
    x -= 6;
    hero()->SetPosition(p.Add({0, -1.5f}));
    runner.Step(2);
    kv::KvEnemy* at = EnemyAt(p);
    kv::KvEnemy* inside = EnemyAt(p.Add({c.radius - 0.2f, 0}));
    kv::KvEnemy* beyond = EnemyAt(p.Add({-(c.radius + 1.2f), 0}));
    runner.Step(2);
    Cast(c.code, 1, at, p);
    runner.Step(Frames(c.strikeAt) - 3);
    EXPECT_EQ(HitsOf(at), 0) << "nothing before the strike";
    Wait(0.2f);
    EXPECT_EQ(HitsOf(at), 1);
    EXPECT_EQ(HitsOf(inside), 1);
    EXPECT_EQ(HitsOf(beyond), 0);
    EXPECT_GT(Lost(at), 0);
    EXPECT_EQ(powers[at->key()], c.power);
    EXPECT_EQ(Flying(kBase + c.code).size(), 1u);
    Wait(c.life);
    EXPECT_TRUE(Flying(kBase + c.code).empty()) << "back in the pool after its life";
    EXPECT_EQ(HitsOf(at), 1) << "one strike";
  }
}

TEST_F(SkillProjectileSceneTest, TheLightningShieldFollowsTheHeroAndStrikesWhatComesNear) {
  const KvVec h = hero()->pos();
  kv::KvEnemy* enemy = EnemyAt(h.Add({4, 0}));
  runner.Step(2);
  Cast(16, 1, enemy, enemy->pos());
  Wait(0.3f);
  ASSERT_EQ(Flying(kBase + 16).size(), 1u);
  kv::KvProjectile* shield = Flying(kBase + 16)[0];
  EXPECT_EQ(HitsOf(enemy), 0) << "4 units off, out of the shield's reach";
  hero()->SetPosition(h.Add({3, 0}));
  Wait(0.2f);
  const engine::Vec3 at = shield->transform().position();
  EXPECT_NEAR(at.x, hero()->pos().x, 0.1f);
  EXPECT_NEAR(at.y, hero()->pos().y, 0.1f);
  EXPECT_EQ(HitsOf(enemy), 1) << "struck once the hero brings the shield to it";
  EXPECT_EQ(powers[enemy->key()], 1);
  Wait(1.5f);
  EXPECT_TRUE(Flying(kBase + 16).empty());
  hero()->SetPosition(h);
  Wait(0.2f);
  hero()->SetPosition(h.Add({3, 0}));
  Wait(0.2f);
  EXPECT_EQ(HitsOf(enemy), 1) << "nothing after the shield is gone";
}

// The bomb flies over an enemy on its way and goes off on its landing point.
TEST_F(SkillProjectileSceneTest, AMagicBombGoesOffWhereItLands) {
  const KvVec h = hero()->pos();
  const KvVec land = h.Add({3, 0});
  kv::KvEnemy* below = EnemyAt(h.Add({1, 0}));
  kv::KvEnemy* there = EnemyAt(land);
  runner.Step(2);
  kv::KvProjectile* bomb = agency()->GetSkill(14);
  ASSERT_NE(bomb, nullptr);
  kv::KvWpSkillMagicBomb skill(*hero(), agency());
  skill.rule = rules()->GetSkill(14, 1);
  bomb->Fire(hero(), skill.GetAttack(), {h.x, h.y, 0}, {land.x, land.y, 0});
  Wait(0.4f);
  EXPECT_EQ(HitsOf(below), 0) << "thrown over it";
  EXPECT_EQ(HitsOf(there), 0) << "still in the air";
  Wait(0.3f);
  EXPECT_EQ(HitsOf(there), 1);
  EXPECT_EQ(HitsOf(below), 0);
  EXPECT_EQ(powers[there->key()], kv::KvWpSkillMagicBomb::kPower);
}

// The whole road: the skill the hero has learnt waits out its cool while an enemy is near, casts at
// the nearest one, and the meteor's strike takes its life.
TEST_F(SkillProjectileSceneTest, TheHerosOwnMeteorFallsOnTheNearestEnemy) {
  kv::KvEnemy* enemy = EnemyAt(hero()->pos().Add({1.5f, 1}));
  hero()->EquipSkill(kv::KvSkillKey::Build(13, 1));
  const float cool = rules()->GetSkill(13, 1).cool;
  Wait(cool - 0.5f);
  EXPECT_EQ(HitsOf(enemy), 0);
  ASSERT_TRUE(runner.RunUntil([&] { return HitsOf(enemy) > 0; }, Frames(1.5f)));
  EXPECT_EQ(powers[enemy->key()], 4);
  EXPECT_GT(Lost(enemy), 0);
}

// A picture of four skills going off round the hero: the meteor falling onto its aim, a lightning
// bolt, an ice pillar and the shield's rings on the hero; each changes the view where it is.
TEST_F(SkillProjectileSceneTest, ScreenshotOfSkillsCastInTheVillage) {
  const char* keep = std::getenv("KEEP_SHOTS");
  const KvVec h = hero()->pos();
  const KvVec meteor = h.Add({-2, 3}), strike = h.Add({2.5f, 2}), pillar = h.Add({1.5f, -2.5f});
  runner.Step(30);
  SDL_Surface* before = runner.Capture();
  ASSERT_NE(before, nullptr);
  if (keep) runner.SavePng(std::string(keep) + "/skills_before.png");
  Cast(13, 1, nullptr, meteor);
  Cast(15, 1, nullptr, strike);
  Cast(17, 1, nullptr, pillar);
  Cast(16, 1, nullptr, h);
  Wait(0.2f);
  SDL_Surface* during = runner.Capture();
  ASSERT_NE(during, nullptr);
  if (keep) runner.SavePng(std::string(keep) + "/skills_cast.png");
  Wait(0.35f);
  if (keep) runner.SavePng(std::string(keep) + "/skills_meteor_blast.png");
  engine::Camera* cam = camera()->cam;
  // Pixels that changed in a box round a point (its feet up to two units above for the tall ones).
  auto changed = [&](KvVec p, float up) {
    const engine::Vec2 lo = cam->WorldToScreenPoint({p.x - 0.6f, p.y - 0.4f, 0});
    const engine::Vec2 hi = cam->WorldToScreenPoint({p.x + 0.6f, p.y + up, 0});
    int n = 0;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
        const int row = during->h - 1 - y;
        if (x < 0 || row < 0 || x >= during->w || row >= during->h) continue;
        n += !(Runner::PixelAt(during, x, row) == Runner::PixelAt(before, x, row));
      }
    return n;
  };
  EXPECT_GT(changed(meteor, 0.4f), 20) << "the meteor's aim on the ground";
  EXPECT_GT(changed(strike, 2.f), 20) << "the bolt";
  EXPECT_GT(changed(pillar, 1.5f), 20) << "the pillar";
  EXPECT_GT(changed(h.Add({0.9f, 0.2f}), 0.6f), 10) << "the shield's rings at the hero's side";
  SDL_FreeSurface(before);
  SDL_FreeSurface(during);
}

}  // namespace
}  // namespace skilltest
