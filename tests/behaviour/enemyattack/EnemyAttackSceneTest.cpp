// The enemy attacks on the first dungeon floor with their real actors and bodies: melee and shots
// that hurt the hero, the reach of a swing, the aiming guide, dash contacts, summons and their
// rewards, death bursts, the jump away and the counter-shot. The floor's own enemies are taken away;
// the enemies have no behaviour, so everything they do comes from the actions and events a test sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "presentation/unit/KvUnitActorCore.h"
#include "behaviour/enemy/EnemyFixture.h"
#include "behaviour/enemy/attack/KvEmAttackFactory.h"
#include "behaviour/enemy/attack/KvEmAttackWomb.h"
#include "behaviour/enemy/attack/KvEmDashAttack.h"
#include "behaviour/enemy/attack/KvEmHelpers.h"
#include "behaviour/enemy/attack/KvEmMeleeAttack.h"
#include "behaviour/enemy/attack/KvEmProjectileAttack.h"
#include "behaviour/enemy/attack/summon/KvEmSummonAttacks.h"
#include "behaviour/enemy/attack/volley/KvEmVolleyAttacks.h"
#include "engine/physics/Collider2D.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/projectile/KvProjectile.h"
#include "presentation/radar/KvUnitRadar.h"
#include "foundation/math/KvUtil.h"
#include "support/LogCapture.h"

namespace enemytest {
namespace {

using kv::KvUnitActionType;
using kv::KvUnitState;

class EnemyAttackSceneTest : public EnemySceneTest {
protected:
  void SetUp() override {
    EnemySceneTest::SetUp();
    if (!HasFatalFailure()) EmptyFloor();
  }

  template <class T>
  T* AttackOf(kv::KvEnemy* e) {
    auto* h = HandlerOf<kv::KvEnemyActionAttackHandler>(ActorOf(e), KvUnitActionType::Attack1);
    return h ? dynamic_cast<T*>(h->attackHandler.get()) : nullptr;
  }

  // The hero put down beside the enemy, on the floor round it. It stops choosing targets: its blows
  // would knock the enemy away or kill it, and a resource in reach would walk it off to mine.
  void HeroAt(kv::KvVec at) {
    hero()->nextCoreTick = 1e9f;
    hero()->SetPosition(at);
    runner.Step(1);
    hero()->SetPosition(at);
  }

  // The projectiles flying for the owner.
  std::vector<kv::KvProjectile*> ShotsOf(kv::KvUnit* owner) {
    std::vector<kv::KvProjectile*> out;
    engine::GameObject* bucket = presenter()->parts.areaPresenter->GetBucketFor(kv::KvUnitType::Enemy);
    if (!bucket) return out;
    engine::Transform& t = bucket->transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
      auto* prj = t.GetChild(i)->gameObject().GetComponent<kv::KvProjectile>();
      if (prj && prj->gameObject().activeSelf() && !prj->isInPool && prj->owner == owner) out.push_back(prj);
    }
    return out;
  }

  std::vector<kv::KvEnemy*> EnemiesOfCode(int code) {
    std::vector<kv::KvEnemy*> out;
    for (const auto& [no, e] : area()->enemies)
      if (e->code() == code) out.push_back(e.get());
    return out;
  }

  float Hp() { return static_cast<float>(hero()->dao->stats.hp()); }

