// The entry check of gates and of the hero's enter-area action.
#pragma once
#include "foundation/json/JsonRecord.h"
#include "model/area/KvAreaKey.h"

namespace kv {

// Shown through the string key "enter.area.error.{member name}".
KV_ENUM(KvEnterAreaError, int, None = 0, Locked = 1, ClearEnemyFirst = 2)

// Going from the current area to another; only levels are compared, not acts.
inline KvEnterAreaError CanEnterArea(const KvAreaKey& from, const KvAreaKey& to, bool enemiesAlive) {
  if (from.IsShelter() || from.IsGym()) return KvEnterAreaError::None;
  if (to.IsShelter()) return KvEnterAreaError::Locked;
  if (to.level < from.level) return KvEnterAreaError::Locked;
  if (to.level > from.level && enemiesAlive) return KvEnterAreaError::ClearEnemyFirst;
  return KvEnterAreaError::None;
}

}  // namespace kv
