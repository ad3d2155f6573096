// A headless application with the shell's scenes and a small bean table: pooling, settings, sound,
// strings, a bean that fails as often as asked, and App.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/SoundService.h"
#include "foundation/strings/StringBundleService.h"
#include "ui/alert/CommonAlertBox.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenterBase.h"
#include "ui/scenes/GameLogo.h"
#include "ui/scenes/IntroUIPresenter.h"
#include "ui/scenes/ShellScenes.h"

namespace shelltest {

// Named like a real service so its failure text exists in the bundles.
class TimeService : public kv::Bean {
public:
  // Static, because the container creates the bean and a test must set the number beforehand.
  // Values would carry over between tests, so the ShellTest constructor clears both counters.
  static inline int failuresLeft = 0;
  static inline int starts = 0;
  engine::Task<bool> Initialize() {
    // Counts failed attempts too: with failuresLeft at 2, the third start succeeds and starts is
    // 3.
    ++starts;
    if (failuresLeft > 0) {
      --failuresLeft;
      co_return false;
    }
    co_return true;
  }
};

inline engine::AppOptions Options() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The 1 overwrites a language from the environment, so expected texts do not depend on the
  // machine. The audio driver above keeps an existing value.
  setenv("GAME_LANGUAGE", "en", 1);
  engine::AppOptions o;
  // A fixed step makes frame counts exact times: 60 steps are one second.
  o.fixedDelta = 1.f / 60.f;
  o.width = 360;
  o.height = 780;
  return o;
}

class ShellTest : public ::testing::Test {
protected:
  ShellTest() : runner(Options()) {
    // These statics outlive a test, so they are cleared before each one. The runner is already up
    // by then, as the initialiser list runs before this body.
    kv::App::ResetForTests();
    kv::IntroUIPresenter::ResetForTests();
    kv::GameLogo::ResetPlayCount();
    kv::UIPresenterBase::sceneHistory().clear();
    TimeService::failuresLeft = 0;
    TimeService::starts = 0;
    using kv::BeanKind;
    kv::BeanContainer::Reset({kv::BeanRowOf<kv::GoPooler>(BeanKind::Service),
                              kv::BeanRowOf<kv::SettingService>(BeanKind::Service),
                              kv::BeanRowOf<kv::SoundService>(BeanKind::Service),
                              kv::BeanRowOf<kv::StringBundleService>(BeanKind::Service),
                              kv::BeanRowOf<TimeService>(BeanKind::Service), kv::BeanRowOf<kv::App>(BeanKind::Controller)});
    // Tests load scenes by name, so the names must be registered first.
    kv::RegisterShellScenes();
    // The callback holds this, so the destructor has to remove it before the fixture goes away.
    loadedId = engine::SceneManager::AddLoadedCallback([this](engine::Scene& s, engine::LoadSceneMode) {
      loads.push_back({s.name(), engine::Time::frameCount()});
    });
  }
  ~ShellTest() override {
    engine::SceneManager::RemoveCallback(loadedId);
    kv::App::ResetForTests();
    kv::BeanContainer::Reset();
  }

  std::string ActiveScene() const {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  // Waits for the main UI as well as the scene name, since the UI may be null or still another
  // scene's. A name other than World is taken as Intro. The default limit is 20 s of frames.
  bool RunUntilScene(const std::string& name, int maxFrames = 1200) {
    return runner.RunUntil([&] { return ActiveScene() == name && kv::App::mainUI() && kv::App::mainUI()->sceneType() ==
                                                                        (name == "World" ? kv::SceneType::World
                                                                                         : kv::SceneType::Intro); },
                           maxFrames);
  }
  // Null without a main UI, so it can be polled during a scene change.
  kv::CommonAlertBox* Alert() { return kv::App::mainUI() ? kv::App::mainUI()->currentCommonAlert() : nullptr; }
  bool RunUntilAlert(int maxFrames = 600) { return runner.RunUntil([&] { return Alert() != nullptr; }, maxFrames); }
  // Waits until the box has its black panel and is taking answers, then presses one of its buttons.
  void Press(const std::string& button) {
    kv::CommonAlertBox* box = Alert();
    ASSERT_NE(box, nullptr);
    runner.Step(20);
    // Looked up after the wait, so it finds the footer as it stands when the button is pressed.
    engine::GameObject* go = box->FooterButton(button);
    ASSERT_NE(go, nullptr) << button;
    go->GetComponent<engine::Button>()->Press();
  }
  // Empty when there is no box or no label, so wait for the alert before comparing.
  std::string AlertText() {
    kv::CommonAlertBox* box = Alert();
    return box && box->textLabel ? box->textLabel->text() : "";
  }

  // The frame number lets a test check when a scene was loaded, not just the order.
  struct Load {
    std::string name;
    int64_t frame;
  };
  // Declared first among the data, so it is destroyed last, after the destructor body has used the
  // engine.
  engine::testing::HeadlessRunner runner;
  std::vector<Load> loads;
  int loadedId = 0;
};

}  // namespace shelltest
