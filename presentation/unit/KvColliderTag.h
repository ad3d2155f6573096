// The label of a collider's scene object: which kind of unit body (or wall) it is. Only Wall changes
// behaviour: dashes and projectiles stop on it. Unit cores derive from it, so a core is poolable.
#pragma once
#include "foundation/json/JsonRecord.h"
#include "foundation/scene/pool/GoItem.h"

namespace kv {

KV_ENUM(KvUnitColliderType, int, None = 0, HeroCore = 1, EnemyCore = 2, NpcCore = 3, ObjectCore = 4,
        ResourceCore = 5, Wall = 6, Building = 7, PetCore = 8)

class KvColliderTag : public GoItem {
public:
  // Set on the template.
  KvUnitColliderType _colliderType = KvUnitColliderType::None;
  KvUnitColliderType colliderType() const { return _colliderType; }
};

}  // namespace kv
