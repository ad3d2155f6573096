// The pet's behaviour on the first floor: wander spots drawn from the generator of the area and the
// pet, the leash's and the wander's pace, the leash growing to the hero's range while there is a
// target, the bite with its cadence, reach and hit effect, and the chase.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/nav/NavMeshAgent.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvUtil.h"
#include "model/area/KvArea.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/effect/KvPxEffect.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "behaviour/pet/action/KvPetActionHandler.h"
#include "behaviour/pet/action/KvPetActionHandlers.h"
#include "behaviour/pet/attack/KvPetMeleeAttack.h"
#include "behaviour/pet/PetFixture.h"

namespace pettest {
namespace {

using kv::KvUnitActionType;
using kv::KvUnitState;
using kv::KvVec;

class PetBehaviourTest : public PetSceneTest {
protected:
  // A wander walk as it started, with the spots the pet could choose from at that moment.
  struct Wander {
    KvVec to;
    KvVec heroCellCorner;
    std::vector<kv::KvVecInt> candidates;
  };

  // Records the wander walks (no target) of the pet's current actor, candidates worked out at the
  // same moment from the same inputs.
  void RecordWanders(kv::KvPet* p, std::vector<Wander>* out) {
    kv::KvPetActor* a = actorOf(p);
    ASSERT_NE(a, nullptr);
    a->onActionStart.Add(this, [this, out](const kv::KvUnitAction* act) {
      if (act->type != KvUnitActionType::Walk || !act->target.IsEmpty()) return;
      const kv::KvVecInt h = kv::KvPetAI::HeroCell(hero()->pos());
      const float limit = hero()->state() == KvUnitState::Walk ? 0.25f : 0.5f;
      out->push_back({act->to, {static_cast<float>(h.x), static_cast<float>(h.y)},
                      kv::KvPetAI::WanderCandidates(area()->bp(), h, hero()->direction(), limit, 4)});
    });
  }

  // Every wander replayed on a generator with the given seed: one draw per choice with candidates.
  static void ExpectReplay(const std::vector<Wander>& wanders, int64_t seed, const std::string& what) {
    kv::KvRandom r(seed);
    for (size_t i = 0; i < wanders.size(); ++i) {
      const Wander& w = wanders[i];
      KvVec expected = w.heroCellCorner;
      if (!w.candidates.empty()) {
        const kv::KvVecInt c = w.candidates[static_cast<size_t>(r.Range(0, static_cast<int>(w.candidates.size())))];
        expected = {c.x + 0.5f, c.y + 0.5f};
      }
      EXPECT_LT(w.to.Subtract(expected).Len(), 1e-4f) << what << " wander " << i;
    }
  }

  // World times at which the pet's behaviour made a leash move and a wander move.
  struct Moves {
    std::vector<float> harness, patrol;
  };
  Moves Watch(int frames, const std::function<void()>& everyFrame = {}) {
    Moves m;
    kv::KvPetAI* ai = aiOf(pet);
    float h = ai->lastHarness, p = ai->lastPatrol;
    for (int i = 0; i < frames; ++i) {
      if (everyFrame) everyFrame();
      runner.Step(1);
      if (ai->lastHarness != h) m.harness.push_back(h = ai->lastHarness);
      if (ai->lastPatrol != p) m.patrol.push_back(p = ai->lastPatrol);
    }
    return m;
  }
  static std::string Gaps(const std::vector<float>& times) {
    std::ostringstream out;
    for (size_t i = 1; i < times.size(); ++i) out << times[i] - times[i - 1] << " ";
    return out.str();
  }
  static void ExpectGaps(const std::vector<float>& times, float lo, float hi, const char* what) {
    for (size_t i = 1; i < times.size(); ++i) {
      EXPECT_GE(times[i] - times[i - 1], lo - 1e-3f) << what << ": " << Gaps(times);
      EXPECT_LE(times[i] - times[i - 1], hi) << what << ": " << Gaps(times);
    }
  }

  // Holds the pet where it is put: no agent, so its walks go nowhere.
  void Pin(KvVec at) {
    kv::KvPetActor* a = actorOf(pet);
    a->TurnNav(false);
    a->transform().setLocalPosition({at.x, at.y, 0});
    pet->dao->pos = at;
  }

  // A floor cell whose middle is dist units from the hero (beside it on its row or column).
  KvVec FloorAt(float dist) {
    const KvVec h = hero()->pos();
    for (KvVec d : {KvVec{1, 0}, KvVec{-1, 0}, KvVec{0, 1}, KvVec{0, -1}}) {
      const KvVec at = h.Add(d.Scalar(dist));
      if (IsFloor(area()->bp(), static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)))) return at;
    }
    return h.Add({dist, 0});
  }

  // An enemy that only takes hits, shown and past its birth, at a point near the hero.
  kv::KvEnemy* Dummy(KvVec at) {
    kv::KvEnemy* e = NewEnemy(105, at);
    if (!e) return nullptr;
    e->dao->stats.totalLife = 1e6f;
    runner.RunUntil([&] { return e->state() == KvUnitState::Idle; }, 120);
    return e;
  }
};

