// The current world's event bus as seen through the wired world sources.
#pragma once
#include <vector>

#include "foundation/events/KvEventBus.h"
#include "model/context/KvISharedRes.h"
#include "model/context/KvIWorldSource.h"

namespace kv {

// The bus of the first source that holds a world; none when no world runs.
inline KvEventBus* CurrentWorldBus(const std::vector<KvIWorldSource*>& sources) {
  for (KvIWorldSource* source : sources) {
    if (!source) continue;
    if (KvISharedRes* world = source->sharedWorld()) return &world->eventBus();
  }
  return nullptr;
}

}  // namespace kv
