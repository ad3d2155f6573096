// The animation clock's view of a unit's current animation. One object per core, changed in place:
// every onAnimStart and onAnimDone passes the same object.
#pragma once
#include <string>

#include "foundation/events/EventBusTopic.h"
#include "model/unit/KvUnitState.h"

namespace kv {

struct KvUnitAnimInfo {
  KvUnitState state = KvUnitState::None;
  float animLen = 0;   // seconds
  float playTime = 0;  // seconds of animation time
  bool isDone = false;
  float normalizedTime() const { return animLen > 0 ? playTime / animLen : 0; }
};

// Animation event keys ("fire", a sound name, an effect name).
using EventKvUnitAnimator = EventBusTopic<std::string>;
using EventKvUnitAnimatorInfo = EventBusTopic<KvUnitAnimInfo*>;

KV_ENUM(KvUnitMoveMode, int, Normal = 0, Settled = 1, Rooted = 2)

}  // namespace kv
