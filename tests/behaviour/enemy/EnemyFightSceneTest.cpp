// Fights on the first floor: an enemy's attack and skill run through its queue on the real body's
// "fire" event, and the hero walks up to an enemy that its own auto-attack kills (life zero, the
// death announced, the drop on the ground). KEEP_SHOTS=<folder> keeps the floor as the hero finds it
// and a frame of the fight as PNG files.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "foundation/events/KvEventBus.h"
#include "model/ground/KvDropUnit.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "behaviour/enemy/EnemyFixture.h"
#include "behaviour/hero/attach/KvHeroTarget.h"

namespace enemytest {
namespace {

using kv::KvUnitActionType;
using kv::KvUnitState;

class EnemyFightSceneTest : public EnemySceneTest {
protected:
  // The hero stops this far from the enemy it walks up to: inside its radar, and near enough that no
  // wall corner stands between them.
  static constexpr float kWalkRange = 2;

  // A free floor cell with floor all round, 6 to 14 units from the hero (beyond its radar) and nearest
  // to it by the walk there.
  bool SpotAhead(kv::KvVec& out) {
    const kv::KvBluePrint& bp = area()->bp();
    const kv::KvVec hero = world()->hero()->pos();
    float best = -1;
    for (int y = 0; y < bp.height; ++y)
      for (int x = 0; x < bp.width; ++x) {
        const kv::KvVec at{x + 0.5f, y + 0.5f};
        const float d = at.Subtract(hero).Len();
        if (d < 6 || d > 14) continue;
        bool open = true;
        for (int dy = -1; dy <= 1 && open; ++dy)
          for (int dx = -1; dx <= 1 && open; ++dx)
            open = IsFloor(bp, x + dx, y + dy) && !area()->GetOccupant({x + dx, y + dy});
        if (!open) continue;
        engine::NavMeshPath path;
        if (!engine::NavMesh::CalculatePath({hero.x, hero.y}, {at.x, at.y}, engine::NavMesh::AllAreas, path) ||
            path.status != engine::NavPathStatus::Complete)
          continue;
        if (best < 0 || path.Length() < best) {
          best = path.Length();
          out = at;
        }
      }
    return best >= 0;
  }

  void Shot(const std::string& name) {
    if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/" + name + ".png");
  }

