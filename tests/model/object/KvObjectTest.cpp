/*
 * Tests objects from the saved text up to the running model, without a bean container. Values turn
 * into text and back, the service files records in a repository, and the model joins a record with
 * its rule rows, an attack core and a behaviour. Services are set by hand, and time moves just
 * when a test moves the fake clock. Boot must come after the rule service is set, and the
 * behaviour appears once an actor is attached. From there a tick goes through the behaviour to the
 * attack core, which plays an action on the actor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/combat/CombatDoubles.h"
#include "model/enemy/KvEnemy.h"
#include "model/object/KvObjectAI.h"
#include "model/object/KvObjectService.h"
#include "model/object/KvObjectValues.h"
#include "model/object/ObjectDoubles.h"

namespace kv {
namespace {

using testing::FakeObjectActor;

// Compares whole strings, because this text lies in save files: field names, their order, enums
// written as numbers and an explicit null for an absent destination are all part of the format.
TEST(ObjectValueTest, ValuesAreWrittenInTheSavedForm) {
  KvChestValue chest;
  chest.locked = 41;
  chest.rewards.push_back({KvResourceType::Material, 13, 3});
  // Copied before it is changed, so both forms come from one chest: opening empties the rewards
  // but leaves the lock's 41 in place.
  KvChestValue opened = chest;
  opened.opened = true;
  opened.rewards.clear();
  KvGateValue gate;
  gate.keyRequired = 424;
  KvGateValue stair;
  stair.to = KvAreaKey{2, 3};
  stair.isLocked = true;
  KvPortalValue portal;
  portal.to = {2, 2};
  portal.closeType = KvPortalCloseType::WayPoint;
  portal.closeTarget = {2, 5};
  KvTrapValue trap;
  trap.offset = 0.5f;

  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {chest.Serialize(), R"({"locked":41,"opened":false,"rewards":[{"type":1,"code":13,"amount":3}]})"},
      {opened.Serialize(), R"({"locked":41,"opened":true,"rewards":[]})"},
      {gate.Serialize(), R"({"to":null,"keyRequired":424,"isLocked":false,"ignoreEnterCheck":false})"},
      {stair.Serialize(), R"({"to":{"act":2,"level":3},"keyRequired":0,"isLocked":true,"ignoreEnterCheck":false})"},
      {portal.Serialize(), R"({"to":{"act":2,"level":2},"closeType":2,"closeTarget":{"act":2,"level":5}})"},
      {KvSwitchValue{3}.Serialize(), R"({"act":3})"},
      {trap.Serialize(), R"({"offset":0.5})"},
      {KvPackValue{2}.Serialize(), R"({"selected":2})"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);

  // What is written reads back the same.
  EXPECT_EQ(KvChestValue::From(chest.Serialize())->Serialize(), chest.Serialize());
  EXPECT_EQ(KvGateValue::From(stair.Serialize())->to, (KvAreaKey{2, 3}));
  // The written null has to come back as an absent destination, not as a default area key.
  EXPECT_FALSE(KvGateValue::From(gate.Serialize())->to.has_value());
  EXPECT_EQ(KvPortalValue::From(portal.Serialize())->closeType, KvPortalCloseType::WayPoint);
  EXPECT_EQ(KvTrapValue::From(trap.Serialize())->offset, 0.5f);
}

// A record holds plain text, and From builds a new value from it on each call. Changing such a
// value does nothing to the record until it is serialised back into dao.value.
TEST(ObjectValueTest, EachReadIsFreshAndMissingOrBadTextReadsAsNone) {
  KvObjectDAO dao;
  EXPECT_FALSE(KvChestValue::From(dao.value).has_value());

  dao.value = R"({"locked":0,"opened":false,"rewards":[{"type":1,"code":31,"amount":2}]})";
  auto first = KvChestValue::From(dao.value);
  auto second = KvChestValue::From(dao.value);
  ASSERT_TRUE(first && second);
  first->opened = true;
  first->rewards.clear();
  EXPECT_FALSE(second->opened);
  EXPECT_EQ(second->rewards.size(), 1u);
  EXPECT_FALSE(KvChestValue::From(dao.value)->opened);  // not stored yet
  dao.value = first->Serialize();
  EXPECT_TRUE(KvChestValue::From(dao.value)->opened);

  testing::LogCapture log;
  // Text that cannot be parsed is treated like a missing value apart from a log entry, so a
  // damaged save does not throw here.
  EXPECT_FALSE(KvPortalValue::From(std::string("{not json")).has_value());
  EXPECT_TRUE(log.Has("KvPortalValue value unreadable"));
}

// Uses service and repository alone. Numbers 1 to 4 go to a, b, c and d, and b is deleted before c
// is made to show that its number 2 stays unused.
TEST(ObjectServiceTest, RecordsAreNumberedFromTheHighestKeyFiledByAreaAndDungeonsClear) {
  KvObjectRepository repository;
  KvObjectService service;
  service.repository.Set(&repository);
  const KvAreaKey dungeon{2, 1}, gym{99, 1};
  auto a = service.NewObject(KvAreaKey::village, 54, {3, 4});
  auto b = service.NewObject(dungeon, 251, {1, 1});
  service.Delete(b->no);
  service.Delete(77);  // unknown: ignored
  auto c = service.NewObject(dungeon, 221, {2, 2});
  auto d = service.NewObject(gym, 701, {2, 2});
  EXPECT_EQ(a->no, 1);
  EXPECT_EQ(c->no, 3);  // a deleted number is not reused
  EXPECT_EQ(a->hp, 100);
  EXPECT_FALSE(a->value.has_value());
  EXPECT_EQ(service.GetHp(54), 100);
  ASSERT_EQ(service.GetObjects(dungeon).size(), 1u);
  EXPECT_EQ(service.GetObjects(dungeon)[0]->code, 221);

  // The save file's list reads back with the value text.
  a->value = KvSwitchValue{2}.Serialize();
  // A second, empty repository, so what it returns can have come from the exported JSON alone.
  KvObjectRepository copy;
  ASSERT_TRUE(copy.ImportJson(repository.ExportJson()));
  auto read = copy.Read(1);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->area, KvAreaKey::village);
  EXPECT_EQ(read->pos, (KvVec{3, 4}));
  EXPECT_EQ(read->value, a->value);
  EXPECT_FALSE(copy.Read(3)->value.has_value());

  // Clears dungeon 2-1 and also the gym in act 99, while the village record stays.
  service.OnReadyDungeon();
  EXPECT_TRUE(service.GetObjects(dungeon).empty());
  EXPECT_TRUE(service.GetObjects(gym).empty());
  EXPECT_EQ(service.GetObjects(KvAreaKey::village).size(), 1u);
}

// Rows: 251 a chest without an attack row, 701 an interval trap, 702 a disk, 705 an attack row without
// behaviour.
class ObjectModelTest : public ::testing::Test {
protected:
  // Objects made by a test point into these members. They are locals of the test body, so they are
  // gone before the fixture is.
  RuleService rules;
  testing::FakeWorld world;
  FakeObjectActor actor;

  void SetUp() override {
    rules.objets.Add(251, RuleObject{251, KvObjectType::Chest, 1, 1, 0, 0, 0});
    rules.objets.Add(701, RuleObject{701, KvObjectType::Trap, 1, 1, 0, 0, 0});
    rules.objets.Add(702, RuleObject{702, KvObjectType::Trap, 1, 1, 0, 0, 0});
    rules.objets.Add(705, RuleObject{705, KvObjectType::Trap, 1, 1, 0, 0, 0});
    AddAttack(701, KvObjectAIPattern::Interval, 2);
    AddAttack(702, KvObjectAIPattern::Disk, 0.5f);
    AddAttack(705, KvObjectAIPattern::None, 1);
    world.clock.timestamp(0);
  }
  // Call it before Make for the same code: Make returns a booted object whose attack core has
  // already been chosen from these rows.
  void AddAttack(int code, KvObjectAIPattern ai, float cool) {
    RuleObjectAttack row;
    row.code = code;
    row.ai = ai;
    row.cool = cool;
    rules.objetAttacks.Add(code, row);
  }
  // The rule service must be in place before Boot, which looks up the object's rows. All objects
  // get number 1, so two made in one test share a key.
  std::unique_ptr<KvObject> Make(int code) {
    auto dao = std::make_shared<KvObjectDAO>();
    dao->no = 1;
    dao->code = code;
    dao->pos = {4, 6};
    auto obj = std::make_unique<KvObject>(dao);
    obj->ruleService.Set(&rules);
    obj->Boot(world);
    return obj;
  }
  // Sets the clock to a point in time instead of adding to it, and ticks nothing, so a test
  // decides by itself when the object notices.
  void At(float t, float dt = 0.02f) {
    world.clock.timestamp(t);
    world.clock.deltaTime = dt;
  }
};

// Core and behaviour are separate. The disk, 702, has a core and can attack when told to, but no
// behaviour to start attacks by itself. Row 705 exists with pattern None and gets neither, the
// same as chest 251 without a row.
TEST_F(ObjectModelTest, OnlyObjectsWithABehaviourInTheirAttackRowAttack) {
  struct Case {
    int code;
    bool core, behaviour;
  };
  for (const Case c : {Case{251, false, false}, Case{701, true, true}, Case{702, true, false}, Case{705, false, false}}) {
    // A fresh actor for each case, so a debug tree left by the previous object cannot be taken for
    // this one's. It is declared before the object and so outlives it.
    FakeObjectActor shown;
    auto obj = Make(c.code);
    ASSERT_NE(obj->rule, nullptr);
    EXPECT_EQ(obj->state(), KvUnitState::Idle);
    EXPECT_EQ(obj->attackCore != nullptr, c.core) << c.code;
    obj->SetActor(&shown);
    EXPECT_EQ(obj->ai != nullptr, c.behaviour) << c.code;
    EXPECT_EQ(shown.debugTree != nullptr, c.behaviour) << c.code;
    // Past the longest cool time of 2, so a refused attack can be put down to the missing core and
    // not to waiting.
    At(5);
    EXPECT_EQ(obj->FireAttack(KvUnitActionType::Attack1), c.core) << c.code;
    obj->RemoveActor();
    // Taking the actor away drops the behaviour too, so an object without an actor no longer
    // starts attacks.
    EXPECT_EQ(obj->ai, nullptr);
  }
}

// The cool time of 701 is 2. An attack due at 10 and fired at 10 sets lastAttack to 10; one due at
// 12 but fired at 12.5 sets it to 12.5, which moves the next one to 14.5.
TEST_F(ObjectModelTest, AttackCoreKeepsItsCadenceAndCountsALateAttackFromItsStart) {
  auto obj = Make(701);
  obj->SetActor(&actor);
  KvObjectAttackCore& core = *obj->attackCore;
  At(1.99f);
  EXPECT_FALSE(core.IsReadyToAttack(world.clock));
  At(2.f);
  EXPECT_TRUE(core.IsReadyToAttack(world.clock));  // the first attack waits one cool time of the clock

  // Set by hand so that the next attack falls due at exactly 8 + 2 = 10.
  core.lastAttack = 8;
  At(10);
  ASSERT_TRUE(core.FireAttack());
  EXPECT_FLOAT_EQ(core.lastAttack, 10);  // on time
  ASSERT_EQ(actor.actions.size(), 1u);
  EXPECT_EQ(actor.actions[0]->type, KvUnitActionType::Attack1);
  EXPECT_TRUE(actor.actions[0]->target.IsEmpty());  // the actor aims
  At(11.9f);
  EXPECT_FALSE(core.FireAttack());
  At(12);
  obj->SetState(KvUnitState::Attack1);
  EXPECT_FALSE(core.FireAttack());  // only from Idle
  obj->SetState(KvUnitState::Idle);
  At(12.5f);
  ASSERT_TRUE(core.FireAttack());
  EXPECT_FLOAT_EQ(core.lastAttack, 12.5f);  // late: counted from now
  // Counted from the due time 12, an attack would be allowed from 14 on; the refusal at 14.4 shows
  // that the delay is not made up for.
  At(14.4f);
  EXPECT_FALSE(core.FireAttack());
  At(14.5f);
  EXPECT_TRUE(core.FireAttack());
  // The attacks at 10, 12.5 and 14.5; the refused calls in between sent nothing to the actor.
  EXPECT_EQ(actor.actions.size(), 3u);

  // A cool time this small is taken as none. It does not mean constant fire: the core is not ready
  // even at 100.
  AddAttack(707, KvObjectAIPattern::Interval, 0.001f);
  rules.objets.Add(707, RuleObject{707, KvObjectType::Trap, 1, 1, 0, 0, 0});
  auto uncooled = Make(707);
  At(100);
  EXPECT_FALSE(uncooled->attackCore->IsReadyToAttack(world.clock));  // no cool time: never
}

// Two waits are at work. The core's 0.5 cool time has passed by 1.00, so the silence at 1.00 and
// 1.05 is the behaviour's own wait, which starts with its first tick and is over at 1.10.
TEST_F(ObjectModelTest, IntervalBehaviourWaitsThenAttacksButNeverOverAShownAttack) {
  AddAttack(706, KvObjectAIPattern::Interval, 0.5f);
  rules.objets.Add(706, RuleObject{706, KvObjectType::Trap, 1, 1, 0, 0, 0});
  auto obj = Make(706);
  // Lets the fake actor put the object into the attack state when it plays an action. Without it
  // the object would stay Idle and nothing would hold the next attack back.
  actor.shows = obj.get();
  obj->SetActor(&actor);
  auto tick = [&](float t) {
    At(t);
    obj->OnTick(world.clock);
  };
  tick(1.00f);
  tick(1.05f);
  EXPECT_TRUE(actor.actions.empty());  // still waiting
  tick(1.10f);
  ASSERT_EQ(actor.actions.size(), 1u);
  ASSERT_EQ(obj->state(), KvUnitState::Attack1);

  for (float t = 1.15f; t < 3.f; t += 0.05f) tick(t);
  EXPECT_EQ(actor.actions.size(), 1u);  // the shown attack holds the next one back
  // Stands for the end of the shown attack, which the fake actor does not bring about by itself.
  obj->SetState(KvUnitState::Idle);
  tick(3.f);
  EXPECT_EQ(actor.actions.size(), 2u);  // at once: the wait had passed already

  // Back to Idle before the kill; otherwise the attack state alone could explain why no further
  // attack comes.
  obj->SetState(KvUnitState::Idle);
  obj->Kill();
  for (float t = 3.05f; t < 6.f; t += 0.05f) tick(t);
  EXPECT_EQ(actor.actions.size(), 2u);  // a dead object is not ticked
}

// Damage does not destroy objects: a hit of 50 returns 0 and leaves 100 in model and record alike.
// Kill is the way to end one, and it writes 0 to the record.
TEST_F(ObjectModelTest, KillEndsTheObjectAndHitsLeaveItAlone) {
  auto obj = Make(251);
  obj->SetActor(&actor);
  KvDamageSet hit;
  hit.damages.push_back(KvDamage{{KvUnitType::Hero, 1}, obj->key(), 50, std::nullopt});
  EXPECT_EQ(obj->Hit(hit), 0);
  EXPECT_EQ(obj->hp(), 100);
  EXPECT_EQ(obj->dao->hp, 100);
  EXPECT_FALSE(obj->IsDead());

  obj->Kill();
  EXPECT_TRUE(obj->IsDead());
  EXPECT_EQ(obj->dao->hp, 0);  // saved so until the area removes the record
  EXPECT_EQ(obj->state(), KvUnitState::Death);
  EXPECT_EQ(actor.dead, 1);
  // Death is final. The change is dropped without telling the actor, so the one recorded
  // transition stays Idle to Death.
  obj->SetState(KvUnitState::Idle);
  EXPECT_EQ(obj->state(), KvUnitState::Death);
  ASSERT_EQ(actor.states.size(), 1u);
  EXPECT_EQ(actor.states[0], std::make_pair(KvUnitState::Idle, KvUnitState::Death));
}

// Without an actor the gate position is the object's own. With one, the anchor's x and y are used
// and its height is dropped, so {4.5, 5.25, 1} becomes {4.5, 5.25}.
TEST_F(ObjectModelTest, GatePositionComesFromTheActorsGateAnchor) {
  auto obj = Make(251);
  EXPECT_EQ(obj->gatePos(), (KvVec{4, 6}));
  actor.withCore = true;
  actor.coreDouble.gate = {4.5f, 5.25f, 1};
  obj->SetActor(&actor);
  EXPECT_EQ(obj->gatePos(), (KvVec{4.5f, 5.25f}));
  obj->SetPosition({7, 8});
  EXPECT_EQ(obj->dao->pos, (KvVec{7, 8}));
  // One move, from SetPosition; attaching the actor does not report a position.
  ASSERT_EQ(actor.moves.size(), 1u);
  EXPECT_EQ(obj->GetName(), "object.251.name");  // the key itself without string bundles
}

// The overload is chosen by the static type at the call. Cast to KvUnit, the enemy keeps its 10
// life; passed as KvEnemy, it takes the 4 and is left with 6.
TEST_F(ObjectModelTest, TypedAttacksHitTheirTargetAndTheUnitFormDoesNothing) {
  auto enemyDao = std::make_shared<KvEnemyDAO>();
  enemyDao->no = 3;
  enemyDao->stats.Refresh({KvStat(KvStatType::Life, 10, 10)});
  KvEnemy enemy(enemyDao);
  auto obj = Make(701);
  KvDamageSet hit;
  hit.damages.push_back(KvDamage{obj->key(), enemy.key(), 4, std::nullopt});
  obj->Attack(static_cast<KvUnit&>(enemy), hit);
  EXPECT_EQ(enemy.hp(), 10);
  obj->Attack(enemy, hit);
  EXPECT_EQ(enemy.hp(), 6);
}

}  // namespace
}  // namespace kv
