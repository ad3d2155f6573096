/*
 * Moves the enemy along a line fixed at the start of the dash while radar callbacks report what it
 * runs into. Run and the callbacks meet only in isHit and isHitWall: a contact sets a flag, and
 * the dash loop reads it after its next step and breaks off. Subclasses shape the attack through
 * the virtual hooks before, during and after the dash and on contact.
 */
#include "behaviour/enemy/attack/KvEmDashAttack.h"

#include <cmath>

#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/attack/KvEmAttackUtil.h"
#include "engine/core/Time.h"
#include "foundation/scene/ease/Ease.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/unit/KvUnitUtil.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

KvEmDashAttack::KvEmDashAttack(KvEnemy& e, IWorldPresenter* p) : enemy(&e), presenters(p), calculator(e) {
  KvEnemyActor* actor = KvEmAttackUtil::Actor(e);
  KvUnitCollisionRadar* radar = actor ? actor->collisionRadar : nullptr;
  if (!radar) return;
  // The callbacks hold the token weakly; a strong copy would keep it alive inside the radar and
  // the test would never fail. They must test it before touching this.
  std::weak_ptr<bool> alive = alive_;
  radar->onUnitEnter = [this, alive](KvUnit* unit, engine::Vec2, engine::Vec2) {
    if (!alive.expired()) OnUnitContact(unit);
  };
  radar->onHitWall = [this, alive, radar](engine::Vec2 point, engine::Vec2) {
    if (alive.expired()) return;
    const engine::Vec3 at = radar->transform().position();
    OnWallContact({point.x, point.y}, {at.x, at.y});
  };
}

engine::Routine KvEmDashAttack::OnBeforeRun() { co_return; }
engine::Routine KvEmDashAttack::OnAfterRun() { co_return; }

void KvEmDashAttack::Move(float speed, float dt) {
  const KvVec to = enemy->pos().Add(direction.Scalar(speed * dt));
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(*enemy)) actor->OnSetPosition(to);
  else enemy->SetPosition(to);
}

engine::Routine KvEmDashAttack::Run(KvUnitActionPtr a) {
  action = a;
  KvEnemy* e = enemy;
  engine::Routine before = OnBeforeRun();
  co_await before;
  KvHero* hero = KvEmAttackUtil::Hero(*e);
  KvEnemyActor* actor = KvEmAttackUtil::Actor(*e);
  if (actor && hero) actor->SetForward(hero->pos());
  if (KvUnitActorCore* body = KvEmAttackUtil::Core(*e); body && body->HasOverrideAnim(KvUnitState::Sp1)) {
    e->SetState(KvUnitState::Sp1);
    co_await engine::WaitSeconds{body->GetAnimLen(KvUnitState::Sp1)};
  }
  // Looked up again because the hero or the actor may have changed during the waits above.
  hero = KvEmAttackUtil::Hero(*e);
  actor = KvEmAttackUtil::Actor(*e);
  if (actor && hero) actor->AttackTo(*hero, KvUnitState::Attack1);
  else e->SetState(KvUnitState::Attack1);
  // Set once, so the dash does not follow a hero who sidesteps. Without a hero it is zero and the
  // enemy stays in place.
  direction = hero ? KvUnitUtil::GetDirection(e->pos(), hero->pos()) : KvVec::zero;
  const float speed = e->rule ? e->rule->v1 : 0;
  // The dash is limited by time: a range of 6 at speed 12 lasts 0.5 s. The speed test also keeps a
  // zero speed out of the division.
  float remain = speed > 0 ? KvEmAttackUtil::RangeValue(*e) / speed : 0;
  // Clearing the flags here lets the next contact strike again.
  isHit = isHitWall = false;
  float dt = engine::Time::deltaTime();
  while (remain > 0) {
    dt = engine::Time::deltaTime();
    Move(speed, dt);
    OnDash(remain);
    remain -= dt;
    if (isHit || isHitWall || e->IsDead()) break;
    co_await engine::WaitFrames{1};
  }
  // Slow down from the dash speed to the walk speed.
  const float base = KvEmAttackUtil::WalkSpeedValue(*e) * (e->stats() ? e->stats()->moveSpdBoost : 1);
  float elapsed = dt;
  co_await engine::WaitFrames{1};
  while (true) {
    dt = engine::Time::deltaTime();
    const float v = Ease::easeOutQuad(speed, base, std::min(elapsed / kSlowDown, 1.f));
    Move(v, dt);
    // Tested after the move, so the last step is made at the full end of the curve, at walk speed.
    if (elapsed >= kSlowDown) break;
    elapsed += dt;
    co_await engine::WaitFrames{1};
  }
  engine::Routine after = OnAfterRun();
  co_await after;
  e->NotifyAttackFired(*a);
  e->SetState(KvUnitState::Idle);
}

void KvEmDashAttack::OnUnitContact(KvUnit* unit) {
  if (!unit || unit->type() != KvUnitType::Hero) return;
  if (isHit || enemy->IsDead()) return;
  // Set before the strike, so a further contact raised while it is being dealt cannot strike
  // twice.
  isHit = true;
  Strike();
  if (!enemy->IsDead()) KvEmAttackUtil::Shake(GetShake());
  OnHit();
}

void KvEmDashAttack::OnWallContact(KvVec point, KvVec radarPos) {
  const KvVec v = KvUnitUtil::SafeNormalize(point.Subtract(radarPos));
  const float dot = v.x * direction.x + v.y * direction.y;
  // A contact at 45 degrees to the dash line gives about 0.71 and stops the dash; one at 80
  // degrees gives about 0.17 and is a mere graze. The sign is dropped, so a wall behind counts
  // like one ahead.
  if (std::abs(dot) <= kWallCos) return;
  isHitWall = true;
  if (!enemy->IsDead()) KvEmAttackUtil::Shake(GetShake());
  OnHitWall(point);
}

void KvEmDashAttack::Strike() {
  KvHero* hero = KvEmAttackUtil::LiveHero(*enemy);
  if (!hero) return;
  KvAttack attack = KvEmAttackUtil::AttackOf(*enemy, 1, GetPower());
  KvDamageSet damages = calculator.MakeDamages(attack, hero);
  enemy->Attack(*hero, damages);
  KvEmAttackUtil::PlayEffect(GetHitEffect(), KvEmAttackUtil::HeroBodyPos(*hero), enemy->pos().x);
}

}  // namespace kv
