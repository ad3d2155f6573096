#include "hud/dev/KvuDevGate.h"

#include <string>

namespace kv {

KvuDevConfig& KvuDevConfig::instance() {
  static KvuDevConfig config;
  return config;
}

bool KvuDevTapQueue::Add(int key, std::string_view code) {
  queue_ += std::to_string(key);
  if (queue_.size() > kLength) queue_.erase(0, queue_.size() - kLength);
  if (code.empty() || !KvuDevPasswordGate::ConstantTimeEquals(queue_, code)) return false;
  // A match is spent: the next opening needs the whole code again.
  queue_.clear();
  return true;
}

bool KvuDevPasswordGate::ConstantTimeEquals(std::string_view a, std::string_view b) {
  // Every byte of the longer text is looked at whatever the answer, so timing tells nothing.
  const size_t n = a.size() > b.size() ? a.size() : b.size();
  unsigned diff = a.size() == b.size() ? 0u : 1u;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    diff |= static_cast<unsigned>(x ^ y);
  }
  return diff == 0;
}

std::string_view KvuDevPasswordGate::Trim(std::string_view s) {
  const char* blanks = " \t\r\n\v\f";
  const size_t from = s.find_first_not_of(blanks);
  if (from == std::string_view::npos) return {};
  const size_t to = s.find_last_not_of(blanks);
  return s.substr(from, to - from + 1);
}

bool KvuDevPasswordGate::Check(std::string_view input, std::string_view password, double now) {
  if (IsLocked(now)) return false;
  // Closing the popup without typing is no attempt.
  if (Trim(input).empty()) return false;
  if (!password.empty() && ConstantTimeEquals(Trim(input), password)) {
    failures_ = 0;
    return true;
  }
  if (++failures_ >= kMaxFailures) {
    failures_ = 0;
    lockedUntil_ = now + kLockSeconds;
  }
  return false;
}

}  // namespace kv
