#include "online/auth/NativeService.h"

namespace kv {

KV_BEAN(NativeService)

void NativeService::PostInitialize() {
  if (ready) return;
  ReadyContainer();
  InitializeRunner();
  ready = true;
}

NativeService::Lease::~Lease() {
  if (GoContainer* c = container.Get()) {
    c->onFrame = nullptr;
    c->onNative.RemoveAll(owner);
  }
}

void NativeService::ReadyContainer() {
  if (container_.container) return;
  GoContainer* c = GoContainer::New(kContainerName, true);
  c->onFrame = [this] {
    if (runner) runner->OnTick();
  };
  c->onNative.Add(this, [this](const NativeMessage& m) {
    if (runner) runner->OnNativeMessage(m);
  });
  container_.container = c->WeakSelf<GoContainer>();
  container_.owner = this;
}

void NativeService::InitializeRunner() {
  if (!runner) runner = std::make_unique<NativeDesktop>();
}

}  // namespace kv
