/*
 * The OnDead methods here do the bursting, built from two shared pieces: four shots around the
 * body and a blast that hits the hero directly. Enemies that blow themselves up run SelfDestruct,
 * which ends in Kill and leaves the damage to OnDead. A burst therefore belongs in OnDead alone;
 * putting it in Run as well would deal it twice.
 */
#include "behaviour/enemy/attack/burst/KvEmBurstAttacks.h"

#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/attack/KvEmAttackUtil.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"

namespace kv {

namespace {
constexpr KvVec kPoisonLift{0, 0.01f};
}  // namespace

void KvEmBurst::FourShots(KvEnemy& enemy, KvEmProjectileHelper& helper) {
  // The index stays in the helper between calls, so it is set back to the first anchor before
  // firing.
  helper.prjIndex = 0;
  for (KvVec side : KvVec::news) helper.Fire(KvUnitActionType::Attack1, 1, enemy.pos().Add(side), 0, nullptr, 0);
}

bool KvEmBurst::Blast(KvEnemy& enemy, KvAttackCalculator& calculator, float reach, float power, float delay) {
  KvHero* hero = KvEmAttackUtil::LiveHero(enemy);
  // The reach is inclusive: with reach 1, an edge distance of 1 hits and 1.1 does not. The null
  // check must come first because EdgeDistance takes the hero by reference.
  if (!hero || KvEmAttackUtil::EdgeDistance(enemy, *hero) > reach) return false;
  KvAttack attack = KvEmAttackUtil::AttackOf(enemy, 1, power);
  attack.delay = delay;
  // The attack carries no shake of its own; the death hooks shake the camera themselves, whether
  // or not the blast lands. Delay and shake have to be set before MakeDamages reads the attack.
  attack.shake = KvCamShake::None;
  KvDamageSet damages = calculator.MakeDamages(attack, hero);
  enemy.Attack(*hero, damages);
  return true;
}

// Enemy and action are passed by value, so the coroutine keeps its own copies across the wait.
engine::Routine KvEmBurst::SelfDestruct(KvEnemy* enemy, KvUnitActionPtr action) {
  KvHero* hero = KvEmAttackUtil::Hero(*enemy);
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(*enemy); actor && hero) actor->AttackTo(*hero, KvUnitState::Attack1);
  else enemy->SetState(KvUnitState::Attack1);
  engine::Routine wait = KvEmAttackUtil::WaitForAnimDone(enemy, KvUnitState::Attack1, 1);
  co_await wait;
  // The enemy can die during the clip. Its death hook then covers the burst, and going on would
  // report the attack and call Kill on a dead enemy.
  if (enemy->IsDead()) co_return;
  if (action) enemy->NotifyAttackFired(*action);
  enemy->Kill();
}

// ---- 135 ----

engine::Routine KvEmAttack135::Run(KvUnitActionPtr) { co_return; }

void KvEmAttack135::OnDead() {
  helper.prjIndex = 0;
  helper.Fire(KvUnitActionType::Attack1, 1, enemy->pos().Add(KvVec::down), 0, nullptr, 0);
}

// ---- 215 ----

void KvEmAttack215::OnDead() {
  // Lifts the effect slightly: an enemy at (3, 2) plays it at (3, 2.01). It plays before the hero
  // is looked up, so it shows even when nobody is hit.
  const KvVec at = enemy->pos().Add(kPoisonLift);
  KvEmAttackUtil::PlayEffect(KvEffectType::PoisonExp1, at, KvUnitFaceSide::Right);
  KvHero* hero = KvEmAttackUtil::LiveHero(*enemy);
  if (!hero) return;
  const float range = KvEmAttackUtil::RangeValue(*enemy);
  // Compares squares, which spares a root. With range 2, an offset of (1, 1) gives 2 against 4 and
  // hits, while (2, 1) gives 5 and misses; equal still hits.
  if (hero->pos().Subtract(enemy->pos()).Len2() > range * range) return;
  // Filled by hand instead of by AttackOf, so that only the PoisonAttack stats go in. Without
  // stats the attack list keeps its default.
  KvAttack attack;
  if (KvStats* stats = enemy->stats()) attack.attacks = stats->GetAll(KvStatType::PoisonAttack);
  attack.cool = 1;
  attack.attackRate = 1;
  attack.attackBoost = 1;
  attack.power = kPower;
  KvDamageSet damages = calculator.MakeDamages(attack, hero);
  enemy->Attack(*hero, damages);
}

