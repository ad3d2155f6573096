/*
 * Checks the flying shot: its ricochets, its piercing, whom it may hit, and how long it flies.
 * Each test gives units bodies on or beside the path, fires a line from a pooled template and
 * steps until it is back in its pool, after which the health lost shows which hits landed and how
 * strong they were. The fired attack is shared by the caller, so weakening from hit to hit must
 * stay with the flight and never reach the attack itself.
 */
#include <gtest/gtest.h>

#include "model/combat/KvStat.h"
#include "presentation/projectile/KvProjectileLine.h"
#include "ProjectileFixture.h"

namespace prjtest {
namespace {

using kv::KvProjectileLine;

class LineTest : public ProjectileTest {
protected:
  kv::GoTemplate* LineTemplate(kv::KvUnitType target = kv::KvUnitType::Enemy, bool onlyToTarget = false) {
    return Template("line", [=](GameObject* root) {
      root->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
      root->AddComponent<engine::CircleCollider2D>(0.1f)->setIsTrigger(true);
      auto* line = root->AddComponent<KvProjectileLine>();
      line->_target = target;
      // With a speed of 6 this allows 18 units of flight, more than the tests below need, so hits
      // or the wall end the shots first.
      line->_life = 3;
      line->_speed = 6;
      line->_flyOnlyToTarget = onlyToTarget;
    });
  }
  KvProjectileLine* Fire(kv::GoTemplate* t, kv::KvUnit* owner, const kv::KvAttack& attack, Vec3 from, Vec3 to) {
    auto* line = Take<KvProjectileLine>(t);
    line->Fire(owner, attack, from, to);
    return line;
  }
  // Steps until the line is back in its pool (at most a second and a half).
  int FramesUntilReturned(KvProjectileLine* line, int max = 90) {
    // Counts from 1, and -1 means that the line never came back. Tests assert a positive result so
    // that damage is compared only after the flight has ended.
    for (int i = 1; i <= max; ++i) {
      Step();
      if (line->isInPool) return i;
    }
    return -1;
  }
};

kv::KvAttack Ricochet(int count) {
  kv::KvAttack a = Blow();
  a.ricochet = count;
  // Each turn takes off a fifth of what is left: 100, then 80, then 64.
  a.ricochetReduce = 0.2f;
  return a;
}

TEST_F(LineTest, RicochetTurnsToTheNearestUnvisitedEnemyAndWeakensEachTurn) {
  kv::KvHero* hero = Hero();
  // From the first enemy the second is 2 away, the third about 2.83 and the far one 3.5. From the
  // second, the third is 2 away and the fourth 4. The shot therefore visits them in the order of
  // their names.
  kv::KvEnemy* first = Enemy({2, 0});
  kv::KvEnemy* second = Enemy({2, 2});
  kv::KvEnemy* third = Enemy({4, 2});
  kv::KvEnemy* fourth = Enemy({6, 2});  // within reach of the third, but the ricochets are used up
  kv::KvEnemy* far = Enemy({2, -3.5f});  // never the nearest
  for (kv::KvUnit* u : std::initializer_list<kv::KvUnit*>{first, second, third, fourth, far}) Body(u);
  Step();
  const kv::KvAttack attack = Ricochet(3);
  KvProjectileLine* line = Fire(LineTemplate(), hero, attack, {0, 0, 0}, {1, 0, 0});
  EXPECT_GT(FramesUntilReturned(line), 0);
  EXPECT_FLOAT_EQ(Lost(first), 100);
  EXPECT_FLOAT_EQ(Lost(second), 80);
  EXPECT_FLOAT_EQ(Lost(third), 64);
  EXPECT_FLOAT_EQ(Lost(fourth), 0);
  EXPECT_FLOAT_EQ(Lost(far), 0);
  // A count of 3 means three units hit in all, the first one included.
  EXPECT_EQ(line->visited.size(), 3u);
}

TEST_F(LineTest, RicochetEndsWhenNoTargetIsWithinThreeUnits) {
  kv::KvHero* hero = Hero();
  kv::KvEnemy* first = Enemy({2, 0});
  kv::KvEnemy* beyond = Enemy({5.6f, 0});  // on the flight path, 3.6 from the first hit
  Body(first);
  Body(beyond);
  Step();
  KvProjectileLine* line = Fire(LineTemplate(), hero, Ricochet(3), {0, 0, 0}, {1, 0, 0});
  const int frames = FramesUntilReturned(line);
  EXPECT_FLOAT_EQ(Lost(first), 100);
  EXPECT_FLOAT_EQ(Lost(beyond), 0);
  // Finding no target gives up all the remaining ricochets at once, not just one of them.
  EXPECT_EQ(line->ricochet, 0);
  // It hit near x = 1.8 after about 0.3 s and ended 0.05 s later.
  EXPECT_GT(frames, 0);
  // Flying on to the enemy at 5.6 would take more than 0.9 s, so this limit also shows that the
  // shot stopped near the first.
  EXPECT_LT(frames, Frames(0.45f));
}

TEST_F(LineTest, TheSameAttackFiredTwiceGivesTheSameDamagesAndStaysUnchanged) {
  kv::KvHero* hero = Hero();
  kv::KvEnemy* a = Enemy({2, 0});
  kv::KvEnemy* b = Enemy({2, 2});
  Body(a);
  Body(b);
  Step();
  const kv::KvAttack attack = Ricochet(2);
  kv::GoTemplate* t = LineTemplate();
  KvProjectileLine* shot = Fire(t, hero, attack, {0, 0, 0}, {1, 0, 0});
  ASSERT_GT(FramesUntilReturned(shot), 0);
  const float firstA = Lost(a), firstB = Lost(b);
  // Fired from the same template, so whatever the first flight left in the pool, such as visited
  // units or a reduced strength, must not carry over.
  shot = Fire(t, hero, attack, {0, 0, 0}, {1, 0, 0});
  ASSERT_GT(FramesUntilReturned(shot), 0);
  EXPECT_FLOAT_EQ(firstA, 100);
  EXPECT_FLOAT_EQ(firstB, 80);
  // Lost adds up over both shots, so the first shot's share is taken off.
  EXPECT_FLOAT_EQ(Lost(a) - firstA, firstA);
  EXPECT_FLOAT_EQ(Lost(b) - firstB, firstB);
  EXPECT_FLOAT_EQ(attack.attackBoost, 1);
}

TEST_F(LineTest, PiercingShotPassesUnitsWeakeningAndEndsAtAWall) {
  kv::KvHero* hero = Hero();
  kv::KvEnemy* e1 = Enemy({2, 0});
  kv::KvEnemy* e2 = Enemy({3, 0});
  kv::KvEnemy* e3 = Enemy({4, 0});
  for (kv::KvUnit* u : std::initializer_list<kv::KvUnit*>{e1, e2, e3}) Body(u);
  Wall({6, 0}, {1, 4});
  Step();
  kv::KvAttack attack = Blow();
  attack.piercing = true;
  attack.piercingReduce = 0.5f;
  KvProjectileLine* line = Fire(LineTemplate(), hero, attack, {0, 0, 0}, {1, 0, 0});
  const int frames = FramesUntilReturned(line, 200);
  // Each unit passed halves the strength: 100, 50, 25.
  EXPECT_FLOAT_EQ(Lost(e1), 100);
  EXPECT_FLOAT_EQ(Lost(e2), 50);
  EXPECT_FLOAT_EQ(Lost(e3), 25);
  // The wall face at x = 5.5 is reached after about 0.9 s, long before the 3 s of life.
  EXPECT_GT(frames, Frames(0.85f));
  EXPECT_LT(frames, Frames(1.05f));
  // The wall counts as a hit too: three units and the wall make 4.
  EXPECT_EQ(line->hitCount, 4);
}

TEST_F(LineTest, OnlyUnitsOfItsTargetTypeThatLiveAreHit) {
  kv::KvHero* hero = Hero();
  kv::KvNpc* npc = Npc({1, 0});
  kv::KvEnemy* dead = Enemy({2, 0});
  kv::KvEnemy* alive = Enemy({3, 0});
  Body(npc);
  Body(dead);
  Body(alive);
  dead->stats()->hpRate = 0;
  Step();
  KvProjectileLine* line = Fire(LineTemplate(), hero, Blow(), {0, 0, 0}, {1, 0, 0});
  ASSERT_GT(FramesUntilReturned(line), 0);
  EXPECT_FLOAT_EQ(Lost(alive), 100);
  // The npc and the dead enemy are passed without using up the shot, so only the living enemy
  // counts.
  EXPECT_EQ(line->hitCount, 1);
}

TEST_F(LineTest, AHeroShotPassesTheSameWayAsItsOwnerSDamageBoost) {
  // The hero's own Attack adds its boost: the damage reaches the target through the owner's model.
  kv::KvHero* hero = Hero();
  hero->dao->stats.all.push_back(kv::KvStat(kv::KvStatType::AttackBoostLessHp, 0.5f, 0.5f));
  kv::KvEnemy* e = Enemy({2, 0});
  Body(e);
  Step();
  KvProjectileLine* line = Fire(LineTemplate(), hero, Blow(), {0, 0, 0}, {1, 0, 0});
  ASSERT_GT(FramesUntilReturned(line), 0);
  // The stat's 0.5 is added to the normal boost of 1: 100 * 1.5 = 150.
  EXPECT_FLOAT_EQ(Lost(e), 150);
}

// The shot outlives its owner here. It must still fly and return to its pool, but without reaching
// the shooter through the pointer it was fired with.
TEST_F(LineTest, AShotWhoseOwnerLeftTheWorldDeliversNothing) {
  kv::KvEnemy* shooter = Enemy({5, 5});
  Hero({2, 0});
  Body(world().hero());
  Step();
  KvProjectileLine* line = Fire(LineTemplate(kv::KvUnitType::Hero), shooter, Blow(), {0, 0, 0}, {1, 0, 0});
  area().enemies.clear();  // the area removed the shooter; its model is gone
  ASSERT_GT(FramesUntilReturned(line), 0);
  EXPECT_FLOAT_EQ(Lost(world().hero()), 0);
}

TEST_F(LineTest, FlyingOnlyToTheTargetTakesDistanceOverSpeed) {
  kv::KvHero* hero = Hero();
  KvProjectileLine* line = Fire(LineTemplate(kv::KvUnitType::Enemy, true), hero, Blow(), {0, 0, 0}, {3, 4, 0});
  // The distance to (3, 4) is 5, and 5 / 6 is about 0.83 s; this replaces the template's life of 3
  // s.
  EXPECT_FLOAT_EQ(line->life(), 5.f / 6.f);
  const int frames = FramesUntilReturned(line);
  EXPECT_GE(frames, Frames(5.f / 6.f) - 1);
  EXPECT_LE(frames, Frames(5.f / 6.f) + 1);
  // The direction is normalized: 3 / 5 = 0.6.
  EXPECT_EQ(line->direction.x, 0.6f);
}

TEST_F(LineTest, ARicochetOfZeroStillHitsOnce) {
  kv::KvHero* hero = Hero();
  kv::KvEnemy* a = Enemy({2, 0});
  kv::KvEnemy* b = Enemy({3, 0});
  Body(a);
  Body(b);
  Step();
  // A count of 0 is an ordinary shot: it ends at the first enemy, and the second, one unit further
  // along the path, stays unharmed.
  KvProjectileLine* line = Fire(LineTemplate(), hero, Ricochet(0), {0, 0, 0}, {1, 0, 0});
  ASSERT_GT(FramesUntilReturned(line), 0);
  EXPECT_FLOAT_EQ(Lost(a), 100);
  EXPECT_FLOAT_EQ(Lost(b), 0);
}

}  // namespace
}  // namespace prjtest
