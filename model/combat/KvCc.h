// One crowd-control entry on a unit, owned by the unit's stat block once added.
#pragma once
#include "foundation/json/JsonRecord.h"
#include "model/combat/KvStatType.h"

namespace kv {

struct KvCc {
  KvCcType type = KvCcType::None;
  KvCcEffectType effect = KvCcEffectType::None;
  // Strength: Slow subtracts it from both speed boosts, Fast adds it to both, AttackSpeedUp and
  // MoveSpeedUp add it to one, DotDamage deals it per second. Freeze, Hurt and Ghost ignore it.
  float v1 = 0;
  // Carried and saved; nothing reads it.
  float v2 = 0;
  // Seconds left.
  float remain = 0;
  // World timestamp of the next damage-over-time tick; 0 before the first.
  float nextTick = 0;

  KV_RECORD(KvCc, type, effect, v1, v2, remain, nextTick)
};

}  // namespace kv
