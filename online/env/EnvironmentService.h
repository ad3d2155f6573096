// The merged environment settings of this build, read once during start-up. A missing or empty base
// resource or a malformed file stops start-up with the reason; a missing overlay is no error.
#pragma once
#include <optional>

#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "online/env/Environment.h"

namespace kv {

class EnvironmentService : public Bean {
  KV_BEAN_CLASS(EnvironmentService)

public:
  static constexpr const char* kBase = "Env/Env";

  Environment env;
  bool isReady = false;

  engine::Task<bool> Initialize();
  void LoadEnvironment();
};

}  // namespace kv
