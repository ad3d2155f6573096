// Enumeration members by name, for enumerations declared with KV_ENUM (foundation/json/JsonRecord.h).
#pragma once
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/JsonRecord.h"

namespace kv {

class EnumUtil {
public:
  // Every member, by ascending value.
  template <NamedEnum E>
  static std::vector<E> GetValues() {
    std::vector<E> values;
    for (const auto& m : KvEnumInfo(E{}).members()) values.push_back(static_cast<E>(m.value));
    std::stable_sort(values.begin(), values.end());
    return values;
  }

  // The member named key (case-sensitive); any other name throws std::invalid_argument.
  template <NamedEnum E>
  static E To(std::string_view key) {
    if (auto v = EnumParse<E>(key)) return *v;
    throw std::invalid_argument("Requested value '" + std::string(key) + "' was not found.");
  }
};

}  // namespace kv
