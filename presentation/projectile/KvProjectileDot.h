// The damage-over-time field: standing at `from`, every `tick` seconds it damages the opposing
// units inside its radar (enemies for a hero's field, the hero's side for anyone else's) with a copy
// of the attack scaled to the tick and without knock-back (and without crowd control when
// removeCc), then ends after its life. It never reports hits to its decorators.
#pragma once
#include "engine/core/Routine.h"
#include "presentation/projectile/KvProjectile.h"

namespace kv {

class KvUnitRadar;

class KvProjectileDot : public KvProjectile {
public:
  KvUnitRadar* radar = nullptr;
  float tick = 0.5f;
  float attackRate = 1;
  bool removeCc = true;
  KvAttack dotAttack;

  void Fire(KvUnit* owner, const KvAttack& attack, engine::Vec3 from, engine::Vec3 to) override;
  // One damage step over the units in the radar now.
  void DamageStep();

protected:
  void Awake() override;

private:
  static engine::Routine Damage(engine::Weak<KvProjectileDot> self, float tick);
  static engine::Routine End(engine::Weak<KvProjectileDot> self, float life);
};

}  // namespace kv
