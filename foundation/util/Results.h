// Result boxes for routines and tasks that hand a value back through a box the caller owns.
#pragma once

namespace kv {

class BoolResult {
public:
  bool success = false;
  bool IsSuccess() const { return success; }
  bool IsFailed() const { return !success; }
  void SetSuccess(bool s) { success = s; }
};

template <class T>
class OutResult {
public:
  T value{};
};

template <class T>
class NetResult : public BoolResult {
public:
  T value{};
  int responseCode = 0;
};

}  // namespace kv
