#include "presentation/effect/KvParticle.h"

#include "engine/render/ParticleSystem.h"
#include "ui/app/App.h"

namespace kv {

void KvParticle::Awake() {
  if (App::ready()) BeanContainer::LazyDI(this);
}

void KvParticle::Play() {
  if (!particle) particle = GetComponent<engine::ParticleSystem>();
  if (!particle) return;
  particle->Clear(true);
  particle->Play(true);
}

void KvParticle::Stop() {
  if (particle) particle->Stop(true, false);
}

void KvParticle::Return(float delay) {
  returnRoutine_.Stop();
  returnRoutine_ =
      StartRoutine(goPooler ? goPooler->ReturnWithDelay(this, delay) : ReturnAfter(WeakSelf<KvParticle>(), delay));
}

// Without the pooler bean: back to the pool that handed it out, or destroyed when none did.
engine::Routine KvParticle::ReturnAfter(engine::Weak<KvParticle> self, float delay) {
  co_await engine::WaitSeconds{delay};
  KvParticle* p = self.Get();
  if (!p || p->isInPool) co_return;
  if (p->pool) {
    p->pool->Return(p);
  } else {
    engine::Destroy(&p->gameObject());
  }
}

}  // namespace kv
