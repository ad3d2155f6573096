/*
 * Throws a mine along an eased path and ends it on the first unit contact or when its time runs
 * out. Fire arms the trigger and starts two independent coroutines, Throw for the movement and
 * LifeEnd for the timer. Contacts come in through the relay set up in Awake. Both endings meet in
 * End, where ended_ lets only the first one through until the next Fire.
 */
#include "presentation/projectile/KvProjectileMine.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/scene/ease/Ease.h"
#include "model/unit/KvUnit.h"
#include "model/unit/KvUnitState.h"
#include "model/world/World.h"
#include "presentation/effect/KvEffectType.h"
#include "presentation/projectile/KvProjectileTrigger.h"
#include "ui/app/App.h"

namespace kv {

void KvProjectileMine::Awake() {
  if (!App::ready()) return;
  ReadyServices();
  Ready();
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (radar) {
    auto* relay = radar->GetComponent<KvProjectileTrigger>();
    // An existing relay is reused, since a second one on the same object would report each contact
    // twice.
    if (!relay) relay = radar->AddComponent<KvProjectileTrigger>();
    relay->projectile = this;
  }
}

float KvProjectileMine::clock() const {
  World* w = world();
  return w ? w->clock.timestamp() : 0.f;
}

void KvProjectileMine::SetTrigger(bool on) {
  if (radar) radar->SetActive(on);
}

// The cast yields null for a controller that is not an override set. The result is then 0, as it
// is for a missing clip, and End returns the mine at once.
float KvProjectileMine::GetReturnDelay() const {
  auto* set = animator
                  ? dynamic_cast<const engine::AnimatorOverrideController*>(animator->runtimeAnimatorController().get())
                  : nullptr;
  if (!set) return 0;
  engine::ClipPtr clip = (*set)[EnumName(KvPixelAnimState::Death)];
  return clip ? clip->length() : 0;
}

// Takes over owner, key and attack itself instead of calling KvProjectile::Fire.
void KvProjectileMine::Fire(KvUnit* o, const KvAttack& a, engine::Vec3 f, engine::Vec3 t) {
  owner = o;
  ownerKey = o ? o->key() : KvUnitKey();
  attack = a.Clone();
  calculator.reset();
  if (o) calculator.emplace(*o);
  // Cleared before the trigger goes on, because OnTriggerContact refuses everything while it is
  // set. The mine is live during the throw, not just after landing.
  ended_ = false;
  gameObject().SetActive(true);
  SetTrigger(true);
  BootDecorators();
  if (animator) animator->CrossFade(EnumName(KvPixelAnimState::Birth), 0, -1, 0);
  const float dx = t.x - f.x, dy = t.y - f.y, dz = t.z - f.z;
  // A throw over 6 units at speed 12 takes 0.5 s. A speed of 0 or less gives 0, and Throw then
  // puts the mine at its target in its first step.
  const float duration = speed_ > 0 ? std::sqrt(dx * dx + dy * dy + dz * dz) / speed_ : 0;
  transform().setPosition(f);
  StartRoutine(Throw(WeakSelf<KvProjectileMine>(), f, t, duration));
  // The life counts from the firing, so the time of the throw is part of it.
  StartRoutine(LifeEnd(WeakSelf<KvProjectileMine>(), _life));
  PlaySound(_fireSound);
}

engine::Routine KvProjectileMine::Throw(engine::Weak<KvProjectileMine> self, engine::Vec3 from, engine::Vec3 to,
                                        float duration) {
  for (float t = 0;;) {
    KvProjectileMine* me = self.Get();
    if (!me) co_return;
    // The ease is fast at first and slow at the end: at half the duration k is 0.75, three
    // quarters of the way.
    const float k = duration > 0 ? std::clamp(Ease::easeOutQuad(0, 1, std::min(1.f, t / duration)), 0.f, 1.f) : 1.f;
    // Set before the exit test, so the last step, with k at 1, lands on the target even when a
    // frame overshoots the duration.
    me->transform().setPosition({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z + (to.z - from.z) * k});
    if (k >= 1 && t >= duration) co_return;
    co_await engine::WaitFrames{1};
    t += engine::Time::deltaTime();
  }
}

engine::Routine KvProjectileMine::LifeEnd(engine::Weak<KvProjectileMine> self, float life) {
  co_await engine::WaitSeconds{life};
  if (KvProjectileMine* me = self.Get()) me->End();
}

void KvProjectileMine::End() {
  if (ended_) return;
  ended_ = true;
  SetTrigger(false);
  if (animator) animator->CrossFade(EnumName(KvPixelAnimState::Death), 0, -1, 0);
  const float delay = GetReturnDelay();
  // With no clip to wait for, or no pool to do the waiting, the mine goes back immediately.
  if (delay <= 0 || !goPooler) {
    ReturnSelf();
  } else {
    StartRoutine(goPooler->ReturnWithDelay(this, delay));
  }
}

void KvProjectileMine::OnTriggerContact(engine::Collider2D& other) {
  if (ended_ || IsWall(other)) return;
  KvUnit* unit = GetHitUnit(other);
  if (!unit) return;
  PlaySound(_hitSound);
  const float now = clock();
  auto it = invincible.find(unit->key());
  // The map holds the time from which a unit can be hurt again: damaged at 10.0 with an interval
  // of 0.5, it is spared until 10.5. A spared unit still sets off the effect and ends the mine.
  if (calculator && LiveOwner() && (it == invincible.end() || now >= it->second)) {
    const engine::Vec3 p = transform().position();
    KvDamageSet set = calculator->MakeDamages(attack, unit, KvVec{p.x, p.y});
    Deliver(*unit, set);
    invincible[unit->key()] = now + interval;
  }
  if (_core) PlayEffect(hitEffect, _core->position());
  End();
  HitDecorators(true);
}

void KvProjectileMine::OnGoingIntoPool() {
  invincible.clear();
  calculator.reset();
  SetTrigger(false);
  // The closing decorators run here and not in End, so what they do comes when the mine returns,
  // after the delay for its death clip.
  DeadDecorators();
}

}  // namespace kv
