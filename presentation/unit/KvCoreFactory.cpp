#include "presentation/unit/KvCoreFactory.h"

#include "foundation/core/Log.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

void KvCoreFactory::Awake() {
  BeanContainer::LazyDI(this);
  IndexCores();
}

void KvCoreFactory::IndexCores() {
  cores.clear();
  engine::Transform& self = transform();
  for (size_t i = 0; i < self.childCount(); ++i) {
    if (auto* core = self.GetChild(i)->gameObject().GetComponent<KvUnitActorCore>()) cores[core->code()] = core;
  }
}

KvUnitActorCore* KvCoreFactory::NewCore(int code, engine::Transform* parent) {
  auto it = cores.find(code);
  if (it == cores.end()) {
    log::error(kindName(), " ", code, " is not ready yet");
    return nullptr;
  }
  if (!goPooler) {
    log::error("No GoPooler for ", kindName(), " ", code);
    return nullptr;
  }
  KvUnitActorCore* core = goPooler->Get<KvUnitActorCore>(static_cast<GoItem*>(it->second), parent);
  if (core) core->transform().setLocalPosition({0, 0, 0});
  return core;
}

}  // namespace kv
