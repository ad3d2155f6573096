/*
 * Drives the hero model through the clock and a fake actor and checks aiming, shooting, mining,
 * hits, potions, death and return. Tick moves the time and lets the hero act; the actor's zone
 * stands for the radar that supplies targets, and its lists record what the hero asked for. Hits
 * go straight into the model and come back as a change in life. Repeated hits from one source are
 * judged per tick, so many tests tick between two hits to keep them apart.
 */
#include <gtest/gtest.h>

#include "model/hero/EnemyFixture.h"

namespace kv {
namespace {

using testing::FakeHeroActor;
using testing::FakeUnit;
using testing::LogCapture;

class KvHeroTest : public ::testing::Test, public testing::EnemyServices {
protected:
  FakeHeroActor actor;
  // Declared after the actor, so the hero is destroyed while the actor it points to still exists.
  // Some tests reset it early on purpose.
  std::unique_ptr<KvHero> hero;

  void SetUp() override {
    // Set before the hero is made. Area (1, 1) is an ordinary dungeon area, without the special
    // hit rules of the village or area 99.
    world.areaKey = KvAreaKey(1, 1);
    hero = MakeHero();
    hero->SetActor(&actor);
  }
  void EquipBow() {
    auto bow = items.AddItem(KvItemCategory::Normal, testing::kBow, 1, 50);
    heroes.EquipItem(KvEquipSlotType::Weapon, *bow);
  }
  // Time moves first, so the hero sees the new time, and delayed work that falls due runs before
  // his tick.
  void Tick(float dt) {
    Advance(dt);
    hero->OnTick(world.clock);
  }
  // Only a key: no enemy with this number is made, since a hit needs no more than its source.
  const KvUnitKey enemy3{KvUnitType::Enemy, 3};
};

TEST_F(KvHeroTest, BowShotsFollowTheWeaponCoolAndTheVolleyKeepsTheRhythm) {
  EquipBow();
  ASSERT_TRUE(hero->weaponRule);
  auto enemy = MakeEnemy(10, 1, {2, 0});
  actor.zone.Enter(enemy.get());
  std::vector<float> shots;
  for (int frame = 0; frame < 350; ++frame) {  // 3.5 s at 100 frames a second
    // A longer list after the tick means that a shot was fired in this frame.
    size_t before = actor.actions.size();
    Tick(0.01f);
    if (actor.actions.size() == before) continue;
    ASSERT_EQ(actor.actions.back()->type, KvUnitActionType::Attack1);
    EXPECT_EQ(actor.actions.back()->target, enemy->key());
    EXPECT_EQ(actor.actions.back()->weapon, testing::kBow);
    EXPECT_EQ(actor.actions.back()->weaponType, KvItemType::Bow);
    shots.push_back(world.clock.timestamp());
    // The arrows leave at once; the hero is idle again before the next core tick.
    hero->NotifyAttackFired(*actor.actions.back());
  }
  // Fast is 0.7 s; the core looks every 0.05 s, so shots land on the first look after each 0.7 s.
  ASSERT_EQ(shots.size(), 5u);
  // The tolerance is one look of 0.05 s plus a little for rounding.
  for (size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i], 0.7f * static_cast<float>(i + 1), 0.051f);
  // Each shot moves the rhythm by exactly one cool, 5 x 0.7, so the small delays of the looks do
  // not add up.
  EXPECT_FLOAT_EQ(hero->attackCore.lastAttack, 3.5f);
  EXPECT_EQ(hero->target, enemy.get());
}

TEST_F(KvHeroTest, LateShotsRestartTheRhythmAndOnTimeOnesAdvanceByOneCool) {
  EquipBow();
  auto& core = hero->attackCore;
  // The hero is not ticked in this test, so the core has to take over the bow's cool by hand.
  core.UpdateCool();
  world.clock.deltaTime = 0.02f;
  KvUnitAction shot;
  shot.type = KvUnitActionType::Attack1;
  Advance(0.71f);
  // Put at 0.02 s after the clock has moved, because lateness is measured against it. The shot at
  // 0.71 is 0.01 s past its due time, within a frame, so the rhythm goes to 0.7 and not to 0.71.
  world.clock.deltaTime = 0.02f;
  hero->NotifyAttackFired(shot);
  EXPECT_FLOAT_EQ(core.lastAttack, 0.7f);
  Advance(1.0f);  // 1.71: 1.01 s after the last, more than a cool and a frame
  world.clock.deltaTime = 0.02f;
  hero->NotifyAttackFired(shot);
  EXPECT_FLOAT_EQ(core.lastAttack, 1.71f);
  // Other actions do not touch the rhythm.
  shot.type = KvUnitActionType::Skill1;
  Advance(1.0f);
  world.clock.deltaTime = 0.02f;
  hero->NotifyAttackFired(shot);
  EXPECT_FLOAT_EQ(core.lastAttack, 1.71f);
}

TEST_F(KvHeroTest, FrozenHeroNeitherAttacksNorMines) {
  EquipBow();
  auto enemy = MakeEnemy(10, 1, {2, 0});
  FakeUnit rock(KvUnitType::Resource, 4, {1, 0});
  rock.block->Refresh({KvStat(KvStatType::Life, 10, 10)});
  actor.zone.Enter(enemy.get());
  actor.zone.Enter(&rock);
  hero->AddCc(Cc(KvCcType::Freeze, 100));
  // Four seconds, more than five cools of the bow, without a shot.
  for (int i = 0; i < 200; ++i) Tick(0.02f);
  EXPECT_FLOAT_EQ(hero->dao->stats.atkSpdBoost, 0);
  EXPECT_EQ(actor.Count(KvUnitActionType::Attack1), 0u);
  actor.zone.Exit(enemy.get());
  hero->target = &rock;
  hero->StartMining();
  // Two seconds are plenty for a swing: in the mining test half a second is enough.
  for (int i = 0; i < 100; ++i) Tick(0.02f);
  EXPECT_EQ(actor.Count(KvUnitActionType::Pickaxe), 0u);
}

TEST_F(KvHeroTest, MiningWalksUpAndSwingsAtTheResource) {
  FakeUnit rock(KvUnitType::Resource, 4, {3, 0});
  rock.block->Refresh({KvStat(KvStatType::Life, 10, 10)});
  actor.zone.Enter(&rock);
  Tick(0.05f);
  ASSERT_EQ(hero->target, &rock);  // the fallback target
  hero->StartMining();
  Tick(0.5f);
  // The rock is 3 away, so the hero asks for a walk up to range 1.2 first and then for the swing.
  ASSERT_EQ(actor.actions.size(), 2u);
  EXPECT_EQ(actor.actions[0]->type, KvUnitActionType::Walk);
  EXPECT_FLOAT_EQ(actor.actions[0]->range, 1.2f);
  EXPECT_EQ(actor.actions[1]->type, KvUnitActionType::Pickaxe);
  EXPECT_EQ(actor.actions[1]->target, rock.key());
  // Walking by order ends the mining, and no further swing follows in the next second. The
  // direction is stored with length 1.
  hero->WalkTo({0, 5});
  EXPECT_EQ(hero->direction(), KvVec(0, 1));
  Tick(1);
  EXPECT_EQ(actor.Count(KvUnitActionType::Pickaxe), 1u);
}

TEST_F(KvHeroTest, TheNearestLivingEnemyAheadIsTaken) {
  EquipBow();
  auto behind = MakeEnemy(10, 1, {-1, 0});
  auto ahead = MakeEnemy(10, 1, {1.2f, 0});
  auto dead = MakeEnemy(10, 1, {0.5f, 0});
  // At 0.5 it lies exactly on the point distances are measured from, so only its death keeps it
  // from being chosen.
  dead->Kill();
  // From that point the enemy ahead is 0.7 away and the one behind 1.5. Measured from the hero
  // himself the one behind would win, 1 against 1.2.
  hero->direction_ = KvVec::right;  // measured from (0.5, 0)
  for (KvEnemy* e : {behind.get(), ahead.get(), dead.get()}) actor.zone.Enter(e);
  Tick(0.7f);
  ASSERT_FALSE(actor.actions.empty());
  EXPECT_EQ(actor.actions.back()->target, ahead->key());
  // Leaving the radar drops a target at once.
  actor.zone.Exit(ahead.get());
  EXPECT_EQ(hero->attackCore.target(), nullptr);
}

TEST_F(KvHeroTest, ATargetThatLeavesTheRadarOrWhoseActorIsPooledIsLetGoAndTheActorTold) {
  EquipBow();
  auto near = MakeEnemy(10, 1, {1, 0});
  auto far = MakeEnemy(10, 1, {2, 0});
  hero->direction_ = KvVec::right;
  // Every change is told to the world too (the tutorial lessons listen), a repeat is not.
  std::vector<KvUnit*> told;
  world.bus.onHeroTarget.Add(this, [&told](KvUnit* const& u) { told.push_back(u); });
  actor.zone.Enter(near.get());
  actor.zone.Enter(far.get());
  Tick(0.7f);
  ASSERT_EQ(hero->target, near.get());
  // The same target is found again, which must not add an entry to the list of changes.
  Tick(0.1f);
  actor.zone.Exit(near.get());
  EXPECT_EQ(hero->target, nullptr);
  ASSERT_FALSE(actor.targets.empty());
  EXPECT_EQ(actor.targets.back(), nullptr) << "the target marker lets go too";
  Tick(0.7f);
  ASSERT_EQ(hero->target, far.get());
  // A pooled actor leaves the radar without an exit; its model is freed soon after.
  world.bus.onEnemyActorReturn.Fire(far.get());
  EXPECT_EQ(hero->target, nullptr);
  EXPECT_EQ(actor.targets.back(), nullptr);
  EXPECT_EQ(hero->attackCore.target(), nullptr);
  EXPECT_EQ(told, (std::vector<KvUnit*>{near.get(), nullptr, far.get(), nullptr}));
  // The listener writes to a local vector, so it is removed before that vector goes out of scope.
  world.bus.RemoveAll(this);
}

TEST_F(KvHeroTest, BossFightKeepsTheAimOffOtherUnits) {
  FakeUnit npc(KvUnitType::Npc, 5, {1, 0});
  npc.block->Refresh({KvStat(KvStatType::Life, 10, 10)});
  actor.zone.Enter(&npc);
  world.boss = true;
  Tick(0.05f);
  EXPECT_EQ(hero->target, nullptr);
  world.boss = false;
  // Long enough for the next look, since the core looks every 0.05 s.
  Tick(0.06f);
  EXPECT_EQ(hero->target, &npc);
}

TEST_F(KvHeroTest, ARepeatedHitWithinOneTickCountsATenth) {
  auto first = From(enemy3, {10, 5});  // physical and fire lines of one hit
  // Lines of one damage set count in full together; only a further set from the same source in the
  // same tick is cut.
  EXPECT_NEAR(hero->Hit(first), -15, 1e-3);
  auto second = From(enemy3, {10});
  EXPECT_NEAR(hero->Hit(second), -1, 1e-3);
  // The cut is kept per source, so another enemy's hit in the same tick counts in full.
  auto other = From(KvUnitKey(KvUnitType::Enemy, 4), {10});
  EXPECT_NEAR(hero->Hit(other), -10, 1e-3);
  Tick(0.02f);
  auto next = From(enemy3, {10});
  EXPECT_NEAR(hero->Hit(next), -10, 1e-3);
  // The hit that was cut to a tenth is still shown, so all four reach the actor.
  EXPECT_EQ(actor.hits, 4);
}

TEST_F(KvHeroTest, GhostAndVillageAndGymBendTheHitRules) {
  int deaths = 0;
  world.bus.onHeroDead.Add(this, [&deaths] { ++deaths; });
  hero->AddCc(Cc(KvCcType::Ghost, 1));
  auto big = From(enemy3, {500});
  EXPECT_NEAR(hero->Hit(big), 0, 1e-3);
  EXPECT_EQ(actor.hits, 0);
  hero->dao->stats.RecoverAll();
  Tick(0.02f);

  world.areaKey = KvAreaKey::village;
  auto half = From(enemy3, {60});
  EXPECT_NEAR(hero->Hit(half), -60, 1e-3);
  // In the village the life is lost, but the actor is not told of the hit.
  EXPECT_EQ(actor.hits, 0);
  hero->dao->stats.RecoverAll();

  world.areaKey = KvAreaKey(99, 1);
  // Starts a new tick for hits from this enemy. Within the old one the 500 would count as 50 and
  // would not be lethal, and the test would prove nothing.
  Tick(0.02f);
  auto lethal = From(enemy3, {500});
  hero->Hit(lethal);
  // In area 99 a lethal hit leaves 1 life and no death is reported.
  EXPECT_EQ(hero->hp(), 1);
  EXPECT_FALSE(hero->IsDead());
  EXPECT_EQ(deaths, 0);
}

TEST_F(KvHeroTest, AHurtEntryHoldsTheHeroInHurtUntilItEnds) {
  KvDamageSet set = From(enemy3, {5});
  set.damages[0].cc = Cc(KvCcType::Hurt, 0.3f);
  hero->Hit(set);
  Tick(0.02f);
  EXPECT_EQ(hero->state(), KvUnitState::Hurt);
  ASSERT_EQ(actor.ccAttached.size(), 1u);
  // 0.4 s in all, past the 0.3 s of the entry.
  for (int i = 0; i < 20; ++i) Tick(0.02f);
  EXPECT_EQ(hero->state(), KvUnitState::Idle);
}

TEST_F(KvHeroTest, DamageOverTimeNeverKills) {
  hero->dao->stats.hpRate = 0.02f;  // 2 hp
  hero->AddCc(Cc(KvCcType::DotDamage, 3, 20));
  // Five seconds outlast the 3 s entry. The hits seen by the actor show that the damage did run
  // and stopped short of the last point.
  for (int i = 0; i < 100; ++i) Tick(0.05f);
  EXPECT_FALSE(hero->IsDead());
  EXPECT_GE(hero->hp(), 1);
  EXPECT_GT(actor.hits, 0);
}

TEST_F(KvHeroTest, PotionsAreDrunkWhileBelowHalfLife) {
  auto& book = world.playerRecord->battleBook.emplace(1);
  RulePotion potion;
  potion.code = 1;
  potion.hpRate = 10;
  // The potions are numbered 1 to 5 in the order they are added, and the last one added is drunk
  // first.
  for (int i = 0; i < 5; ++i) book.AddPotion(potion);
  std::vector<int> drunk;
  world.bus.onPotionDrink.Add(this, [&drunk](KvPotion* p) { drunk.push_back(p->no); });
  auto light = From(enemy3, {40});
  hero->Hit(light);
  // 40 of 100 leaves 0.6, which is not below half.
  EXPECT_TRUE(drunk.empty());
  // Without a tick in between, the next hit from the same enemy would shrink from 55 to 5.5.
  Tick(0.02f);
  auto heavy = From(enemy3, {55});  // leaves 0.05
  hero->Hit(heavy);
  // From 0.05 each potion adds 0.1. Four of them reach 0.45, still below half, so the fifth is
  // drunk too and ends at 0.55.
  EXPECT_EQ(drunk, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_NEAR(hero->hpRate(), 0.55f, 1e-4f);

  book.AddPotion(potion);
  book.AddPotion(potion);
  Tick(0.02f);
  auto again = From(enemy3, {20});  // 0.35: one potion lifts it to 0.45, the second to 0.55
  hero->Hit(again);
  EXPECT_EQ(drunk.size(), 7u);
}

TEST_F(KvHeroTest, DeathIsReportedOnceAndTheVillageBringsTheHeroBack) {
  int deaths = 0, backs = 0;
  world.bus.onHeroDead.Add(this, [&deaths] { ++deaths; });
  world.bus.onHeroBack.Add(this, [&backs] { ++backs; });
  auto lethal = From(enemy3, {500});
  // The loss is limited to the life there was, 100 of the 500.
  EXPECT_NEAR(hero->Hit(lethal), -100, 1e-3);
  EXPECT_EQ(hero->state(), KvUnitState::Death);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(actor.deaths, 1);
  auto more = From(enemy3, {5});
  EXPECT_NEAR(hero->Hit(more), 0, 1e-3);
  hero->SetState(KvUnitState::Idle);
  EXPECT_EQ(hero->state(), KvUnitState::Death);

  LogCapture logs;
  // The second key is the area being entered; arriving in the village revives a dead hero with
  // full life.
  world.bus.onAreaStart.Fire(KvAreaKey(1, 1), KvAreaKey::village, nullptr);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(actor.backs, 1);
  EXPECT_EQ(hero->state(), KvUnitState::Idle);
  EXPECT_FLOAT_EQ(hero->hpRate(), 1);
  // A second boot does not double the subscriptions.
  hero->Boot(world);
  hero->Kill();
  world.bus.onAreaStart.Fire(KvAreaKey(1, 1), KvAreaKey::village, nullptr);
  // Two returns in all. Had the second Boot added its listeners again, this one would have counted
  // twice.
  EXPECT_EQ(backs, 2);
}

TEST_F(KvHeroTest, DelayedHitsLandLaterAndNotAfterTheHeroIsGone) {
  auto late = From(enemy3, {30});
  late.delay = 0.3f;
  // The return value tells only what was lost now, which is nothing while the hit waits.
  EXPECT_NEAR(hero->Hit(late), 0, 1e-3);
  EXPECT_EQ(hero->hp(), 100);
  Advance(0.3f);
  EXPECT_EQ(hero->hp(), 70);
  hero->Hit(late);
  hero.reset();
  // The world holds a plain pointer to the hero, so it is cleared once he is destroyed. The hit
  // still queued then runs without effect.
  world.heroModel = nullptr;
  Advance(0.3f);
  EXPECT_EQ(ticks.pending(), 0u);
}

TEST_F(KvHeroTest, LifeStealHealsByTheShareOfLifeTaken) {
  AddArtifact(20, KvArtifactCategory::Rune, KvStatType::LifeStolenPerHit, 0.5f);
  AddArtifact(21, KvArtifactCategory::Rune, KvStatType::AttackBoostLessHp, 1);
  artifacts.NewArtifact(20);
  artifacts.NewArtifact(21);
  players.EquipArtifact(20);
  players.EquipArtifact(21);
  // The artifacts count only when equipped and folded into the stats, so the refresh comes before
  // the attack.
  heroes.RefreshHeroStat();
  hero->dao->stats.hpRate = 0.5f;
  auto enemy = MakeEnemy();  // 100 life
  auto set = From(hero->key(), {10});
  hero->Attack(*enemy, set);
  // At half life the boost turns 10 into 20, which is 20 % of the enemy's 100 life.
  EXPECT_EQ(enemy->hp(), 80);  // doubled by the boost
  // 0.5 x 20 % of the hero's 100 life.
  EXPECT_EQ(hero->hp(), 60);
}

}  // namespace
}  // namespace kv