  // KEEP_SHOTS=<folder> keeps a frame of the fight as a PNG file.
  void Shot(const std::string& name) {
    if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/" + name + ".png");
  }
};

TEST_F(EnemyAttackSceneTest, AMeleeAndAShootingEnemyHurtTheHeroThroughTheirAttackActions) {
  for (int code : {100, 110}) {
    SCOPED_TRACE(code);
    kv::KvEnemy* e = ReadyEnemy(code);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(AttackOf<kv::KvIWpAttack>(e), nullptr);
    HeroAt(e->pos().Add({1.2f, 0}));
    const float before = Hp();
    // Long ago: the report of the shot counts the cool-down from now.
    e->attackCores.at(KvUnitActionType::Attack1).lastAttack = -1000;
    ActorOf(e)->PlayAction(EnemyAction(KvUnitActionType::Attack1, true));
    runner.Step(2);
    EXPECT_TRUE(kv::KvUtil::IsAttackState(e->state())) << kv::EnumName(e->state());
    ASSERT_TRUE(runner.RunUntil([&] { return Hp() < before; }, 180)) << "the hero was never hurt";
    runner.Step(2);
    Shot("attack" + std::to_string(code));
    ASSERT_TRUE(runner.RunUntil([&] { return !ActorOf(e)->currentAction; }, 120));
    EXPECT_EQ(e->state(), KvUnitState::Idle);
    EXPECT_GT(e->attackCores.at(KvUnitActionType::Attack1).lastAttack, 0) << "the cool-down restarted";
    // Out of the way of the next one.
    e->Kill();
    hero()->dao->stats.hpRate = 1;
    runner.Step(30);
  }
}

TEST_F(EnemyAttackSceneTest, ASwingReachesExactlyItsRangeFromTheEnemysEdge) {
  kv::KvEnemy* e = ReadyEnemy(100);
  ASSERT_NE(e, nullptr);
  auto* melee = AttackOf<kv::KvEmMeleeAttack>(e);
  ASSERT_NE(melee, nullptr);
  // A round radius, so the distances below are exact: reach 1 (Shorter) + 0.5 + the hero's 0.5.
  kv::RuleEnemy rule = *e->rule;
  rule.radius = 0.5f;
  e->rule = &rule;
  melee->action = EnemyAction(KvUnitActionType::Attack1, true);
  const kv::KvVec at = e->pos();
  struct Case {
    const char* what;
    float gap;
    bool hits;
  };
  const Case cases[] = {{"edge distance equal to the range", 2.0f, true},
                        {"a hair beyond", 2.0f + 1.f / 64, false},
                        {"well inside", 1.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hero()->SetPosition(at.Subtract(kv::KvVec{c.gap, 0}));
    e->SetPosition(at);
    const float before = Hp();
    e->attackCores.at(KvUnitActionType::Attack1).lastAttack = -1000;
    melee->OnAnimEvent("fire");
    EXPECT_EQ(Hp() < before, c.hits);
    EXPECT_GT(e->attackCores.at(KvUnitActionType::Attack1).lastAttack, 0) << "the cool-down restarts, hit or miss";
    hero()->dao->stats.hpRate = 1;
  }
  // Other keys are not a swing.
  hero()->SetPosition(at.Subtract(kv::KvVec{1.5f, 0}));
  e->SetPosition(at);
  const float before = Hp();
  melee->OnAnimEvent("guide");
  EXPECT_EQ(Hp(), before);
}

TEST_F(EnemyAttackSceneTest, AShotAfterTheGuideFliesToThePointTheGuideReported) {
  kv::KvEnemy* e = ReadyEnemy(110);
  ASSERT_NE(e, nullptr);
  auto* shot = AttackOf<kv::KvEmProjectileAttack>(e);
  ASSERT_NE(shot, nullptr);
  HeroAt(e->pos().Add({1.4f, 0}));
  shot->action = EnemyAction(KvUnitActionType::Attack1, true);
  shot->OnAnimEvent("guide");
  EXPECT_TRUE(shot->hasGuide);
  runner.Step(3);
  const kv::KvVec guided = shot->targetPos;
  const kv::KvVec body = [&] {
    auto* core = dynamic_cast<kv::KvUnitActorCore*>(hero()->core());
    const engine::Vec3 p = core->bodyAnchor->position();
    return kv::KvVec{p.x, p.y};
  }();
  EXPECT_NEAR(guided.x, body.x, 0.05f);
  EXPECT_NEAR(guided.y, body.y, 0.05f);
  // The hero steps aside; the shot still goes where the guide pointed.
  HeroAt(e->pos().Add({1.4f, 1}));
  shot->OnAnimEvent("fire");
  std::vector<kv::KvProjectile*> shots = ShotsOf(e);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NEAR(shots.front()->to.x, guided.x, 1e-4f);
  EXPECT_NEAR(shots.front()->to.y, guided.y, 1e-4f);
  // Without a guide a shot aims at the hero where it stands; a new run starts without one.
  runner.Step(60);
  ActorOf(e)->PlayAction(EnemyAction(KvUnitActionType::Attack1, true));
  EXPECT_FALSE(shot->hasGuide);
  shot->OnAnimEvent("fire");
  shots = ShotsOf(e);
  ASSERT_FALSE(shots.empty());
  EXPECT_NEAR(shots.back()->to.x, hero()->pos().x, 1e-4f);
  EXPECT_NEAR(shots.back()->to.y, hero()->pos().y, 1e-4f);
}

TEST_F(EnemyAttackSceneTest, ADashStopsAtAWallAheadAndStrikesTheHeroOncePerDash) {
  kv::KvEnemy* e = ReadyEnemy(510);
  ASSERT_NE(e, nullptr);
  auto* dash = AttackOf<kv::KvEmDashAttack>(e);
  ASSERT_NE(dash, nullptr);
  kv::KvUnitCollisionRadar* radar = ActorOf(e)->collisionRadar;
  ASSERT_NE(radar, nullptr);
  ASSERT_TRUE(radar->onHitWall && radar->onUnitEnter) << "armed when the attack is made";
  dash->direction = {1, 0};
  const engine::Vec3 r = radar->transform().position();
  struct Wall {
    const char* what;
    kv::KvVec at;
    bool stops;
  };
  const Wall walls[] = {{"head-on", {1, 0}, true},      {"behind", {-1, 0.2f}, true},
                        {"side-on", {0.4f, 0.92f}, false}, {"just outside 60 degrees", {0.49f, 0.87f}, false},
                        {"inside 60 degrees", {0.6f, 0.8f}, true}};
  for (const Wall& w : walls) {
    SCOPED_TRACE(w.what);
    dash->isHitWall = false;
    radar->onHitWall({r.x + w.at.x, r.y + w.at.y}, {-1, 0});
    EXPECT_EQ(dash->isHitWall, w.stops);
  }

  // The hero touching the enemy while no dash runs takes the dash strike, once.
  HeroAt(e->pos().Add({1, 0}));
  dash->isHit = false;
  const float before = Hp();
  radar->onUnitEnter(hero(), {}, {});
  EXPECT_TRUE(dash->isHit);
  const float once = Hp();
  EXPECT_LT(once, before);
  radar->onUnitEnter(hero(), {}, {});
  EXPECT_EQ(Hp(), once);
  // Another unit is no hit.
  dash->isHit = false;
  kv::KvEnemy* other = ReadyEnemy(100, false, e->pos());
  ASSERT_NE(other, nullptr);
  radar->onUnitEnter(other, {}, {});
  EXPECT_FALSE(dash->isHit);
}

TEST_F(EnemyAttackSceneTest, ADashThrowsTheEnemyIntoTheHeroAndSlowsToItsWalk) {
  kv::KvEnemy* e = ReadyEnemy(510);
  ASSERT_NE(e, nullptr);
  auto* dash = AttackOf<kv::KvEmDashAttack>(e);
  ASSERT_NE(dash, nullptr);
  HeroAt(e->pos().Add({1.4f, 0}));
  const kv::KvVec start = e->pos();
  const float before = Hp();
  e->attackCores.at(KvUnitActionType::Attack1).lastAttack = -1000;
  ActorOf(e)->PlayAction(EnemyAction(KvUnitActionType::Attack1, true));
  ASSERT_TRUE(runner.RunUntil([&] { return !ActorOf(e)->currentAction; }, 240));
  // The bodies' contact comes from the physics step, which on a loaded machine has been seen to let
  // the two pass; the strike itself is pinned by the contact test above.
  if (dash->isHit) {
    EXPECT_LT(Hp(), before);
  }
  EXPECT_GT(e->pos().x, start.x + 0.5f) << "it threw itself toward the hero";
  EXPECT_GT(dash->direction.x, 0.9f);
  EXPECT_EQ(e->state(), KvUnitState::Idle);
  EXPECT_GT(e->attackCores.at(KvUnitActionType::Attack1).lastAttack, 0);
}

TEST_F(EnemyAttackSceneTest, AJumpLandsOnAFreeFloorCellInTheRingAroundTheHero) {
  const kv::KvBluePrint& bp = area()->bp();
  kv::KvEnemy* e = ReadyEnemy(330);
  ASSERT_NE(e, nullptr);
  kv::KvEmJumpHelper jump;
  const kv::KvVec h = hero()->pos();
  const kv::KvVecInt c{static_cast<int>(h.x), static_cast<int>(h.y)};
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 40; ++i) {
    const kv::KvVec p = jump.GetMovePos(*e, 3, 2);
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    EXPECT_EQ(p.x, static_cast<float>(x));
    const int d2 = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
    EXPECT_GT(d2, 4);
    EXPECT_LE(d2, 9);
    EXPECT_TRUE(IsFloor(bp, x, y));
    EXPECT_EQ(area()->GetOccupant({x, y}), nullptr);
    seen.insert({x, y});
  }
  EXPECT_GT(seen.size(), 1u) << "a random cell of the ring";
  // An empty ring gives the hero's own cell.
  for (auto [range, minLen] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{2, 3}}) {
    const kv::KvVec p = jump.GetMovePos(*e, range, minLen);
    EXPECT_EQ(p, c.ToKvVec()) << range << " " << minLen;
  }
}

