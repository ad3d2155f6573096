// Device time and the game server's time (device time plus an offset learnt from server answers),
// and remaining-time texts.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"

namespace kv {

class TimeService : public Bean {
  KV_BEAN_CLASS(TimeService)
public:
  TimeService() = default;

  static int64_t UnixTimestampFromDateTime(std::chrono::system_clock::time_point date);
  static int64_t DeviceUnixTimeMilli();

  // Virtual so a test can stand in a fixed device clock.
  virtual int64_t GetLocalUnixTimeMilli() const { return DeviceUnixTimeMilli(); }
  int64_t GetLocalUnixTime() const { return GetLocalUnixTimeMilli() / 1000; }
  int64_t GetServerUnixTimeMilli() const { return GetLocalUnixTimeMilli() + serverTimeOffset; }
  // The offset is cut to whole seconds toward zero before it is added.
  int64_t GetServerUnixTime() const { return GetLocalUnixTime() + serverTimeOffset / 1000; }

  // Once an offset is known, a server time that would move it by 10 s or more is dropped.
  void SetServerTimeMilli(int64_t milliTime);

  // 3725 -> "01:02:05"; hours are not wrapped.
  static std::string GetRemainTimeTextHMS(int64_t remain);
  // From one day up: whole days followed by the localised "common.days".
  std::string GetRemainTimeTextDorHMS(int64_t remain) const;
  // 125 -> "02:05"; minutes are not wrapped.
  static std::string GetRemainTimeTextMS(int64_t remain);

  AutoWired<StringBundleService> sb{this};
  // Server time minus device time in ms; 0 means not known yet.
  int64_t serverTimeOffset = 0;

private:
  std::string DaysText() const;
};

}  // namespace kv
