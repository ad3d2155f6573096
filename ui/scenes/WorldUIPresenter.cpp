#include "ui/scenes/WorldUIPresenter.h"

#include "ui/app/App.h"

namespace kv {

void WorldUIPresenter::Start() {
  if (!Initialize(false)) return;
  DefaultRenderFrameInterval(2);
  if (devMessage) devMessage->SetActive(App::phase() == Phase::Development);
  started_ = true;
}

}  // namespace kv
