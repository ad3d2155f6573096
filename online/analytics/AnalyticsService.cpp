#include "online/analytics/AnalyticsService.h"

#include "foundation/core/Log.h"

namespace kv {

KV_BEAN(AnalyticsService)

void AnalyticsService::PostInitialize() {
  if (isReady) return;
  isReady = true;
  std::shared_ptr<IAnalyticsKit> k = kit;
  if (!k) return;
  // The check may complete on a worker thread: it touches only the flag and the kit.
  k->CheckAndFixDependencies([this, k](AnalyticsDependencyStatus status) {
    if (status == AnalyticsDependencyStatus::Available) {
      available = true;
      k->LogLogin();
    } else {
      log::error("Could not resolve all analytics dependencies: ", AnalyticsDependencyStatusName(status));
    }
  });
}

void AnalyticsService::LogEvent(const std::string& key) {
  if (kit) kit->LogEvent(key);
}

void AnalyticsService::LogEvent(const std::string& key, const std::string& subKey, const std::string& subValue) {
  if (kit) kit->LogEvent(key, subKey, subValue);
}

}  // namespace kv
