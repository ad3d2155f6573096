// The object actor's action queue and dispatcher, on a dungeon floor with traps whose behaviour is
// taken away, so only the test's actions run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviour/object/KvObjectActionHandler.h"
#include "behaviour/object/ObjectFixture.h"
#include "engine/testing/LogCapture.h"

namespace objtest {
namespace {

using kv::KvUnitActionType;
using kv::KvUnitState;

// Entering the floor comes after the base scene is up, and each test then places its own trap with
// Still. Watch turns the actor's start and done events into one ordered list, so a test can
// compare the whole course of a queue at once.
class ObjectActionTest : public ObjectSceneTest {
protected:
  void SetUp() override {
    ObjectSceneTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(EnterFloor());
    BlindHero();
  }

  // A trap two units right of the hero that acts only when told.
  kv::KvObjectActor* Still(int code) {
    kv::KvObject* o = Place(code, hero()->pos().Add({2, 0}));
    // Null is handed on, for the caller's ASSERT to end the test.
    if (!o) return nullptr;
    o->ai.reset();
    return ActorOf(o);
  }

  void Watch(kv::KvObjectActor& a) {
    a.onActionStart.Add(this, [this](const kv::KvUnitAction* x) { seen.push_back("start " + kv::EnumName(x->type)); });
    a.onActionDone.Add(this, [this](const kv::KvUnitAction* x) { seen.push_back("done " + kv::EnumName(x->type)); });
  }

  std::vector<std::string> seen;
};

TEST_F(ObjectActionTest, AnEmptyListLeavesTheRunningActionAlone) {
  kv::KvObjectActor* a = Still(701);
  ASSERT_NE(a, nullptr);
  Watch(*a);
  auto attack = Action(KvUnitActionType::Attack1);
  a->PlayAction(attack);
  runner.Step(3);
  ASSERT_EQ(a->obj->state(), KvUnitState::Attack1);
  a->PlayActions({});
  // The same action object is still current: an empty list neither clears nor restarts it.
  EXPECT_EQ(a->currentAction, attack);
  EXPECT_TRUE(a->actionRoutine.IsRunning());
  EXPECT_EQ(a->obj->state(), KvUnitState::Attack1);
  const float len = a->core_->GetAnimLen(KvUnitState::Attack1);
  // The clip length in seconds becomes frames at 60 a second; the two extra cover the truncation
  // and the frame on which the clip starts.
  runner.Step(static_cast<int>(len * 60) + 2);
  EXPECT_EQ(a->obj->state(), KvUnitState::Idle);
  EXPECT_EQ(a->currentAction, nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"start Attack1", "done Attack1"}));
}

TEST_F(ObjectActionTest, ANewListReplacesEvenAnIrrevocableAction) {
  kv::KvObjectActor* a = Still(701);
  ASSERT_NE(a, nullptr);
  Watch(*a);
  a->PlayAction(Action(KvUnitActionType::Attack1, 0, true));
  runner.Step(3);
  ASSERT_EQ(a->obj->state(), KvUnitState::Attack1);
  auto second = Action(KvUnitActionType::Attack1);
  a->PlayAction(second);
  // The replacement is current as soon as the call returns, before a frame has run.
  EXPECT_EQ(a->currentAction, second);
  runner.Step(1);
  EXPECT_EQ(a->core_->currentAnim, KvUnitState::Attack1) << "the state went through Idle and back";
  EXPECT_EQ(seen, (std::vector<std::string>{"start Attack1", "start Attack1"})) << "the first never finished";
}

TEST_F(ObjectActionTest, AnActionWithoutAHandlerIsLoggedAndTheQueueGoesOn) {
  kv::KvObjectActor* a = Still(701);
  ASSERT_NE(a, nullptr);
  Watch(*a);
  engine::testing::LogCapture log;
  a->PlayActions({Action(KvUnitActionType::Walk), Action(KvUnitActionType::Talk), Action(KvUnitActionType::Attack1)});
  runner.Step(2);
  EXPECT_TRUE(log.Contains("no handler for Walk", engine::LogType::Error));
  EXPECT_TRUE(log.Contains("no handler for Talk", engine::LogType::Error));
  EXPECT_EQ(a->obj->state(), KvUnitState::Attack1) << "the attack after them runs";
  EXPECT_EQ(a->actionHandler->currentHandler, a->actionHandler->handlers.at(KvUnitActionType::Attack1).get());
  // Actions without a handler still raise both start and done, so a listener that pairs the two
  // stays balanced.
  EXPECT_EQ(seen, (std::vector<std::string>{"start Walk", "done Walk", "start Talk", "done Talk", "start Attack1"}));
}

TEST_F(ObjectActionTest, AnObjectWithoutAnAttackEndsItsAttackAtOnce) {
  kv::KvObjectActor* chest = Still(251);
  ASSERT_NE(chest, nullptr);
  auto* handler = dynamic_cast<kv::KvObjectActionAttackHandler*>(
      chest->actionHandler->handlers.at(KvUnitActionType::Attack1).get());
  ASSERT_NE(handler, nullptr);
  // The chest does have a handler for Attack1, but one that holds no attack. This is a different
  // path from a missing handler, and it must finish the action as well, or the queue would hang on
  // it.
  EXPECT_EQ(handler->attackHandler, nullptr);
  Watch(*chest);
  bool done = false;
  auto attack = Action(KvUnitActionType::Attack1);
  // The action's own callback, separate from the actor's onActionDone that Watch records; both
  // have to come.
  attack->onDone = [&] { done = true; };
  chest->PlayAction(attack);
  runner.Step(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(chest->currentAction, nullptr);
  EXPECT_EQ(chest->obj->state(), KvUnitState::Idle);
  EXPECT_EQ(seen, (std::vector<std::string>{"start Attack1", "done Attack1"}));
  chest->OnAnimEvent("fire");  // nothing to pass it to
}

}  // namespace
}  // namespace objtest
