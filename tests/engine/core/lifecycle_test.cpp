/*
 * Runs small scenes through a headless runner, one frame per Step, and checks which component
 * callbacks fire and in what order. Tracer components append "tag.Callback" strings through the
 * global g_trace, which the fixture points at its own vector for the length of a test. Most tests
 * change an object, step, compare the whole vector, and clear it so that the next comparison
 * covers one phase only. The rest check weak handles, exception logging and transform arithmetic
 * on the same runner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/testing/HeadlessRunner.h"
#include "LogCapture.h"

using namespace engine;

namespace {

std::vector<std::string>* g_trace = nullptr;

class Tracer : public Component {
public:
  explicit Tracer(std::string tag) : tag_(std::move(tag)) {}

protected:
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }

private:
  void Add(const char* what) {
    // A null g_trace drops the event, so a Tracer may outlive the test body that recorded it.
    if (g_trace) g_trace->push_back(tag_ + "." + what);
  }
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
  void SetUp() override { g_trace = &trace; }
  // The trace vector is declared after runner and so destroyed before it; with the pointer cleared
  // here, a callback fired during the runner's teardown cannot write to a dead vector.
  void TearDown() override { g_trace = nullptr; }
  engine::testing::HeadlessRunner runner;
  std::vector<std::string> trace;
};

TEST_F(LifecycleTest, CallbacksRunInOrderAcrossFrames) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Tracer>("a");
  // No frame has run yet: Awake and OnEnable happen inside AddComponent, while Start waits for the
  // first Step.
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  runner.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
  trace.clear();
  go->SetActive(false);
  go->SetActive(true);
  runner.Step();
  // Start and Awake happen once only.
  EXPECT_EQ(trace, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
  trace.clear();
  // Destroy only marks the object, so it still gets a full Update and LateUpdate in the next frame
  // before OnDisable and OnDestroy.
  Destroy(go);
  runner.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivatedAndNeverDestroyCallsUnwoken) {
  auto* parent = GameObject::Create("parent");
  parent->SetActive(false);
  // The child's own active flag is never touched; it sleeps only because its parent is inactive.
  auto* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Tracer>("c");
  runner.Step();
  EXPECT_TRUE(trace.empty());
  parent->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));

  trace.clear();
  auto* sleeper = GameObject::Create("sleeper");
  sleeper->SetActive(false);
  sleeper->AddComponent<Tracer>("s");
  Destroy(sleeper);
  runner.Step();
  // rfind with position 0 can match only at the start, so this is a prefix test. The trace cannot
  // be expected empty, because the woken child "c" is still updating in this frame.
  for (auto& t : trace) EXPECT_EQ(t.rfind("s.", 0), std::string::npos) << t;
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStartOrUpdateUntilEnabled) {
  auto* go = GameObject::Create("a");
  auto* t = go->AddComponent<Tracer>("a");
  // Awake and OnEnable already ran in AddComponent, hence the single OnDisable. Start stays owed
  // and is paid in the first frame that finds the component enabled.
  t->setEnabled(false);
  runner.Step(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  trace.clear();
  t->setEnabled(true);
  runner.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      // Without this guard the second Step would spawn another Tracer and add its Awake and
      // OnEnable to the trace.
      if (done) return;
      done = true;
      GameObject::Create("late")->AddComponent<Tracer>("late");
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  runner.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  runner.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                             "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndWeakHandlesEmptyAfterwards) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  auto* comp = child->AddComponent<Tracer>("c");
  Weak<GameObject> wParent = parent->WeakSelf();
  Weak<GameObject> wChild = child->WeakSelf();
  Weak<Tracer> wComp = comp->WeakSelf<Tracer>();

  Destroy(parent);
  EXPECT_TRUE(wParent);  // still there until the frame ends
  EXPECT_EQ(GameObject::Find("child"), child);
  runner.Step();
  EXPECT_FALSE(wParent);
  EXPECT_FALSE(wChild);
  EXPECT_FALSE(wComp);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  // Searched for rather than compared whole, since the child's frame callbacks are in the trace
  // too.
  EXPECT_NE(std::find(trace.begin(), trace.end(), "c.OnDestroy"), trace.end());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  auto* go = GameObject::Create("a");
  auto* t = go->AddComponent<Tracer>("a");
  Weak<Tracer> w = t->WeakSelf<Tracer>();
  Destroy(t);
  runner.Step();
  EXPECT_FALSE(w);
  EXPECT_EQ(go->GetComponent<Tracer>(), nullptr);
  EXPECT_EQ(GameObject::Find("a"), go);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersStillRun) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom in update"); }
  };
  enginetest::LogCapture logs;
  GameObject::Create("t")->AddComponent<Thrower>();
  GameObject::Create("a")->AddComponent<Tracer>("a");
  runner.Step();
  EXPECT_TRUE(logs.Contains("boom in update", LogType::Exception));
  EXPECT_NE(std::find(trace.begin(), trace.end(), "a.Update"), trace.end());
}

TEST_F(LifecycleTest, TransformHierarchyComputesWorldPositions) {
  auto* parent = GameObject::Create("p");
  parent->transform().setLocalPosition({10, 0, 0});
  parent->transform().setLocalRotation(90);
  parent->transform().setLocalScale({2, 2, 1});
  auto* child = GameObject::Create("c", &parent->transform());
  child->transform().setLocalPosition({1, 0, 0});
  // Scale, then rotate, then translate: (1,0) doubles to (2,0), turns 90 degrees to (0,2), and
  // moves by the parent's (10,0) to (10,2).
  Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  // Setting a world position has to invert the parent: (0,0) minus (10,0) is (-10,0), turned back
  // 90 degrees gives (0,10), halved gives a local (0,5).
  child->transform().setPosition({0, 0, 0});
  Vec3 back = child->transform().position();
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);

  // Re-parenting keeps the world position; a cycle is refused.
  auto* other = GameObject::Create("o");
  other->transform().setLocalPosition({5, 5, 0});
  child->transform().SetParent(&other->transform());
  EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
  EXPECT_NEAR(child->transform().localPosition().x, -5, 1e-4);
  enginetest::LogCapture logs;
  // The child now sits under other, so this would close a loop. The call logs an error and leaves
  // other a root with the child still below it.
  other->transform().SetParent(&child->transform());
  EXPECT_EQ(other->transform().parent(), nullptr);
  EXPECT_TRUE(logs.Contains("descendant", LogType::Error));
  EXPECT_EQ(other->transform().Find("c"), &child->transform());
}

}  // namespace
