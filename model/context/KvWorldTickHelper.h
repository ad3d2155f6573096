// Delayed calls in game time. The world machine implements it; the model only sees this contract.
#pragma once
#include <functional>

namespace kv {

class KvWorldTickHelper {
public:
  virtual ~KvWorldTickHelper() = default;
  // Runs action once, on the main thread, after delay seconds of scaled game time; at once when
  // delay is 0 or less.
  virtual void RunAfter(float delay, std::function<void()> action) = 0;
};

}  // namespace kv
