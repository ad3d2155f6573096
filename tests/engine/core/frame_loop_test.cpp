// The frame loop calls Update and LateUpdate only on components whose class overrides them, in the
// order the components went live, with the same skips as a call on every component would make.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/testing/HeadlessRunner.h"
#include "LogCapture.h"

using namespace engine;

namespace {

// Components reach the running test's list through this pointer. It is null outside a
// FrameLoopTest, and Trace then records nothing.
std::vector<std::string>* g_trace = nullptr;

void Trace(const std::string& tag, const char* what) {
  if (g_trace) g_trace->push_back(tag + "." + what);
}

// Every way a class can come to define a per-frame call.
struct PublicBoth : Component {
  void Update() override { Trace("public", "Update"); }
  void LateUpdate() override { Trace("public", "LateUpdate"); }
};
// Virtual dispatch ignores the access level, but naming &ProtectedUpdate::Update from outside does
// not compile, so finding overrides that way would break on this class and on PrivateLate.
class ProtectedUpdate : public Component {
protected:
  void Update() override { Trace("protected", "Update"); }
};
class PrivateLate : public Component {
  void LateUpdate() override { Trace("private", "LateUpdate"); }
};
// Declares nothing itself; the override it inherits must still get it called, and the trace then
// shows the base's tag.
class InheritsUpdate : public ProtectedUpdate {};
struct InheritsBoth : PublicBoth {};
// Mixes its own Update with a LateUpdate inherited from a private override, so it belongs in both
// passes.
class ChainsLate : public PrivateLate {
  void Update() override { Trace("chain", "Update"); }
};
// Overrides neither per-frame call: it counts as live and is started, but does not appear in later
// frames.
class StartOnly : public Component {
protected:
  void Start() override { Trace("plain", "Start"); }
};

// A component with a name whose per-frame calls run a hook the test sets.
class Probe : public Component {
public:
  explicit Probe(std::string tag) : tag(std::move(tag)) {}
  std::string tag;
  // Both hooks run after the trace entry is written, so a call is on record even when its hook
  // throws or disables the component. An empty hook is skipped.
  std::function<void()> onUpdate, onLate;

protected:
  void Update() override {
    Trace(tag, "Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    Trace(tag, "LateUpdate");
    if (onLate) onLate();
  }
};

// Has LateUpdate but no Update, and traces Start so a test can see in which frame it was started.
class LateOnlyProbe : public Component {
public:
  explicit LateOnlyProbe(std::string tag) : tag_(std::move(tag)) {}

protected:
  void Start() override { Trace(tag_, "Start"); }
  void LateUpdate() override { Trace(tag_, "LateUpdate"); }

private:
  std::string tag_;
};

using Calls = std::vector<std::string>;

class FrameLoopTest : public ::testing::Test {
protected:
  void SetUp() override { g_trace = &trace; }
  // trace is declared after runner and so destroyed before it. Clearing the pointer keeps any call
  // made while the runner shuts down from writing to a dead vector.
  void TearDown() override { g_trace = nullptr; }
  // Returns the calls of one frame only; entries from earlier direct runner.Step() calls are
  // thrown away first.
  std::vector<std::string> Frame() {
    trace.clear();
    runner.Step();
    return trace;
  }
  Probe* AddProbe(const std::string& tag) { return GameObject::Create(tag)->AddComponent<Probe>(tag); }
  engine::testing::HeadlessRunner runner;
  std::vector<std::string> trace;
};

TEST_F(FrameLoopTest, OverridesAreFoundHoweverTheyAreDeclared) {
  auto* go = GameObject::Create("all");
  go->AddComponent<PublicBoth>();
  go->AddComponent<ProtectedUpdate>();
  go->AddComponent<PrivateLate>();
  go->AddComponent<InheritsUpdate>();
  go->AddComponent<InheritsBoth>();
  go->AddComponent<ChainsLate>();
  go->AddComponent<StartOnly>();
  EXPECT_EQ(ObjectSystem::LiveBehaviourCount(), 7u);  // counted live whether or not they are called
  // The Updates come in the order the components were added, then the LateUpdates in that same
  // order. PrivateLate is absent from the first half and both Update-only classes from the second.
  const Calls frame = {"public.Update",     "protected.Update",   "protected.Update",  "public.Update",
                       "chain.Update",      "public.LateUpdate",  "private.LateUpdate", "public.LateUpdate",
                       "private.LateUpdate"};
  // StartOnly was added last, yet its Start comes first because starting happens ahead of the
  // Update pass. It happens once, so the second frame lacks it.
  Calls first = {"plain.Start"};
  first.insert(first.end(), frame.begin(), frame.end());
  EXPECT_EQ(Frame(), first);
  EXPECT_EQ(Frame(), frame);
}

TEST_F(FrameLoopTest, OrderIsGoingLiveOrderAcrossAddsRemovalsAndReEnables) {
  AddProbe("a");
  auto* b = AddProbe("b");
  auto* c = AddProbe("c");
  auto* d = AddProbe("d");
  runner.Step();
  // Destroy is deferred, so the following Step is what takes "b" out of the order.
  Destroy(b);
  runner.Step();
  AddProbe("e");
  c->setEnabled(false);
  c->setEnabled(true);  // goes live again, so behind everyone
  // Switching the object off and on has the same effect as toggling the component: "d" goes live
  // after "c" and lands last.
  d->gameObject().SetActive(false);
  d->gameObject().SetActive(true);
  EXPECT_EQ(ObjectSystem::LiveBehaviourCount(), 4u);
  EXPECT_EQ(Frame(), (Calls{"a.Update", "e.Update", "c.Update", "d.Update", "a.LateUpdate", "e.LateUpdate",
                             "c.LateUpdate", "d.LateUpdate"}));
}

TEST_F(FrameLoopTest, LateOnlyComponentAddedDuringUpdateWaitsForTheNextFrame) {
  auto* spawner = AddProbe("s");
  runner.Step();
  bool spawned = false;
  spawner->onUpdate = [&] {
    // exchange returns the old value, so the first call spawns and later ones return at once.
    if (std::exchange(spawned, true)) return;
    GameObject::Create("late")->AddComponent<LateOnlyProbe>("late");
  };
  // The late-only list's pass has not begun when it joins, yet it is not started.
  EXPECT_EQ(Frame(), (Calls{"s.Update", "s.LateUpdate"}));
  // The newcomer is started before this frame's Updates and gets its LateUpdate behind the
  // spawner's.
  EXPECT_EQ(Frame(), (Calls{"late.Start", "s.Update", "s.LateUpdate", "late.LateUpdate"}));
}

TEST_F(FrameLoopTest, ComponentAddedDuringLateUpdateStartsNextFrame) {
  auto* spawner = AddProbe("s");
  runner.Step();
  bool spawned = false;
  spawner->onLate = [&] {
    if (!std::exchange(spawned, true)) AddProbe("n");
  };
  EXPECT_EQ(Frame(), (Calls{"s.Update", "s.LateUpdate"}));
  // "n" joined after the Update pass and missed the LateUpdate pass already running, so both of
  // its calls begin here.
  EXPECT_EQ(Frame(), (Calls{"s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
}

TEST_F(FrameLoopTest, ChangesMadeByAnEarlierComponentDuringTheLoop) {
  struct Case {
    const char* name;
    std::function<void(Probe* victim)> act;  // run from the first component's Update
    Calls frame;                            // this frame's calls
    Calls next;                             // the next frame's calls
  };
  const std::vector<Case> cases = {
      {"disable", [](Probe* v) { v->setEnabled(false); }, {"a.Update", "a.LateUpdate"}, {"a.Update", "a.LateUpdate"}},
      {"deactivate object", [](Probe* v) { v->gameObject().SetActive(false); }, {"a.Update", "a.LateUpdate"},
       {"a.Update", "a.LateUpdate"}},
      // Deferred: the victim still gets both calls this frame.
      {"destroy", [](Probe* v) { Destroy(v); }, {"a.Update", "v.Update", "a.LateUpdate", "v.LateUpdate"},
       {"a.Update", "a.LateUpdate"}},
      {"destroy now", [](Probe* v) { DestroyImmediate(&v->gameObject()); }, {"a.Update", "a.LateUpdate"},
       {"a.Update", "a.LateUpdate"}},
      // Live again behind the running pass: it misses this Update but not this LateUpdate.
      {"disable and enable",
       [](Probe* v) {
         v->setEnabled(false);
         v->setEnabled(true);
       },
       {"a.Update", "a.LateUpdate", "v.LateUpdate"}, {"a.Update", "v.Update", "a.LateUpdate", "v.LateUpdate"}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    auto* a = AddProbe("a");
    auto* v = AddProbe("v");
    // Some rows destroy the victim, after which v dangles. The weak handle can still be asked for
    // the object.
    Weak<GameObject> victim = v->gameObject().WeakSelf();
    // Both probes must be started before the change, otherwise a missing call could just mean "not
    // started yet".
    runner.Step();
    bool done = false;
    a->onUpdate = [&] {
      // The action runs in the first frame only; repeating it in the second would use a victim
      // that may be gone.
      if (!std::exchange(done, true)) tc.act(v);
    };
    EXPECT_EQ(Frame(), tc.frame);
    EXPECT_EQ(Frame(), tc.next);
    // Both objects are removed so the next row starts without leftovers. The "destroy" row took
    // away just the component, so its object still needs this.
    DestroyImmediate(&a->gameObject());
    DestroyImmediate(victim.Get());
  }
}

TEST_F(FrameLoopTest, ComponentDisablingItselfInUpdateMissesLateUpdateAndComesBackWhenEnabled) {
  auto* a = AddProbe("a");
  AddProbe("b");
  runner.Step();
  a->onUpdate = [a] { a->setEnabled(false); };
  EXPECT_EQ(Frame(), (Calls{"a.Update", "b.Update", "b.LateUpdate"}));
  EXPECT_EQ(Frame(), (Calls{"b.Update", "b.LateUpdate"}));
  // With the hook left in place, "a" would switch itself off again in its next Update.
  a->onUpdate = nullptr;
  a->setEnabled(true);
  // Going live again puts "a" behind "b", although it was created first.
  EXPECT_EQ(Frame(), (Calls{"b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}));
}

TEST_F(FrameLoopTest, ExceptionsInEitherPhaseAreLoggedAndTheRestStillRun) {
  enginetest::LogCapture logs;
  auto* a = AddProbe("a");
  AddProbe("b");
  a->onUpdate = [] { throw std::runtime_error("update broke"); };
  // An int is not a std::exception and carries no message, so it tests the separate "unknown
  // exception" path.
  a->onLate = [] { throw 42; };
  runner.Step();
  // The entries for "b" show that each pass went on after "a" threw, and "a" still reaching
  // LateUpdate shows that a throw in Update does not disable it.
  EXPECT_EQ(trace, (Calls{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  EXPECT_TRUE(logs.Contains("update broke", LogType::Exception));
  EXPECT_TRUE(logs.Contains("unknown exception", LogType::Exception));
}

}  // namespace
