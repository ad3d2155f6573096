// Unit identity: the kind flags and the key {type, no} that names one live unit.
// The flag values are written into keys and saved records; a unit has exactly one of them.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/json/JsonRecord.h"

namespace kv {

KV_ENUM(KvUnitType, int, None = 0, Hero = 1, Enemy = 2, Npc = 4, Object = 8, Resource = 16, DropMaterial = 32,
        DropItem = 64, Building = 128, Pet = 256)

// A value type: copied, never shared. Text form "Enemy-12".
struct KvUnitKey {
  KvUnitType type = KvUnitType::None;
  int no = 0;

  KvUnitKey() = default;
  KvUnitKey(KvUnitType type_, int no_) : type(type_), no(no_) {}

  bool IsEmpty() const { return type == KvUnitType::None || no == 0; }
  std::string ToString() const;
  // Reads what ToString writes. The type name is exact and case-sensitive; an unknown name or a
  // number that is not decimal throws std::invalid_argument.
  static KvUnitKey From(std::string_view text);

  bool operator==(const KvUnitKey& o) const { return type == o.type && no == o.no; }

  KV_RECORD(KvUnitKey, type, no)
};

}  // namespace kv

template <>
struct std::hash<kv::KvUnitKey> {
  size_t operator()(const kv::KvUnitKey& k) const noexcept {
    return std::hash<long long>()((static_cast<long long>(k.type) << 32) ^ static_cast<unsigned>(k.no));
  }
};