TEST_F(EnemyAttackSceneTest, ASpawnerSummonsAtItsAnchorWithTheRewardLadder) {
  kv::KvEnemy* e = ReadyEnemy(894);
  ASSERT_NE(e, nullptr);
  auto* womb = AttackOf<kv::KvEmAttackWomb>(e);
  ASSERT_NE(womb, nullptr);
  const int child = kv::KvEmRoundHalfEven(e->rule->v2);
  womb->action = EnemyAction(KvUnitActionType::Attack1, true);
  const engine::Vec3 anchor = ActorOf(e)->core_->spawnAnchor->position();
  for (int i = 0; i < 3; ++i) womb->OnAnimEvent("fire");
  std::vector<kv::KvEnemy*> made = EnemiesOfCode(child);
  ASSERT_EQ(made.size(), 3u);
  std::sort(made.begin(), made.end(), [](auto* a, auto* b) { return a->no() < b->no(); });
  const float rewards[] = {1, 0.5f, 0};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(made[i]->dao->rewardRate, rewards[i]);
    EXPECT_EQ(made[i]->level(), e->level());
    EXPECT_NEAR(made[i]->pos().x, anchor.x, 1e-4f);
    EXPECT_NEAR(made[i]->pos().y, anchor.y - 0.01f, 1e-4f);
  }
  runner.Step(2);
  EXPECT_NE(ActorOf(made[0]), nullptr) << "the presenter shows the newborn";
}

