// The kind-specific state an object keeps as JSON text in its record's `value`. Readers parse the
// text anew on every From, so they always see the last stored text; a change is kept only once its
// Serialize() is stored back.
//
//   auto chest = KvChestValue::From(dao->value);   // none without (or with unreadable) text
//   chest->opened = true;
//   dao->value = chest->Serialize();
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"
#include "model/area/KvAreaKey.h"
#include "model/object/KvUnitRewardValue.h"

namespace kv {

namespace object_values {
// Unreadable text is logged and read as none, like a missing one.
template <class T>
std::optional<T> Parse(const std::optional<std::string>& text, const char* kind) {
  if (!text) return std::nullopt;
  T value;
  std::string error;
  if (!FromJsonText(*text, value, error)) {
    log::error(kind, " value unreadable: ", error);
    return std::nullopt;
  }
  return value;
}
}  // namespace object_values

#define KV_OBJECT_VALUE(Class)                                                     \
  std::string Serialize() const { return ToJsonText(*this); }                      \
  static std::optional<Class> From(const std::optional<std::string>& text) {      \
    return object_values::Parse<Class>(text, #Class);                              \
  }

class KvChestValue {
public:
  // Material code of the key that opens it; 0 or less for none.
  int locked = 0;
  bool opened = false;
  // Emptied when the chest is opened.
  std::vector<KvUnitRewardValue> rewards;

  KV_OBJECT_VALUE(KvChestValue)
  KV_RECORD(KvChestValue, locked, opened, rewards)
};

// Gates, boss gates, stairs and waypoints.
class KvGateValue {
public:
  std::optional<KvAreaKey> to;
  // Material code of the key the hero must hold in the chest or the bag; 0 for none.
  int keyRequired = 0;
  bool isLocked = false;
  // Opens without the area-entry check.
  bool ignoreEnterCheck = false;

  KV_OBJECT_VALUE(KvGateValue)
  KV_RECORD(KvGateValue, to, keyRequired, isLocked, ignoreEnterCheck)
};

// None: the portal stays. Used: it vanishes when the hero entered the area through it.
// WayPoint: it vanishes once the player's waypoints hold closeTarget.
KV_ENUM(KvPortalCloseType, int, None = 0, Used = 1, WayPoint = 2)

class KvPortalValue {
public:
  KvAreaKey to;
  KvPortalCloseType closeType = KvPortalCloseType::None;
  KvAreaKey closeTarget;

  KV_OBJECT_VALUE(KvPortalValue)
  KV_RECORD(KvPortalValue, to, closeType, closeTarget)
};

class KvSwitchValue {
public:
  // The village land that pressing the switch unlocks.
  int act = 0;

  KV_OBJECT_VALUE(KvSwitchValue)
  KV_RECORD(KvSwitchValue, act)
};

class KvTrapValue {
public:
  // Seconds added to the world clock to phase a moving trap along its path.
  float offset = 0;

  KV_OBJECT_VALUE(KvTrapValue)
  KV_RECORD(KvTrapValue, offset)
};

class KvPackValue {
public:
  // The sprite variant shown.
  int selected = 0;

  KV_OBJECT_VALUE(KvPackValue)
  KV_RECORD(KvPackValue, selected)
};

#undef KV_OBJECT_VALUE

}  // namespace kv
