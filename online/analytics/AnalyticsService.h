// Named usage events to the analytics kit (the desktop kit keeps and logs them). Starts the kit once
// the services have started and logs its login event when the kit reports that it is available.
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "foundation/core/BeanContainer.h"
#include "model/world/World.h"
#include "online/kits/AnalyticsKit.h"

namespace kv {

class AnalyticsService : public Bean, public KvIWorldAnalytics {
  KV_BEAN_CLASS(AnalyticsService)

public:
  // The desktop kit unless replaced before the services start (tests).
  std::shared_ptr<IAnalyticsKit> kit = std::make_shared<DesktopAnalyticsKit>();
  bool isReady = false;
  // Set once the kit reported that it is available (possibly from another thread).
  std::atomic<bool> available{false};

  void PostInitialize();
  void LogEvent(const std::string& key);
  void LogEvent(const std::string& key, const std::string& subKey, const std::string& subValue) override;
};

}  // namespace kv