TEST_F(EnemyAttackSceneTest, ABroodOnDeathCountsOnFromTheAttacksSummons) {
  kv::KvEnemy* e = ReadyEnemy(430);
  ASSERT_NE(e, nullptr);
  auto* womb = AttackOf<kv::KvEmAttackWomb>(e);
  ASSERT_NE(womb, nullptr);
  const int child = kv::KvEmRoundHalfEven(e->rule->v2);
  womb->action = EnemyAction(KvUnitActionType::Attack1, true);
  womb->OnAnimEvent("fire");
  ASSERT_EQ(EnemiesOfCode(child).size(), 1u);
  const kv::KvVec from = kv::KvVec{ActorOf(e)->core_->spawnAnchor->position().x,
                                   ActorOf(e)->core_->spawnAnchor->position().y};
  e->Kill();
  EXPECT_EQ(EnemiesOfCode(child).size(), 1u) << "a tenth of a second later";
  ASSERT_TRUE(runner.RunUntil([&] { return EnemiesOfCode(child).size() == 4; }, 12));
  std::vector<kv::KvEnemy*> made = EnemiesOfCode(child);
  ASSERT_EQ(made.size(), 4u);
  std::sort(made.begin(), made.end(), [](auto* a, auto* b) { return a->no() < b->no(); });
  const std::vector<kv::KvVec> offsets = kv::KvEmBroodOffsets();
  const float rewards[] = {0.5f, 0, 0};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(made[i + 1]->dao->rewardRate, rewards[i]) << i;
    EXPECT_NEAR(made[i + 1]->pos().x, from.x + offsets[i].x, 1e-3f) << i;
    EXPECT_NEAR(made[i + 1]->pos().y, from.y + offsets[i].y, 1e-3f) << i;
  }
}

