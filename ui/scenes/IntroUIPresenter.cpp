/*
 * Runs start-up as one coroutine: version and save-file number, phase and configuration, the
 * beans, the logo, then the switch to the world scene. A failed bean ends that routine and hands
 * over to FailureAlert, which reloads a scene on Retry. The routines are static and take a weak
 * handle, checked after each wait, because the presenter may be destroyed while they are
 * suspended. The test presenter starts the beans and marks the application ready, without logo or
 * scene switch.
 */
#include "ui/scenes/IntroUIPresenter.h"

#include <exception>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/files/PersistenceUtil.h"
#include "foundation/sound/SoundService.h"
#include "ui/app/App.h"
#include "ui/app/AppConfig.h"
#include "ui/scenes/GameLogo.h"
#include "ui/widgets/TextLocale.h"

namespace kv {

void IntroUIPresenter::Start() { StartRoutine(StartUp(WeakSelf<IntroUIPresenter>())); }

void IntroUIPresenter::ReadyPhase() {
  App::setPhase(Phase::Production);
  PersistenceUtil::CreateFolder((engine::Paths::PersistentDataPath() / "Production").string());
}

engine::Routine IntroUIPresenter::StartUp(engine::Weak<IntroUIPresenter> self) {
  self->Initialize(false);  // the first scene always proceeds
  try {
    App::setVersion(Version(engine::Application::version(), kSaveFileVersion));
  } catch (const std::exception& e) {
    log::error("Bad application version: ", engine::Application::version(), " ", e);
    // Start-up goes on with a plain version, while the save-file number stays the same.
    App::setVersion(Version("0.0.0", kSaveFileVersion));
  }
  // A missing key reads as 0, so the first run writes 1; later runs write only when the stored
  // number differs from the constant.
  if (engine::PlayerPrefs::GetInt(kSaveFileVersionKey, 0) != App::version().saveFileVersion())
    engine::PlayerPrefs::SetInt(kSaveFileVersionKey, App::version().saveFileVersion());
  ReadyPhase();
  AppConfig::Load();

  std::string failed;
  BeanContainer::Callback onStart = [](const std::string& name) { log::debug("Starting ", name); };
  BeanContainer::Callback onSuccess = [](const std::string& name) { log::debug("Success starting ", name); };
  // failed lives in the coroutine frame, so the captured reference stays valid while the beans are
  // awaited.
  BeanContainer::Callback onFailed = [&failed](const std::string& name) {
    log::debug("Failed starting ", name);
    failed = name;
  };
  engine::Task<bool> beans = BeanContainer::Initialize(onStart, onSuccess, onFailed);
  bool ok = co_await beans;
  if (!self) co_return;
  if (!ok) {
    if (!failed.empty()) self->AlertContainerFailed(failed);
    co_return;
  }

  if (!logoDisplayed_) {
    co_await engine::WaitSeconds{0.1f};
    if (!self) co_return;
    if (self->logo) self->logo->Play();
    if (auto* sound = BeanContainer::GetBean<SoundService>()) sound->PlayFx("points", false, 0.5f, true);
    co_await engine::WaitSeconds{1};
    if (!self) co_return;
    // Set only after the logo has had its second, so a presenter destroyed earlier leaves the logo
    // to be played next time.
    logoDisplayed_ = true;
  }
  TextLocale::RefreshAll();
  co_await engine::WaitSeconds{0.5f};
  if (!self) co_return;
  App::setReady(true);
  self->startUpDone_ = true;
  self->SwitchScene(SceneType::World, self->loading);
}

void IntroUIPresenter::AlertContainerFailed(const std::string& beanName) {
  StartRoutine(FailureAlert(WeakSelf<IntroUIPresenter>(), beanName));
}

// beanName is taken by value: it comes from a local of StartUp, which ends while this coroutine
// still waits for the alert.
engine::Routine IntroUIPresenter::FailureAlert(engine::Weak<IntroUIPresenter> self, std::string beanName) {
  // Closing the alert without Retry (a tap beside it, the back key) offers it again: start-up must
  // neither stall nor go on without the failed service.
  while (self) {
    auto result = std::make_shared<AlertBoxOutResult>();
    co_await self->ShowAlertKey(FailureKey(beanName), AlertBoxType::Retry, result);
    if (!self) co_return;
    if (result->value == AlertBoxResult::Ok) {
      auto names = engine::SceneManager::SceneNames();
      engine::SceneManager::LoadScene(names.empty() ? SceneName(SceneType::Intro) : names.front());
      co_return;
    }
    if (result->value == AlertBoxResult::None) co_return;  // no presenter any more
  }
}

void TestUIPresenter::Start() { StartRoutine(StartUp(WeakSelf<TestUIPresenter>())); }

engine::Routine TestUIPresenter::StartUp(engine::Weak<TestUIPresenter> self) {
  BeanContainer::Callback onStart = [](const std::string& name) { log::debug("Starting ", name); };
  BeanContainer::Callback onSuccess = [](const std::string& name) { log::debug("Success starting ", name); };
  BeanContainer::Callback onFailed = [](const std::string& name) { log::debug("Failed starting ", name); };
  engine::Task<bool> beans = BeanContainer::Initialize(onStart, onSuccess, onFailed);
  // The result is dropped: a failed bean is only logged and the scene starts anyway.
  co_await beans;
  if (!self) co_return;
  self->Initialize(true);
  App::setReady(true);
}

}  // namespace kv
