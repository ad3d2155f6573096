#include "online/env/EnvironmentService.h"

#include "foundation/files/PersistenceUtil.h"
#include "ui/app/App.h"

namespace kv {

KV_BEAN(EnvironmentService)

engine::Task<bool> EnvironmentService::Initialize() {
  if (!isReady) {
    LoadEnvironment();
    isReady = true;
  }
  co_return true;
}

void EnvironmentService::LoadEnvironment() {
  std::optional<Environment> base = Environment::Parse(PersistenceUtil::LoadTextResource(kBase), kBase);
  if (!base) throw EnvironmentError(std::string(kBase) + ": missing or empty");
  const std::string overlayName =
      std::string(kBase) + "." + (App::phase() == Phase::Production ? "Production" : "Development");
  std::optional<Environment> overlay = Environment::Parse(PersistenceUtil::LoadTextResource(overlayName), overlayName);
  base->Merge(overlay);
  env = std::move(*base);
}

}  // namespace kv