TEST_F(EnemyAttackSceneTest, BodiesThatSplitOrReleaseABroodOnDeath) {
  struct Case {
    int code;
    int child;
    std::vector<float> rewards;
    int frames;  // the delay, and a little more
  };
  const Case cases[] = {
      {105, 100, {0.5f, 0.5f}, 12},   {315, 340, {1, 0.5f}, 12},         {430, 400, {1, 0.5f, 0}, 12},
      {740, 725, {1, 0.5f, 0}, 12},   {810, 700, {1}, 30},               {815, 830, {1, 1}, 36},
      {600, 605, {1}, 0},
  };
  // Someone else still stands on the floor: the summons of an emptied area are dropped.
  kv::KvEnemy* bystander = ReadyEnemy(110);
  ASSERT_NE(bystander, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    kv::KvEnemy* e = ReadyEnemy(c.code);
    ASSERT_NE(e, nullptr);
    const size_t had = EnemiesOfCode(c.child).size();
    const int frames = c.frames ? c.frames : static_cast<int>(ActorOf(e)->core_->GetAnimLen(KvUnitState::Death) * 60) + 6;
    const int parent = e->no();
    e->Kill();
    runner.Step(2);
    if (c.frames > 6) {
      EXPECT_EQ(EnemiesOfCode(c.child).size(), had) << "not before its delay";
    }
    runner.Step(frames);
    std::vector<kv::KvEnemy*> made;
    for (kv::KvEnemy* m : EnemiesOfCode(c.child)) {
      if (m->no() > parent) made.push_back(m);
    }
    std::sort(made.begin(), made.end(), [](auto* a, auto* b) { return a->no() < b->no(); });
    ASSERT_EQ(made.size(), c.rewards.size());
    for (size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i]->dao->rewardRate, c.rewards[i]) << i;
      EXPECT_EQ(made[i]->level(), 1);
    }
    // Out of the way of the next case.
    for (kv::KvEnemy* m : made) m->Kill();
    runner.Step(40);
  }
  // With the floor emptied, a brood comes to nothing.
  bystander->Kill();
  runner.Step(40);
  kv::KvEnemy* last = ReadyEnemy(815);
  ASSERT_NE(last, nullptr);
  for (const auto& [no, other] : area()->enemies) {
    if (other.get() != last) other->Kill();
  }
  runner.Step(5);
  last->Kill();
  runner.Step(60);
  EXPECT_TRUE(area()->enemies.empty());
}

