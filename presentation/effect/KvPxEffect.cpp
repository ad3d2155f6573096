/*
 * Shared steps for effects made of parts: mirroring, gathering and playing the parts, and giving
 * the whole back.
 */
#include "presentation/effect/KvPxEffect.h"

#include "foundation/scene/pool/GoPooler.h"

namespace kv {

void KvPxEffect::SetSide(KvUnitFaceSide side) {
  transform().setLocalScale(side == KvUnitFaceSide::Right ? engine::Vec3{1, 1, 1} : engine::Vec3{-1, 1, 1});
}

void KvPxEffect::CollectSubEffects(std::vector<KvPxEffect*>& out) const {
  out.clear();
  if (isSub()) return;
  gameObject().GetComponentsInChildren(out);
}

void KvPxEffect::PlaySubEffects(const std::vector<KvPxEffect*>& parts) {
  // A copy: a part's Play may reach back into its parent.
  const std::vector<KvPxEffect*> copy = parts;
  for (KvPxEffect* part : copy) {
    // The gathered list includes this effect, so a Play that calls here would recurse without end
    // if it were not skipped.
    if (part && part != this && !part->isDestroyed()) part->Play();
  }
}

void KvPxEffect::ReturnToPool(GoPooler* pooler) {
  if (pooler) {
    pooler->Return(this);
  } else if (pool) {
    pool->Return(this);
  } else {
    engine::Destroy(&gameObject());
  }
}

}  // namespace kv
