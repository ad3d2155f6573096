// Weighted choice among candidates that carry an int weight `rate` (a member or a method; elements
// may be values or pointers). Without a generator it draws from its own shared one.
#pragma once
#include <stdexcept>
#include <type_traits>

#include "foundation/math/KvRandom.h"

namespace kv {

template <class T>
concept KvDataWithRate = requires(const T& t) {
  { t.rate } -> std::convertible_to<int>;
} || requires(const T& t) {
  { t.rate() } -> std::convertible_to<int>;
};

class KvRandomUtil {
public:
  // Shared generator for weighted choices without a generator, seeded from the clock on first use.
  static KvRandom& rand();

  template <class T>
  static int RateOf(const T& item) {
    if constexpr (requires { *item; } && !KvDataWithRate<T>) {
      return RateOf(*item);
    } else if constexpr (requires { item.rate(); }) {
      return item.rate();
    } else {
      return item.rate;
    }
  }

  // Index i is chosen with probability rate_i / total; all-zero rates (or none) give 0.
  template <class List>
  static int NextIndex(const List& candidates, KvRandom* random) {
    int total = 0;
    for (const auto& c : candidates) total += RateOf(c);
    int r = (random ? *random : rand()).NextInt(total);
    int sum = 0, index = 0;
    for (const auto& c : candidates) {
      sum += RateOf(c);
      if (r < sum) return index;
      ++index;
    }
    return 0;
  }

  template <class List>
  static const auto& Next(const List& candidates, KvRandom* random) {
    if (candidates.empty()) throw std::invalid_argument("It's empty list");
    return candidates[static_cast<size_t>(NextIndex(candidates, random))];
  }
};

}  // namespace kv
