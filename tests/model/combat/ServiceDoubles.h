// Test doubles for the item and material services: a world holder and a small rule set.
#pragma once
#include "model/combat/CombatDoubles.h"
#include "model/context/KvIWorldSource.h"

namespace kv::testing {

class FakeWorldSource : public KvIWorldSource {
public:
  FakeWorld world;
  bool running = true;
  KvISharedRes* sharedWorld() override { return running ? &world : nullptr; }
};

}  // namespace kv::testing
