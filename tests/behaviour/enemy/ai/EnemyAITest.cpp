// The enemies' behaviour patterns over the model's enemy, with a small stand-in for the actor that
// plays attacks as the real one does: the attack state for a while, the strike at once (so the
// cool-down restarts), and nothing else accepted while an attack runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <typeinfo>
#include <vector>

#include "behaviour/enemy/ai/KvEnemyAI.h"
#include "behaviour/enemy/ai/KvEnemyAIFactory.h"
#include "model/hero/EnemyFixture.h"
#include "model/unit/KvUnitUtil.h"

namespace kv {
namespace {

using engine::bt::BehaviorTree;
using engine::bt::Node;
using P = KvEnemyAIPattern;
using T = KvUnitActionType;

constexpr float kFrame = 1.f / 60.f;

class SimActor : public testing::FakeEnemyActor {
public:
  KvEnemy* enemy = nullptr;
  const KvTime* clock = nullptr;
  float attackTime = 0.3f;
  float attackEnd = -1;
  struct Played {
    float at;
    KvUnitActionPtr action;
  };
  std::vector<Played> played;

  void PlayAction(KvUnitActionPtr a) override { Play(std::move(a)); }
  void PlayActions(std::vector<KvUnitActionPtr> list) override {
    for (auto& a : list) Play(std::move(a));
  }
  // After each world tick: an attack whose time is over gives the enemy back to Idle.
  void Step() {
    if (attackEnd >= 0 && clock->timestamp() >= attackEnd) {
      attackEnd = -1;
      enemy->SetState(KvUnitState::Idle);
    }
  }
  std::vector<float> TimesOf(T type) const {
    std::vector<float> out;
    for (const Played& p : played)
      if (p.action->type == type) out.push_back(p.at);
    return out;
  }
  std::set<T> Types() const {
    std::set<T> out;
    for (const Played& p : played) out.insert(p.action->type);
    return out;
  }

private:
  void Play(KvUnitActionPtr a) {
    if (attackEnd >= 0) return;  // an attack is irrevocable
    played.push_back({clock->timestamp(), a});
    const KvUnitState attack = KvUnitUtil::GetAttackState(a->type);
    if (attack != KvUnitState::None) {
      enemy->SetState(attack);
      enemy->NotifyAttackFired(*a);
      attackEnd = clock->timestamp() + attackTime;
    } else if (a->type == T::Walk) {
      enemy->SetState(KvUnitState::Walk);
    } else if (a->type == T::Stop) {
      enemy->SetState(KvUnitState::Idle);
    }
  }
};

// Enemy rows 20+: the fixture's enemy 10 (radius 0.5, basic attack Short = 2 every 1 s, no skill)
// with the pattern and its values; the hero stands on the x axis, the enemy at the origin.
class EnemyAITest : public ::testing::Test, public testing::EnemyServices {
protected:
  EnemyAITest() { KvEnemyAIFactory::Install(); }
  ~EnemyAITest() override { KvEnemyAIFactory::Uninstall(); }

  std::unique_ptr<KvHero> heroModel = MakeHero();
  SimActor actor;
  testing::FakeRadar zone;
  std::unique_ptr<KvEnemy> enemy;

  KvEnemy& Spawn(P pattern, float v1 = 0, float v2 = 0, KvAttackSpeed speed = KvAttackSpeed::Normal, int s1 = 0) {
    RuleEnemy row = *rules.enemies.Find(10);
    row.code = 20 + static_cast<int>(pattern);
    row.ai = pattern;
    row.v1 = v1;
    row.v2 = v2;
    row.attackSpeed = speed;
    row.s1 = s1;
    rules.enemies.Add(row.code, row);
    enemy = MakeEnemy(row.code);
    actor.enemy = enemy.get();
    actor.clock = &world.clock;
    actor.zone = &zone;
    enemy->SetActor(&actor);
    return *enemy;
  }
  // The hero's edge distance from the enemy at the origin.
  void HeroAt(float edge) { heroModel->dao->pos = {edge + 1.f, 0}; }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
      Advance(kFrame);
      enemy->OnTick(world.clock);
      actor.Step();
    }
  }
  void CoolDown(T type) { enemy->attackCores.at(type).lastAttack = world.clock.timestamp(); }
};

