// The world HUD's pointer input as the world scene builds it, headless at 60 frames a second on a
// 360 x 780 screen (2 canvas units a pixel): the shell's world interface, a world camera centred on
// (10, 20) showing 5 units above and below, and the touch input over the interface's main layer.
// Touches go through the scripted input and the engine's event system, keys through Input's feed.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "behaviour/input/InputTemplates.h"
#include "behaviour/input/KvInputListener.h"
#include "behaviour/input/KvTouchEffect.h"
#include "behaviour/input/KvuTouchPad.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/SoundService.h"
#include "foundation/strings/StringBundleService.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenterBase.h"
#include "ui/popup/IPopupPanel.h"
#include "ui/scenes/ShellScenes.h"
#include "ui/scenes/WorldUIPresenter.h"

namespace inputtest {

using engine::Vec2;
using engine::Vec3;

inline constexpr const char* kScene = "TouchInputTest";
inline constexpr float kScreenW = 360, kScreenH = 780;

inline engine::AppOptions Options() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("GAME_LANGUAGE", "en", 1);
  engine::AppOptions o;
  o.fixedDelta = 1.f / 60.f;
  o.width = static_cast<int>(kScreenW);
  o.height = static_cast<int>(kScreenH);
  return o;
}

// An entry of the interface's popup list and nothing more: the pad only asks whether there is one.
class ListedPopup : public kv::IPopupPanel {
public:
  engine::Canvas* canvas() override { return nullptr; }
  engine::RectTransform* rt() override { return nullptr; }
  bool isShown() const override { return true; }
  void Display(const std::any&) override {}
  bool Hide() override { return false; }
  void Refresh() override {}
  engine::Component* GetMono() override { return nullptr; }
  engine::Routine WaitFroClose() override { co_return; }
};

inline bool Near(Vec3 a, Vec3 b, float eps = 1e-3f) {
  return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
}
inline bool Near(Vec2 a, Vec2 b, float eps = 1e-3f) { return Near(Vec3{a}, Vec3{b}, eps); }

inline std::string Str(Vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

class TouchInputTest : public ::testing::Test {
protected:
  TouchInputTest() : runner(Options()) {
    kv::App::ResetForTests();
    kv::UIPresenterBase::sceneHistory().clear();
    using kv::BeanKind;
    kv::BeanContainer::Reset({kv::BeanRowOf<kv::GoPooler>(BeanKind::Service),
                              kv::BeanRowOf<kv::SettingService>(BeanKind::Service),
                              kv::BeanRowOf<kv::SoundService>(BeanKind::Service),
                              kv::BeanRowOf<kv::StringBundleService>(BeanKind::Service),
                              kv::BeanRowOf<kv::App>(BeanKind::Controller)});
    kv::RegisterShellScenes();
    engine::SceneManager::Register(kScene, [](engine::Scene&) { Build(); });
  }
  ~TouchInputTest() override {
    engine::Input::Reset();
    kv::App::ResetForTests();
    kv::BeanContainer::Reset();
  }

  void SetUp() override {
    auto beans = kv::BeanContainer::Initialize();
    ASSERT_TRUE(runner.RunUntil([&] { return beans.IsCompleted(); }, 60));
    ASSERT_FALSE(beans.IsFaulted());
    kv::App::setReady(true);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(kScene));
    runner.Step(2);
    world = dynamic_cast<kv::WorldUIPresenter*>(kv::App::mainUI());
    ASSERT_NE(world, nullptr);
    input = built;
    ASSERT_NE(input.listener, nullptr);
    ASSERT_NE(input.pad, nullptr);
    ASSERT_NE(input.effects, nullptr);
    listener = input.listener;
    pad = input.pad;
  }

  // The pad booted with callbacks that record what they hear.
  void BootPad() {
    pad->Boot([this](Vec3 d) { moves.push_back(d); }, [this] { ++dones; }, [this](Vec3 p) { taps.push_back(p); });
  }

  // One frame each: the events apply at the start of the next frame.
  void Down(Vec2 p) { Feed(engine::ScriptEvent::Kind::Down, p); }
  void Move(Vec2 p) { Feed(engine::ScriptEvent::Kind::Move, p); }
  void Up(Vec2 p) { Feed(engine::ScriptEvent::Kind::Up, p); }
  // Down at from, then one move to `to`: far enough to begin a drag there.
  void BeginDrag(Vec2 from, Vec2 to) {
    Down(from);
    Move(to);
  }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
    runner.Step();
  }
  void HoldKeys(const std::vector<int32_t>& keys) {
    for (int32_t k : keys) engine::Input::FeedKeyDown(k);
    runner.Step();
  }
  void ReleaseKeys(const std::vector<int32_t>& keys) {
    for (int32_t k : keys) engine::Input::FeedKeyUp(k);
    runner.Step();
  }

  void ClearRecords() {
    moves.clear();
    taps.clear();
    dones = 0;
  }

  static void Build() {
    kv::WorldUIPresenter* ui = kv::BuildWorldUI();
    engine::GameObject* camGo = engine::GameObject::Create("WorldCamera");
    camGo->transform().setPosition({10, 20, 0});
    camera = camGo->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    built = kv::BuildTouchInput(&ui->defaultUI()->transform(), camera);
  }

  engine::testing::HeadlessRunner runner;
  kv::WorldUIPresenter* world = nullptr;
  kv::KvTouchInput input;
  kv::KvInputListener* listener = nullptr;
  kv::KvuTouchPad* pad = nullptr;
  std::vector<Vec3> moves, taps;
  int dones = 0;

  static inline kv::KvTouchInput built;
  static inline engine::Camera* camera = nullptr;

private:
  void Feed(engine::ScriptEvent::Kind kind, Vec2 p) {
    runner.Schedule({0, kind, 0, p});
    runner.Step();
  }
};

}  // namespace inputtest
