/*
 * Flies a shot step by step in a coroutine while trigger contacts, arriving on their own, decide
 * what it hits and when it ends. Fire resets the per-shot state and starts Flight;
 * OnTriggerEnter2D hands units and walls to AttackStep, which runs HitStep for a unit and then
 * lets the shot go on or ends it. Both sides share direction, which a ricochet rewrites and Flight
 * reads each frame. flying_ gates the contacts, and ending_ keeps the closing decorators from
 * running twice.
 */
#include "presentation/projectile/KvProjectileLine.h"

#include <array>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/TrailRenderer.h"
#include "foundation/core/Log.h"
#include "model/unit/KvUnit.h"
#include "presentation/effect/KvPxEffect.h"
#include "presentation/radar/KvUnitRadar.h"
#include "ui/app/App.h"

namespace kv {

namespace {
constexpr float kRadToDeg = 57.29578f;

// A length of 0.00001 or less gives the zero vector instead of a division by almost nothing; {3,
// 4, 0} gives {0.6, 0.8, 0}.
engine::Vec3 Normalized(engine::Vec3 v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return len > 0.00001f ? engine::Vec3{v.x / len, v.y / len, v.z / len} : engine::Vec3{};
}
}  // namespace

void KvProjectileLine::Awake() {
  if (!App::ready()) return;
  ReadyServices();
  Ready();
  trailRenderers.clear();
  gameObject().GetComponentsInChildren(trailRenderers, true);
  GiveTriggerABody(*this);
}

// With _flyOnlyToTarget the life is distance over speed: from (0, 0) to (3, 4) at speed 6 it is 5
// / 6, about 0.83 s. Flight reads it once at its start, so a later ricochet does not lengthen the
// flight.
float KvProjectileLine::life() const {
  if (!_flyOnlyToTarget) return _life;
  const engine::Vec3 d{to.x - from.x, to.y - from.y, to.z - from.z};
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / _speed;
}

void KvProjectileLine::Fire(KvUnit* o, const KvAttack& a, engine::Vec3 f, engine::Vec3 t) {
  KvProjectile::Fire(o, a, f, t);
  // At least 1, because AttackStep turns away a shot with neither ricochet nor piercing left. An
  // attack with 0 gets 1 and ends on its first unit; one with 3 can hit three units, turning
  // twice.
  ricochet = std::max(1, attack.ricochet);
  calculator.reset();
  if (o) calculator.emplace(*o);
  direction = Normalized({t.x - f.x, t.y - f.y, t.z - f.z});
  gameObject().SetActive(true);
  visited.clear();
  ending_ = false;
  TurnAutoAngle();
  BootDecorators();
  StartRoutine(Flight(WeakSelf<KvProjectileLine>()));
  if (!_fireSound.empty() && !PlaySound(_fireSound) && o && o->type() == KvUnitType::Hero) log::error("skipped");
}

// Angle 0 means pointing up: direction (0, 1) gives 90 - 90 = 0 and (1, 0) gives -90. The parent's
// rotation is taken off because the value set is local, so under a parent turned by 30 the second
// case becomes -120.
void KvProjectileLine::TurnAutoAngle() {
  if (_autoAngleTargets.empty()) return;
  const float deg = std::atan2(direction.y, direction.x) * kRadToDeg - 90;
  for (engine::Transform* t : _autoAngleTargets) {
    if (!t) continue;
    const engine::Transform* p = t->parent();
    t->setLocalRotation(deg - (p ? p->rotation() : 0));
  }
}

// The weak handle is resolved again after each wait, since the projectile may be gone by the next
// frame.
engine::Routine KvProjectileLine::Flight(engine::Weak<KvProjectileLine> self) {
  KvProjectileLine* me = self.Get();
  if (!me) co_return;
  me->flyer().setPosition(me->from);
  // Cleared after the jump to the start point, so that no trail is drawn from where the pooled
  // shot last was.
  for (engine::TrailRenderer* trail : me->trailRenderers) trail->Clear();
  float elapsed = 0;
  const float flightTime = me->life();
  me->hitCount = 0;
  me->flying_ = true;
  while (true) {
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost
    // one frame too many.
    if (elapsed + 1e-5f >= flightTime) {
      me->flying_ = false;
      // When ending_ is set, AttackStep has already run the closing decorators and only the return
      // is left.
      if (!me->ending_) {
        me->DeadDecorators();
        // A shot bound for a point shows its hit effect on arrival if it struck nothing on the
        // way; hitCount counts wall and ground contacts too.
        if (me->_flyOnlyToTarget && me->hitCount == 0)
          me->PlayEffect(me->_hitEffect, (me->_core ? *me->_core : me->flyer()).position());
      }
      me->ReturnSelf();
      co_return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Transform& fly = me->flyer();
    const engine::Vec3 p = fly.position();
    fly.setPosition({p.x + me->direction.x * dt * me->_speed, p.y + me->direction.y * dt * me->_speed,
                     p.z + me->direction.z * dt * me->_speed});
    elapsed += dt;
    co_await engine::WaitFrames{1};
    if (!(me = self.Get())) co_return;
  }
}

void KvProjectileLine::OnTriggerEnter2D(engine::Collider2D& other) {
  if (isInPool || !flying_) return;
  if (IsWall(other)) {
    AttackStep(nullptr);
    return;
  }
  if (KvUnit* unit = GetHitUnit(other)) AttackStep(unit);
}

void KvProjectileLine::AttackStep(KvUnit* unit) {
  if (ending_ || !owner) return;
  // Once the ricochets are used up, a shot without piercing ignores further contacts, walls
  // included, even if _neverDeathAfterHit keeps it flying.
  if (ricochet <= 0 && !attack.piercing) return;
  if (unit) {
    PlaySound(_hitSound);
    HitStep(*unit);
  }
  hitCount += 1;
  PlayEffect(_hitEffect, _core ? _core->position() : flyer().position());
  // HitStep has already lowered ricochet, so this asks what is left after the current hit. Without
  // a unit the piercing and ricochet exceptions do not apply: a wall stops even a piercing shot.
  if (_neverDeathAfterHit || (unit && (attack.piercing || ricochet > 0))) return;
  ending_ = true;
  DeadDecorators();
  if (goPooler) StartRoutine(goPooler->ReturnWithDelay(this, kEndDelay));
}

void KvProjectileLine::HitStep(KvUnit& unit) {
  const engine::Vec3 p = flyer().position();
  // A point one unit behind the shot: at (5, 2) flying right it is (4, 2).
  const KvVec source{p.x - direction.x, p.y - direction.y};
  // The calculator keeps its owner: it is asked only while the owner is still in the world.
  if (calculator && LiveOwner()) {
    // The power is set on a copy, so the shot's own attack keeps its power and carries only the
    // boost reductions from hit to hit.
    KvAttack copy = attack.Clone();
    copy.power = _power;
    KvDamageSet set = calculator->MakeDamages(copy, &unit, source);
    Deliver(unit, set);
  }
  ricochet -= 1;
  // Must come before FindNextTarget, which would otherwise pick the unit just hit as the nearest
  // one.
  visited.insert(unit.key());
  if (ricochet > 0) {
    FindNextTarget();
  } else {
    // The loss compounds: with a piercingReduce of 0.2 a boost of 1 becomes 0.8 after one unit and
    // 0.64 after two. The current hit was already dealt at the old value.
    attack.attackBoost *= 1 - attack.piercingReduce;
  }
  // Read after the search, which may have set ricochet to 0: with 2 left and nobody in range the
  // decorators are still told true.
  HitDecorators(ricochet <= 0);
}

// Picks the nearest valid unit not yet visited by squared distance, which orders units as the
// distance would without a root. The buffer is shared by all line shots and is read only within
// this call.
void KvProjectileLine::FindNextTarget() {
  static std::array<engine::Collider2D*, 256> found;
  const engine::Vec3 p = flyer().position();
  const size_t n = engine::Physics2D::OverlapCircleNonAlloc({p.x, p.y}, kRicochetRange, found);
  KvUnit* best = nullptr;
  float bound = 9999;
  for (size_t i = 0; i < n; ++i) {
    KvUnit* u = ValidateTarget(UnitOfCollider(*found[i]));
    if (!u || visited.count(u->key())) continue;
    const KvVec up = u->pos();
    const float dx = up.x - p.x, dy = up.y - p.y, d2 = dx * dx + dy * dy;
    if (d2 < bound) {
      bound = d2;
      best = u;
    }
  }
  if (!best) {
    // Without a next target the remaining ricochets are dropped, so AttackStep ends the shot
    // unless it pierces or never dies. The ricochet reduction is not applied in this case.
    ricochet = 0;
    return;
  }
  const KvVec bp = best->pos();
  direction = Normalized({bp.x - p.x, bp.y - p.y, 0});
  attack.attackBoost *= 1 - attack.ricochetReduce;
  TurnAutoAngle();
}

void KvProjectileLine::OnGoingIntoPool() {
  flying_ = false;
  calculator.reset();
}

}  // namespace kv
