// The enemy presenter: an actor for every enemy of the area as it starts and as enemies are born, all
// of them back when the area goes, the account's seen and kill counts outside the gym, the last
// boss's rule and an enemy without a body.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "foundation/events/KvEventBus.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "support/LogCapture.h"
#include "behaviour/enemy/EnemyFixture.h"

namespace enemytest {
namespace {

using kv::KvUnitState;

// The tests drive the model and then compare it with the presenter's actor set, so each check
// covers both sides of the link: the actor an enemy points to, and the set that counts it.
class EnemyPresenterTest : public EnemySceneTest {
protected:
  // Kills through the damage path: one set with a single blow of 100000 that names hero 1 as its
  // source, passed to Hit. Nothing is checked here; callers step the runner and look at the
  // results.
  void Die(kv::KvEnemy* e) {
    kv::KvDamageSet set;
    kv::KvDamage d;
    d.from = {kv::KvUnitType::Hero, 1};
    d.to = e->key();
    d.amount = 100000;
    set.damages.push_back(d);
    e->Hit(set);
  }
  // Every enemy of the area shown by an actor of its own, standing where the enemy is.
  void ExpectAllShown() {
    std::set<kv::KvEnemyActor*> seen;
    for (const auto& [no, e] : area()->enemies) {
      kv::KvEnemyActor* a = ActorOf(e.get());
      // A failed ASSERT leaves only this helper, so the calling test carries on; here it also
      // keeps a null actor from being dereferenced below.
      ASSERT_NE(a, nullptr) << "enemy " << no;
      // insert reports false when two enemies share one actor.
      EXPECT_TRUE(seen.insert(a).second);
      EXPECT_LT(a->pos().Subtract(e->pos()).Len(), 0.01f);
      EXPECT_EQ(enemyPresenter()->actors.count(a), 1u);
    }
    // With distinct actors, each found in the set, equal sizes rule out leftovers: 5 enemies and 6
    // actors would pass the loop and fail here.
    EXPECT_EQ(enemyPresenter()->actors.size(), area()->enemies.size());
  }
};

TEST_F(EnemyPresenterTest, EveryEnemyOfTheAreaHasAnActorUntilTheAreaGoes) {
  ASSERT_FALSE(area()->enemies.empty()) << "the floor has enemies";
  ExpectAllShown();
  kv::KvEnemy* born = NewEnemy(110);
  ASSERT_NE(ActorOf(born), nullptr);
  ExpectAllShown();

  // Shared ownership keeps these enemies alive after their area is gone, so their actor pointers
  // can still be read.
  std::vector<std::shared_ptr<kv::KvEnemy>> left;
  for (const auto& [no, e] : area()->enemies) left.push_back(e);
  world()->ChangeArea({kv::KvAreaKey::village, kv::KvAreaEntranceMethod::Gate});
  ASSERT_TRUE(runner.RunUntil([&] { return world()->activeArea() == kv::KvAreaKey::village; }, 300));
  EXPECT_TRUE(enemyPresenter()->actors.empty());
  for (const auto& e : left) EXPECT_EQ(e->actor, nullptr);

  ASSERT_TRUE(EnterArea(kFloor));
  ASSERT_FALSE(area()->enemies.empty());
  ExpectAllShown();
}

TEST_F(EnemyPresenterTest, TheAccountCountsEnemiesSeenAndKilledOutsideTheGym) {
  // The count is -1 for a code never seen and 0 for one seen but not killed, so 0 or more means
  // seen.
  for (const auto& [no, e] : area()->enemies) EXPECT_GE(KillCount(e->code()), 0) << "seen: " << e->code();
  kv::KvEnemy* e = ReadyEnemy(300);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(KillCount(300), 0);
  Die(e);
  runner.Step(2);
  EXPECT_EQ(KillCount(300), 1);

  ASSERT_TRUE(EnterArea({99, 1}));
  kv::KvEnemy* sparring = NewEnemy(305, area()->GetEmptyPlace());
  ASSERT_NE(ActorOf(sparring), nullptr);
  EXPECT_EQ(KillCount(305), -1) << "not seen in the gym";
  kv::KvEnemy* statue = NewEnemy(899, area()->GetEmptyPlace());
  runner.RunUntil([&] { return sparring->state() == KvUnitState::Idle && statue->state() == KvUnitState::Idle; }, 120);
  // Taken while the statue lives, because the last wait watches the actor itself after the enemy
  // has died.
  kv::KvEnemyActor* statueActor = ActorOf(statue);
  Die(sparring);
  Die(statue);
  runner.Step(2);
  EXPECT_EQ(KillCount(305), -1);
  EXPECT_EQ(KillCount(899), -1);
  // In the gym even a body that does not decay fades and goes.
  ASSERT_TRUE(runner.RunUntil([&] { return statueActor->isInPool; }, 120));
}

TEST_F(EnemyPresenterTest, TheLastBossTakesTheRestWithItOneFrameLater) {
  // Two bosses are needed: the first death must change nothing for the rest, the second must end
  // them.
  kv::KvEnemy* bossA = ReadyEnemy(100, true);
  kv::KvEnemy* bossB = ReadyEnemy(110, true);
  ASSERT_NE(bossA, nullptr);
  ASSERT_NE(bossB, nullptr);
  std::vector<std::shared_ptr<kv::KvEnemy>> rest;
  for (const auto& [no, e] : area()->enemies)
    if (!e->dao->boss) rest.push_back(e);
  // With no ordinary enemy the loops below would pass without checking anything.
  ASSERT_FALSE(rest.empty());

  Die(bossA);
  // Five frames are well past the one-frame delay, so a wrongly triggered rule would show.
  runner.Step(5);
  for (const auto& e : rest) EXPECT_FALSE(e->IsDead()) << "another boss still stands";

  long long deathFrame = -1;
  world()->eventBus().onEnemyDead.Add(this, [&](kv::KvEnemy* x) {
    if (x == bossB) deathFrame = engine::Time::frameCount();
  });
  Die(bossB);
  ASSERT_TRUE(runner.RunUntil([&] { return deathFrame >= 0; }, 10));
  for (const auto& e : rest) EXPECT_FALSE(e->IsDead()) << "not in the frame of the boss's death";
  runner.Step(1);
  for (const auto& e : rest) {
    EXPECT_TRUE(e->IsDead());
    EXPECT_EQ(e->state(), KvUnitState::Death);
  }
  runner.Step(2);
  EXPECT_TRUE(area()->enemies.empty());
  // The handler captures locals by reference, so it must not outlive this test body.
  world()->eventBus().onEnemyDead.RemoveAll(this);
}

TEST_F(EnemyPresenterTest, AnEnemyWithoutABodyIsLoggedAndLivesOnWithoutAnActor) {
  const size_t shown = enemyPresenter()->actors.size();
  // A code whose body template is missing from the factory.
  kv::KvEnemyFactory* factory = presenter()->unitFactory()->enemyFactory();
  kv::KvUnitActorCore* body = factory->cores.at(105);
  factory->cores.erase(105);
  kvtest::LogCapture log;
  kv::KvEnemy* ghost = NewEnemy(105, FreeSpot());
  // Put back before the first ASSERT, so an early exit leaves the factory complete.
  factory->cores[105] = body;
  ASSERT_NE(ghost, nullptr);
  EXPECT_TRUE(log.Contains("Enemy 105 is not ready yet", engine::LogType::Error));
  EXPECT_EQ(ghost->actor, nullptr);
  EXPECT_EQ(enemyPresenter()->actors.size(), shown);
  runner.Step(10);
  EXPECT_EQ(area()->GetEnemy(ghost->no()), ghost) << "the model stays in its area";
}

}  // namespace
}  // namespace enemytest
