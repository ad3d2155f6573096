// A map that enumerates in insertion order, except that an entry added after removals takes the slot
// of the most recently removed one (the order of the hash tables the save format was written from).
// Replacing the value under a present key keeps its slot.
#pragma once
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kv {

template <class K, class V>
class SlotMap {
public:
  size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  bool contains(const K& key) const { return index_.count(key) != 0; }

  const V* find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &*slots_[it->second].second;
  }

  // Inserts or replaces; true when the key was new.
  bool set(const K& key, V value) {
    if (auto it = index_.find(key); it != index_.end()) {
      slots_[it->second].second = std::move(value);
      return false;
    }
    size_t at;
    if (!free_.empty()) {
      at = free_.back();
      free_.pop_back();
      slots_[at] = {key, std::move(value)};
    } else {
      at = slots_.size();
      slots_.emplace_back(key, std::move(value));
    }
    index_.emplace(key, at);
    return true;
  }

  bool erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    slots_[it->second].second.reset();
    free_.push_back(it->second);
    index_.erase(it);
    return true;
  }

  void clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
  }

  // Calls fn(key, value) for every entry in slot order.
  template <class F>
  void each(F&& fn) const {
    for (const auto& [key, value] : slots_) {
      if (value) fn(key, *value);
    }
  }

private:
  std::vector<std::pair<K, std::optional<V>>> slots_;
  std::vector<size_t> free_;  // most recently freed last
  std::unordered_map<K, size_t> index_;
};

}  // namespace kv
