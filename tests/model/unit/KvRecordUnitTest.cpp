// The record-backed unit kinds share one base: these cases check, for every kind, that its identity,
// position and talk box come from its record and that its calls reach exactly the actors that take them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/building/KvBuilding.h"
#include "model/enemy/KvEnemy.h"
#include "model/npc/KvNpc.h"
#include "model/object/KvObject.h"
#include "model/pet/KvPet.h"
#include "model/resource/KvResource.h"
#include "model/unit/KvUnitAction.h"

namespace kv {
namespace {

// One double for the actor contracts of all six kinds; it counts what reaches it.
class AnyActor : public KvIEnemyActor,
                 public KvIPetActor,
                 public KvINpcActor,
                 public KvIObjectActor,
                 public KvIResourceActor,
                 public KvIBuildingActor {
public:
  class Core : public KvIUnitActorCore {
  public:
    engine::Vec3 balloonAnchorPosition() const override { return {8, 9, 1}; }
    engine::Vec3 gateAnchorPosition() const override { return {}; }
    void OnTouch(KvHero&) override {}
    void OnWorkStart(KvBuildingWork&) override {}
    void OnWorkDone(KvBuildingWork&) override {}
  };

  Core coreDouble;
  bool withCore = false;
  std::vector<KvUnitState> states;  // the state moved to
  std::vector<KvVec> moves;
  int actions = 0, faces = 0, looks = 0;

  KvIUnitActorCore* core() override { return withCore ? &coreDouble : nullptr; }
  KvIUnitRadar* radar() override { return nullptr; }
  engine::GameObject* body() override { return nullptr; }
  void OnChangeState(KvUnitState, KvUnitState to) override { states.push_back(to); }
  void OnHit(const KvDamageSet&) override {}
  void OnDead() override {}
  void OnSetPosition(KvVec pos) override { moves.push_back(pos); }
  void OnCcAttached(const KvCc&) override {}
  void OnCcRemoved(const std::vector<KvCc>&) override {}
  void PlayAction(KvUnitActionPtr) override { ++actions; }
  void PlayActions(std::vector<KvUnitActionPtr> list) override { actions += static_cast<int>(list.size()); }
  void StopAction() override {}
  void SetFaceSide(KvUnitFaceSide) override { ++faces; }
  KvUnitFaceSide GetFaceSide() const override { return KvUnitFaceSide::None; }
  void LookAt(KvVec) override { ++looks; }
  void OnQuestUpdate() override {}
  void OnTouch(KvHero&) override {}
  void AssignDebugBT(const engine::bt::BehaviorTree*) override {}
  void OnWorkStart(KvBuildingWork&) override {}
  void OnWorkDone(KvBuildingWork&) override {}
};

// What each kind answers for a record numbered 7 with code 12.
struct Expect {
  KvUnitType type;
  const char* name;
  bool hasStats;
  bool playsActions;
  bool showsStates;
};
template <class Unit>
constexpr Expect kExpect{};
template <>
constexpr Expect kExpect<KvEnemy>{KvUnitType::Enemy, "enemy.12.name", true, true, true};
template <>
constexpr Expect kExpect<KvPet>{KvUnitType::Pet, "pet.12.name", true, true, true};
template <>
constexpr Expect kExpect<KvNpc>{KvUnitType::Npc, "npc.12.name", false, true, true};
// The object's actor plays only the attacks its attack core queues, never the unit's actions.
template <>
constexpr Expect kExpect<KvObject>{KvUnitType::Object, "object.12.name", false, false, true};
template <>
constexpr Expect kExpect<KvResource>{KvUnitType::Resource, "resource.12.name", false, false, true};
template <>
constexpr Expect kExpect<KvBuilding>{KvUnitType::Building, "building.12.name", false, false, false};

// Gives the record life where a fresh one has none, so that state changes are not refused.
template <class DAO>
void Alive(DAO&) {}
void Alive(KvEnemyDAO& r) { r.stats.Refresh({KvStat(KvStatType::Life, 100, 100)}); }
void Alive(KvPetDAO& r) { r.stats.Refresh({KvStat(KvStatType::Life, 100, 100)}); }
void Alive(KvResourceDAO& r) { r.hp = 5; }

template <class Unit>
class KvRecordUnitTest : public ::testing::Test {
protected:
  using DAO = typename decltype(Unit::dao)::element_type;

