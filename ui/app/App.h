// The application's state, one copy per process, and the bean that shows uncaught exceptions.
#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "ui/app/AppTypes.h"

namespace kv {

class UIPresenter;

class App : public Bean {
  KV_BEAN_CLASS(App)

public:
  static constexpr size_t kMaxExceptionMessage = 512;

  // Subscribes HandleException to the engine log once per process, however many start-up passes run.
  engine::Task<bool> Initialize();

  static void HandleException(const std::string& condition, const std::string& stackTrace, engine::LogType type);
  // condition + "\n" + stack trace, cut to its first 512 characters.
  static std::string ExceptionMessage(const std::string& condition, const std::string& stackTrace);

  static Phase phase() { return phase_; }
  static void setPhase(Phase p) { phase_ = p; }
  static Config& config() { return config_; }
  static const Version& version() { return version_; }
  static void setVersion(const Version& v) { version_ = v; }
  static bool ready() { return ready_; }
  static void setReady(bool r) { ready_ = r; }
  static UIPresenter* mainUI() { return mainUI_; }
  static void setMainUI(UIPresenter* ui) { mainUI_ = ui; }
  static bool exceptionHandlerSubscribed() { return exceptionCallback_ != 0; }

  // Tests: back to the state of a fresh process (the log subscription is dropped too).
  static void ResetForTests();

private:
  static inline Phase phase_ = Phase::Development;
  static inline Config config_{};
  static inline Version version_{};
  static inline bool ready_ = false;
  static inline UIPresenter* mainUI_ = nullptr;
  static inline int exceptionCallback_ = 0;
};

}  // namespace kv