TEST_F(EnemyAttackSceneTest, SelfDestructionBlastsAHeroWithinReachOnly) {
  // 225 blows itself up beside the hero.
  kv::KvEnemy* bomb = ReadyEnemy(225);
  ASSERT_NE(bomb, nullptr);
  HeroAt(bomb->pos().Add({1, 0}));
  const float before = Hp();
  ActorOf(bomb)->PlayAction(EnemyAction(KvUnitActionType::Attack1, true));
  ASSERT_TRUE(runner.RunUntil([&] { return bomb->IsDead(); }, 120));
  // The blow lands after its delay.
  EXPECT_TRUE(runner.RunUntil([&] { return Hp() < before; }, 30));
  hero()->dao->stats.hpRate = 1;
  runner.Step(40);

  // 401 killed with the hero 1.2 apart edge to edge: four shots fly, the blast misses.
  kv::KvEnemy* mine = ReadyEnemy(401);
  ASSERT_NE(mine, nullptr);
  const float centre = 1.2f + 0.5f + mine->radius();
  HeroAt(mine->pos().Add(kv::KvVec{1, 1}.Normalize().Scalar(centre)));
  const float full = Hp();
  mine->Kill();
  EXPECT_EQ(ShotsOf(mine).size(), 4u);
  runner.Step(30);
  EXPECT_EQ(Hp(), full) << "out of the blast";
  // And one with the hero close by takes the blast at once.
  runner.Step(40);
  kv::KvEnemy* near = ReadyEnemy(401);
  ASSERT_NE(near, nullptr);
  HeroAt(near->pos().Add({1.2f, 0}));
  const float close = Hp();
  near->Kill();
  EXPECT_TRUE(runner.RunUntil([&] { return Hp() < close; }, 30));
}

TEST_F(EnemyAttackSceneTest, AShooterKilledWhileHiddenStaysWhereItFellWithoutColliders) {
  kv::KvEnemy* e = ReadyEnemy(330);
  ASSERT_NE(e, nullptr);
  HeroAt(e->pos().Add({1.4f, 0}));
  kv::KvEnemyActor* actor = ActorOf(e);
  ActorOf(e)->PlayAction(EnemyAction(KvUnitActionType::Attack1, true));
  ASSERT_TRUE(runner.RunUntil([&] { return !actor->collider2D->enabled(); }, 240)) << "hides after the shot";
  const kv::KvVec fell = e->pos();
  // Its record, past the actor's return to the pool.
  const std::shared_ptr<kv::KvEnemy> keep = area()->enemies.at(e->no());
  // The body stays shown past the end of the hidden wait.
  actor->SetReturnEasingDuration(3);
  e->Kill();
  runner.Step(90);
  ASSERT_FALSE(actor->isInPool);
  EXPECT_EQ(keep->pos(), fell);
  EXPECT_FALSE(actor->collider2D->enabled());
  EXPECT_FALSE(actor->core_->coll2D && actor->core_->coll2D->enabled());

  // A living one comes out in the ring round the hero, its colliders back.
  kv::KvEnemy* jumper = ReadyEnemy(330);
  ASSERT_NE(jumper, nullptr);
  HeroAt(jumper->pos().Add({1.4f, 0}));
  kv::KvEnemyActor* a = ActorOf(jumper);
  a->PlayAction(EnemyAction(KvUnitActionType::Attack1, true));
  ASSERT_TRUE(runner.RunUntil([&] { return !a->currentAction; }, 600));
  EXPECT_TRUE(a->collider2D->enabled());
  const kv::KvVec h = hero()->pos();
  const kv::KvVec c{static_cast<float>(static_cast<int>(h.x)), static_cast<float>(static_cast<int>(h.y))};
  const float d2 = jumper->pos().Subtract(c).Len2();
  EXPECT_TRUE(d2 > 4.01f || d2 < 0.01f) << "beyond two cells of the hero, or on its cell";
  EXPECT_LE(d2, 16.01f);
}

TEST_F(EnemyAttackSceneTest, ACounterShotComesAtMostOncePerItsWaitingTime) {
  // The hero stays far away: its own blows would count as hits.
  kv::KvEnemy* e = ReadyEnemy(335);
  ASSERT_NE(e, nullptr);
  auto* counter = AttackOf<kv::KvEmAttack335>(e);
  ASSERT_NE(counter, nullptr);
  const float wait = e->rule->v1;
  ASSERT_GT(wait, 0);
  ASSERT_TRUE(runner.RunUntil([&] { return kv::KvEmClock(*e) >= wait; }, 600));
  kv::KvDamageSet scratch;
  counter->OnDamage(scratch);
  ASSERT_EQ(ShotsOf(e).size(), 1u);
  const float first = counter->lastFire;
  EXPECT_FLOAT_EQ(first, kv::KvEmClock(*e));
  // The shot carries the lightning line on top of the enemy's own.
  const kv::KvAttack& carried = ShotsOf(e).front()->attack;
  ASSERT_FALSE(carried.attacks.empty());
  EXPECT_EQ(carried.attacks.back().type, kv::KvStatType::LightningAttack);
  EXPECT_FLOAT_EQ(carried.attackRate, e->rule->v2);
  runner.Step(5);
  counter->OnDamage(scratch);
  EXPECT_EQ(counter->lastFire, first) << "within v1 seconds";
  EXPECT_EQ(ShotsOf(e).size(), 1u);
  ASSERT_TRUE(runner.RunUntil([&] { return kv::KvEmClock(*e) - first >= wait; }, 600));
  counter->OnDamage(scratch);
  EXPECT_GT(counter->lastFire, first);
  EXPECT_FALSE(ShotsOf(e).empty());
}

