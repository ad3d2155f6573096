/*
 * Checks the projectile kinds that strike a place rather than fly as a plain shot: a delayed hit
 * area, a thrown mine, a short beam and a field that damages in ticks. Each test places units with
 * bodies, steps once so that they stand in the scene, takes a projectile from a template's pool,
 * fires it and compares the health lost. One Blow costs 100 at rate 1, which is the base of the
 * expected numbers.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "model/rules/RuleCc.h"
#include "presentation/effect/KvPxEffectAnimator.h"
#include "presentation/projectile/KvProjectileDot.h"
#include "presentation/projectile/KvProjectileHitArea.h"
#include "presentation/projectile/KvProjectileMine.h"
#include "presentation/projectile/KvProjectileRay.h"
#include "presentation/radar/KvUnitRadar.h"
#include "FakeEnemyActor.h"
#include "ProjectileFixture.h"

namespace prjtest {
namespace {

class KindsTest : public ProjectileTest {
protected:
  kv::GoTemplate* HitAreaTemplate(kv::KvProjectileHitAreaStarting staring = kv::KvProjectileHitAreaStarting::To) {
    return Template("area", [=](GameObject* root) {
      auto* area = root->AddComponent<kv::KvProjectileHitArea>();
      // The area is fired by enemies in these tests, so heroes are its targets; the mine and the
      // ray below aim at enemies by default.
      area->_target = kv::KvUnitType::Hero;
      area->_life = 1;
      area->staring = staring;
      GameObject* radar = GameObject::Create("Radar", &root->transform());
      radar->AddComponent<engine::CircleCollider2D>(1.f)->setIsTrigger(true);
      area->radar = radar;
    });
  }
  kv::GoTemplate* MineTemplate() {
    return Template("mine", [](GameObject* root) {
      auto* mine = root->AddComponent<kv::KvProjectileMine>();
      mine->_target = kv::KvUnitType::Enemy;
      // Far longer than the tests run, so a mine found back in its pool was ended by a contact and
      // not by its age.
      mine->_life = 5;
      GameObject* radar = GameObject::Create("Radar", &root->transform());
      radar->AddComponent<engine::CircleCollider2D>(0.4f)->setIsTrigger(true);
      mine->radar = radar;
    });
  }
  kv::GoTemplate* RayTemplate() {
    return Template("ray", [](GameObject* root) {
      GameObject* anchor = GameObject::Create("Anchor", &root->transform());
      anchor->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
      auto* box = anchor->AddComponent<engine::BoxCollider2D>(Vec2{0.4f, 4});
      box->setIsTrigger(true);
      // Half the length of 4, so the beam begins at the anchor and reaches from 0 to 4. Turning
      // the anchor then swings the whole beam around its start.
      box->setOffset({0, 2});
      auto* ray = root->AddComponent<kv::KvProjectileRay>();
      ray->_target = kv::KvUnitType::Enemy;
      ray->anchor = &anchor->transform();
      ray->rayRenderer = anchor->AddComponent<engine::SpriteRenderer>();
    });
  }
  kv::GoTemplate* DotTemplate() {
    return Template("dot", [](GameObject* root) {
      auto* dot = root->AddComponent<kv::KvProjectileDot>();
      dot->_life = 3;
      GameObject* radar = GameObject::Create("Radar", &root->transform());
      radar->AddComponent<engine::CircleCollider2D>(1.f)->setIsTrigger(true);
      dot->radar = radar->AddComponent<kv::KvUnitRadar>();
    });
  }
};

TEST_F(KindsTest, HitAreaStrikesAtFireAtAndHitsUnitsAlreadyInside) {
  kv::KvEnemy* caster = Enemy({5, 5});
  kv::KvHero* hero = Hero({3, 1});
  kv::KvNpc* npc = Npc({3.3f, 1});
  Body(hero);
  Body(npc);
  Step();
  auto* area = Take<kv::KvProjectileHitArea>(HitAreaTemplate());
  area->Fire(caster, Blow(), {0, 0, 0}, {3, 1, 0});
  EXPECT_FLOAT_EQ(area->transform().position().x, 3);
  // Together with the next wait this brackets the strike: nothing at 0.45 s, the full hit shortly
  // after 0.55 s.
  Step(Frames(0.45f));
  EXPECT_FLOAT_EQ(Lost(hero), 0);  // the warning stands; the trigger is still off
  Step(Frames(0.1f) + 1);
  EXPECT_FLOAT_EQ(Lost(hero), 100);
  // The area was fired at y = 1 and has moved down by 0.05 by the time it strikes.
  EXPECT_NEAR(area->transform().position().y, 0.95f, 1e-5);
  Step(Frames(0.6f));
  EXPECT_FLOAT_EQ(Lost(hero), 100);  // one entry, one hit
  EXPECT_TRUE(area->isInPool);
}

TEST_F(KindsTest, HitAreaStartingFromStrikesAtFrom) {
  kv::KvEnemy* caster = Enemy({5, 5});
  kv::KvHero* hero = Hero({-2, 0});
  Body(hero);
  Step();
  auto* area = Take<kv::KvProjectileHitArea>(HitAreaTemplate(kv::KvProjectileHitAreaStarting::From));
  // The hero stands at the `from` point, about 5.1 units from `to`. The radius is 1, so only a
  // strike at `from` can reach him.
  area->Fire(caster, Blow(), {-2, 0, 0}, {3, 1, 0});
  Step(Frames(0.6f));
  EXPECT_FLOAT_EQ(Lost(hero), 100);
}

TEST_F(KindsTest, MineHitsOnceAndEndsAtItsFirstUnitContact) {
  kv::KvHero* hero = Hero();
  kv::KvEnemy* enemy = Enemy({0, 3});
  GameObject* body = Body(enemy);
  Step();
  auto* mine = Take<kv::KvProjectileMine>(MineTemplate());
  mine->Fire(hero, Blow(), {0, 0, 0}, {0, 3, 0});  // thrown onto the enemy in 0.25 s
  // Stops at the mine's return or after a second, whichever comes first.
  for (int i = 0; i < Frames(1) && !mine->isInPool; ++i) {
    Step();
    // The enemy steps out and back in every few frames.
    const Vec3 p = body->transform().position();
    body->transform().setPosition({p.x == 0 ? 2.f : 0.f, 3, 0});
  }
  // However often the enemy came back into reach, it lost a single blow.
  EXPECT_FLOAT_EQ(Lost(enemy), 100);
  EXPECT_TRUE(mine->isInPool);
}

TEST_F(KindsTest, MineSparesAUnitForItsIntervalOfGameClock) {
  kv::KvHero* hero = Hero();
  kv::KvEnemy* enemy = Enemy({0, 0});
  GameObject* body = Body(enemy);
  Step();
  auto* mine = Take<kv::KvProjectileMine>(MineTemplate());
  // Two entries in one contact window: the protection, not the ending, keeps the second harmless.
  mine->Fire(hero, Blow(), {0, 0, 0}, {0, 0, 0});
  // The map holds, for each unit key, the clock time until which that unit is spared. Half a
  // second lies well beyond the three steps below.
  mine->invincible[enemy->key()] = world().clock.timestamp() + 0.5f;
  Step(3);
  EXPECT_FLOAT_EQ(Lost(enemy), 0);
  EXPECT_TRUE(mine->isInPool);  // ended at its first contact all the same
  (void)body;
}

TEST_F(KindsTest, RayShowsForFourTenthsAndHitsUnitsInItsBeam) {
  kv::KvHero* hero = Hero();
  kv::KvEnemy* inBeam = Enemy({-2, 0});
  kv::KvEnemy* aside = Enemy({2, 0});
  Body(inBeam);
  Body(aside);
  Step();
  auto* ray = Take<kv::KvProjectileRay>(RayTemplate());
  // The beam covers x from 0 to -4 and is 0.4 wide, so the enemy at -2 is inside and the one at +2
  // is behind its start.
  ray->Fire(hero, Blow(), {0, 0, 0}, {-3, 0, 0});  // behind the hero, who faces right
  EXPECT_NEAR(ray->direction.x, -1, 1e-6);
  float peak = 0;
  int frames = 0;
  while (!ray->isInPool && frames < 60) {
    Step();
    ++frames;
    peak = std::max(peak, ray->rayRenderer->color.a);
  }
  // The allowance of two and a half frames covers the rounding of the lifetime to whole steps.
  EXPECT_NEAR(frames * kFrame, 0.4f, 2.5f * kFrame);
  EXPECT_FLOAT_EQ(peak, 1);
  EXPECT_FLOAT_EQ(Lost(inBeam), 100);
  EXPECT_FLOAT_EQ(Lost(aside), 0);
  EXPECT_EQ(ray->owner, nullptr);  // forgotten in the pool
}

TEST_F(KindsTest, RayStartsAtTheOwnersAnchorAndTurnsTheOwnerToItsAim) {
  kv::KvEnemy* caster = Enemy({0, 0});
  kv::KvHero* hero = Hero({-2, 1});
  Body(hero);
  FakeEnemyActor actor;
  GameObject* body = Body(caster);
  actor.body = body->GetComponent<kv::KvUnitActorCore>();
  GameObject* anchor = GameObject::Create("Projectile", &body->transform());
  anchor->transform().setLocalPosition({0, 1, 0});
  actor.body->projAnchors = {&anchor->transform()};
  caster->SetActor(&actor);
  Step();
  auto* ray = Take<kv::KvProjectileRay>(RayTemplate());
  // The template aims at enemies, but here an enemy fires. The target is changed on this one
  // projectile, before it is fired.
  ray->_target = kv::KvUnitType::Hero;
  // The owner's anchor at (0, 1) replaces the `from` passed here. From there the aim at (-3, 1) is
  // exactly level, while a start at (0, 0) would give a sloping direction.
  ray->Fire(caster, Blow(), {0, 0, 0}, {-3, 1, 0});  // on the far side of its owner
  ASSERT_EQ(actor.lookedAt.size(), 1u);
  EXPECT_FLOAT_EQ(actor.lookedAt[0].x, -3);
  EXPECT_FLOAT_EQ(ray->from.y, 1);
  EXPECT_NEAR(ray->direction.x, -1, 1e-6);
  // The beam points up when unturned, so a quarter turn to the left lays it along -x.
  EXPECT_NEAR(ray->anchor->rotation(), 90, 1e-3);
  Step(Frames(0.2f));
  EXPECT_FLOAT_EQ(Lost(hero), 100);
  // The actor is a local of this test and must not stay attached to the caster.
  caster->SetActor(nullptr);
}

TEST_F(KindsTest, DotFieldDamagesEachTickWhileItLives) {
  kv::KvHero* hero = Hero();
  kv::KvEnemy* inside = Enemy({0.5f, 0});
  kv::KvEnemy* outside = Enemy({3, 0});
  Body(inside);
  Body(outside);
  Step();
  auto* dot = Take<kv::KvProjectileDot>(DotTemplate());
  kv::KvAttack attack = Blow();
  // A shared pointer, so the checks below can tell by identity that the caller's attack still has
  // its own.
  auto stun = std::make_shared<kv::RuleCc>();
  attack.attacks[0].cc = stun;
  dot->Fire(hero, attack, {0, 0, 0}, {0, 0, 0});
  // The field's copy loses the crowd control; the fired attack keeps it for its other uses.
  EXPECT_EQ(dot->dotAttack.attacks[0].cc, nullptr);
  EXPECT_EQ(attack.attacks[0].cc, stun);
  Step(Frames(0.45f));
  EXPECT_FLOAT_EQ(Lost(inside), 0);
  Step(Frames(0.1f));
  EXPECT_FLOAT_EQ(Lost(inside), 50);  // attack rate 1 x tick 0.5
  Step(Frames(3));
  EXPECT_TRUE(dot->isInPool);
  // A life of 3 s with a tick every 0.5 s gives 6 ticks of 50, or 300. The tolerance of one tick
  // allows for the last one falling right at the end of life.
  EXPECT_NEAR(Lost(inside), 50 * 6, 50);  // 0.5, 1.0 ... while it lives
  EXPECT_FLOAT_EQ(Lost(outside), 0);
  // The scaling by the tick length was done on the field's copy, so the caller's rate is still 1.
  EXPECT_FLOAT_EQ(attack.attackRate, 1);
}

}  // namespace
}  // namespace prjtest
