// A world's game clock: play time in seconds, the hour of a day of daySec seconds, and day parts.
// The clock fires nothing; the world compares hours itself.
#pragma once

namespace kv {

class KvTime {
public:
  // daySec must be at least 24 so that an hour lasts at least one second.
  explicit KvTime(int daySec);

  float timestamp() const { return timestamp_; }
  void timestamp(float t) { SetPlayTime(t); }
  void SetPlayTime(float time);
  void OnTick(float dt);

  // Whole game days played, truncated toward zero.
  int days() const;

  float deltaTime = 0;
  int hour = 0;  // 0 to 23; negative for a negative play time

  int daySec() const { return daySec_; }
  int hourSec() const { return hourSec_; }

  static bool IsDawn(int hour) { return hour >= 4 && hour <= 6; }
  static bool IsDay(int hour) { return hour >= 7 && hour <= 18; }
  static bool IsSunset(int hour) { return hour >= 19 && hour <= 21; }
  static bool IsNight(int hour) { return hour < 4 || hour > 21; }

private:
  float timestamp_ = 0;
  int daySec_;
  int hourSec_;
};

}  // namespace kv
