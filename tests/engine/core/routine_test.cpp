/*
 * Steps coroutines frame by frame: routines owned by a component, and tasks that carry a result or
 * an exception. The small coroutines report progress through pointers to the test's locals, so
 * those must stay valid for as long as the coroutine can be resumed. A test starts one, steps a
 * known number of frames and reads the locals, which shows both that the coroutine resumed and in
 * which frame. The task tests also check the resuming thread and what happens to results nobody
 * waits for.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "LogCapture.h"

using namespace engine;

namespace {

struct Host : Component {};

// Has no end of its own and stops only from outside. It counts before it waits, so the counter is
// one more than the number of frames it was resumed in.
Routine CountFrames(int* counter) {
  for (;;) {
    ++*counter;
    co_await WaitFrames{1};
  }
}

Routine WaitThenMark(float seconds, bool realtime, long long* frameDone) {
  if (realtime) co_await WaitRealSeconds{seconds};
  else co_await WaitSeconds{seconds};
  *frameDone = Time::frameCount();
}

Routine Child(std::vector<int>* log) {
  log->push_back(1);
  co_await WaitFrames{2};
  log->push_back(2);
}

Routine Parent(std::vector<int>* log) {
  log->push_back(0);
  // Awaiting the child runs it at once up to its first wait, and the parent goes on in the same
  // frame in which the child ends, so 2 and 3 are logged together.
  co_await Child(log);
  log->push_back(3);
}

class RoutineTest : public ::testing::Test {
protected:
  engine::testing::HeadlessRunner runner;  // 1/60 s per frame
  // Members are initialised in declaration order, so the runner exists before this object is
  // created; keep host below it.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
  int n = 0;
  host->StartRoutine(CountFrames(&n));
  EXPECT_EQ(n, 1);
  runner.Step(5);
  EXPECT_EQ(n, 6);
}

TEST_F(RoutineTest, ScaledWaitCrawlsAtPauseScaleWhileRealWaitKeepsItsPace) {
  // -1 means not finished yet, as no frame count is negative.
  long long scaledDone = -1, realDone = -1;
  Time::setTimeScale(0.001f);
  long long start = Time::frameCount();
  host->StartRoutine(WaitThenMark(0.5f, false, &scaledDone));
  host->StartRoutine(WaitThenMark(0.5f, true, &realDone));
  runner.Step(120);
  EXPECT_EQ(realDone, start + 30);  // 0.5 s at 60 fps
  EXPECT_EQ(scaledDone, -1);        // 120 frames are 0.002 s of game time
  Time::setTimeScale(1);
  // About 0.498 s of game time is left, just under 30 frames at full speed, so the wait ends near
  // start + 150. The bound of 151 allows one frame for rounding.
  runner.Step(40);
  EXPECT_GT(scaledDone, start + 120);
  EXPECT_LE(scaledDone, start + 151);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndDisablingTheComponentDoesNot) {
  int a = 0, b = 0;
  auto handle = host->StartRoutine(CountFrames(&a));
  host->setEnabled(false);
  runner.Step(2);
  // One run at the start plus two frames, all with the component disabled.
  EXPECT_EQ(a, 3);
  EXPECT_TRUE(handle.IsRunning());
  host->setEnabled(true);
  host->gameObject().SetActive(false);
  runner.Step(2);
  EXPECT_EQ(a, 3);
  EXPECT_FALSE(handle.IsRunning());

  host->gameObject().SetActive(true);
  auto h2 = host->StartRoutine(CountFrames(&b));
  h2.Stop();
  runner.Step(2);
  // The run inside StartRoutine happened before Stop, so the count stays at 1 instead of 0.
  EXPECT_EQ(b, 1);
  Destroy(&host->gameObject());
  runner.Step();
  EXPECT_EQ(Scheduler::Main().RoutineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnInactiveObjectIsRefused) {
  enginetest::LogCapture logs;
  int n = 0;
  host->gameObject().SetActive(false);
  auto h = host->StartRoutine(CountFrames(&n));
  EXPECT_FALSE(h.IsRunning());
  // CountFrames increments before its first wait, so 0 proves that calling it runs nothing and
  // that the refused start never entered the body.
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(logs.Contains("inactive", LogType::Error));
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndStopsWithItsParent) {
  std::vector<int> log;
  host->StartRoutine(Parent(&log));
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  runner.Step(2);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));

  std::vector<int> log2;
  auto h = host->StartRoutine(Parent(&log2));
  // The parent is suspended inside the child here. If Stop left the child running, 2 would be
  // logged on the second of the three frames.
  h.Stop();
  runner.Step(3);
  EXPECT_EQ(log2, (std::vector<int>{0, 1}));
}

Routine Throws() {
  // The wait makes the throw happen inside a later Step and not inside the call that starts the
  // coroutine.
  co_await WaitFrames{1};
  throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
  enginetest::LogCapture logs;
  auto h = host->StartRoutine(Throws());
  runner.Step(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(logs.Contains("routine failed", LogType::Exception));
}

// ---- Tasks ------------------------------------------------------------------------------

Task<int> AddLater(int a, int b) {
  co_await WaitFrames{2};
  co_return a + b;
}

Task<int> Chain(std::thread::id* resumedOn) {
  int x = co_await AddLater(1, 2);
  *resumedOn = std::this_thread::get_id();
  co_return x * 10;
}

// The task is taken by value, so the coroutine frame holds its own handle after the caller's
// temporary is gone.
Task<bool> AwaitResult(Task<bool> pending, std::thread::id* resumedOn) {
  bool v = co_await pending;
  *resumedOn = std::this_thread::get_id();
  co_return v;
}

Task<void> Fails() {
  co_await WaitFrames{1};
  throw std::runtime_error("task failed");
}

Task<std::string> CatchesFailure() {
  try {
    // The stored exception is rethrown at this co_await, inside the try, so the handler can turn
    // it into a normal result.
    co_await Fails();
  } catch (const std::exception& e) {
    co_return e.what();
  }
  co_return "no error";
}

TEST(TaskTest, ContinuationsResumeOnTheMainThreadInFrameOrder) {
  engine::testing::HeadlessRunner runner;
  std::thread::id onChain, onWorker;
  auto t = Chain(&onChain);
  EXPECT_FALSE(t.IsCompleted());
  // Two frames finish both levels: the inner task yields 1 + 2 = 3 and the chain resumes in that
  // same frame to give 3 * 10 = 30.
  runner.Step(2);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), 30);
  EXPECT_EQ(onChain, std::this_thread::get_id());

  TaskSource<bool> src;
  auto w = AwaitResult(src.GetTask(), &onWorker);
  // The lambda works on a copy, so copies of a source must share one state; the closure is also
  // const, so SetResult must be callable on a const source.
  std::thread worker([src] { src.SetResult(true); });
  // After the join the result has certainly been set, so the next check shows a continuation
  // waiting for the frame, not a slow worker.
  worker.join();
  EXPECT_FALSE(w.IsCompleted());  // posted, not run on the worker
  runner.Step();
  ASSERT_TRUE(w.IsCompleted());
  EXPECT_TRUE(w.Result());
  EXPECT_EQ(onWorker, std::this_thread::get_id());
}

TEST(TaskTest, ExceptionsTravelToTheAwaiterAndUnobservedOnesAreLogged) {
  engine::testing::HeadlessRunner runner;
  auto caught = CatchesFailure();
  runner.Step(2);
  ASSERT_TRUE(caught.IsCompleted());
  EXPECT_EQ(caught.Result(), "task failed");

  enginetest::LogCapture logs;
  { auto dropped = Fails(); }
  // The handle is already gone, yet the task keeps running and throws in the first of these
  // frames.
  runner.Step(2);
  EXPECT_TRUE(logs.Contains("task failed", LogType::Exception));
}

TEST(TaskTest, AbandonedSourceFaultsItsTaskInsteadOfHanging) {
  engine::testing::HeadlessRunner runner;
  Task<int> t;
  {
    TaskSource<int> src;
    // The task outlives its source. When the source goes without a result, the task counts as
    // completed but faulted, and Result throws.
    t = src.GetTask();
  }
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_TRUE(t.IsFaulted());
  EXPECT_THROW(t.Result(), std::runtime_error);
}

Routine AwaitTask(Task<int> t, int* out) { *out = co_await t; }

TEST(TaskTest, RoutineAwaitingATaskPollsAndStopsSafely) {
  engine::testing::HeadlessRunner runner;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  int out = 0;
  host->StartRoutine(AwaitTask(AddLater(2, 3), &out));
  // One frame more than AddLater needs, which leaves room for the routine to notice the result by
  // polling.
  runner.Step(3);
  EXPECT_EQ(out, 5);

  // A stopped routine is never resumed by the task it awaited.
  TaskSource<int> src;
  int out2 = 0;
  auto h = host->StartRoutine(AwaitTask(src.GetTask(), &out2));
  h.Stop();
  runner.Step();
  src.SetResult(9);
  runner.Step();
  EXPECT_EQ(out2, 0);
}

TEST(TaskTest, ThenRunsOnceCompleted) {
  engine::testing::HeadlessRunner runner;
  int seen = 0;
  // The task is a temporary that dies with this statement, but the callback still fires; seen is
  // captured by reference and must live until then.
  AddLater(4, 4).Then([&](const Task<int>& t) { seen = t.Result(); });
  EXPECT_EQ(seen, 0);
  runner.Step(2);
  EXPECT_EQ(seen, 8);
}

}  // namespace
