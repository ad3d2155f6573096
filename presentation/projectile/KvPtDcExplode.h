// The explosion at the end of a projectile: the opposing units its radar holds when the projectile
// ends (enemies for a hero's shot, the hero's side for an enemy's, nobody for anyone else's) take a
// copy of the attack with the explosion's power; its effect plays and the camera shakes either way.
#pragma once
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/combat/KvDamage.h"
#include "model/world/WorldService.h"
#include "presentation/projectile/KvPtDcDecorator.h"

namespace kv {

class KvPxEffect;
class KvUnitRadar;

class KvPtDcExplode : public KvPtDcDecorator, public WiredObject {
public:
  KvPxEffect* prefab = nullptr;
  KvUnitRadar* radar = nullptr;
  KvCamShake shake = KvCamShake::High;
  float power = 0;
  KvProjectile* projectile = nullptr;
  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};

  void Boot(KvProjectile& projectile) override;
  void OnDead() override;
};

}  // namespace kv
