/*
 * Passes trigger entries on to the projectile, dropping them while none is linked or it lies in
 * the pool.
 */
#include "presentation/projectile/KvProjectileTrigger.h"

#include "presentation/projectile/KvProjectile.h"
#include "presentation/radar/KvUnitRadar.h"

namespace kv {

void KvProjectileTrigger::Awake() { GiveTriggerABody(*this); }

void KvProjectileTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (projectile && !projectile->isInPool) projectile->OnTriggerContact(other);
}

}  // namespace kv
