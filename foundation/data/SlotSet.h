// A set that enumerates in insertion order, except that an entry added after removals takes the slot
// of the most recently removed one (the slot order of SlotMap). Adding a present entry keeps its slot.
#pragma once
#include <vector>

#include "foundation/data/SlotMap.h"

namespace kv {

template <class T>
class SlotSet {
public:
  size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  bool contains(const T& value) const { return map_.contains(value); }

  // True when the value was new.
  bool add(const T& value) { return map_.set(value, Present{}); }
  bool erase(const T& value) { return map_.erase(value); }
  void clear() { map_.clear(); }

  // Calls fn(value) for every entry in slot order.
  template <class F>
  void each(F&& fn) const {
    map_.each([&](const T& value, const Present&) { fn(value); });
  }

  // The entries in slot order.
  std::vector<T> values() const {
    std::vector<T> out;
    out.reserve(size());
    each([&](const T& value) { out.push_back(value); });
    return out;
  }

private:
  struct Present {};
  SlotMap<T, Present> map_;
};

}  // namespace kv