TEST_F(EnemyAITest, EachPatternValueMakesItsBehaviourAndOthersNone) {
  struct Case {
    P pattern;
    const std::type_info& type;
  };
  const Case cases[] = {
      {P::Default, typeid(KvEnemyAIDefault)}, {P::Dash, typeid(KvEnemyAIDash)},
      {P::Spawn, typeid(KvEnemyAISpawn)},     {P::Boss, typeid(KvEnemyAIBoss)},
      {P::Hold, typeid(KvEnemyAIHold)},       {P::Cannon, typeid(KvEnemyAICannon)},
      {P::BossHold, typeid(KvEnemyAIBossHold)}, {P::MovingSpawn, typeid(KvEnemyAIMovingSpawn)},
      {P::Mole, typeid(KvEnemyAIMole)},
  };
  for (const Case& c : cases) {
    KvEnemy& e = Spawn(c.pattern, 3, 1);
    ASSERT_NE(e.ai, nullptr) << EnumName(c.pattern);
    const KvIEnemyAI& ai = *e.ai;
    EXPECT_EQ(typeid(ai), c.type) << EnumName(c.pattern);
    // Every root paces itself with a 0.1 s wait.
    auto* base = dynamic_cast<KvEnemyAIBase*>(e.ai.get());
    ASSERT_NE(base, nullptr);
    const Node* root = base->tree.root();
    ASSERT_NE(root, nullptr) << EnumName(c.pattern);
    EXPECT_EQ(root->name(), "selector");
    ASSERT_GE(root->children()->size(), 2u);
    const Node* pace = root->children()->at(0).get();
    EXPECT_EQ(pace->name(), "return failure");
    auto* wait = dynamic_cast<const engine::bt::Wait*>(pace->children()->at(0).get());
    ASSERT_NE(wait, nullptr);
    EXPECT_DOUBLE_EQ(wait->seconds(), 0.1);
    // The actor leaving drops the behaviour.
    e.RemoveActor();
    EXPECT_EQ(e.ai, nullptr);
  }
  EXPECT_EQ(KvEnemyAIFactory::GetAI(static_cast<P>(9)), nullptr);
  EXPECT_EQ(KvEnemyAIFactory::GetAI(static_cast<P>(-1)), nullptr);

  // An enemy of an unknown pattern never acts on its own.
  KvEnemy& stray = Spawn(static_cast<P>(9));
  EXPECT_EQ(stray.ai, nullptr);
  HeroAt(0.5f);
  stray.SetFoundHero(false);
  Run(2);
  EXPECT_TRUE(actor.played.empty());
}

// Half a second from boot, fresh cool-downs unless the basic attack was just used.
TEST_F(EnemyAITest, WhatEachPatternDoesFirstByDistanceAndNotice) {
  struct Case {
    P pattern;
    float edge;
    bool noticed;
    bool cooling;
    bool heroDead;
    std::set<T> expected;
  };
  const Case cases[] = {
      // Unnoticed and out of reach: nothing; noticed: the chase, to half the attack range.
      {P::Default, 3, false, false, false, {}},
      {P::Default, 3, true, false, false, {T::Walk}},
      {P::Boss, 3, true, false, false, {T::Walk}},
      // In reach the attack goes first, noticed or not.
      {P::Default, 1.6f, false, false, false, {T::Attack1}},
      // Exactly at the range's edge is still in reach.
      {P::Default, 2, false, false, false, {T::Attack1}},
      // Cooling: within 70 % of the range it stands, beyond it the chase goes on.
      {P::Default, 1, true, true, false, {T::Stop}},
      {P::Default, 1.6f, true, true, false, {T::Walk}},
      // A dead hero is not chased.
      {P::Default, 3, true, false, true, {}},
      // Hold patterns never walk or stop.
      {P::Hold, 3, true, false, false, {}},
      {P::Hold, 1, true, false, false, {T::Attack1}},
      {P::Hold, 1, true, true, false, {}},
      {P::BossHold, 3, true, false, false, {}},
      {P::BossHold, 1, false, false, false, {T::Attack1}},
      // A mole strikes from anywhere once it has noticed the hero, and never walks.
      {P::Mole, 8, false, false, false, {}},
      {P::Mole, 8, true, false, false, {T::Attack1}},
      {P::Mole, 1, false, false, false, {}},
      // A spawner only fires in range; the moving one also stands and chases.
      {P::Spawn, 3, true, false, false, {}},
      {P::Spawn, 1.6f, false, false, false, {T::Attack1}},
      {P::Spawn, 1, true, true, false, {}},
      {P::MovingSpawn, 3, true, false, false, {T::Walk}},
      {P::MovingSpawn, 1, true, true, false, {T::Stop}},
      {P::MovingSpawn, 1.6f, false, false, false, {T::Attack1}},
      {P::Cannon, 1.6f, false, false, false, {T::Attack1}},
      {P::Cannon, 3, true, false, false, {}},
  };
  for (const Case& c : cases) {
    actor.played.clear();
    actor.attackEnd = -1;
    KvEnemy& e = Spawn(c.pattern, 5, 1);
    HeroAt(c.edge);
    if (c.noticed) e.SetFoundHero(false);
    if (c.cooling) CoolDown(T::Attack1);
    if (c.heroDead) heroModel->dao->stats.Kill();
    Run(0.5f);
    EXPECT_EQ(actor.Types(), c.expected)
        << EnumName(c.pattern) << " edge " << c.edge << (c.noticed ? " noticed" : "") << (c.cooling ? " cooling" : "")
        << (c.heroDead ? " hero dead" : "");
    heroModel->dao->stats.hpRate = 1;
  }
}

