/*
 * Funnels the login and both event calls into one locked, bounded list that events() copies out,
 * so logging and reading may happen on different threads.
 */
#include "online/kits/AnalyticsKit.h"

#include "foundation/core/Log.h"

namespace kv {

const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status) {
  switch (status) {
    case AnalyticsDependencyStatus::Available: return "Available";
    case AnalyticsDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case AnalyticsDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case AnalyticsDependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "Unknown";
}

// Runs done before returning, on the caller's thread, so a lock the caller holds is still held
// inside it.
void DesktopAnalyticsKit::CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> done) {
  if (done) done(AnalyticsDependencyStatus::Available);
}

void DesktopAnalyticsKit::LogLogin() { Keep({kLoginEvent, {}, {}}); }

void DesktopAnalyticsKit::LogEvent(const std::string& key) { Keep({key, {}, {}}); }

void DesktopAnalyticsKit::LogEvent(const std::string& key, const std::string& subKey, const std::string& subValue) {
  Keep({key, subKey, subValue});
}

void DesktopAnalyticsKit::Keep(Event e) {
  // The reward callback of the ad kit may log from its own thread.
  std::lock_guard lock(mutex_);
  log::debug("Analytics: ", e.key, e.subKey.empty() ? "" : " ", e.subKey, e.subKey.empty() ? "" : "=", e.subValue);
  // Making room before adding caps the list at kKept: with 256 held, the first goes and the new
  // one becomes the 256th.
  if (events_.size() >= kKept) events_.erase(events_.begin());
  events_.push_back(std::move(e));
}

std::vector<DesktopAnalyticsKit::Event> DesktopAnalyticsKit::events() const {
  std::lock_guard lock(mutex_);
  // The copy is made before the lock is released.
  return events_;
}

}  // namespace kv
