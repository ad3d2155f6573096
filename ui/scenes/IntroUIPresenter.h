// The first scene's presenter: starts every bean, shows the logo once per process, marks the
// application ready and switches to the world scene. A failing bean shows a Retry alert that reloads
// the first scene; the alert comes back when closed otherwise, so start-up never stalls.
#pragma once
#include <string>

#include "ui/base/UIPresenterBase.h"

namespace kv {

class GameLogo;

class IntroUIPresenter : public UIPresenterBase {
public:
  static constexpr int kSaveFileVersion = 1;
  static constexpr const char* kSaveFileVersionKey = "SaveFileVersion";

  static void ReadyPhase();
  void AlertContainerFailed(const std::string& beanName);
  static std::string FailureKey(const std::string& beanName) { return "intro." + beanName + ".failed"; }

  static bool logoDisplayed() { return logoDisplayed_; }
  static void ResetForTests() { logoDisplayed_ = false; }
  bool startUpDone() const { return startUpDone_; }

  SceneTransitionEffect* loading = nullptr;
  GameLogo* logo = nullptr;

protected:
  void Start() override;

private:
  static engine::Routine StartUp(engine::Weak<IntroUIPresenter> self);
  static engine::Routine FailureAlert(engine::Weak<IntroUIPresenter> self, std::string beanName);
  static inline bool logoDisplayed_ = false;
  bool startUpDone_ = false;
};

// The test scene's presenter: starts the beans without alerts and forces its start.
class TestUIPresenter : public UIPresenterBase {
protected:
  void Start() override;

private:
  static engine::Routine StartUp(engine::Weak<TestUIPresenter> self);
};

}  // namespace kv
