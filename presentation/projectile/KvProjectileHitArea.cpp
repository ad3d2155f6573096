/*
 * Strikes an area once, a set time after firing. Fire places it and starts Run, which plays the
 * strike, opens the trigger for a while and returns the object to the pool. Contacts during that
 * window come in through a relay on the radar object and are turned into damage. SetTraceTarget
 * has to be called before Fire, which otherwise places the area at one of its two given points.
 */
#include "presentation/projectile/KvProjectileHitArea.h"

#include "model/unit/KvUnit.h"
#include "presentation/effect/KvPxEffectAnimator.h"
#include "presentation/projectile/KvProjectileTrigger.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "ui/app/App.h"

namespace kv {

void KvProjectileHitArea::Awake() {
  if (!App::ready()) return;
  ReadyServices();
  Ready();
  if (radar) {
    // An existing relay is reused, so one contact is not reported twice.
    auto* relay = radar->GetComponent<KvProjectileTrigger>();
    if (!relay) relay = radar->AddComponent<KvProjectileTrigger>();
    relay->projectile = this;
  }
  SetTrigger(false);
}

void KvProjectileHitArea::SetTrigger(bool on) {
  if (radar) radar->SetActive(on);
}

void KvProjectileHitArea::SetTraceTarget(engine::Transform* target) {
  traceActor = target ? target->gameObject().WeakSelf() : engine::Weak<engine::GameObject>();
  if (target) transform().setPosition(target->position());
}

void KvProjectileHitArea::LateUpdate() {
  if (engine::GameObject* t = traceActor.Get()) transform().setPosition(t->transform().position());
}

void KvProjectileHitArea::Fire(KvUnit* o, const KvAttack& a, engine::Vec3 f, engine::Vec3 t) {
  owner = o;
  ownerKey = o ? o->key() : KvUnitKey();
  attack = a.Clone();
  // Cleared first, so a firing without an owner cannot use the calculator of an earlier one.
  calculator.reset();
  if (o) calculator.emplace(*o);
  if (!traceActor) transform().setPosition(staring == KvProjectileHitAreaStarting::To ? t : f);
  BootDecorators();
  PlaySound(_fireSound);
  if (prjEffect && goPooler) {
    if (auto* fx = goPooler->Get<KvPxEffectAnimator>(prjEffect, parentObject())) {
      fx->transform().setPosition(transform().position());
      if (traceActor && o) {
        auto* core = dynamic_cast<KvUnitActorCore*>(o->core());
        if (core) fx->SetTraceTarget(core->bodyAnchor ? core->bodyAnchor : &core->transform());
      }
      fx->Play();
    }
  }
  SetTrigger(false);
  StartRoutine(Run(WeakSelf<KvProjectileHitArea>()));
}

engine::Routine KvProjectileHitArea::Run(engine::Weak<KvProjectileHitArea> self) {
  KvProjectileHitArea* me = self.Get();
  if (!me) co_return;
  // With fireAt 0.2, radarDuration 0.1 and life 1 the waits are 0.2, 0.1 and 0.7 s. If life is not
  // longer than fireAt there is no strike; if the window would outlast life, the trigger is closed
  // by OnGoingIntoPool instead.
  const float strikeAt = me->fireAt, off = me->fireAt + me->radarDuration, end = me->life();
  // One timeline: strike, trigger off, return, each at its own time from the firing.
  float at = 0;
  if (strikeAt > at) co_await engine::WaitSeconds{strikeAt - at};
  at = strikeAt;
  if (!(me = self.Get())) co_return;
  if (end > strikeAt) me->Strike();
  if (off < end) {
    co_await engine::WaitSeconds{off - at};
    at = off;
    if (!(me = self.Get())) co_return;
    me->SetTrigger(false);
  }
  if (end > at) co_await engine::WaitSeconds{end - at};
  if ((me = self.Get())) me->ReturnSelf();
}

void KvProjectileHitArea::Strike() {
  PlaySound(_hitSound);
  ShakeCamera(attack.shake);
  // Effects are played before the drop below, so they stand at the position the area had until
  // then.
  for (KvPxEffectAnimator* fx : hitEffects) PlayEffect(fx, transform().position());
  ShakeCamera(fireShake);
  SetTrigger(true);
  const engine::Vec3 p = transform().position();
  transform().setPosition({p.x, p.y - kStrikeDrop, p.z});
}

void KvProjectileHitArea::OnTriggerContact(engine::Collider2D& other) {
  if (IsWall(other)) return;
  KvUnit* unit = GetHitUnit(other);
  if (!unit) return;
  // The calculator keeps its owner: it is asked only while the owner is still in the world.
  if (calculator && LiveOwner()) {
    // Power is changed on a copy, leaving the stored attack as it was for the next unit touched.
    KvAttack copy = attack.Clone();
    copy.power = power;
    const engine::Vec3 p = transform().position();
    KvDamageSet set = calculator->MakeDamages(copy, unit, KvVec{p.x, p.y});
    Deliver(*unit, set);
  }
  // Decorators hear of every valid unit touched, even when the owner has left and no damage was
  // delivered.
  HitDecorators(true);
}

void KvProjectileHitArea::OnGoingIntoPool() {
  SetTrigger(false);
  // A trace target left here would pull the next firing to the old actor, since Fire skips its own
  // placement while one is set.
  traceActor.Reset();
  calculator.reset();
  DeadDecorators();
}

}  // namespace kv
