/*
 * Drives small behaviour trees, put together with Builder, and checks both the Status of each tick
 * and which leaves ran. Leaves made by Trace::Leaf append their name to one shared list and play
 * back a scripted series of results, so a resumed child can be told from one that was entered
 * again. The time is passed to Tick by hand, except in the scaled clock test, which moves engine
 * Time and calls Tick without an argument. That clock and the log callbacks outlive a test, so the
 * tests that touch them undo it before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bt/BehaviorTree.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace engine::bt;

namespace {

// Records every leaf tick so a test can see what ran on which tick.
struct Trace {
  // Shared by the leaves made from this Trace, in the order they were ticked. Clearing it between
  // ticks isolates one tick.
  std::vector<std::string> calls;
  // The returned callable keeps a pointer to this Trace, so the Trace must stay in place and
  // outlive the tree; the tests declare it first for that reason. The script must hold at least
  // one entry, because size() - 1 wraps around on an empty one.
  std::function<Status()> Leaf(std::string name, std::vector<Status> script) {
    // The position is held through a shared_ptr so that copies of the std::function advance the
    // same script instead of each keeping its own place.
    auto idx = std::make_shared<size_t>(0);
    return [this, name, script, idx] {
      calls.push_back(name);
      // Past its end the script repeats its last entry: with {Running, Success} the third call has
      // index 2, min(2, 1) picks 1, and it succeeds again.
      Status s = script[std::min(*idx, script.size() - 1)];
      ++*idx;
      return s;
    };
  }
};

TEST(BehaviorTree, WaitInSequenceResumesWhereItWasAndRootStartsOver) {
  Trace t;
  auto tree = Builder()
                  .Sequence("sequence")
                  .Do("a", t.Leaf("a", {Status::Success}))
                  .Wait("wait", 1.0)
                  .Do("b", t.Leaf("b", {Status::Success}))
                  .End()
                  .Build();
  // The wait is entered at 0.0, on the same tick that "a" succeeds, so it is due at 1.0.
  EXPECT_EQ(tree.Tick(0.0), Status::Running);
  EXPECT_EQ(tree.Tick(0.5), Status::Running);  // resumes at the wait: "a" is not ticked again
  EXPECT_EQ(t.calls, (std::vector<std::string>{"a"}));
  // Reaching the exact duration counts as over, and "b" runs in that same tick.
  EXPECT_EQ(tree.Tick(1.0), Status::Success);
  EXPECT_EQ(t.calls, (std::vector<std::string>{"a", "b"}));
  // The finished root starts afresh, and its wait counts from the new entry.
  EXPECT_EQ(tree.Tick(1.1), Status::Running);
  // Only 0.95 s have passed since the new entry at 1.1. A wait still counting from 0.0 would have
  // ended here.
  EXPECT_EQ(tree.Tick(2.05), Status::Running);
  EXPECT_EQ(tree.Tick(2.1), Status::Success);
  EXPECT_EQ(t.calls, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST(BehaviorTree, RunningChildResumesWithoutRetickingEarlierSiblings) {
  Trace t;
  auto tree = Builder()
                  .Selector("selector")
                  .Do("fails", t.Leaf("fails", {Status::Failure}))
                  .Do("runs", t.Leaf("runs", {Status::Running, Status::Running, Status::Success}))
                  .Do("never", t.Leaf("never", {Status::Success}))
                  .End()
                  .Build();
  EXPECT_EQ(tree.Tick(0), Status::Running);
  EXPECT_EQ(tree.Tick(0), Status::Running);
  EXPECT_EQ(tree.Tick(0), Status::Success);
  EXPECT_EQ(t.calls, (std::vector<std::string>{"fails", "runs", "runs", "runs"}));
  // A fourth tick enters the selector from its first child again. The script of "runs" is used up,
  // so it repeats Success, and the last two calls are "fails" and "runs".
  tree.Tick(0);
  EXPECT_EQ(t.calls.back(), "runs");
  EXPECT_EQ(t.calls[t.calls.size() - 2], "fails");
}

TEST(BehaviorTree, CompositeResultsTable) {
  const Status S = Status::Success, F = Status::Failure, R = Status::Running;
  struct Case {
    bool selector;
    std::vector<Status> children;
    Status expected;
    // A selector stops at the first child that succeeds or runs, a sequence at the first that
    // fails or runs. {F, S, F} under a selector therefore ticks 2 children.
    size_t ticked;  // how many children were ticked
  };
  const Case cases[] = {
      {true, {F, F, F}, F, 3},  {true, {F, S, F}, S, 2}, {true, {F, R, S}, R, 2}, {true, {S, F}, S, 1},
      {false, {S, S, S}, S, 3}, {false, {S, F, S}, F, 2}, {false, {S, R, F}, R, 2}, {false, {F, S}, F, 1},
  };
  for (const Case& c : cases) {
    Trace t;
    Builder b;
    if (c.selector) b.Selector("c"); else b.Sequence("c");
    for (size_t i = 0; i < c.children.size(); ++i) b.Do(std::to_string(i), t.Leaf(std::to_string(i), {c.children[i]}));
    auto tree = b.End().Build();
    // The pointer difference is the row's index in the table. It needs c to be a reference into
    // the array; a copy would have an unrelated address.
    EXPECT_EQ(tree.Tick(0), c.expected) << (c.selector ? "selector " : "sequence ") << &c - cases;
    EXPECT_EQ(t.calls.size(), c.ticked) << &c - cases;
  }
}

// The shape every unit tree starts with: a short wait turned into failure paces the decisions.
TEST(BehaviorTree, ReturnFailureOverWaitPacesTheRestInTheSameTick) {
  Trace t;
  auto tree = Builder()
                  .Selector("selector")
                  .ReturnFailure("return failure").Wait("wait", 0.1).End()
                  .Do("decide", t.Leaf("decide", {Status::Success}))
                  .End()
                  .Build();
  EXPECT_EQ(tree.Tick(0.00), Status::Running);
  EXPECT_EQ(tree.Tick(0.05), Status::Running);
  // ReturnFailure passes Running through, so the selector stays on the wait and does not reach
  // "decide".
  EXPECT_TRUE(t.calls.empty());
  EXPECT_EQ(tree.Tick(0.10), Status::Success);  // wait over -> failure -> next child, same tick
  EXPECT_EQ(t.calls.size(), 1u);
  EXPECT_EQ(tree.Tick(0.11), Status::Running);  // afresh: the wait again
  EXPECT_EQ(t.calls.size(), 1u);
}

// Several ticks of nested trees: per tick the clock, the status and the leaves ticked, in order.
TEST(BehaviorTree, NestedResumePacingAndRestartTable) {
  const Status S = Status::Success, F = Status::Failure, R = Status::Running;
  // One step of a case; calls lists the leaves of this tick alone, not those of earlier ones.
  struct Tick {
    double now;
    Status status;
    std::vector<std::string> calls;
  };
  struct Case {
    const char* what;
    // Takes the Trace by reference because the leaves keep pointing at it after the tree is
    // returned.
    std::function<BehaviorTree(Trace&)> build;
    std::vector<Tick> ticks;
  };
  const std::vector<Case> cases = {
      {"a running leaf deep in a sequence resumes alone, and the finished root starts over",
       [&](Trace& t) {
         // The script of "b" drives this case. Its Success on tick 3 ends inner, seq and root, so
         // "d" is skipped; on tick 4 it fails, which fails inner and seq, and the root moves on to
         // "d".
         return Builder()
             .Selector("root")
             .Sequence("seq")
             .Do("c", t.Leaf("c", {S}))
             .Selector("inner")
             .Do("a", t.Leaf("a", {F}))
             .Do("b", t.Leaf("b", {R, R, S, F}))
             .End()
             .End()
             .Do("d", t.Leaf("d", {S}))
             .End()
             .Build();
       },
       {{0, R, {"c", "a", "b"}}, {0, R, {"b"}}, {0, S, {"b"}}, {0, S, {"c", "a", "b", "d"}}}},
      {"a resumed child that fails hands on to its next sibling in the same tick",
       [&](Trace& t) {
         return Builder()
             .Selector("root")
             .Sequence("seq")
             .Do("a", t.Leaf("a", {S}))
             .Do("w", t.Leaf("w", {R, F}))
             .End()
             .Do("e", t.Leaf("e", {S}))
             .End()
             .Build();
       },
       {{0, R, {"a", "w"}}, {0, S, {"w", "e"}}}},
      {"the pacing wait, then a decision that runs: no wait until the root finishes",
       [&](Trace& t) {
         // The first wait runs from 0 to 0.1. At 0.12 "x" is resumed directly and finishes the
         // root, so the next wait starts at 0.13: 0.2 is too early, 0.23 is not.
         return Builder()
             .Selector("root")
             .ReturnFailure("return failure")
             .Wait("wait", 0.1)
             .End()
             .Do("x", t.Leaf("x", {R, S}))
             .End()
             .Build();
       },
       {{0, R, {}}, {0.05, R, {}}, {0.1, R, {"x"}}, {0.12, S, {"x"}}, {0.13, R, {}}, {0.2, R, {}}, {0.23, S, {"x"}}}},
      {"a failed root starts over from its first child",
       [&](Trace& t) {
         return Builder()
             .Sequence("root")
             .Do("a", t.Leaf("a", {S}))
             .Do("b", t.Leaf("b", {F}))
             .End()
             .Build();
       },
       {{0, F, {"a", "b"}}, {0, F, {"a", "b"}}}},
  };
  for (const Case& c : cases) {
    Trace t;
    BehaviorTree tree = c.build(t);
    ASSERT_TRUE(tree) << c.what;
    for (size_t i = 0; i < c.ticks.size(); ++i) {
      // Without this the expected lists would have to include the leaves of earlier ticks.
      t.calls.clear();
      EXPECT_EQ(tree.Tick(c.ticks[i].now), c.ticks[i].status) << c.what << ", tick " << i;
      EXPECT_EQ(t.calls, c.ticks[i].calls) << c.what << ", tick " << i;
    }
  }
}

TEST(BehaviorTree, ReturnFailureTurnsBothOutcomesIntoFailure) {
  for (Status inner : {Status::Success, Status::Failure}) {
    auto tree = Builder().ReturnFailure("rf").Do("x", [inner] { return inner; }).End().Build();
    EXPECT_EQ(tree.Tick(0), Status::Failure);
  }
  // Running is not an outcome yet, so it must come through unchanged; turning it into Failure
  // would make a parent move on before the child is done.
  auto running = Builder().ReturnFailure("rf").Do("x", [] { return Status::Running; }).End().Build();
  EXPECT_EQ(running.Tick(0), Status::Running);
}

TEST(BehaviorTree, WaitFollowsScaledEngineClock) {
  Time::Reset();
  Time::setTimeScale(0.5f);
  auto tree = Builder().Wait("wait", 0.1).Build();
  int frames = 0;
  // Enters the wait before the first frame, so frames counts only the time that passes after
  // entry.
  Status s = tree.Tick();
  // The cap keeps a wait that never ends from hanging the test.
  while (s == Status::Running && frames < 100) {
    // Each frame adds 1/60 * 0.5 = 1/120 s of scaled time, and 12 of them make 0.1 s. A rounding
    // shortfall in the sum would show up as a 13th frame.
    Time::BeginFrame(1.f / 60.f);
    ++frames;
    s = tree.Tick();
  }
  // 0.1 s of game time at half speed is 12 frames of 1/60 s, not 13.
  EXPECT_EQ(frames, 12);
  Time::Reset();
}

TEST(BehaviorTree, OneInTwoChanceIsFairAndRepeatsForASeed) {
  auto run = [] {
    // Seeding inside the lambda gives both runs the same starting point, which the comparison of a
    // and b relies on.
    Random::InitState(42);
    auto tree = Builder().RandomChance("chance", 1, 2).Build();
    std::vector<bool> out;
    for (int i = 0; i < 2000; ++i) out.push_back(tree.Tick(0) == Status::Success);
    return out;
  };
  auto a = run(), b = run();
  EXPECT_EQ(a, b);
  int hits = static_cast<int>(std::count(a.begin(), a.end(), true));
  // 2000 even chances average 1000 hits with a deviation of about 22, so these bounds are more
  // than four deviations wide on each side.
  EXPECT_GT(hits, 900);
  EXPECT_LT(hits, 1100);
}

TEST(BehaviorTree, BuilderRejectsMalformedTrees) {
  std::vector<std::string> errors;
  int id = Debug::AddCallback([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Error) errors.push_back(m);
  });
  // Three ways to be malformed: a composite without its End, a decorator with two children, and no
  // node at all. The final count expects three errors in total.
  EXPECT_FALSE(Builder().Selector("open").Do("x", [] { return Status::Success; }).Build());
  EXPECT_FALSE(Builder().ReturnFailure("rf").Wait("a", 1).Wait("b", 1).End().Build());
  EXPECT_FALSE(Builder().Build());
  EXPECT_FALSE(BehaviorTree().Tick(0) == Status::Success);
  // The callback writes to the local errors vector, so it has to go before that vector does.
  Debug::RemoveCallback(id);
  EXPECT_EQ(errors.size(), 3u);
}

TEST(BehaviorTree, GameLeavesSubclassActionAndCondition) {
  struct Counter : Action {
    int* n;
    Counter(int* n_) : Action("Count"), n(n_) {}
    // Running on the first call, Success on the second; the count lives outside the node, so the
    // test's n must outlive the tree.
    Status Run() override { return ++*n >= 2 ? Status::Success : Status::Running; }
  };
  struct Ready : Condition {
    bool* flag;
    Ready(bool* f) : Condition("Ready"), flag(f) {}
    bool Check() override { return *flag; }
  };
  int n = 0;
  bool ready = false;
  auto tree = Builder().Sequence("sequence").Add(std::make_unique<Ready>(&ready)).Add(std::make_unique<Counter>(&n)).End().Build();
  // The condition fails first, so the sequence stops and n is still 0 when the action is reached
  // on the next tick.
  EXPECT_EQ(tree.Tick(0), Status::Failure);
  ready = true;
  EXPECT_EQ(tree.Tick(0), Status::Running);
  ready = false;  // resumes at the running action, so the condition is not asked again
  EXPECT_EQ(tree.Tick(0), Status::Success);
  EXPECT_EQ(tree.root()->name(), "sequence");
  EXPECT_EQ(tree.root()->children()->at(1)->name(), "Count");
}

}  // namespace
