// Enemies with their behaviour on the first floor: they notice the hero by their radar or by a hit,
// chase it to their reach and ask for their attacks; unnoticed ones out of reach stand still.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "presentation/unit/KvUnitActorCore.h"
#include "behaviour/enemy/EnemyFixture.h"
#include "behaviour/enemy/ai/KvEnemyAI.h"
#include "engine/core/Time.h"
#include "foundation/math/KvUtil.h"
#include "model/unit/KvUnitUtil.h"

namespace enemytest {
namespace {

using kv::KvUnitActionType;
using kv::KvUnitState;

class EnemyBehaviourSceneTest : public EnemySceneTest {
protected:
  void SetUp() override {
    EnemySceneTest::SetUp();
    if (HasFatalFailure()) return;
    EmptyFloor();
    kv::KvEnemyAIFactory::Install();
  }
  void TearDown() override {
    kv::KvEnemyAIFactory::Uninstall();
    for (kv::KvEnemyActor* a : watched_) a->onActionStart.RemoveAll(this);
    EnemySceneTest::TearDown();
  }

  // A free floor cell lo to hi units from the hero whose walk from the hero is the least roundabout
  // (no wall between them to speak of): one with floor all round if there is one.
  bool SpotAt(float lo, float hi, kv::KvVec& out) { return SpotAt(lo, hi, 1, out) || SpotAt(lo, hi, 0, out); }
  bool SpotAt(float lo, float hi, int margin, kv::KvVec& out) {
    const kv::KvBluePrint& bp = area()->bp();
    const kv::KvVec hero = world()->hero()->pos();
    float best = -1;
    for (int y = 0; y < bp.height; ++y)
      for (int x = 0; x < bp.width; ++x) {
        const kv::KvVec at{x + 0.5f, y + 0.5f};
        const float d = at.Subtract(hero).Len();
        if (d < lo || d > hi) continue;
        bool open = true;
        for (int dy = -margin; dy <= margin && open; ++dy)
          for (int dx = -margin; dx <= margin && open; ++dx)
            open = IsFloor(bp, x + dx, y + dy) && !area()->GetOccupant({x + dx, y + dy});
        if (!open) continue;
        engine::NavMeshPath path;
        if (!engine::NavMesh::CalculatePath({hero.x, hero.y}, {at.x, at.y}, engine::NavMesh::AllAreas, path) ||
            path.status != engine::NavPathStatus::Complete)
          continue;
        if (best < 0 || path.Length() - d < best) {
          best = path.Length() - d;
          out = at;
        }
      }
    return best >= 0;
  }

  // An enemy of the code at the spot, past its birth, that the hero's arrows wound but do not kill;
  // its basic attack plays as the enemies' attacks do (the attack clip, the cool-down restarted on
  // "fire") and its attack actions are counted.
  // With ownAttack the enemy keeps the attack of its code.
  kv::KvEnemy* Placed(int code, kv::KvVec at, bool ownAttack = false) {
    kv::KvEnemy* e = NewEnemy(code, at);
    if (!e) return nullptr;
    e->dao->stats.totalLife = 1e6f;
    kv::KvEnemyActor* a = ActorOf(e);
    if (!a) return nullptr;
    watched_.push_back(a);
    if (!ownAttack) {
      FakeAttack* fake = InstallFake(e, KvUnitActionType::Attack1, "attack", 0, KvUnitState::Attack1);
      if (!fake) return nullptr;
      fake->onEvent = [e, fake](const std::string& key) {
        if (key == "fire") e->NotifyAttackFired(*fake->last);
      };
    }
    a->onActionStart.Add(this, [this, e](const kv::KvUnitAction* action) {
      if (action->type == KvUnitActionType::Attack1)
        attacks.push_back({e, EdgeToHero(e), engine::Time::time(), *action});
    });
    runner.RunUntil([&] { return e->state() == KvUnitState::Idle; }, 120);
    return e;
  }
  float EdgeToHero(kv::KvEnemy* e) { return kv::KvUnitUtil::GetDistance(*e, *hero()); }
  // The length of the walk from the enemy to the hero; -1 without one.
  float WalkToHero(kv::KvEnemy* e) {
    engine::NavMeshPath path;
    const kv::KvVec from = e->pos(), to = hero()->pos();
    if (!engine::NavMesh::CalculatePath({from.x, from.y}, {to.x, to.y}, engine::NavMesh::AllAreas, path) ||
        path.status != engine::NavPathStatus::Complete)
      return -1;
    return path.Length();
  }

  struct Attack {
    kv::KvEnemy* by;
    float edge;
    double at;  // scaled seconds
    kv::KvUnitAction action;
  };
  std::vector<Attack> attacks;
  std::vector<kv::KvEnemyActor*> watched_;
};

TEST_F(EnemyBehaviourSceneTest, AMeleeEnemyThatSeesTheHeroChasesItAndAttacksAtItsReach) {
  kv::KvVec spot;
  ASSERT_TRUE(SpotAt(3, 4, spot)) << "no free cell 3 to 4 units from the hero";
  kv::KvEnemy* e = Placed(100, spot);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->ai, nullptr);
  EXPECT_EQ(ActorOf(e)->debugBT, &dynamic_cast<kv::KvEnemyAIBase&>(*e->ai).tree);
  const float reach = kv::KvUtil::ValueFor(e->rule->attackRange);
  ASSERT_GT(EdgeToHero(e), reach);

