#include "ui/scenes/WorldUIPresenter.h"

namespace kv {

void WorldUIPresenter::Start() {
  if (!Initialize(false)) return;
  DefaultRenderFrameInterval(2);
  started_ = true;
}

}  // namespace kv
