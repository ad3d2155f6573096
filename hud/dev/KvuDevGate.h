// The two secrets that lead to developer mode: the hidden tap code of the settings popup and the
// developer password. Both are build configuration, never logged or shown. The password is compared in
// constant time, and repeated failures lock the check for a while.
#pragma once
#include <string>
#include <string_view>

namespace kv {

struct KvuDevConfig {
  std::string tapCode = "58476951";
  std::string password = "Kod=R83";
  static KvuDevConfig& instance();
};

// The digits tapped so far; only the last eight count.
class KvuDevTapQueue {
public:
  static constexpr size_t kLength = 8;
  // Appends the key's decimal digits; true when the queue then matches the code (the queue is emptied).
  bool Add(int key, std::string_view code);
  void Clear() { queue_.clear(); }
  size_t size() const { return queue_.size(); }

private:
  std::string queue_;
};

class KvuDevPasswordGate {
public:
  static constexpr int kMaxFailures = 5;
  static constexpr double kLockSeconds = 30;

  // Trims the input; false while locked out. now is real time in seconds.
  bool Check(std::string_view input, std::string_view password, double now);
  bool IsLocked(double now) const { return now < lockedUntil_; }
  int failures() const { return failures_; }

  static bool ConstantTimeEquals(std::string_view a, std::string_view b);
  static std::string_view Trim(std::string_view s);

private:
  int failures_ = 0;
  double lockedUntil_ = -1;
};

}  // namespace kv