  KvRecordUnitTest() {
    record->no = 7;
    record->code = 12;
    record->pos = {3, 4};
    Alive(*record);
    unit = std::make_unique<Unit>(record);
  }

  std::shared_ptr<DAO> record = std::make_shared<DAO>();
  std::unique_ptr<Unit> unit;
  AnyActor actor;
  const Expect expect = kExpect<Unit>;
};

using Kinds = ::testing::Types<KvEnemy, KvPet, KvNpc, KvObject, KvResource, KvBuilding>;
TYPED_TEST_SUITE(KvRecordUnitTest, Kinds);

TYPED_TEST(KvRecordUnitTest, IdentityComesFromTheRecordAndTheKind) {
  KvUnit& unit = *this->unit;
  EXPECT_EQ(unit.type(), this->expect.type);
  EXPECT_EQ(unit.key(), KvUnitKey(this->expect.type, 7));
  EXPECT_EQ(unit.no(), 7);
  EXPECT_EQ(unit.code(), 12);
  EXPECT_EQ(unit.GetName(), this->expect.name);  // the key itself without string bundles
  EXPECT_EQ(unit.stats() != nullptr, this->expect.hasStats);
  EXPECT_EQ(unit.pos(), (KvVec{3, 4}));
  // The record is shared, not copied.
  this->record->pos = {5, 1};
  EXPECT_EQ(unit.pos(), (KvVec{5, 1}));
}

TYPED_TEST(KvRecordUnitTest, PositionAndTalkBoxFollowTheRecordAndTheActor) {
  TypeParam& unit = *this->unit;
  EXPECT_EQ(unit.core(), nullptr);
  EXPECT_EQ(unit.talkBoxPos(), (engine::Vec3{3, 4, 0}));

  unit.SetActor(&this->actor);
  unit.SetPosition({6, 2});
  EXPECT_EQ(this->record->pos, (KvVec{6, 2}));
  EXPECT_EQ(this->actor.moves, (std::vector<KvVec>{{6, 2}}));
  EXPECT_EQ(unit.talkBoxPos(), (engine::Vec3{6, 2, 0}));  // an actor without a core

  this->actor.withCore = true;
  EXPECT_EQ(unit.core(), &this->actor.coreDouble);
  EXPECT_EQ(unit.talkBoxPos(), (engine::Vec3{8, 9, 1}));
}

TYPED_TEST(KvRecordUnitTest, CallsReachOnlyTheActorsThatTakeThem) {
  TypeParam& unit = *this->unit;
  unit.SetActor(&this->actor);
  unit.PlayAction(std::make_shared<KvUnitAction>());
  unit.PlayActions({std::make_shared<KvUnitAction>(), std::make_shared<KvUnitAction>()});
  unit.LookAt({1, 1});
  unit.SetFaceSide(KvUnitFaceSide::Left);
  const int plays = this->expect.playsActions ? 1 : 0;
  EXPECT_EQ(this->actor.actions, 3 * plays);
  EXPECT_EQ(this->actor.looks, plays);
  EXPECT_EQ(this->actor.faces, plays);

  unit.SetState(KvUnitState::Walk);
  unit.SetState(KvUnitState::Walk);  // no change: not shown again
  if (this->expect.showsStates) {
    EXPECT_EQ(unit.state(), KvUnitState::Walk);
    EXPECT_EQ(this->actor.states, std::vector<KvUnitState>{KvUnitState::Walk});
  } else {
    EXPECT_EQ(unit.state(), KvUnitState::Idle);
    EXPECT_TRUE(this->actor.states.empty());
  }
}

}  // namespace
}  // namespace kv
