/*
 * Checks when a pet may attack and which enemy it picks. Time moves only when a test sets or
 * advances the world clock, and enemies become visible by entering the hero's radar zone through
 * Seen. FindNearestTarget chooses from that zone, MakeAttack turns the choice into an action
 * queued on the fake actor, and starting that action through OnActionStart is what restarts the
 * cool. Tests that expect a refusal arrange the other conditions to pass, so that one cause is
 * left.
 */
#include <gtest/gtest.h>

#include "model/pet/PetFixture.h"

namespace kv {
namespace {

using testing::FakePetActor;
using testing::LogCapture;

class KvPetAttackCoreTest : public ::testing::Test, public testing::PetServices {
protected:
  std::unique_ptr<KvPet> pet = MakePet(1, {0, 0});
  FakePetActor actor;
  // Refers into the pet, so the pet has to be declared before it and must not be replaced during a
  // test.
  KvPetAttackCore& core = *pet->attackCore;

  void SetUp() override { pet->SetActor(&actor); }

  // Starts an attack action at the given time, as the actor's action loop does.
  void StartAttackAt(float t) {
    world.clock.SetPlayTime(t);
    world.clock.deltaTime = 1 / 60.f;
    // Readiness is checked before the action starts, so a time still inside the cool is reported
    // here.
    ASSERT_TRUE(core.IsReadyToAttack(world.clock)) << t;
    KvUnitAction attack;
    attack.type = KvUnitActionType::Attack1;
    pet->OnActionStart(attack);
  }
  bool ReadyAt(float t) {
    world.clock.SetPlayTime(t);
    return core.IsReadyToAttack(world.clock);
  }
};

TEST_F(KvPetAttackCoreTest, TheCoolRestartsWhenAnAttackActionStarts) {
  StartAttackAt(10.0f);
  // The cool is 1 s: after an attack at 10.0 the pet still waits at 10.9 and is ready at 11.0.
  EXPECT_FALSE(ReadyAt(10.9f));
  EXPECT_TRUE(ReadyAt(11.0f));
  StartAttackAt(11.5f);  // late: counts from now
  EXPECT_FALSE(ReadyAt(12.4f));
  EXPECT_TRUE(ReadyAt(12.5f));
  StartAttackAt(12.5f);  // on time: keeps the cadence
  EXPECT_TRUE(ReadyAt(13.5f));

  // Other actions leave the cool alone.
  KvUnitAction walk;
  walk.type = KvUnitActionType::Walk;
  world.clock.SetPlayTime(13.6f);
  pet->OnActionStart(walk);
  EXPECT_FLOAT_EQ(core.lastAttack, 12.5f);
}

TEST_F(KvPetAttackCoreTest, TheCoolIsTheRatingDividedByTheAttackSpeedBoost) {
  struct Case {
    float boost;
    float cool;
  };
  // The row's rating gives 1 s, so boost 2 yields 0.5 s and boost 0.5 yields 2 s. Boosts of 0.001
  // and 0 yield 0, which stands for no cool at all, where a plain division would give 1000 s or
  // infinity.
  for (Case c : {Case{1, 1}, Case{2, 0.5f}, Case{0.5f, 2}, Case{0.001f, 0}, Case{0, 0}}) {
    pet->dao->stats.atkSpdBoost = c.boost;
    EXPECT_FLOAT_EQ(core.UpdateCool(), c.cool) << c.boost;
  }
}

TEST_F(KvPetAttackCoreTest, NotReadyOutsideIdleAndWalkOrWithoutACool) {
  world.clock.SetPlayTime(50);
  pet->SetState(KvUnitState::Walk);
  EXPECT_TRUE(core.IsReadyToAttack(world.clock));
  {
    LogCapture log;
    pet->SetState(KvUnitState::Attack1);
    EXPECT_FALSE(core.IsReadyToAttack(world.clock));
    EXPECT_TRUE(log.Has("state error:Attack1"));
  }
  // Back to a state that allows attacks, so the next refusal can only come from the cool.
  pet->SetState(KvUnitState::Idle);
  {
    LogCapture log;
    pet->dao->stats.atkSpdBoost = 0;
    EXPECT_FALSE(core.IsReadyToAttack(world.clock));
    EXPECT_TRUE(log.Has("cool error"));
  }
  // A pet whose row has no attack speed never attacks.
  auto follower = MakePet(2);
  LogCapture log;
  EXPECT_FALSE(follower->attackCore->IsReadyToAttack(world.clock));
  EXPECT_TRUE(log.Has("cool error"));
}

TEST_F(KvPetAttackCoreTest, SearchesTheHerosRadarForTheEnemyNearestThePet) {
  // The farther enemy enters first, so simply taking the first entry of the radar would fail.
  auto far = Seen({5, 0});
  auto near = Seen({1, 0});
  auto unseen = MakeEnemy(10, 1, {0.2f, 0});  // nearer, but the hero does not see it
  core.FindNearestTarget(world.clock);
  EXPECT_EQ(core.target(), near.get());
  EXPECT_EQ(pet->target(), near.get());
}

TEST_F(KvPetAttackCoreTest, KeepsItsTargetUntilItLeavesTheRadarOrDies) {
  auto first = Seen({3, 0});
  core.FindNearestTarget(world.clock);
  ASSERT_EQ(core.target(), first.get());

  auto closer = Seen({1, 0});
  // Lets the next search run, which shows that the first enemy stays by choice and not because the
  // search was skipped.
  Advance(0.1f);
  core.FindNearestTarget(world.clock);
  EXPECT_EQ(core.target(), first.get());

  // Searches at most every 0.1 s.
  heroActor.zone.Exit(first.get());
  // Only 0.05 s after the last search the stale target stays, although it has left the radar. The
  // next 0.05 s completes the 0.1 s and the search replaces it.
  Advance(0.05f);
  core.FindNearestTarget(world.clock);
  EXPECT_EQ(core.target(), first.get());
  Advance(0.05f);
  core.FindNearestTarget(world.clock);
  EXPECT_EQ(core.target(), closer.get());

  auto other = Seen({2, 0});
  // The dead enemy stays listed in the zone at distance 1, so the search has to pass over it to
  // reach the one at distance 2.
  closer->dao->stats.Kill();
  Advance(0.1f);
  core.FindNearestTarget(world.clock);
  EXPECT_EQ(core.target(), other.get());

  other->dao->stats.Kill();
  Advance(0.1f);
  core.FindNearestTarget(world.clock);
  EXPECT_EQ(core.target(), nullptr);
}

TEST_F(KvPetAttackCoreTest, AnEnemyGoneFromTheAreaIsForgottenBeforeItIsDestroyed) {
  auto enemy = Seen({1, 0});
  core.FindNearestTarget(world.clock);
  ASSERT_EQ(core.target(), enemy.get());

  // The area announces the death, then destroys the enemy; the radar may still list it.
  enemy->dao->stats.Kill();
  world.bus.onEnemyDead.Fire(enemy.get());
  EXPECT_EQ(core.target(), nullptr);
  // From here no live enemy stands behind the old pointer; the tick and MakeAttack below must work
  // without touching it.
  heroActor.zone.units.clear();
  enemy.reset();
  Advance(0.1f);
  pet->OnTick(world.clock);
  EXPECT_FALSE(core.MakeAttack());

  auto next = Seen({1, 0});
  Advance(0.1f);
  core.FindNearestTarget(world.clock);
  ASSERT_EQ(core.target(), next.get());
  // Tearing down the area clears the target even though this enemy is still alive.
  world.bus.onAreaTearDown.Fire(KvAreaKey(1, 1));
  EXPECT_EQ(core.target(), nullptr);
}

TEST_F(KvPetAttackCoreTest, MakeAttackQueuesAnAttackOnTheTarget) {
  world.clock.SetPlayTime(5);
  EXPECT_FALSE(core.MakeAttack());  // nobody to attack
  EXPECT_TRUE(actor.actions.empty());

  auto enemy = Seen({1, 0});
  core.FindNearestTarget(world.clock);
  ASSERT_TRUE(core.MakeAttack());
  ASSERT_EQ(actor.actions.size(), 1u);
  EXPECT_EQ(actor.actions[0]->type, KvUnitActionType::Attack1);
  EXPECT_EQ(actor.actions[0]->target, KvUnitKey(KvUnitType::Enemy, enemy->no()));

  pet->OnActionStart(*actor.actions[0]);
  EXPECT_FALSE(core.MakeAttack());  // cooling down
  // One cool after the attack at 5 s the pet would be ready again, so the refusal below is due to
  // its death.
  world.clock.SetPlayTime(6);
  pet->dao->stats.Kill();
  EXPECT_FALSE(core.MakeAttack());
  EXPECT_EQ(actor.actions.size(), 1u);
}

TEST_F(KvPetAttackCoreTest, FindTargetKeepsOrReplacesTheKeptEnemy) {
  auto first = Seen({3, 0});
  core.FindNearestTarget(world.clock);
  auto closer = Seen({1, 0});
  EXPECT_EQ(core.FindTarget(true), first.get());
  EXPECT_EQ(core.FindTarget(false), closer.get());
  EXPECT_EQ(core.lastTarget, closer.get());
  heroActor.zone.Exit(closer.get());
  // The kept enemy has left the radar, so even a call that asks to keep it falls back to the
  // nearest one seen.
  EXPECT_EQ(core.FindTarget(true), first.get());
}

TEST_F(KvPetAttackCoreTest, RunningDropsTheKeptTargetForTheNearest) {
  auto first = Seen({3, 0});
  core.FindNearestTarget(world.clock);
  auto closer = Seen({1, 0});
  Advance(0.1f);
  // No search is called here: the change to Run itself drops the kept enemy at 3 for the one at 1.
  pet->SetState(KvUnitState::Run);
  EXPECT_EQ(core.target(), closer.get());
}

}  // namespace
}  // namespace kv