TEST_F(PetBehaviourTest, WanderSpotsComeFromTheGeneratorOfTheAreaAndThePet) {
  EmptyFloor();
  kv::KvPet* second = GivePet(2);
  ASSERT_NE(actorOf(second), nullptr);
  // Each entry makes new behaviours: record from the announcement on, for both pets.
  std::vector<Wander> first[2], again[2];
  int64_t seeds[2][2] = {};
  int entry = 0;
  const kv::KvAreaKey floor2{1, 2};
  world()->eventBus().onAreaStart.Add(this, [&](kv::KvAreaKey, kv::KvAreaKey to, kv::KvUnit*) {
    if (to != floor2 || entry >= 2) return;
    kv::KvPet* pets[2] = {pet, second};
    for (int k = 0; k < 2; ++k) {
      ASSERT_NE(aiOf(pets[k]), nullptr);
      seeds[entry][k] = static_cast<int64_t>(aiOf(pets[k])->random_->seed());
      EXPECT_EQ(seeds[entry][k], to.code() + pets[k]->no());
      RecordWanders(pets[k], entry == 0 ? &first[k] : &again[k]);
    }
    ++entry;
  });
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(EnterArea(floor2));
    runner.Step(300);
    ASSERT_TRUE(EnterArea(kv::KvAreaKey::village));
  }
  world()->eventBus().onAreaStart.RemoveAll(this);
  ASSERT_EQ(entry, 2);
  for (int k = 0; k < 2; ++k) {
    ASSERT_GE(first[k].size(), 2u) << "pet " << k << " wandered";
    ExpectReplay(first[k], seeds[0][k], "first entry");
    ExpectReplay(again[k], seeds[1][k], "second entry");
  }
  EXPECT_NE(seeds[0][0], seeds[0][1]) << "two pets, two generators";
  EXPECT_EQ(seeds[0][0], seeds[1][0]) << "the same area again, the same sequence";
}

TEST_F(PetBehaviourTest, TheLeashPullsEveryHalfSecondAndTheWanderWaitsForTheHero) {
  EmptyFloor();
  // No target: the leash is 4 units long.
  EXPECT_FLOAT_EQ(aiOf(pet)->LeashLength(), 4);
  Pin(FloorAt(6));
  started.clear();
  Record(actorOf(pet));
  Moves beyond = Watch(180);
  EXPECT_GE(beyond.harness.size(), 5u) << Gaps(beyond.harness);
  ExpectGaps(beyond.harness, 0.5f, 0.5f + 0.1f + 3 / 60.f, "leash");
  EXPECT_TRUE(beyond.patrol.empty()) << "no wander while the leash pulls";
  for (const Started& s : started) {
    EXPECT_EQ(s.type, KvUnitActionType::Walk);
    EXPECT_FLOAT_EQ(s.range, 1);
    EXPECT_TRUE(s.target.IsEmpty());
  }

  // Within the leash, the hero standing: a wander every 2 s.
  Pin(FloorAt(2));
  Moves near = Watch(400);
  EXPECT_TRUE(near.harness.empty());
  EXPECT_GE(near.patrol.size(), 2u);
  ExpectGaps(near.patrol, 2, 2 + 0.1f + 3 / 60.f, "wander, hero standing");

  // The hero walking: every 0.25 s; the pet kept beside it.
  const KvVec a = hero()->pos(), b = FloorAt(3);
  int frame = 0;
  Moves walking = Watch(150, [&] {
    if (frame++ % 20 == 0) hero()->WalkTo(frame / 20 % 2 ? b : a);
    const KvVec beside = hero()->pos().Add({0, 0.5f});
    actorOf(pet)->transform().setLocalPosition({beside.x, beside.y, 0});
  });
  EXPECT_GE(walking.patrol.size(), 4u) << Gaps(walking.patrol);
  ExpectGaps(walking.patrol, 0.25f, 0.25f + 0.1f + 3 / 60.f, "wander, hero walking");
}

