#include "ui/scenes/WorldUIPresenter.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "foundation/util/AsyncRunner.h"
#include "ui/app/App.h"

namespace kv {

void WorldUIPresenter::Start() {
  if (!Initialize(false)) return;
  DefaultRenderFrameInterval(2);
  if (devMessage) devMessage->SetActive(App::phase() == Phase::Development);
  started_ = true;
}

void WorldUIPresenter::Update() {
  // The back key closes the top popup when there is one; only on the bare world does it ask to quit.
  // The popup list as the frame's first back check saw it: a popup that closed on this very key press
  // still counts as open.
  if (!started_ || !engine::Input::backPressed() || hasQuitAlert || !IsTopPopupOnBack(nullptr)) return;
  AsyncRunner::RunAsync(QuitAlert(WeakSelf<WorldUIPresenter>()));
}

engine::Task<void> WorldUIPresenter::QuitAlert(engine::Weak<WorldUIPresenter> self) {
  self->hasQuitAlert = true;
  const AlertBoxResult answer = co_await self->ShowAlertKeyAsync("applicaiton.quit", AlertBoxType::YesNo);
  if (!self) co_return;
  self->hasQuitAlert = false;
  if (answer != AlertBoxResult::Yes) co_return;
  if (auto* app = engine::Application::Current()) app->Quit();
}

}  // namespace kv
