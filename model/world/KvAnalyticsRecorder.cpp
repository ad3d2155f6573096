/*
 * Keeps a bounded history: a full list drops its front event before the new one is appended, so
 * LogEvent never grows it past kKept.
 */
#include "model/world/KvAnalyticsRecorder.h"

#include "foundation/core/Log.h"

namespace kv {

KV_BEAN(KvAnalyticsRecorder)

void KvAnalyticsRecorder::LogEvent(const std::string& key, const std::string& subKey, const std::string& subValue) {
  if (events.size() >= kKept) events.erase(events.begin());
  events.push_back({key, subKey, subValue});
  log::debug("Analytics: ", key, " ", subKey, "=", subValue);
}

}  // namespace kv
