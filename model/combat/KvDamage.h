// One damage from one unit to another, and the damages of one hit.
#pragma once
#include <optional>
#include <vector>

#include "foundation/math/KvVec.h"
#include "model/combat/KvCc.h"
#include "model/unit/KvUnitType.h"

namespace kv {

KV_ENUM(KvCamShake, int, None = 0, Lower = 1, Low = 2, Normal = 3, High = 4, Higher = 5)

struct KvDamage {
  // Both empty for damage over time.
  KvUnitKey from;
  KvUnitKey to;
  float amount = 0;
  // Crowd control to put on the target.
  std::optional<KvCc> cc;
};

class KvDamageSet {
public:
  // In the order of the attack lines.
  std::vector<KvDamage> damages;
  float power = 0;
  float delay = 0;
  KvCamShake shake = KvCamShake::None;
  // Unit vector from the attack's origin to the target; zero when they coincide.
  KvVec direction;
};

}  // namespace kv