TEST_F(PetBehaviourTest, TheBiteStrikesOnItsClipEventAtItsPaceWithinReach) {
  EmptyFloor();
  // An enemy beside the hero, inside its radar; the pet waits at the enemy's side.
  const KvVec at = FloorAt(2);
  kv::KvEnemy* e = Dummy(at);
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(runner.RunUntil([&] { return pet->target() == e; }, 60)) << "the core picks the hero's enemy";
  // While there is a target the leash is the hero's range.
  EXPECT_FLOAT_EQ(aiOf(pet)->LeashLength(), hero()->rule->attackRange);

  std::vector<float> bites;
  int strikes = 0;
  world()->eventBus().onAttack.Add(this, [&](kv::KvDamageSet* set) {
    if (set && !set->damages.empty() && set->damages.front().from == pet->key()) {
      ++strikes;
      EXPECT_EQ(set->damages.front().to, e->key());
    }
  });
  kv::KvPetActor* a = actorOf(pet);
  int walksDuringBite = 0;
  a->onActionStart.Add(this, [&](const kv::KvUnitAction* act) {
    if (act->type == KvUnitActionType::Attack1) bites.push_back(now());
    else if (pet->state() == KvUnitState::Attack1) ++walksDuringBite;
  });
  const float life = e->dao->stats.hp();
  ASSERT_TRUE(runner.RunUntil([&] { return bites.size() >= 3; }, 600)) << "bites " << bites.size();
  ASSERT_TRUE(runner.RunUntil([&] { return pet->state() != KvUnitState::Attack1; }, 60));
  EXPECT_EQ(walksDuringBite, 0) << "nothing interrupts a bite";
  // One strike per clip event (the pup's clip has one), at the Normal pace of 1 s.
  EXPECT_EQ(strikes, static_cast<int>(bites.size()));
  EXPECT_LT(e->dao->stats.hp(), life);
  const float cool = kv::KvUtil::ValueFor(pet->rule->attackSpeed);
  ExpectGaps(bites, cool, cool + 0.15f, "bites");
  EXPECT_EQ(a->GetFaceSide(), e->pos().x > pet->pos().x ? kv::KvUnitFaceSide::Right : kv::KvUnitFaceSide::Left);
  // The bite's hit effect stands on the enemy's body.
  kv::KvUnitActorCore* body = dynamic_cast<kv::KvUnitActorCore*>(e->core());
  ASSERT_NE(body, nullptr);
  bool effect = false;
  engine::GameObject* bucket = presenter()->areaPresenter()->GetBucketFor(kv::KvUnitType::Enemy);
  for (size_t i = 0; i < bucket->transform().childCount(); ++i) {
    auto* fx = bucket->transform().GetChild(i)->gameObject().GetComponent<kv::KvPxEffect>();
    if (fx && fx->effectType() == kv::KvEffectType::Hit1) effect = true;
  }
  EXPECT_TRUE(effect) << "a Hit1 effect under the enemies' bucket";
  world()->eventBus().onAttack.RemoveAll(this);
  a->onActionStart.RemoveAll(this);

  // Reach: the gap between the bodies' edges against the pet's range (2); a dead or absent enemy
  // takes nothing.
  auto* handler = dynamic_cast<kv::KvPetActionAttackHandler*>(a->actionHandler->Find(KvUnitActionType::Attack1));
  ASSERT_NE(handler, nullptr);
  auto* bite = dynamic_cast<kv::KvPetMeleeAttack*>(handler->attackHandler.get());
  ASSERT_NE(bite, nullptr);
  a->StopAction();
  Pin(e->pos().Add({-1, 0}));
  auto action = std::make_shared<kv::KvUnitAction>();
  action->type = KvUnitActionType::Attack1;
  action->target = e->key();
  bite->action = action;
  const float edges = pet->radius() + e->radius();
  struct Case {
    float gap;
    bool hits;
  };
  for (const Case& c : {Case{0.2f, true}, Case{1.95f, true}, Case{2.05f, false}, Case{4, false}}) {
    Pin(e->pos().Add({-(c.gap + edges), 0}));
    const float before = e->dao->stats.hp();
    bite->MeleeAttack(1);
    EXPECT_EQ(e->dao->stats.hp() < before, c.hits) << "gap " << c.gap;
  }
  action->target = {kv::KvUnitType::Enemy, 9999};
  Pin(e->pos().Add({-1, 0}));
  const float before = e->dao->stats.hp();
  bite->MeleeAttack(1);
  EXPECT_EQ(e->dao->stats.hp(), before) << "no such enemy";
  bite->action = nullptr;
}

TEST_F(PetBehaviourTest, AnEnemyOutOfReachIsChased) {
  EmptyFloor();
  const KvVec pinned = hero()->pos();
  Pin(pinned);
  kv::KvEnemy* e = Dummy(FloorAt(4));
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(runner.RunUntil([&] { return pet->target() == e; }, 60));
  started.clear();
  Record(actorOf(pet));
  runner.Step(20);
  bool chased = false;
  for (const Started& s : started)
    if (s.type == KvUnitActionType::Walk && s.target == e->key()) {
      chased = true;
      EXPECT_FLOAT_EQ(s.range, 1) << "half the pet's reach";
      EXPECT_LT(s.to.Subtract(pinned).Len(), 1e-3f) << "its own place when the enemy is gone";
    }
  EXPECT_TRUE(chased);
  // Let loose, it runs up to the enemy and bites.
  actorOf(pet)->TurnNav(true);
  actorOf(pet)->OnSetPosition(pet->pos());
  ASSERT_TRUE(runner.RunUntil([&] { return pet->state() == KvUnitState::Attack1; }, 240))
      << "pet at " << pet->pos().x << "," << pet->pos().y << " enemy at " << e->pos().x << "," << e->pos().y;
  EXPECT_LT(kv::KvPetMeleeAttack::Gap(*pet, *e), pet->attackRange());
}

}  // namespace
}  // namespace pettest
