// Stands in for the analytics service until the online services exist: keeps the events of this
// run in memory and writes each to the debug log.
#pragma once
#include <string>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/world/World.h"

namespace kv {

class KvAnalyticsRecorder : public Bean, public KvIWorldAnalytics {
  KV_BEAN_CLASS(KvAnalyticsRecorder)

public:
  struct Event {
    std::string key, subKey, subValue;
  };
  static constexpr size_t kKept = 256;

  // Oldest first; the oldest give way past kKept.
  std::vector<Event> events;

  void LogEvent(const std::string& key, const std::string& subKey, const std::string& subValue) override;
};

}  // namespace kv
