/*
 * Shows a standing beam by fading one sprite, while its damage comes separately from trigger
 * contacts. Fire settles the start point, direction and angle in that order, each needing the one
 * before, then refreshes the collider and starts Beam, which runs the fades and returns the ray.
 * Contacts reach OnTriggerContact through the relay on the anchor and do not look at the alpha, so
 * a unit can be hit while the beam is still faint.
 */
#include "presentation/projectile/KvProjectileRay.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/scene/ease/Ease.h"
#include "model/unit/KvUnit.h"
#include "presentation/projectile/KvProjectileTrigger.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "ui/app/App.h"

namespace kv {

namespace {
constexpr float kRadToDeg = 57.29578f;
}

void KvProjectileRay::Awake() {
  if (!App::ready()) return;
  ReadyServices();
  Ready();
  if (anchor) {
    auto* relay = anchor->gameObject().GetComponent<KvProjectileTrigger>();
    if (!relay) relay = anchor->gameObject().AddComponent<KvProjectileTrigger>();
    relay->projectile = this;
  }
}

// Changes the alpha on a copy, so the configured color keeps its own values for later shots.
void KvProjectileRay::ShowAlpha(float a) {
  if (!rayRenderer) return;
  engine::Color c = color;
  c.a = a;
  rayRenderer->color = c;
}

void KvProjectileRay::Fire(KvUnit* o, const KvAttack& a, engine::Vec3 f, engine::Vec3 t) {
  KvProjectile::Fire(o, a, f, t);
  // An owner with an anchor overrides the given start point, so position and direction below are
  // worked out from this one and not from f.
  if (auto* core = o ? dynamic_cast<KvUnitActorCore*>(o->core()) : nullptr; core && core->prjAnchor())
    from = core->prjAnchor()->position();
  if (o) o->LookAt({t.x, t.y});
  transform().setPosition(from);
  engine::Vec3 d{t.x - from.x, t.y - from.y, t.z - from.z};
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // An aim point on top of the start gives a zero direction instead of a division by zero.
  direction = len > 0.00001f ? engine::Vec3{d.x / len, d.y / len, d.z / len} : engine::Vec3{};
  if (anchor) {
    // The beam points up at angle 0, so a shot to the right gives -90; the parent's rotation is
    // then taken off because the anchor is turned in local terms.
    const float deg = std::atan2(direction.y, direction.x) * kRadToDeg - 90;
    const engine::Transform* p = anchor->parent();
    anchor->setLocalRotation(deg - (p ? p->rotation() : 0));
  }
  BootDecorators();
  calculator.reset();
  if (o) calculator.emplace(*o);
  gameObject().SetActive(true);
  // The beam's shape is built where it points now: a collider rides its body unrotated otherwise.
  if (anchor)
    if (auto* col = anchor->gameObject().GetComponent<engine::Collider2D>()) {
      // Has to follow both the rotation of the anchor and the activation of the object, or the
      // shape would be built for the previous aim.
      col->setEnabled(false);
      col->setEnabled(true);
    }
  StartRoutine(Beam(WeakSelf<KvProjectileRay>()));
  PlaySound(_fireSound);
}

engine::Routine KvProjectileRay::Beam(engine::Weak<KvProjectileRay> self) {
  KvProjectileRay* me = self.Get();
  if (!me) co_return;
  me->ShowAlpha(0);
  // Each pass waits first and then adds that frame's time. With frames of 0.04 s, t runs 0.04,
  // 0.08, 0.12 and the alpha 0.64, 0.96, 1; the min keeps the overshoot from passing full
  // strength.
  for (float t = 0; t < kFade;) {
    co_await engine::WaitFrames{1};
    if (!(me = self.Get())) co_return;
    t += engine::Time::deltaTime();
    me->ShowAlpha(Ease::easeOutQuad(0, 1, std::min(1.f, t / kFade)));
  }
  // The pointer may be stale after this wait; it is not used again until the next loop or the
  // final check has resolved it anew.
  co_await engine::WaitSeconds{kHold};
  for (float t = 0; t < kFade;) {
    co_await engine::WaitFrames{1};
    if (!(me = self.Get())) co_return;
    t += engine::Time::deltaTime();
    // Mirrors the fade-in from 1 to 0, dropping quickly at first: 0.04 s in, the alpha is already
    // down to 0.36.
    me->ShowAlpha(Ease::easeOutQuad(1, 0, std::min(1.f, t / kFade)));
  }
  if ((me = self.Get())) me->ReturnSelf();
}

// No list of struck units is kept, so one that leaves and enters again is hit again.
void KvProjectileRay::OnTriggerContact(engine::Collider2D& other) {
  if (IsWall(other)) return;
  KvUnit* unit = GetHitUnit(other);
  if (!unit) return;
  // The calculator keeps its owner: it is asked only while the owner is still in the world.
  if (calculator && LiveOwner()) {
    const engine::Vec3 p = transform().position();
    // The attack is used with its own power, and the damage source is the start of the beam, not
    // the point of contact.
    KvDamageSet set = calculator->MakeDamages(attack, unit, KvVec{p.x, p.y});
    Deliver(*unit, set);
  }
  auto* core = dynamic_cast<KvUnitActorCore*>(unit->core());
  // The effect goes to the body anchor if there is one, else to the unit's core, and without such
  // a core to the collider that was touched.
  engine::Transform* at = core ? (core->bodyAnchor ? core->bodyAnchor : &core->transform()) : nullptr;
  PlayEffect(hitEffect, at ? at->position() : other.transform().position());
}

void KvProjectileRay::OnGoingIntoPool() {
  owner = nullptr;
  calculator.reset();
  DeadDecorators();
}

}  // namespace kv
