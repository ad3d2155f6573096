/*
 * Starts a timer in Play that hands the effect to the GoPooler bean or, without one, to its own
 * pool.
 */
#include "foundation/scene/pool/GoEffect.h"

#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/scene/util/RoutineHost.h"

namespace kv {

namespace {
engine::Routine DieAfter(engine::Weak<GoEffect> effect, float wait) {
  co_await engine::WaitSeconds{wait};
  GoEffect* e = effect.Get();
  // The effect may be destroyed during the wait, hence the weak reference.
  if (!e || e->isDestroyed()) co_return;
  if (auto* pooler = BeanContainer::GetBean<GoPooler>()) {
    pooler->Return(e);
  } else if (e->pool) {
    e->pool->Return(e);
  }
}
}  // namespace

void GoEffect::Play() {
  // lifeTime is copied here, so later changes do not affect a running timer.
  auto routine = DieAfter(WeakSelf<GoEffect>(), lifeTime);
  if (IRoutineHost* host = RoutineHost::Current()) {
    deadRoutine = host->Run(std::move(routine));
    onHost_ = true;
  } else {
    deadRoutine = StartRoutine(std::move(routine));
    onHost_ = false;
  }
  OnPlay();
}

void GoEffect::OnGoingIntoPool() {
  if (onHost_) {
    if (IRoutineHost* host = RoutineHost::Current()) host->Stop(deadRoutine);
  }
  deadRoutine.Stop();
  deadRoutine = {};
}

}  // namespace kv
