/*
 * Exercises the enemy model and its service: numbering, saving, stats, attack timing, hits, crowd
 * control, death and behaviour. A typical test makes an enemy, attaches a fake actor, sends hits
 * or crowd control entries, moves the clock with Advance and then calls OnTick itself. The results
 * are read from the enemy's record and from the calls the fake actor has collected. Advance also
 * runs delayed work such as the release from Hurt, so moving the clock and ticking the enemy are
 * separate steps with separate effects.
 */
#include <gtest/gtest.h>

#include "model/hero/EnemyFixture.h"

namespace kv {
namespace {

using testing::FakeEnemyActor;
using testing::FakeRadar;
using testing::LogCapture;

// The services are a base class and gtest builds a new object for each test, so repositories,
// rules and clock start fresh. Enemies are locals of the test body and go before the actor they
// point to.
class KvEnemyTest : public ::testing::Test, public testing::EnemyServices {
protected:
  FakeEnemyActor actor;

  // Makes one damage line whose source is hero 1. The type of the source matters: a hit from a
  // hero alerts enemies, one from another enemy does not.
  static KvDamageSet FromHero(float amount, std::optional<KvCc> cc = std::nullopt) {
    return From(KvUnitKey(KvUnitType::Hero, 1), {amount}, cc);
  }
};

TEST_F(KvEnemyTest, NoEnemyIsMadeInAShelterAndNewOnesTakeTheNextNumber) {
  EXPECT_FALSE(enemyService.NewEnemy(KvAreaKey::village, 10, 1, 1, {}, false));
  EXPECT_TRUE(enemyRepo.ReadAll().empty());
  auto a = enemyService.NewEnemy(KvAreaKey(1, 1), 10, 1, 1, {}, false);
  auto b = enemyService.NewEnemy(KvAreaKey(1, 2), 10, 2, 1.5f, {3, 4}, true);
  EXPECT_EQ(a->no, 1);
  EXPECT_EQ(b->no, 2);
  EXPECT_EQ(b->sight, 6);
  EXPECT_EQ(enemyService.GetEnemies(KvAreaKey(1, 2)).size(), 1u);
  enemyService.Delete(1);
  // Numbers are not reused. With 1 deleted and 2 still present the next is 3; counting the
  // remaining rows would give 2 and clash with b.
  EXPECT_EQ(enemyService.NewEnemy(KvAreaKey(1, 1), 10, 1, 1, {}, false)->no, 3);
  enemyService.OnReadyDungeon();
  EXPECT_TRUE(enemyRepo.ReadAll().empty());
}

TEST_F(KvEnemyTest, RecordRoundTripKeepsWoundsAndCrowdControlButNotTheKeys) {
  auto e = MakeEnemy(10, 2, {1.5f, -2});
  // Wounds are kept as a fraction of full life, so 0.4 is what has to survive the round trip.
  e->dao->stats.hpRate = 0.4f;
  e->AddCc(Cc(KvCcType::Slow, 3, 0.2f));
  Json j = ToJson(*e->dao);
  EXPECT_FALSE(j.contains("pk"));
  EXPECT_FALSE(j.contains("index1"));
  KvEnemyDAO copy;
  ASSERT_TRUE(FromJson(j, copy));
  EXPECT_EQ(copy.area, KvAreaKey(1, 1));
  EXPECT_EQ(copy.pos, KvVec(1.5f, -2));
  EXPECT_EQ(copy.level, 2);
  EXPECT_FLOAT_EQ(copy.stats.hpRate, 0.4f);
  EXPECT_TRUE(copy.stats.HasCc(KvCcType::Slow));
  KvEnemyRepository table;
  // The JSON carries no keys, so the import has to work them out from the record. The enemy stands
  // in area (1, 1) and is found under index 101.
  ASSERT_TRUE(table.ImportJson(Json::array({j})));
  EXPECT_EQ(table.ReadAllIndex1(101).size(), 1u);
}

TEST_F(KvEnemyTest, StatsFollowTheLevelRowAndKeepTheLifeFraction) {
  auto e = MakeEnemy(10, 3);
  EXPECT_EQ(e->totalLife(), 200);
  EXPECT_FLOAT_EQ(e->dao->stats.GetAvgSum(KvStatType::PhysicalAttack), 12);
  EXPECT_FLOAT_EQ(e->dao->stats.GetAvgSum(KvStatType::Defense), 2);
  EXPECT_TRUE(e->dao->stats.GetAll(KvStatType::PhysicalResist).empty());
  EXPECT_EQ(e->state(), KvUnitState::Idle);

  // The row goes into the set before the enemy of code 11 is made, since its stats come from the
  // rows present at that time. NeverCancel shows up as immunity to Hurt.
  RuleEnemyStat never;
  never.code = 11;
  never.statType = KvStatType::NeverCancel;
  never.v1 = never.v2 = 1;
  rules.enemyStats.GetOrAdd(11, [](int code) { return RuleEnemyStatSet(code); }).stats.push_back(never);
  auto body = MakeEnemy(11);
  EXPECT_FLOAT_EQ(body->dao->stats.GetAvgSum(KvStatType::PhysicalResist), 0.2f);
  EXPECT_TRUE(body->dao->stats.ccImmuneSet.contains(KvCcType::Hurt));

  // The fraction is what stays fixed, and the points follow from the level's life: 0.25 of 200
  // gives 50.
  e->dao->stats.hpRate = 0.25f;
  e->RefreshStat();
  EXPECT_EQ(e->hp(), 50);
}

TEST_F(KvEnemyTest, BasicAttackIsReadyAtOnceAndSkillsAfterTheirCoolTime) {
  auto e = MakeEnemy();
  e->SetActor(&actor);
  e->AddCc(Cc(KvCcType::AttackSpeedUp, 100, 1));  // attack speed factor 2
  // The entry only changes the attack speed once a tick has folded it into the stats, so the tick
  // comes before the first attack.
  e->OnTick(world.clock);
  ASSERT_FLOAT_EQ(e->dao->stats.atkSpdBoost, 2);

  EXPECT_TRUE(e->FireAttack(KvUnitActionType::Attack1));
  ASSERT_EQ(actor.actions.size(), 1u);
  EXPECT_TRUE(actor.actions[0]->irrevocable);
  EXPECT_EQ(actor.actions[0]->target, KvUnitKey(KvUnitType::Hero, 1));
  // The actor reports the shot here, and this report is what moves the attack clock of the core.
  e->NotifyAttackFired(*actor.actions[0]);
  EXPECT_FALSE(e->FireAttack(KvUnitActionType::Attack1));
  EXPECT_FALSE(e->FireAttack(KvUnitActionType::Skill1));
  EXPECT_FALSE(e->FireAttack(KvUnitActionType::Skill2));  // no such core

  // A basic attack cools for 1 s at normal speed, so factor 2 makes it ready again after 0.5 s.
  // The skill is refused at the start and ready after 3 s in all, 0.5 + 2.5.
  Advance(0.5f);
  EXPECT_TRUE(e->FireAttack(KvUnitActionType::Attack1));
  Advance(2.5f);
  EXPECT_TRUE(e->FireAttack(KvUnitActionType::Skill1));
  EXPECT_EQ(e->GetAttackRange(KvUnitActionType::Skill1), KvAttackRange::Long);
  EXPECT_EQ(e->GetAttackRange(KvUnitActionType::Attack1), KvAttackRange::Short);

  // Not while attacking.
  e->SetState(KvUnitState::Attack1);
  EXPECT_FALSE(e->FireAttack(KvUnitActionType::Attack1));
}

TEST_F(KvEnemyTest, AFrozenEnemyNeverAttacks) {
  auto e = MakeEnemy();
  e->SetActor(&actor);
  e->AddCc(Cc(KvCcType::Freeze, 100));
  e->OnTick(world.clock);
  // Ten seconds in steps of 0.5 s, far beyond the 1 s cool of the basic attack, so a refusal comes
  // from the freeze and not from waiting.
  for (int i = 0; i < 20; ++i) {
    Advance(0.5f);
    EXPECT_FALSE(e->FireAttack(KvUnitActionType::Attack1));
    EXPECT_FALSE(e->FireAttack(KvUnitActionType::Skill1));
  }
  EXPECT_TRUE(actor.actions.empty());
}

TEST_F(KvEnemyTest, OnTimeShotsKeepTheCadenceAndLateOnesRestartIt) {
  auto e = MakeEnemy();
  e->SetActor(&actor);
  auto& core = e->attackCores.at(KvUnitActionType::Attack1);
  // The frame length is the tolerance for a late shot: up to one frame counts as on time.
  world.clock.deltaTime = 0.02f;
  Advance(1.01f);
  ASSERT_TRUE(e->FireAttack(KvUnitActionType::Attack1));
  // Read before the report, which is the call that changes it.
  float last = core.lastAttack;
  e->NotifyAttackFired(*actor.actions.back());  // 0.01 s late: within one frame
  EXPECT_FLOAT_EQ(core.lastAttack, last + 1);
  // The next shot is due at 2 s but comes at 2.31 s, much more than a frame late. The rhythm then
  // restarts from the current time instead of catching up.
  Advance(1.3f);
  ASSERT_TRUE(e->FireAttack(KvUnitActionType::Attack1));
  e->NotifyAttackFired(*actor.actions.back());
  EXPECT_FLOAT_EQ(core.lastAttack, world.clock.timestamp());
}

TEST_F(KvEnemyTest, AHeroHitAlertsCloseNeighboursOneStepOnly) {
  FakeRadar radar;
  actor.zone = &radar;
  auto e = MakeEnemy(10, 1, {0, 0});
  auto near = MakeEnemy(10, 1, {2, 0});  // gap 1
  auto far = MakeEnemy(10, 1, {5, 0});   // gap 4 from e, 2 from near
  radar.units = {e.get(), near.get(), far.get()};
  FakeEnemyActor nearActor;
  // The neighbour gets the same radar, so an alert passed on by it could reach the far enemy,
  // which is only 2 away from it. That the far one stays unaware shows that the alert stops after
  // one step.
  nearActor.zone = &radar;
  near->SetActor(&nearActor);
  e->SetActor(&actor);
  int attacks = 0;
  world.bus.onAttack.Add(this, [&attacks](KvDamageSet*) { ++attacks; });

  auto set = FromHero(30);
  // Hit returns the change in life, so a loss is negative.
  EXPECT_FLOAT_EQ(e->Hit(set), -30);
  EXPECT_TRUE(e->foundHero);
  EXPECT_TRUE(near->foundHero);
  EXPECT_FALSE(far->foundHero);
  EXPECT_EQ(attacks, 1);
  EXPECT_EQ(actor.hits, 1);

  // Hits from other enemies (a bomb) do not count as spotting the hero.
  KvDamageSet fromEnemy = FromHero(10);
  // Only the source is changed. The far enemy still takes the hit but does not notice the hero.
  fromEnemy.damages[0].from = KvUnitKey(KvUnitType::Enemy, 3);
  far->Hit(fromEnemy);
  EXPECT_FALSE(far->foundHero);
}

TEST_F(KvEnemyTest, InvincibleEnemiesShowHitsButLoseNothing) {
  auto e = MakeEnemy();
  e->SetActor(&actor);
  e->SetInvincible(true);
  auto set = FromHero(500);
  // The return value is the life really lost, so it is 0 although the actor still shows the hit.
  EXPECT_FLOAT_EQ(e->Hit(set), 0);
  EXPECT_EQ(actor.hits, 1);
  EXPECT_EQ(e->hp(), 100);
  e->AddCc(Cc(KvCcType::DotDamage, 2, 50));
  // The loop lasts 2.5 s, longer than the 2 s entry, so the whole damage over time has had its
  // chance.
  for (int i = 0; i < 10; ++i) {
    Advance(0.25f);
    e->OnTick(world.clock);
  }
  EXPECT_EQ(e->hp(), 100);
  // The hit came from the hero, yet one that takes no life does not make the enemy notice him.
  EXPECT_FALSE(e->foundHero);
}

TEST_F(KvEnemyTest, HurtEndsWithItsEntryOrAtTheReleaseAndNeverCancelIsImmune) {
  auto e = MakeEnemy();
  e->SetActor(&actor);
  auto set = FromHero(1, Cc(KvCcType::Hurt, 0.4f));
  e->Hit(set);
  e->OnTick(world.clock);
  EXPECT_EQ(e->state(), KvUnitState::Hurt);
  // Entering Hurt also queues a delayed release, a second way out beside the end of the entry.
  EXPECT_EQ(ticks.pending(), 1u);
  // Four steps of 0.1 s only reach the 0.4 s of the entry, and the state still holds; the fifth
  // step ends it.
  for (int i = 0; i < 4; ++i) {
    Advance(0.1f);
    e->OnTick(world.clock);
  }
  EXPECT_EQ(e->state(), KvUnitState::Hurt);
  Advance(0.1f);
  e->OnTick(world.clock);
  EXPECT_EQ(e->state(), KvUnitState::Idle);

  // The delayed release alone also ends it, unless another state came meanwhile.
  e->Hit(set);
  e->OnTick(world.clock);
  ASSERT_EQ(e->state(), KvUnitState::Hurt);
  // The entry is stretched to 100 s and the enemy is not ticked again, so only the delayed release
  // can end the state here.
  e->dao->stats.ccs.GetOrAdd(KvCcType::Hurt).front().remain = 100;
  Advance(0.5f);
  EXPECT_EQ(e->state(), KvUnitState::Idle);

  RuleEnemyStat never;
  never.code = 10;
  never.statType = KvStatType::NeverCancel;
  // Added to the rows of code 10 after the first enemy was made and before the tough one, so the
  // tough one is built with it.
  rules.enemyStats.GetOrAdd(10, [](int code) { return RuleEnemyStatSet(code); }).stats.push_back(never);
  auto tough = MakeEnemy();
  tough->Hit(set);
  tough->OnTick(world.clock);
  EXPECT_EQ(tough->state(), KvUnitState::Idle);
}

TEST_F(KvEnemyTest, ReleaseAfterTheEnemyIsGoneDoesNothing) {
  auto e = MakeEnemy();
  auto set = FromHero(1, Cc(KvCcType::Hurt, 0.4f));
  e->Hit(set);
  e->OnTick(world.clock);
  ASSERT_EQ(ticks.pending(), 1u);
  // The model goes while its release is still queued. Advancing past 0.4 s runs the release, which
  // must find the enemy gone and leave nothing pending.
  e.reset();
  Advance(1);
  EXPECT_EQ(ticks.pending(), 0u);
}

TEST_F(KvEnemyTest, DeathIsShownOnceLifeIsGoneAndALyingBodyDropsItsEffects) {
  auto e = MakeEnemy();
  e->SetActor(&actor);
  auto set = FromHero(60);
  e->Hit(set);
  EXPECT_FALSE(e->IsDead());
  // Of 100 life 40 is left after the first 60, so the second hit reports -40: the loss stops at
  // zero life.
  EXPECT_FLOAT_EQ(e->Hit(set), -40);
  EXPECT_TRUE(e->IsDead());
  EXPECT_EQ(e->state(), KvUnitState::Death);
  EXPECT_EQ(actor.deaths, 1);
  EXPECT_FLOAT_EQ(e->Hit(set), 0);
  // Death cannot be left through SetState.
  e->SetState(KvUnitState::Idle);
  EXPECT_EQ(e->state(), KvUnitState::Death);
  // A second Kill is shown again, so the actor has to cope with more than one death call.
  e->Kill();
  EXPECT_EQ(actor.deaths, 2);

  FakeEnemyActor bodyActor;
  auto body = MakeEnemy(11);
  body->SetActor(&bodyActor);
  body->AddCc(Cc(KvCcType::Slow, 5, 0.2f));
  body->AddCc(Cc(KvCcType::DotDamage, 5, 1));
  body->Kill();
  // Both entries are taken off in a single call, not one call each.
  ASSERT_EQ(bodyActor.ccRemoved.size(), 1u);
  EXPECT_EQ(bodyActor.ccRemoved[0].size(), 2u);
}

TEST_F(KvEnemyTest, BehaviourComesFromTheMakerAndWaitsOutTheBirth) {
  struct CountingAI : KvIEnemyAI {
    int* ticks;
    explicit CountingAI(int* t) : ticks(t) {}
    void Boot(KvEnemy&) override {}
    void OnTick(const KvTime&) override { ++*ticks; }
  };
  int aiTicks = 0;
  // The maker is static and shared by all enemies, and this one captures a local by reference. It
  // has to be cleared before the test ends, as is done below. Returning null is allowed and means
  // no behaviour.
  KvEnemy::SetAIMaker([&aiTicks](KvEnemyAIPattern p) -> std::unique_ptr<KvIEnemyAI> {
    if (p != KvEnemyAIPattern::Default) return nullptr;
    return std::make_unique<CountingAI>(&aiTicks);
  });
  auto e = MakeEnemy();
  e->SetActor(&actor);
  e->OnTick(world.clock);
  e->SetState(KvUnitState::Birth);
  e->OnTick(world.clock);
  // Two ticks but one count: the tick during Birth does not reach the behaviour.
  EXPECT_EQ(aiTicks, 1);
  // Without an actor the behaviour is not ticked either, even though the enemy is idle again.
  e->RemoveActor();
  e->SetState(KvUnitState::Idle);
  e->OnTick(world.clock);
  EXPECT_EQ(aiTicks, 1);
  KvEnemy::SetAIMaker(nullptr);
  // Attaching an actor while no maker is set leaves the enemy without behaviour.
  e->SetActor(&actor);
  EXPECT_FALSE(e->ai);

  LogCapture logs;
  e->WalkTo({1, 1});
  EXPECT_TRUE(logs.Has("not implemented yet"));
}

}  // namespace
}  // namespace kv
