// The enemy's melee swing: it turns to the hero and plays Attack1; each "fire" of the clip strikes the
// hero when it stands within the attack range of the enemy's edge (equal still hits) and restarts the
// attack's cool-down, hit or miss. Subclasses pick the hit effect and sound and add their own hooks.
#pragma once
#include <string>

#include "behaviour/attack/KvIWpAttack.h"
#include "behaviour/enemy/attack/KvEmHelpers.h"
#include "model/combat/KvAttack.h"
#include "model/combat/KvAttackCalculator.h"
#include "presentation/effect/KvEffectType.h"

namespace kv {

class IWorldPresenter;
class KvEnemy;

class KvEmMeleeAttack : public KvIWpAttack {
public:
  KvEmMeleeAttack(KvEnemy& enemy, IWorldPresenter* presenters);

  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}

  virtual void OnReadyAttack(KvAttack&) {}
  virtual void OnAttack() {}
  virtual KvEffectType GetHitEffect() const { return KvEffectType::Hit1; }
  virtual std::string GetHitSoundFx() const { return "hit1"; }

  // One blow at the hero; false when it is missing, dead or out of reach.
  bool Strike(float rate);
  // The hit effect at the hero's body and, with it, the hit sound.
  void ShowHitEffect();

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvAttackCalculator calculator;
  KvUnitActionPtr action;
  KvEmSoundHelper soundHelper;
};

}  // namespace kv
