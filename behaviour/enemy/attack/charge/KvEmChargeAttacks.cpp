/*
 * Two kinds of body attack live here. 510 only adds dust and sound to the hooks of a dash defined
 * elsewhere. The charge moves the enemy frame by frame in Run, while radar callbacks change the
 * shared direction between frames, so a bounce takes effect on the next step.
 */
#include "behaviour/enemy/attack/charge/KvEmChargeAttacks.h"

#include <cmath>

#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/attack/KvEmAttackUtil.h"
#include "engine/core/Time.h"
#include "foundation/math/KvUtil.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/unit/KvUnitUtil.h"
#include "presentation/radar/KvUnitRadar.h"

namespace kv {

// ---- 510 ----

engine::Routine KvEmAttack510::OnBeforeRun() {
  // Without this, marks left by the previous dash would suppress the puffs of the new one.
  buckets.clear();
  co_return;
}

void KvEmAttack510::OnDash(float remain) {
  // Rounds the remaining time to quarter seconds, and a mark already in the set leaves no puff.
  // With 0.5 left the mark is 2 and puffs; 0.45 gives 1.8, again 2, and is skipped; 0.35 gives
  // 1.4, so mark 1 puffs.
  const int mark = KvUtil::Round(remain * 4);
  if (!buckets.insert(mark).second) return;
  KvEmAttackUtil::PlayEffect(KvEffectType::IceDust1, enemy->pos(), enemy->pos().x);
}

void KvEmAttack510::OnHit() {
  if (KvHero* hero = KvEmAttackUtil::Hero(*enemy)) ImpactDust(KvEmAttackUtil::HeroBodyPos(*hero));
}

void KvEmAttack510::OnHitWall(KvVec point) { ImpactDust(point); }

void KvEmAttack510::ImpactDust(KvVec at) {
  soundService.PlayFx("impact1", false, KvEmAttackUtil::kSoundVolume, true);
  KvEmAttackUtil::PlayEffect(KvEffectType::Impact1, at, enemy->pos().x);
}

// ---- 635, 891 ----

KvEmChargeAttack::KvEmChargeAttack(KvEnemy& e, IWorldPresenter* p) : enemy(&e), presenters(p), calculator(e) {
  KvEnemyActor* actor = KvEmAttackUtil::Actor(e);
  KvUnitCollisionRadar* radar = actor ? actor->collisionRadar : nullptr;
  if (!radar) return;
  // The radar belongs to the actor and may outlive this attack. The callbacks use this only while
  // alive_, which goes with the attack, still exists.
  std::weak_ptr<bool> alive = alive_;
  radar->onUnitEnter = [this, alive](KvUnit* unit, engine::Vec2 point, engine::Vec2 normal) {
    if (!alive.expired()) OnUnitContact(unit, {point.x, point.y}, {normal.x, normal.y});
  };
  radar->onHitWall = [this, alive](engine::Vec2 point, engine::Vec2 normal) {
    if (!alive.expired()) OnWallContact({point.x, point.y}, {normal.x, normal.y});
  };
}

engine::Routine KvEmChargeAttack::Run(KvUnitActionPtr) {
  KvEnemy* e = enemy;
  e->SetState(KvUnitState::Sp1);
  engine::Routine windUp = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp1, 1);
  co_await windUp;
  KvHero* hero = KvEmAttackUtil::Hero(*e);
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(*e); actor && hero) actor->AttackTo(*hero, KvUnitState::Attack1);
  else e->SetState(KvUnitState::Attack1);
  // Fixed after the wind-up, so the charge heads for where the hero stands now and does not home
  // in. With no hero it is zero and the enemy stays in place for the whole duration.
  direction = hero ? KvUnitUtil::GetDirection(e->pos(), hero->pos()) : KvVec::zero;
  const float duration = Duration(), speed = Speed();
  for (float elapsed = 0; elapsed < duration && !e->IsDead();) {
    const float dt = engine::Time::deltaTime();
    // Scaling by the frame time keeps the pace independent of the frame rate: speed 6 at 0.02 s
    // moves 0.12. The direction is read anew each frame to pick up a rebound.
    const KvVec to = e->pos().Add(direction.Scalar(speed * dt));
    if (KvEnemyActor* actor = KvEmAttackUtil::Actor(*e)) actor->OnSetPosition(to);
    else e->SetPosition(to);
    elapsed += dt;
    co_await engine::WaitFrames{1};
  }
  // A dead enemy must not be put back into Sp2 or Idle.
  if (e->IsDead()) co_return;
  e->SetState(KvUnitState::Sp2);
  engine::Routine rest = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp2, 1);
  co_await rest;
  e->SetState(KvUnitState::Idle);
}

void KvEmChargeAttack::Rebound(KvVec normal) {
  const float d = direction.x * normal.x + direction.y * normal.y;
  // Reflection, which needs a normal of length 1. Direction (0.6, 0.8) against normal (-1, 0)
  // gives d = -0.6 and becomes (-0.6, 0.8): only the part facing the wall flips.
  direction = direction.Subtract(normal.Scalar(2 * d));
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(*enemy)) actor->SetForward(enemy->pos().Add(direction));
}

void KvEmChargeAttack::OnWallContact(KvVec point, KvVec normal) {
  const KvVec v = KvUnitUtil::SafeNormalize(point.Subtract(enemy->pos()));
  // Ignores walls that are merely grazed, 60 degrees or more off the line of travel. Moving along
  // (1, 0), a contact toward (0, -1) gives 0 and is skipped, while one toward (0.8, 0.6) gives 0.8
  // and bounces.
  if (std::abs(v.x * direction.x + v.y * direction.y) <= kWallCos) return;
  if (!enemy->IsDead()) KvEmAttackUtil::Shake(GetShake());
  Rebound(normal);
}

void KvEmChargeAttack::OnUnitContact(KvUnit* unit, KvVec point, KvVec normal) {
  if (!unit || unit->type() != KvUnitType::Hero) return;
  // Damage is limited to the charge itself; touching the hero during wind-up or rest does not hurt
  // it. The rebound below happens in either case, and the next Run sets the direction afresh.
  if (!enemy->IsDead() && enemy->state() == KvUnitState::Attack1) {
    if (KvHero* hero = KvEmAttackUtil::LiveHero(*enemy)) {
      KvAttack attack = KvEmAttackUtil::AttackOf(*enemy, 1, GetPower());
      KvDamageSet damages = calculator.MakeDamages(attack, hero);
      enemy->Attack(*hero, damages);
      KvEmAttackUtil::PlayEffect(GetHitEffect(), KvEmAttackUtil::HeroBodyPos(*hero), 
                                 enemy->pos().x < point.x ? KvUnitFaceSide::Right : KvUnitFaceSide::Left);
    }
    if (!enemy->IsDead()) KvEmAttackUtil::Shake(GetShake());
  }
  Rebound(normal);
}

// Without a rule the duration is 0, so the charge loop is skipped and Run goes straight on to Sp2.
float KvEmAttack635::Duration() const { return enemy->rule ? enemy->rule->v1 : 0; }
float KvEmAttack635::Speed() const { return KvEmAttackUtil::WalkSpeedValue(*enemy) * (enemy->rule ? enemy->rule->v2 : 0); }
// A walk speed of 2 gives a charge speed of 3.6.
float KvEmAttack891::Speed() const { return KvEmAttackUtil::WalkSpeedValue(*enemy) * kSpeedRate; }

}  // namespace kv
