/*
 * Keeps the offset between local and server time and turns remaining seconds into countdown texts.
 */
#include "foundation/time/TimeService.h"

#include <cstdio>

namespace kv {

KV_BEAN(TimeService)

int64_t TimeService::UnixTimestampFromDateTime(std::chrono::system_clock::time_point date) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
}

int64_t TimeService::DeviceUnixTimeMilli() { return UnixTimestampFromDateTime(std::chrono::system_clock::now()); }

// Once a nonzero offset is stored, a new one that differs by more than 9999 ms is ignored. With
// 5000 stored, 12000 is taken but 20000 is not.
void TimeService::SetServerTimeMilli(int64_t milliTime) {
  int64_t candidate = milliTime - GetLocalUnixTimeMilli();
  int64_t moved = serverTimeOffset - candidate;
  if (serverTimeOffset != 0 && (moved > 9999 || moved < -9999)) return;
  serverTimeOffset = candidate;
}

// 3725 seconds give "01:02:05"; hours are not capped, so 360000 gives "100:00:00".
std::string TimeService::GetRemainTimeTextHMS(int64_t remain) {
  int64_t hours = remain / 3600;
  int64_t minutes = remain / 60 - hours * 60;
  int64_t seconds = remain % 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                static_cast<long long>(minutes), static_cast<long long>(seconds));
  return buf;
}

// From exactly 86400 seconds on, only whole days show: 200000 gives 2.
std::string TimeService::GetRemainTimeTextDorHMS(int64_t remain) const {
  if (remain < 86400) return GetRemainTimeTextHMS(remain);
  return std::to_string(remain / 86400) + DaysText();
}

std::string TimeService::DaysText() const { return sb ? sb->Get("common.days") : std::string("common.days"); }

// Minutes run past 59: 3725 gives "62:05".
std::string TimeService::GetRemainTimeTextMS(int64_t remain) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(remain / 60),
                static_cast<long long>(remain % 60));
  return buf;
}

}  // namespace kv
