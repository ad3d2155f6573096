// Pooled visual effects by type: one template per KvEffectType among the factory's direct children,
// copies handed out by the pool under the factory's own object (which stands at the world origin).
#pragma once
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "presentation/effect/KvEffectType.h"

namespace kv {

class GoPooler;
class KvPxEffect;

class KvEffectFactory : public engine::Component, public WiredObject {
public:
  LazyWired<GoPooler> goPooler{this};
  std::unordered_map<KvEffectType, KvPxEffect*> prefabs;

  // A pooled copy of the type's template, not yet played; logs "Can not found prefab effect <type>"
  // and gives none for a type without a template.
  KvPxEffect* GetEffect(KvEffectType type);
  // GetEffect, placed at a world position and played.
  void PlayEffect(KvEffectType type, engine::Vec3 position);

protected:
  void Awake() override;
};

}  // namespace kv