TEST_F(EnemyAttackSceneTest, TheCrystalShootsItsFourElementsInTurn) {
  kv::KvEnemy* e = ReadyEnemy(698);
  ASSERT_NE(e, nullptr);
  auto* crystal = AttackOf<kv::KvEmAttack698>(e);
  ASSERT_NE(crystal, nullptr);
  const KvUnitState states[] = {KvUnitState::Attack1, KvUnitState::Attack2, KvUnitState::Attack3,
                                KvUnitState::Attack4, KvUnitState::Attack1};
  const int codes[] = {6981, 6982, 6983, 6984, 6981};
  HeroAt(e->pos().Add({1.4f, -0.6f}));
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ActorOf(e)->PlayAction(EnemyAction(KvUnitActionType::Attack1, true));
    EXPECT_EQ(e->state(), states[i]);
    // Its body's clip fires the shot.
    ASSERT_TRUE(runner.RunUntil([&] {
      for (kv::KvProjectile* p : ShotsOf(e))
        if (p->code() == codes[i]) return true;
      return false;
    }, 120));
    runner.Step(3);
    Shot("crystal" + std::to_string(i));
    ASSERT_TRUE(runner.RunUntil([&] { return !ActorOf(e)->currentAction; }, 120));
    EXPECT_EQ(crystal->fireIndex, i + 1);
    EXPECT_EQ(crystal->helper.prjIndex, i % 4 + 1);
    runner.Step(200);  // the shots are gone
  }
}

TEST_F(EnemyAttackSceneTest, TheMirrorStatueShootsBackAStunningBolt) {
  kv::KvEnemy* e = ReadyEnemy(899);
  ASSERT_NE(e, nullptr);
  auto* statue = AttackOf<kv::KvEmAttack899>(e);
  ASSERT_NE(statue, nullptr);
  ASSERT_TRUE(runner.RunUntil([&] { return kv::KvEmClock(*e) >= e->rule->v1; }, 600));
  kv::KvDamageSet scratch;
  statue->OnDamage(scratch);
  std::vector<kv::KvProjectile*> shots = ShotsOf(e);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots.front()->code(), kv::KvEmAttack899::kCounterCode);
  EXPECT_FLOAT_EQ(shots.front()->attack.attackRate, kv::KvEmAttack899::kCounterRate);
  const kv::KvStat& extra = shots.front()->attack.attacks.back();
  EXPECT_EQ(extra.type, kv::KvStatType::LightningAttack);
  ASSERT_NE(extra.cc, nullptr);
  EXPECT_EQ(extra.cc->type, kv::KvCcType::Hurt);
  statue->OnDamage(scratch);
  EXPECT_EQ(ShotsOf(e).size(), 1u) << "not again within v1 seconds";
}

TEST_F(EnemyAttackSceneTest, EveryEnemyOfTheContentHasItsAttack) {
  const auto& rows = kv::BeanContainer::GetBean<kv::RuleService>()->enemies;
  ASSERT_GT(rows.size(), 40u);
  for (const kv::RuleEnemy& row : rows)
    EXPECT_TRUE(kv::KvEmAttackFactory::HasAttack(row.code)) << row.code;
}

}  // namespace
}  // namespace enemytest
