// A rule index: a hash map whose enumeration yields its rows in the order they were added (table order).
// Rows never move once added, so callers may keep references to them.
#pragma once
#include <deque>
#include <cstddef>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace kv {

template <class K, class V>
class RuleIndex {
public:
  const V* Find(const K& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : &rows_[it->second].second;
  }
  bool Contains(const K& key) const { return byKey_.count(key) > 0; }
  // Raises std::out_of_range for a missing key.
  const V& at(const K& key) const {
    if (const V* v = Find(key)) return *v;
    throw std::out_of_range("The given key was not present in the rule index.");
  }
  const V& operator[](const K& key) const { return at(key); }

  // False, and nothing added, when the key is present already.
  bool Add(const K& key, V value) {
    if (byKey_.count(key)) return false;
    byKey_.emplace(key, rows_.size());
    rows_.emplace_back(key, std::move(value));
    return true;
  }
  // The group under key, made by make(key) when absent.
  template <class Make>
  V& GetOrAdd(const K& key, Make&& make) {
    auto it = byKey_.find(key);
    if (it != byKey_.end()) return rows_[it->second].second;
    byKey_.emplace(key, rows_.size());
    rows_.emplace_back(key, make(key));
    return rows_.back().second;
  }

  size_t size() const { return rows_.size(); }
  size_t Count() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // (key, row) pairs in table order.
  const std::deque<std::pair<K, V>>& entries() const { return rows_; }

  class const_iterator {
  public:
    using Inner = typename std::deque<std::pair<K, V>>::const_iterator;
    using iterator_category = std::forward_iterator_tag;
    using value_type = V;
    using difference_type = std::ptrdiff_t;
    using pointer = const V*;
    using reference = const V&;
    const_iterator() = default;
    explicit const_iterator(Inner it) : it_(it) {}
    const V& operator*() const { return it_->second; }
    const V* operator->() const { return &it_->second; }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return it_ == o.it_; }
    bool operator!=(const const_iterator& o) const { return it_ != o.it_; }

  private:
    Inner it_;
  };
  const_iterator begin() const { return const_iterator(rows_.begin()); }
  const_iterator end() const { return const_iterator(rows_.end()); }

private:
  std::deque<std::pair<K, V>> rows_;
  std::unordered_map<K, size_t> byKey_;
};

}  // namespace kv
