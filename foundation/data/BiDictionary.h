// A two-way map: keys are unique and values are unique.
#pragma once
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/data/SlotMap.h"

namespace kv {

// Offers no lookup of the paired value; that goes through BiDictionary's KeyMap and ValueMap.
template <class TKey, class TValue>
class IBiDictionary {
public:
  virtual ~IBiDictionary() = default;
  virtual void Add(const TKey& key, const TValue& value) = 0;
  virtual bool ContainsKey(const TKey& key) const = 0;
  virtual bool ContainsValue(const TValue& value) const = 0;
  virtual int Count() const = 0;
  virtual bool RemoveKey(const TKey& key) = 0;
  virtual bool RemoveValue(const TValue& value) = 0;
  virtual void Clear() = 0;
};

// Holds each pair twice, once per direction, so that either side can be looked up by key. The rule
// to keep: forward maps k to v exactly when reverse maps v to k, so every change must touch both
// maps.
template <class TKey, class TValue>
class BiDictionary : public IBiDictionary<TKey, TValue> {
public:
  // A none key or value (null pointer) is ignored; a present key or value throws and changes nothing.
  void Add(const TKey& key, const TValue& value) override {
    if (IsNone(key) || IsNone(value)) return;
    if (forward.contains(key)) throw std::invalid_argument("BiDictionary: the key is already present");
    // Both checks come before the first write, so a throw here leaves the maps matching. With 1
    // paired to 5, adding 2 with 5 throws, because both keys would need the same reverse entry.
    if (reverse.contains(value)) throw std::invalid_argument("BiDictionary: the value is already present");
    forward.set(key, value);
    reverse.set(value, key);
  }
  bool ContainsKey(const TKey& key) const override { return forward.contains(key); }
  bool ContainsValue(const TValue& value) const override { return reverse.contains(value); }
  int Count() const override { return static_cast<int>(forward.size()); }

  // An absent key (or value) throws std::out_of_range.
  bool RemoveKey(const TKey& key) override {
    const TValue* value = forward.find(key);
    if (!value) throw std::out_of_range("BiDictionary: no such key");
    // value points into forward, so it has to be used before forward drops the entry.
    reverse.erase(*value);
    forward.erase(key);
    return true;
  }
  bool RemoveValue(const TValue& value) override {
    const TKey* key = reverse.find(value);
    if (!key) throw std::out_of_range("BiDictionary: no such value");
    // Here key points into reverse, so reverse is erased last.
    forward.erase(*key);
    reverse.erase(value);
    return true;
  }
  void Clear() override {
    forward.clear();
    reverse.clear();
  }

  const SlotMap<TKey, TValue>& KeyMap() const { return forward; }
  const SlotMap<TValue, TKey>& ValueMap() const { return reverse; }

  // Pairs key -> value in the forward map's order, and value -> key in the reverse map's.
  std::vector<std::pair<TKey, TValue>> GetEnumerator() const { return Pairs(forward); }
  std::vector<std::pair<TValue, TKey>> GetValueEnumerator() const { return Pairs(reverse); }

private:
  template <class X>
  static bool IsNone(const X& x) {
    if constexpr (std::is_pointer_v<X> || std::is_null_pointer_v<X>) {
      return x == nullptr;
    } else if constexpr (requires { x == nullptr; }) {
      // Reached by types that compare with nullptr without being raw pointers, such as
      // std::shared_ptr.
      return x == nullptr;
    } else {
      // Plain values such as int have no none state: 0 is stored like any other key.
      return false;
    }
  }
  template <class A, class B>
  static std::vector<std::pair<A, B>> Pairs(const SlotMap<A, B>& map) {
    std::vector<std::pair<A, B>> out;
    // The pairs are copied out, so the dictionary may be changed while the result is walked.
    map.each([&](const A& a, const B& b) { out.emplace_back(a, b); });
    return out;
  }

  SlotMap<TKey, TValue> forward;
  SlotMap<TValue, TKey> reverse;
};

}  // namespace kv
