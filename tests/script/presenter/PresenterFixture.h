// The script presenter headless over a real (unbooted) World on the model beans, with two test
// commands: TestMark writes its name into a journal, TestWait waits some frames.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "areagen/block/BlockProfileLoader.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/util/Bec.h"
#include "model/world/World.h"
#include "model/world/WorldDAO.h"
#include "script/ScriptScenes.h"
#include "script/presenter/KvScriptPresenter.h"
#include "script/service/ScriptServiceFixture.h"
#include "script/views/KvuInteractiveMenu.h"
#include "script/views/KvuMonologue.h"
#include "script/views/KvuTalkBoxPooler.h"
#include "ui/app/App.h"

namespace scripttest {

class TestMark : public KvScBlock {
public:
  BlockParameter<std::string> name;
  KV_BLOCK(TestMark, KvScBlock, name)
};

class TestWait : public KvScBlock {
public:
  // One frame, unless the JSON gives another number.
  BlockParameter<int> frames{1};
  KV_BLOCK(TestWait, KvScBlock, frames)
};

// Registered, but no handler is given for it.
class TestUnhandled : public KvScBlock {
public:
  KV_BLOCK(TestUnhandled, KvScBlock)
};

// Gives the beans access to a world that the fixture fills in. It holds null until SetUp makes the
// world, after the beans are initialized, so sharedWorld() gives null during that step.
class RealWorldHolder : public Bean, public KvIWorldSource {
public:
  std::unique_ptr<World> world;
  KvISharedRes* sharedWorld() override { return world.get(); }
};

// The name comes by value so that the coroutine's frame owns its text; the journal is a bare
// pointer and must outlive the routine.
inline engine::Routine MarkRoutine(std::vector<std::string>* journal, std::string name) {
  journal->push_back(name);
  co_return;
}
inline engine::Routine WaitRoutine(int frames) { co_await engine::WaitFrames{frames}; }

inline engine::AppOptions PresenterOptions() {
  // The last argument, 0, leaves a driver already set in the environment in place. The call sits
  // here because the options are evaluated before the runner is built from them.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::AppOptions o;
  // A fixed step lets tests count time in frames: 60 steps are one second.
  o.fixedDelta = 1.f / 60.f;
  return o;
}

class PresenterTest : public ::testing::Test {
protected:
  PresenterTest() : runner(PresenterOptions()) {}

  // Builds from the ground up: beans, world, view components, handlers, then Boot, which takes the
  // finished world. A failed ASSERT leaves at once, so TearDown has to cope with a half-built
  // fixture.
  void SetUp() override {
    App::ResetForTests();
    App::setReady(true);
    RegisterScriptScenes();
    auto rows = ScriptModelRows();
    rows.insert(rows.begin(), BeanRowOf<GoPooler>(BeanKind::Service));
    rows.push_back(BeanRowOf<RealWorldHolder>(BeanKind::Service));
    BeanContainer::Reset(rows);
    ASSERT_TRUE(BeanContainer::Initialize().Result());
    Bec::instance().Clear();
    holder = BeanContainer::GetBean<RealWorldHolder>();
    service = BeanContainer::GetBean<KvScriptService>();
    holder->world = std::make_unique<World>(std::make_shared<WorldDAO>());
    auto* go = engine::GameObject::Create("Scripts");
    presenter = go->AddComponent<KvScriptPresenter>();
    menu = engine::GameObject::Create("Menu")->AddComponent<KvuInteractiveMenu>();
    monologue = engine::GameObject::Create("Monologue")->AddComponent<KvuMonologue>();
    pooler = engine::GameObject::Create("Balloons")->AddComponent<KvuTalkBoxPooler>();
    presenter->menBox = menu;
    presenter->monologueBox = monologue;
    presenter->talkBoxPooler = pooler;
    presenter->RegisterHandler(TestMark::StaticClass(), [this](const KvScBlock& b) {
      return MarkRoutine(&journal, static_cast<const TestMark&>(b).name.value());
    });
    ASSERT_TRUE(presenter->RegisterHandler("TestWait", [](const KvScBlock& b) {
      return WaitRoutine(static_cast<const TestWait&>(b).frames.value());
    }));
    presenter->Boot(world());
    KvEventBus& bus = world().eventBus();
    bus.onScriptPlayStart.Add(this, [this](const RuleScript* r) { events.push_back("start " + std::to_string(r->code)); });
    bus.onScriptPlayDone.Add(this, [this](const RuleScript* r) { events.push_back("done " + std::to_string(r->code)); });
  }
  void TearDown() override {
    for (const char* name : {"Scripts", "Menu", "Monologue", "Balloons"})
      if (auto* go = engine::GameObject::Find(name)) engine::Destroy(go);
    // The destroyed objects get one frame to go while the world and the beans still exist.
    runner.Step(1);
    if (holder) holder->world.reset();
    BeanContainer::Reset();
    App::ResetForTests();
    // The time scale is global and would carry over into the next test.
    engine::Time::setTimeScale(1);
  }

  World& world() { return *holder->world; }
  template <class T>
  T& Get() {
    return *BeanContainer::GetBean<T>();
  }
  // A text that does not parse is reported, but null is still returned: ASSERT cannot be used in a
  // function that returns a value.
  static std::shared_ptr<const KvScriptProfile> Profile(const std::string& blocks) {
    std::shared_ptr<const KvScriptProfile> p =
        BlockProfileLoader::LoadFromText<KvScriptProfile>("{\"blocks\": " + blocks + "}", "test");
    EXPECT_TRUE(p) << blocks;
    return p;
  }
  // Runs the routine on the presenter to its end; the frames it took, or -1.
  int Run(engine::Routine routine, int limit = 600) {
    engine::RoutineHandle h = presenter->StartRoutine(std::move(routine));
    // The check comes before the step, so a routine that ends inside StartRoutine gives 0. The
    // default limit of 600 frames is ten seconds; a routine that exceeds it is left running.
    for (int i = 0; i <= limit; ++i) {
      if (!h.IsRunning()) return i;
      runner.Step(1);
    }
    return -1;
  }
  std::string Journal() const {
    std::string all;
    for (const std::string& j : journal) all += (all.empty() ? "" : " ") + j;
    return all;
  }

  // Declared first, so it is destroyed after the members below; the raw pointers among them own
  // nothing.
  engine::testing::HeadlessRunner runner;
  RealWorldHolder* holder = nullptr;
  KvScriptService* service = nullptr;
  KvScriptPresenter* presenter = nullptr;
  KvuInteractiveMenu* menu = nullptr;
  KvuMonologue* monologue = nullptr;
  KvuTalkBoxPooler* pooler = nullptr;
  std::vector<std::string> journal, events;
};

}  // namespace scripttest
