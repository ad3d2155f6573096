/*
 * Passes projectile hooks on to other decorators, either to all in list order or to one pick. The
 * random kind chooses in Boot and keeps that choice for the hits and the end of the same shot.
 */
#include "presentation/projectile/KvPtDcGroup.h"

#include "foundation/math/KvRandom.h"

namespace kv {

void KvPtDcParallel::Boot(KvProjectile& projectile) {
  for (KvPtDcDecorator* d : subDecorators) d->Boot(projectile);
}
void KvPtDcParallel::OnHit(bool isDead) {
  for (KvPtDcDecorator* d : subDecorators) d->OnHit(isDead);
}
void KvPtDcParallel::OnDead() {
  for (KvPtDcDecorator* d : subDecorators) d->OnDead();
}

void KvPtDcRandom::Boot(KvProjectile& projectile) {
  // An empty list leaves active null, and all three hooks then do nothing.
  active = candidates.empty() ? nullptr
                              : candidates[static_cast<size_t>(KvRandom::instance().NextInt(static_cast<int>(candidates.size())))];
  if (active) active->Boot(projectile);
}
void KvPtDcRandom::OnHit(bool isDead) {
  if (active) active->OnHit(isDead);
}
void KvPtDcRandom::OnDead() {
  if (active) active->OnDead();
}

}  // namespace kv