TEST_F(EnemyAITest, TheChaseReaimsEveryTenthOfASecondAndOutlastsTheRadar) {
  KvEnemy& e = Spawn(P::Default);
  HeroAt(4);
  Run(1);
  EXPECT_TRUE(actor.played.empty()) << "not noticed yet";
  // The radar holding the hero is enough while it lasts.
  zone.units.push_back(heroModel.get());
  Run(0.2f);
  ASSERT_FALSE(actor.played.empty());
  const KvUnitAction& walk = *actor.played.back().action;
  EXPECT_EQ(walk.type, T::Walk);
  EXPECT_EQ(walk.target, KvUnitKey(KvUnitType::Hero, 1));
  EXPECT_EQ(walk.to, heroModel->pos());
  EXPECT_FLOAT_EQ(walk.range, 1) << "half of Short";
  EXPECT_FALSE(walk.irrevocable);
  zone.units.clear();
  const size_t before = actor.played.size();
  Run(0.5f);
  EXPECT_EQ(actor.played.size(), before) << "out of the radar and never noticed";

  // Noticed (as the actor's radar or a hit tells the model): it keeps on after the radar.
  e.SetFoundHero(false);
  actor.played.clear();
  Run(1);
  const std::vector<float> walks = actor.TimesOf(T::Walk);
  EXPECT_GE(walks.size(), 8u);
  EXPECT_LE(walks.size(), 10u);
  for (size_t i = 1; i < walks.size(); ++i) EXPECT_GE(walks[i] - walks[i - 1], 0.1f - 1e-3f);
  heroModel->dao->pos = {0, 6};
  Run(0.2f);
  EXPECT_EQ(actor.played.back().action->to, KvVec(0, 6)) << "re-aimed at where the hero is now";
}

TEST_F(EnemyAITest, TheAttackRunsToItsEndThenTheEnemyStandsUntilItsCoolDown) {
  Spawn(P::Default);
  HeroAt(1);
  actor.attackTime = 0.5f;
  Run(0.15f);
  ASSERT_EQ(actor.Types(), std::set<T>{T::Attack1});
  EXPECT_TRUE(actor.played[0].action->irrevocable);
  // While the attack shows, the tree waits on the attack node and asks for nothing.
  auto* base = dynamic_cast<KvEnemyAIBase*>(enemy->ai.get());
  Run(0.3f);
  EXPECT_EQ(actor.played.size(), 1u);
  EXPECT_TRUE(base->tree.root()->running());
  Run(3.4f);
  const std::vector<float> attacks = actor.TimesOf(T::Attack1);
  ASSERT_EQ(attacks.size(), 4u);
  for (size_t i = 1; i < attacks.size(); ++i) EXPECT_NEAR(attacks[i] - attacks[i - 1], 1.05f, 0.07f);
  EXPECT_FALSE(actor.TimesOf(T::Stop).empty()) << "stands between its attacks";
  EXPECT_TRUE(actor.TimesOf(T::Walk).empty());
}