// ---- 225 ----

KvEmAttack225::KvEmAttack225(KvEnemy& e, IWorldPresenter* p) : enemy(&e), presenters(p), calculator(e) {}

engine::Routine KvEmAttack225::Run(KvUnitActionPtr a) {
  action = a;
  engine::Routine run = KvEmBurst::SelfDestruct(enemy, a);
  co_await run;
}

// The blast may miss, but the camera shakes on every death.
void KvEmAttack225::OnDead() {
  KvEmBurst::Blast(*enemy, calculator, KvEmAttackUtil::RangeValue(*enemy), kPower, kDelay);
  KvEmAttackUtil::Shake(KvCamShake::Higher);
}

// ---- 401 ----

KvEmAttack401::KvEmAttack401(KvEnemy& e, IWorldPresenter* p) : enemy(&e), presenters(p), calculator(e), helper(e, p) {}

engine::Routine KvEmAttack401::Run(KvUnitActionPtr a) {
  action = a;
  engine::Routine run = KvEmBurst::SelfDestruct(enemy, a);
  co_await run;
}

// The shots go out wherever the hero is; only the blast depends on its reach of 1.
void KvEmAttack401::OnDead() {
  KvEmBurst::FourShots(*enemy, helper);
  KvEmBurst::Blast(*enemy, calculator, kReach, kPower, kDelay);
  KvEmAttackUtil::Shake(KvCamShake::Higher);
  KvEmAttackUtil::PlayFx("exp3");
}

// ---- 620 ----

KvEmAttack620::KvEmAttack620(KvEnemy& e, IWorldPresenter* p) : enemy(&e), presenters(p), calculator(e), helper(e, p) {}

engine::Routine KvEmAttack620::Run(KvUnitActionPtr a) {
  action = a;
  engine::Routine run = KvEmBurst::SelfDestruct(enemy, a);
  co_await run;
}

void KvEmAttack620::OnDead() {
  helper.prjIndex = 0;
  // The target is the enemy's own position, so the shot is not aimed at the hero.
  helper.Fire(KvUnitActionType::Attack1, 1, enemy->pos(), 0, nullptr, 0);
  KvEmAttackUtil::PlayFx("exp3");
}

// ---- 805 ----

void KvEmAttack805::OnAttack() { soundHelper.PlayFx("hit1", false, KvEmAttackUtil::kSoundVolume, true); }

// The 0.75 s pass before anything is fired or measured, so a hero who has walked out of reach by
// then escapes the blast. The 0.2 s of kBlastDelay is separate and travels with the attack.
void KvEmAttack805::OnDead() {
  // Worked out when it goes off, from where the body lay and where the hero stands then; the attack
  // object may be gone by then, so the burst has its own calculator and helper.
  KvEmAttackUtil::RunAfter(*enemy, kDelay, [hold = KvEmAttackUtil::Hold(*enemy)] {
    if (!hold) return;
    KvEmProjectileHelper shots(*hold, KvEmAttackUtil::Presenters());
    KvEmBurst::FourShots(*hold, shots);
    KvAttackCalculator blast(*hold);
    // Without a rule the reach is 0, which leaves only a hero whose edge touches or overlaps the
    // enemy's.
    KvEmBurst::Blast(*hold, blast, hold->rule ? hold->rule->v2 : 0, kPower, kBlastDelay);
    KvEmAttackUtil::Shake(KvCamShake::High);
    KvEmAttackUtil::PlayFx("exp3");
  });
}

// ---- 905 ----

KvEmAttack905::KvEmAttack905(KvEnemy& e, IWorldPresenter* p) : KvEmProjectileAttack(e, p), calculator(e) {}

void KvEmAttack905::OnDead() {
  KvEmBurst::FourShots(*enemy, helper);
  // Uses the constants of 401, so tuning those changes this enemy as well.
  KvEmBurst::Blast(*enemy, calculator, KvEmAttack401::kReach, KvEmAttack401::kPower, KvEmAttack401::kDelay);
  KvEmAttackUtil::Shake(KvCamShake::Higher);
  KvEmAttackUtil::PlayFx("exp3");
}

}  // namespace kv
