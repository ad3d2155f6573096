/*
 * Holds the process-wide application state and turns uncaught exceptions from the engine log into
 * alert boxes. Initialize subscribes HandleException and keeps the callback's id, where zero means
 * not subscribed; the handler shows its message through the current presenter.
 */
#include "ui/app/App.h"

#include "engine/core/Application.h"
#include "foundation/core/Log.h"
#include "ui/base/UIPresenter.h"

namespace kv {

KV_BEAN(App)

engine::Task<bool> App::Initialize() {
  // Every start-up pass runs Initialize again; one subscription keeps each exception to one alert.
  if (engine::Application::Current() && exceptionCallback_ == 0) exceptionCallback_ = engine::Debug::AddCallback(&App::HandleException);
  co_return true;
}

std::string App::ExceptionMessage(const std::string& condition, const std::string& stackTrace) {
  std::string message = condition + "\n" + stackTrace;
  if (message.size() > kMaxExceptionMessage) message.resize(kMaxExceptionMessage);
  return message;
}

void App::HandleException(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
  if (type != engine::LogType::Exception) return;
  std::string message = ExceptionMessage(condition, stackTrace);
  log::error(message);
  // Without a presenter, as early in start-up, the exception is only logged.
  if (mainUI_) mainUI_->ShowAlertAsync(message, AlertBoxType::Ok);
}

void App::ResetForTests() {
  // The id is needed to unsubscribe, so it is cleared afterwards; the next Initialize can then
  // subscribe again.
  if (exceptionCallback_) engine::Debug::RemoveCallback(exceptionCallback_);
  exceptionCallback_ = 0;
  phase_ = Phase::Development;
  config_ = {};
  version_ = {};
  ready_ = false;
  mainUI_ = nullptr;
}

}  // namespace kv