TEST_F(EnemyAITest, TheHighestReadySkillSlotWinsOverTheBasicAttack) {
  // Enemy skill 5: range Long (4), ready only after its 6 s cool time.
  KvEnemy& e = Spawn(P::Default, 0, 0, KvAttackSpeed::Normal, 5);
  e.SetFoundHero(false);
  HeroAt(3);
  Run(5.8f);
  EXPECT_EQ(actor.Types(), std::set<T>{T::Walk}) << "out of the basic attack's reach, the skill cooling";
  Run(0.4f);
  ASSERT_EQ(actor.TimesOf(T::Skill1).size(), 1u);
  // Both ready and in reach: the skill first.
  Run(0.5f);
  HeroAt(1);
  e.attackCores.at(T::Skill1).lastAttack -= 100;
  e.attackCores.at(T::Attack1).lastAttack -= 100;
  actor.played.clear();
  Run(0.2f);
  ASSERT_FALSE(actor.played.empty());
  EXPECT_EQ(actor.played.front().action->type, T::Skill1);
}

TEST_F(EnemyAITest, ASpawnerThatCannotFireWhenItsIntervalComesLosesTheTurn) {
  for (bool blocked : {false, true}) {
    actor.played.clear();
    actor.attackEnd = -1;
    Spawn(P::Spawn, 3);
    HeroAt(1.6f);
    Run(2.95f);
    ASSERT_EQ(actor.TimesOf(T::Attack1).size(), 1u);
    // The basic attack busy again for 1 s, across the interval's turn.
    if (blocked) CoolDown(T::Attack1);
    Run(4);
    const std::vector<float> attacks = actor.TimesOf(T::Attack1);
    ASSERT_EQ(attacks.size(), 3u - (blocked ? 1u : 0u)) << (blocked ? "blocked" : "free");
    EXPECT_NEAR(attacks[1] - attacks[0], blocked ? 6.f : 3.f, 0.15f) << (blocked ? "blocked" : "free");
  }
}

TEST_F(EnemyAITest, ACannonFiresItsBurstThenPausesForItsTime) {
  // Three shots a burst, 4 s of pause; the basic attack every 1 s.
  Spawn(P::Cannon, 3, 4);
  HeroAt(1.6f);
  Run(15);
  const std::vector<float> shots = actor.TimesOf(T::Attack1);
  ASSERT_EQ(shots.size(), 9u);
  for (size_t i = 1; i < shots.size(); ++i) {
    const float gap = shots[i] - shots[i - 1];
    if (i % 3 == 0) {
      EXPECT_GE(gap, 4.f) << "the pause after shot " << i;
      EXPECT_LE(gap, 4.25f) << "the pause after shot " << i;
    } else {
      EXPECT_NEAR(gap, 1.05f, 0.07f) << "within a burst, shot " << i;
    }
  }
  auto* cannon = dynamic_cast<KvEnemyAICannon*>(enemy->ai.get());
  EXPECT_EQ(cannon->attackCount, 9);
}

TEST_F(EnemyAITest, ADashBoostsAttackAndWalkThenWaitsItsInterval) {
  // Every 4 s when the hero is within 3: attack speed +1.5 for 2 s, walking doubled for 1.5 s.
  KvEnemy& e = Spawn(P::Dash, 4, 1.5f);
  e.SetFoundHero(false);
  HeroAt(2.5f);
  Run(0.15f);
  const KvStats& stats = e.dao->stats;
  EXPECT_FLOAT_EQ(stats.atkSpdBoost, 2.5f);
  EXPECT_FLOAT_EQ(stats.moveSpdBoost, 2);
  EXPECT_TRUE(actor.played.empty()) << "the dash is all that tick";
  Run(0.3f);
  EXPECT_EQ(actor.Types(), std::set<T>{T::Walk}) << "then the chase";
  Run(1.2f);
  EXPECT_FLOAT_EQ(stats.moveSpdBoost, 1);
  EXPECT_FLOAT_EQ(stats.atkSpdBoost, 2.5f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(stats.atkSpdBoost, 1);
  auto* dash = dynamic_cast<KvEnemyAIDash*>(e.ai.get());
  const float first = dash->lastDash;
  Run(2.2f);
  EXPECT_NEAR(dash->lastDash - first, 4, 0.12f) << "the next dash, one interval on";
  // Farther than 3: no dash.
  Spawn(P::Dash, 4, 1.5f).SetFoundHero(false);
  HeroAt(3.5f);
  Run(1);
  EXPECT_FLOAT_EQ(enemy->dao->stats.moveSpdBoost, 1);
}

}  // namespace
}  // namespace kv
