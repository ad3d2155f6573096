// An area's identity: act and level. Act 0 holds the shelters (the village is level 1), act 99 the gym,
// every other act a dungeon whose levels are its floors; act 1 level 0 is the tutorial dungeon.
// Equality, hashing and the text form use code = act * 100 + level. A plain value: copy it freely.
#pragma once
#include <functional>
#include <string>

#include "foundation/json/JsonRecord.h"

namespace kv {

class KvAreaKey {
public:
  int act = 0;
  int level = 0;  // 0 to 99

  KvAreaKey() = default;
  KvAreaKey(int act_, int level_) : act(act_), level(level_) {}

  static const KvAreaKey village;  // (0, 1)
  static const KvAreaKey empty;    // (0, 0)

  static KvAreaKey Build(int act, int level) { return {act, level}; }
  static KvAreaKey From(int code) { return {code / 100, code % 100}; }

  int code() const { return level + act * 100; }

  bool IsShelter() const { return act == 0; }
  bool IsVillage() const { return act == 0 && level == 1; }
  bool IsDungeon() const { return act != 0; }  // the gym counts too
  bool IsTutorialDungeon() const { return act == 1 && level == 0; }
  bool IsGym() const { return act == 99; }
  bool IsEmpty() const { return code() == 0; }

  std::string ToString() const { return std::to_string(code()); }
  bool Equals(const KvAreaKey& other) const { return code() == other.code(); }
  int GetHashCode() const { return code(); }
  bool operator==(const KvAreaKey& other) const { return Equals(other); }

  // In the save file: {"act":..,"level":..}; the code is not written.
  KV_RECORD(KvAreaKey, act, level)
};

}  // namespace kv

template <>
struct std::hash<kv::KvAreaKey> {
  size_t operator()(const kv::KvAreaKey& k) const noexcept { return std::hash<int>()(k.code()); }
};
