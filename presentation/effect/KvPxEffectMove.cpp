/*
 * Play puts the effect at its start, starts the parts, then runs a tween whose arrival callback
 * pools a top-level effect.
 */
#include "presentation/effect/KvPxEffectMove.h"

#include "foundation/scene/tween/TweenExtensions.h"
#include "ui/app/App.h"

namespace kv {

void KvPxEffectMove::Awake() {
  if (!App::ready()) return;
  BeanContainer::LazyDI(this);
  CollectSubEffects(subEffects);
}

void KvPxEffectMove::Play() {
  transform().setLocalPosition(from);
  PlaySubEffects(subEffects);
  auto arrived = [self = WeakSelf<KvPxEffectMove>()] {
    KvPxEffectMove* fx = self.Get();
    if (fx && !fx->isSub() && !fx->isInPool) fx->ReturnToPool(fx->goPooler.get());
  };
  // Ends an unfinished trip first, as two tweens would both write the position.
  moveRoutine_.Stop();
  moveRoutine_ = StartRoutine(TweenExtensions::MoveTo(&transform(), easeType, duration, to, {}, std::move(arrived)));
}

}  // namespace kv
