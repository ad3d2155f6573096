// The base of every pooled visual effect: the type its template carries, mirroring by a unit's
// facing, and what effects made of parts share (collecting the parts, playing them, going back to
// the pool that handed the effect out).
#pragma once
#include <vector>

#include "foundation/scene/pool/GoItem.h"
#include "model/unit/KvUnitState.h"
#include "presentation/effect/KvEffectType.h"

namespace kv {

class GoPooler;

class KvPxEffect : public GoItem {
 public:
  // Set on the template.
  KvEffectType _effectType = KvEffectType::None;

  KvEffectType effectType() const { return _effectType; }
  bool isSub() const { return _effectType == KvEffectType::Sub; }

  virtual void Play() {}
  // Right keeps the drawn facing; any other side (None included) mirrors it.
  void SetSide(KvUnitFaceSide side);

 protected:
  // Every effect on this object and below it, itself included (none for a Sub part).
  void CollectSubEffects(std::vector<KvPxEffect*>& out) const;
  // Plays the parts other than this effect.
  void PlaySubEffects(const std::vector<KvPxEffect*>& parts);
  // Gives the effect back through the pooler; without one, through the pool that handed it out, and
  // an effect no pool made is destroyed.
  void ReturnToPool(GoPooler* pooler);
};

}  // namespace kv
