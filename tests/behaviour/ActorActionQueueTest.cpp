// The shared action queue on a bare component whose dispatcher records what it is handed and plays
// each action for one frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "behaviour/ActorActionQueue.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessRunner.h"
#include "model/unit/KvUnitAction.h"

namespace {

using kv::ActorActionQueue;
using kv::KvUnitAction;
using kv::KvUnitActionPtr;

// Component is listed before the queue base, so it is already constructed when the constructor
// hands *this to the queue as its host. The using lines make the queue's calls public for the
// tests.
class TestQueue : public engine::Component, public ActorActionQueue {
public:
  explicit TestQueue(Options options) : ActorActionQueue(*this, options) {}
  using ActorActionQueue::ReplaceQueue;
  using ActorActionQueue::StopQueue;

  bool mayRun = true;
  // Runs inside the dispatcher, before the action's frame.
  std::function<void(const KvUnitAction&)> whilePlaying;
  // Takes "play" lines from Play and "done" lines from the listener added in Make, so one list
  // shows how the two interleave.
  std::vector<std::string> seen;

protected:
  bool QueueMayRun() const override { return mayRun; }
  engine::Routine PlayQueued(const KvUnitActionPtr& action) override { return Play(this, action); }

private:
  // The action is taken by value: the coroutine's frame then holds its own share and the action
  // outlives the wait, even if the queue lets go of it.
  static engine::Routine Play(TestQueue* q, KvUnitActionPtr action) {
    q->seen.push_back("play " + std::to_string(action->param1));
    // Comes before the wait, so a hook that stops the queue or clears mayRun does so while the
    // action is still unfinished.
    if (q->whilePlaying) q->whilePlaying(*action);
    co_await engine::WaitFrames{1};
  }
};

// The tests use param1 only as a label to tell actions apart in seen.
KvUnitActionPtr Act(int label) {
  auto a = std::make_shared<KvUnitAction>();
  a->param1 = label;
  return a;
}

class ActorActionQueueTest : public ::testing::Test {
protected:
  TestQueue* Make(ActorActionQueue::Options options = {.runOnStart = true, .skipNull = true}) {
    TestQueue* q = engine::GameObject::Create("queue")->AddComponent<TestQueue>(options);
    q->onActionDone.Add(this, [q](const KvUnitAction* a) { q->seen.push_back("done " + std::to_string(a->param1)); });
    return q;
  }

  engine::testing::HeadlessRunner runner;
};

TEST_F(ActorActionQueueTest, AListReplacedWhenItsActionStartsNeverPlaysTheStaleAction) {
  TestQueue* q = Make();
  // Action 1 is swapped out between its start and its play, so "play 1" must not appear, and 2
  // goes with the old list. The check on the label keeps the starts of 3 and 4 from replacing the
  // list again.
  q->onActionStart.Add(this, [q](const KvUnitAction* a) {
    if (a->param1 == 1) q->ReplaceQueue({Act(3), Act(4)});
  });
  q->ReplaceQueue({Act(1), Act(2)});
  runner.Step(5);
  EXPECT_EQ(q->seen, (std::vector<std::string>{"play 3", "done 3", "play 4", "done 4"}));
  EXPECT_EQ(q->currentAction, nullptr);
}

TEST_F(ActorActionQueueTest, AnActionThatStopsItsQueueIsNeitherDoneNorFollowed) {
  TestQueue* q = Make();
  // The queue is stopped from inside its own running action. Action 1 has played but must report
  // neither through onActionDone nor through its own onDone, and action 2 is dropped.
  q->whilePlaying = [q](const KvUnitAction& a) {
    if (a.param1 == 1) q->StopQueue();
  };
  bool done = false;
  KvUnitActionPtr first = Act(1);
  first->onDone = [&] { done = true; };
  q->ReplaceQueue({first, Act(2)});
  runner.Step(4);
  EXPECT_EQ(q->seen, (std::vector<std::string>{"play 1"}));
  EXPECT_FALSE(done);
  EXPECT_EQ(q->currentAction, nullptr);
  EXPECT_TRUE(q->actions.empty());
}

TEST_F(ActorActionQueueTest, AUnitThatMayNoLongerActEndsTheLoopBetweenActions) {
  TestQueue* q = Make();
  // Permission is withdrawn during action 1. Unlike StopQueue, this lets the action finish and
  // report done; only the step to action 2 is refused.
  q->whilePlaying = [q](const KvUnitAction&) { q->mayRun = false; };
  q->ReplaceQueue({Act(1), Act(2)});
  ASSERT_NE(q->currentAction, nullptr);
  EXPECT_EQ(q->currentAction->param1, 1) << "the running action plays out";
  runner.Step(4);
  EXPECT_EQ(q->seen, (std::vector<std::string>{"play 1", "done 1"}));
  EXPECT_EQ(q->currentAction, nullptr);
  EXPECT_FALSE(q->actionRoutine.IsRunning());
}

TEST_F(ActorActionQueueTest, TheOptionsDecideOnNullActionsAndOnStart) {
  // runOnStart decides whether the action's own onStart is called, hence 1 or 0 starts. A leading
  // null is used only where skipNull is set, and there the real action behind it must still play.
  struct Case {
    ActorActionQueue::Options options;
    bool leadingNull;
    int starts;
  };
  const Case cases[] = {
      {{.runOnStart = true, .skipNull = true}, true, 1},
      {{.runOnStart = false, .skipNull = true}, true, 0},
      {{.runOnStart = true, .skipNull = false}, false, 1},
      {{.runOnStart = false, .skipNull = false}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "runOnStart " << c.options.runOnStart << ", skipNull " << c.options.skipNull);
    // A new queue for each case, so seen starts empty and holds only that case's lines.
    TestQueue* q = Make(c.options);
    int starts = 0;
    KvUnitActionPtr action = Act(1);
    action->onStart = [&] { ++starts; };
    std::vector<KvUnitActionPtr> list;
    if (c.leadingNull) list.push_back(nullptr);
    list.push_back(action);
    q->ReplaceQueue(list);
    runner.Step(3);
    EXPECT_EQ(q->seen, (std::vector<std::string>{"play 1", "done 1"}));
    EXPECT_EQ(starts, c.starts);
    q->onActionDone.RemoveAll(this);
  }
}

}  // namespace