  static kv::KvDamageSet Strike(kv::KvUnit& from, kv::KvUnit& to, float amount) {
    kv::KvDamageSet set;
    kv::KvDamage d;
    d.from = from.key();
    d.to = to.key();
    d.amount = amount;
    set.damages.push_back(d);
    return set;
  }
};

TEST_F(EnemyFightSceneTest, TheBasicAttackAndASkillRunThroughTheQueueOnTheBodysFireEvent) {
  kv::KvEnemy* e = ReadyEnemy(135);
  ASSERT_NE(e, nullptr);
  kv::KvHero* h = hero();
  FakeAttack* attack = InstallFake(e, KvUnitActionType::Attack1, "attack", 0, KvUnitState::Attack1);
  FakeAttack* skill = InstallFake(e, KvUnitActionType::Skill1, "s1", 0, KvUnitState::Skill1);
  ASSERT_NE(attack, nullptr);
  ASSERT_NE(skill, nullptr);
  // As the enemies' attacks do: a strike on the event, and the cool-down restarted.
  for (FakeAttack* f : {attack, skill}) {
    f->onEvent = [e, h, f](const std::string& key) {
      if (key != "fire") return;
      kv::KvDamageSet set = Strike(*e, *h, 3);
      e->Attack(*h, set);
      e->NotifyAttackFired(*f->last);
    };
  }
  const float life = h->stats()->hp();
  ASSERT_TRUE(e->FireAttack(KvUnitActionType::Attack1));
  kv::KvEnemyActor* a = ActorOf(e);
  ASSERT_NE(a->currentAction, nullptr);
  EXPECT_TRUE(a->currentAction->irrevocable);
  EXPECT_EQ(a->currentAction->target, h->key());
  EXPECT_EQ(e->state(), KvUnitState::Attack1);
  EXPECT_EQ(a->GetFaceSide(), h->pos().x > e->pos().x ? kv::KvUnitFaceSide::Right : kv::KvUnitFaceSide::Left);
  ASSERT_TRUE(runner.RunUntil([&] { return !a->currentAction; }, 120));
  EXPECT_EQ(journal, (std::vector<std::string>{"attack run", "attack event fire", "attack end"}));
  EXPECT_FLOAT_EQ(h->stats()->hp(), life - 3);
  EXPECT_EQ(e->state(), KvUnitState::Idle);
  EXPECT_FALSE(e->FireAttack(KvUnitActionType::Attack1)) << "cooling down";

  // The skill slot waits a full cool time first; past it, the slot fires like the attack.
  EXPECT_FALSE(e->FireAttack(KvUnitActionType::Skill1));
  e->attackCores.at(KvUnitActionType::Skill1).lastAttack -= 100;
  journal.clear();
  ASSERT_TRUE(e->FireAttack(KvUnitActionType::Skill1));
  EXPECT_EQ(e->state(), KvUnitState::Skill1);
  runner.Step(2);
  EXPECT_EQ(a->core_->currentAnim, KvUnitState::Skill1);
  ASSERT_TRUE(runner.RunUntil([&] { return !a->currentAction; }, 120));
  EXPECT_EQ(journal, (std::vector<std::string>{"s1 run", "s1 event fire", "s1 end"}));
  EXPECT_FLOAT_EQ(h->stats()->hp(), life - 6);
}

TEST_F(EnemyFightSceneTest, TheHeroWalksUpToAnEnemyAndItsAutoAttackKillsIt) {
  // The floor as the hero finds it, then emptied: one enemy waits beyond the hero's radar.
  Shot("enemy_floor");
  EmptyFloor();
  kv::KvVec spot;
  ASSERT_TRUE(SpotAhead(spot)) << "no free cell 6 to 14 units from the hero";
  kv::KvEnemy* e = NewEnemy(100, spot);
  ASSERT_NE(e, nullptr);
  // Rich enough in reward that its drop is certain.
  e->dao->rewardRate = 10;
  kv::KvEnemyActor* enemyActor = ActorOf(e);
  ASSERT_NE(enemyActor, nullptr);
  ASSERT_TRUE(runner.RunUntil([&] { return e->state() == KvUnitState::Idle; }, 120));
  EXPECT_FALSE(actor()->unitRadar()->IsInRadar(*e));
  const int code = e->code();
  const int kills = KillCount(code);

  int deaths = 0, hits = 0;
  int lifeAtDeath = -1;
  kv::KvVec deadAt;
  kv::KvDropItem* drop = nullptr;
  kv::KvVec dropAt;
  kv::KvEventBus& bus = world()->eventBus();
  bus.onAttack.Add(this, [&](kv::KvDamageSet* set) {
    if (!set->damages.empty() && set->damages.front().to == e->key()) ++hits;
  });
  bus.onEnemyDead.Add(this, [&](kv::KvEnemy* x) {
    if (x != e) return;
    ++deaths;
    lifeAtDeath = x->hp();
    deadAt = x->pos();
  });
  bus.onDropItemBorn.Add(this, [&](kv::KvVec from, kv::KvDropItem* item) {
    if (deaths == 1 && !drop) {
      drop = item;
      dropAt = item->pos();
      (void)from;
    }
  });

  // The hero walks toward the enemy; no attack is asked for.
  auto walk = WalkAction(e->pos(), kWalkRange);
  walk->target = e->key();
  actor()->PlayAction(walk);
  ASSERT_TRUE(runner.RunUntil([&] { return hits > 0; }, 900))
      << "the hero never struck: hero at " << hero()->pos().x << "," << hero()->pos().y << " "
      << kv::EnumName(hero()->state()) << ", " << WalkState(e) << ", target "
      << (hero()->target ? hero()->target->key().ToString() : "none") << ", enemies " << area()->enemies.size();
  EXPECT_TRUE(actor()->unitRadar()->IsInRadar(*e));
  EXPECT_LE(hero()->pos().Subtract(e->pos()).Len(), hero()->rule->attackRange + e->radius() + 0.5f);
  // Past the hit's white flash.
  runner.Step(15);
  Shot("enemy_fight");

  ASSERT_TRUE(runner.RunUntil([&] { return deaths > 0; }, 1200)) << "the enemy still has " << e->hp() << " life";
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(lifeAtDeath, 0) << "its whole-number life";
  EXPECT_GT(hits, 1);
  EXPECT_EQ(KillCount(code), kills + 1);
  ASSERT_NE(drop, nullptr) << "its drop";
  EXPECT_LT(dropAt.Subtract(deadAt).Len(), 1.5f) << "the drop lands by the body";
  bool onGround = false;
  for (const auto& [no, item] : area()->dropItems) onGround = onGround || item.get() == drop;
  EXPECT_TRUE(onGround);
  // The body plays its death, fades and goes back to its pool.
  ASSERT_TRUE(runner.RunUntil([&] { return enemyActor->isInPool; }, 120));
  // Gone from the hero's radar, it is no longer anybody's target (its memory is freed soon).
  EXPECT_NE(hero()->target, static_cast<kv::KvUnit*>(e));
  EXPECT_NE(actor()->targetMarker->rectTarget->target, static_cast<kv::KvUnit*>(e));
  bus.onAttack.RemoveAll(this);
  bus.onEnemyDead.RemoveAll(this);
  bus.onDropItemBorn.RemoveAll(this);
}

}  // namespace
}  // namespace enemytest
