// The bridge to the platform's code: a relay object "Native", kept across scenes, whose per-frame
// call ticks the runner and whose OnNative messages reach it.
#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/util/GoContainer.h"
#include "online/auth/NativeRunner.h"

namespace kv {

class NativeService : public Bean {
  KV_BEAN_CLASS(NativeService)

public:
  static constexpr const char* kContainerName = "Native";

  std::unique_ptr<NativeRunner> runner;
  bool ready = false;

  void PostInitialize();
  void ReadyContainer();
  // The desktop runner, unless one was set before (tests).
  void InitializeRunner();
  GoContainer* container() const { return container_.container.Get(); }

private:
  // Unhooks the relay when the bean goes (the relay outlives scenes, a test may outlive the beans).
  struct Lease {
    engine::Weak<GoContainer> container;
    const void* owner = nullptr;
    ~Lease();
  };
  Lease container_;
};

}  // namespace kv
