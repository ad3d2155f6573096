/*
 * Deals area damage when a projectile ends: Boot links the projectile and empties the radar for
 * the new flight, and OnDead strikes the units the radar holds at that moment.
 */
#include "presentation/projectile/KvPtDcExplode.h"

#include <vector>

#include "model/combat/KvAttackCalculator.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/unit/KvUnit.h"
#include "presentation/projectile/KvProjectile.h"
#include "presentation/radar/KvUnitRadar.h"

namespace kv {

void KvPtDcExplode::Boot(KvProjectile& p) {
  BeanContainer::LazyDI(this);
  projectile = &p;
  if (!radar) radar = gameObject().GetComponentInChildren<KvUnitRadar>(true);
  if (radar) {
    radar->Clear();
    radar->Boot();
  }
}

void KvPtDcExplode::OnDead() {
  if (!projectile) return;
  KvProjectile& p = *projectile;
  const engine::Vec3 at = p.transform().position();
  // Units are gathered first and struck afterwards, so a death cannot alter the radar's lists
  // while they are being walked.
  std::vector<KvUnit*> victims;
  KvUnit* owner = p.LiveOwner();
  if (owner && radar) {
    if (owner->type() == KvUnitType::Enemy) radar->heroes.each([&](KvHero* h) { victims.push_back(h); });
    if (owner->type() == KvUnitType::Hero) radar->enemies.each([&](KvEnemy* e) { victims.push_back(e); });
  }
  const KvVec source{at.x - p.direction.x, at.y - p.direction.y};
  for (KvUnit* victim : victims) {
    if (victim->IsDead()) continue;
    // The owner is not null here, since victims is filled only when there is a live one.
    KvAttackCalculator calculator(*owner);
    KvAttack copy = p.attack.Clone();
    copy.power = power;
    KvDamageSet set = calculator.MakeDamages(copy, victim, source);
    p.Deliver(*victim, set, true);
  }
  p.PlayEffect(prefab, at);
  p.ShakeCamera(shake);
}

}  // namespace kv
