/*
 * Adds visual extras to a shot: a warning at its target, animation states, a sprite fade, and
 * pooled particles or effects shown after a delay. The delayed work runs in coroutines started on
 * the projectile, with weak handles that are resolved after the wait. The spawned particle is also
 * remembered, so that OnDead can stop it and hand it back.
 */
#include "presentation/projectile/KvPtDcLook.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/scene/ease/Ease.h"
#include "model/unit/KvUnit.h"
#include "presentation/effect/KvParticle.h"
#include "presentation/effect/KvPxEffect.h"
#include "presentation/effect/KvTracer.h"
#include "presentation/projectile/KvProjectile.h"

namespace kv {

namespace {
// Reads the type from the stored key and merely tests the owner pointer, so it does not touch a
// unit that may have left the world.
KvUnitType OwnerType(const KvProjectile& p) { return p.owner ? p.ownerKey.type : KvUnitType::None; }
}  // namespace

void KvPtDcAlert::Boot(KvProjectile& projectile) {
  BeanContainer::LazyDI(this);
  if (!prefab || !goPooler) return;
  auto* fx = goPooler->Get<KvPxEffect>(prefab, projectile.BucketFor(OwnerType(projectile)));
  if (!fx) return;
  fx->transform().setPosition(projectile.to);
  fx->Play();
}

void KvPtDcAnim::Boot(KvProjectile&) {
  for (engine::Animator* animator : animators)
    if (animator) animator->CrossFade(state, 0, -1, 0);
}

void KvPtDcFadeOut::Awake() {
  sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
  // Taken once, before any fade has lowered the alpha, so each firing can restore the original
  // look.
  if (sprite) baseColor = sprite->color;
}

void KvPtDcFadeOut::Boot(KvProjectile& projectile) {
  gameObject().SetActive(true);
  if (sprite) sprite->color = baseColor;
  // A fade left from an earlier firing would go on writing the same sprite's color alongside the
  // new one.
  fade_.Stop();
  // The fade is timed to finish with the flight: a life of 2 s and a duration of 0.5 s give a wait
  // of 1.5 s. A life shorter than the duration gives no wait.
  fade_ = projectile.StartRoutine(
      Fade(WeakSelf<KvPtDcFadeOut>(), std::max(0.f, projectile.life() - duration), duration));
}

engine::Routine KvPtDcFadeOut::Fade(engine::Weak<KvPtDcFadeOut> self, float wait, float duration) {
  if (wait > 0) co_await engine::WaitSeconds{wait};
  for (float t = 0;;) {
    KvPtDcFadeOut* me = self.Get();
    if (!me || !me->sprite) co_return;
    // Starts gently: at half the duration k is 0.25 and the alpha 0.75. A duration of 0 hides the
    // sprite in the first step.
    const float k = duration > 0 ? Ease::easeInQuad(0, 1, std::min(1.f, t / duration)) : 1.f;
    engine::Color c = me->baseColor;
    c.a = 1 - k;
    me->sprite->color = c;
    if (t >= duration) co_return;
    co_await engine::WaitFrames{1};
    t += engine::Time::deltaTime();
  }
}

void KvPtDcParticle::Boot(KvProjectile& p) {
  BeanContainer::LazyDI(this);
  projectile = &p;
  // Drops the handles of the previous firing, so an end that comes before Emit has spawned
  // anything leaves the old particle alone.
  particle = nullptr;
  tracer = nullptr;
  engine::GameObject* bucket = p.BucketFor(OwnerType(p));
  p.StartRoutine(Emit(WeakSelf<KvPtDcParticle>(), bucket ? bucket->WeakSelf() : engine::Weak<engine::GameObject>(), fireAt));
}

engine::Routine KvPtDcParticle::Emit(engine::Weak<KvPtDcParticle> self, engine::Weak<engine::GameObject> bucket, float at) {
  if (at > 0) co_await engine::WaitSeconds{at};
  KvPtDcParticle* me = self.Get();
  if (!me || !me->prefab || !me->goPooler) co_return;
  auto* made = me->goPooler->Get<KvParticle>(me->prefab, bucket.Get());
  if (!made) co_return;
  // Without a target of its own, the particle starts at the projectile and its tracer follows it.
  engine::Transform* follow = me->target ? me->target : &me->projectile->transform();
  made->transform().setPosition(follow->position());
  if (me->lifeSync) {
    std::vector<engine::ParticleSystem*> systems;
    made->gameObject().GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* ps : systems) {
      // The systems are stopped before their duration is changed to the projectile's life; the
      // Play below starts them with the new value.
      ps->Stop(false, false);
      ps->duration = me->projectile->life();
    }
  }
  made->Play();
  me->particle = made;
  me->tracer = made->gameObject().GetComponent<KvTracer>();
  if (me->tracer) me->tracer->Play(follow);
}

// The particle is stopped at once but goes back only after returnDelay. Clearing both handles
// makes a second call do nothing.
void KvPtDcParticle::OnDead() {
  KvParticle* made = particle.Get();
  if (!made) return;
  if (tracer) tracer->Stop();
  made->Stop();
  made->Return(returnDelay);
  particle = nullptr;
  tracer = nullptr;
}

void KvPtDcPxEffect::Boot(KvProjectile& p) {
  BeanContainer::LazyDI(this);
  projectile = &p;
  particle = nullptr;
  engine::GameObject* bucket = p.BucketFor(OwnerType(p));
  p.StartRoutine(Show(WeakSelf<KvPtDcPxEffect>(), bucket ? bucket->WeakSelf() : engine::Weak<engine::GameObject>(), fireAt));
}

engine::Routine KvPtDcPxEffect::Show(engine::Weak<KvPtDcPxEffect> self, engine::Weak<engine::GameObject> bucket, float at) {
  if (at > 0) co_await engine::WaitSeconds{at};
  KvPtDcPxEffect* me = self.Get();
  if (!me || !me->prefab || !me->goPooler) co_return;
  auto* fx = me->goPooler->Get<KvPxEffect>(me->prefab, bucket.Get());
  if (!fx) co_return;
  engine::Transform* at2 = me->target ? me->target : &me->projectile->transform();
  // The effect is placed once at this position and not moved afterwards by this decorator.
  fx->transform().setPosition(at2->position());
  fx->Play();
  me->particle = fx;
}

}  // namespace kv
