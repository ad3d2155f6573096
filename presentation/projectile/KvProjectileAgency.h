// The source of one unit type's projectile templates by code. The unit factory indexes agencies by
// unitType; the templates and the firing join with the projectiles.
#pragma once
#include "engine/core/GameObject.h"
#include "model/unit/KvUnitType.h"

namespace kv {

class KvProjectileAgency : public engine::Component {
public:
  KvUnitType unitType = KvUnitType::None;
};

}  // namespace kv