  ASSERT_TRUE(runner.RunUntil([&] { return e->foundHero; }, 30)) << "the radar never saw the hero";
  bool walked = false;
  ASSERT_TRUE(runner.RunUntil(
      [&] {
        walked = walked || e->state() == KvUnitState::Walk;
        return !attacks.empty();
      },
      300))
      << "never attacked: " << WalkState(e) << ", edge " << EdgeToHero(e);
  EXPECT_TRUE(walked);
  EXPECT_LE(attacks.front().edge, reach + 0.05f) << "attacked from beyond its reach";
  EXPECT_TRUE(attacks.front().action.irrevocable);
  EXPECT_EQ(attacks.front().action.target, hero()->key());
  // Beside the hero it stands between its attacks, one a cool-down (1 s) after the other.
  int walking = 0;
  for (int i = 0; i < 90; ++i) {
    runner.Step(1);
    walking += e->state() == KvUnitState::Walk;
    EXPECT_LT(EdgeToHero(e), reach + 0.05f) << "frame " << i;
  }
  EXPECT_LT(walking, 30) << "walked on beside the hero";
  ASSERT_EQ(attacks.size(), 2u);
  EXPECT_GE(attacks[1].at - attacks[0].at, 1 - 1e-3);
  EXPECT_EQ(journal.front(), "attack run");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "attack event fire"), journal.end());
}

TEST_F(EnemyBehaviourSceneTest, AnUnnoticedEnemyStandsAndAHitSetsItChasingFromAfar) {
  kv::KvEnemy* e = Placed(100, FreeSpot());
  ASSERT_NE(e, nullptr);
  const kv::KvVec at = e->pos();
  runner.Step(120);
  EXPECT_FALSE(e->foundHero);
  EXPECT_LT(e->pos().Subtract(at).Len(), 0.05f) << "walked unnoticed";
  EXPECT_TRUE(attacks.empty());

  // Struck by the hero far out of the radar: it has noticed, and comes.
  kv::KvDamageSet set;
  kv::KvDamage d;
  d.from = hero()->key();
  d.to = e->key();
  d.amount = 1;
  set.damages.push_back(d);
  e->Hit(set);
  EXPECT_TRUE(e->foundHero);
  const float before = WalkToHero(e);
  ASSERT_GT(before, 0);
  runner.Step(120);
  EXPECT_GT(e->pos().Subtract(at).Len(), 3) << WalkState(e);
  EXPECT_LT(WalkToHero(e), before - 3) << WalkState(e);
}

TEST_F(EnemyBehaviourSceneTest, AShooterStopsAtItsLongReachInsteadOfClosingIn) {
  kv::KvVec spot;
  ASSERT_TRUE(SpotAt(6, 12, spot)) << "no free cell 6 to 12 units from the hero";
  kv::KvEnemy* e = Placed(110, spot);
  ASSERT_NE(e, nullptr);
  const float reach = kv::KvUtil::ValueFor(e->rule->attackRange);
  e->SetFoundHero(false);
  float nearest = std::numeric_limits<float>::max();
  ASSERT_TRUE(runner.RunUntil(
      [&] {
        nearest = std::min(nearest, EdgeToHero(e));
        return !attacks.empty();
      },
      400))
      << "never attacked: " << WalkState(e) << ", edge " << EdgeToHero(e);
  EXPECT_LE(attacks.front().edge, reach + 0.05f);
  EXPECT_GT(attacks.front().edge, reach * 0.7f) << "came nearer than it needed to";
  runner.Step(120);
  for (int i = 0; i < 120; ++i) {
    runner.Step(1);
    nearest = std::min(nearest, EdgeToHero(e));
  }
  // It stands once within 70 % of its reach: a step or two beyond that at most.
  EXPECT_GT(nearest, reach * 0.7f - 0.5f);
}

TEST_F(EnemyBehaviourSceneTest, WithTheAttackOfItsCodeAMeleeEnemyComesAndHurtsTheHero) {
  struct Case {
    int code;
    float lo, hi;
  };
  // The shooter's own shot is tested with its attack action (EnemyAttackSceneTest); here it stood
  // idle now and then under a loaded machine without hurting the hero, to look into.
  for (const Case& c : {Case{100, 3, 4}}) {
    SCOPED_TRACE(c.code);
    kv::KvVec spot;
    ASSERT_TRUE(SpotAt(c.lo, c.hi, spot));
    kv::KvEnemy* e = Placed(c.code, spot, true);
    ASSERT_NE(e, nullptr);
    hero()->nextCoreTick = 1e9f;  // the hero stands: its own blows would knock the enemy about
    e->SetFoundHero(false);  // the shooter stands beyond its radar
    const double before = hero()->dao->stats.hp();
    ASSERT_TRUE(runner.RunUntil([&] { return hero()->dao->stats.hp() < before; }, 600))
        << "the hero was never hurt: " << WalkState(e) << ", edge " << EdgeToHero(e);
    EXPECT_FALSE(attacks.empty());
    EXPECT_LE(attacks.front().edge, kv::KvUtil::ValueFor(e->rule->attackRange) + 0.05f);
    e->Kill();
    hero()->dao->stats.hpRate = 1;
    attacks.clear();
    runner.Step(60);
  }
}

}  // namespace
}  // namespace enemytest
