/*
 * Runs a standing damage field on two routines started by Fire: one strikes at every tick, the
 * other ends the field after its life. Both hold the field weakly and stop once it is destroyed or
 * pooled.
 */
#include "presentation/projectile/KvProjectileDot.h"

#include "model/combat/KvAttackCalculator.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/unit/KvUnit.h"
#include "presentation/radar/KvUnitRadar.h"
#include "ui/app/App.h"

namespace kv {

void KvProjectileDot::Awake() {
  if (!App::ready()) return;
  ReadyServices();
  Ready();
  if (!radar) radar = gameObject().GetComponentInChildren<KvUnitRadar>(true);
}

void KvProjectileDot::Fire(KvUnit* o, const KvAttack& a, engine::Vec3 f, engine::Vec3 t) {
  gameObject().SetActive(true);
  transform().setPosition(f);
  KvProjectile::Fire(o, a, f, t);
  if (radar) radar->Boot();
  dotAttack = attack.Clone();
  dotAttack.power = 0;
  dotAttack.delay = 0;
  // The rate is spread over time: with attackRate 1 and tick 0.5 each step carries 0.5, so two
  // steps a second add up to 1.
  dotAttack.attackRate = attackRate * tick;
  if (removeCc)
    for (KvStat& stat : dotAttack.attacks) stat.cc = nullptr;
  BootDecorators();
  StartRoutine(Damage(WeakSelf<KvProjectileDot>(), tick));
  StartRoutine(End(WeakSelf<KvProjectileDot>(), life()));
}

void KvProjectileDot::DamageStep() {
  KvUnit* me = LiveOwner();
  if (!me || !radar) return;
  KvAttackCalculator calculator(*me);
  // Victims are gathered before any damage, since a delivery may change the radar's lists while
  // they are being walked.
  std::vector<KvUnit*> victims;
  if (me->type() == KvUnitType::Hero) {
    radar->enemies.each([&](KvEnemy* e) { victims.push_back(e); });
  } else {
    radar->heroes.each([&](KvHero* h) { victims.push_back(h); });
  }
  for (KvUnit* victim : victims) {
    if (victim->IsDead()) continue;
    KvDamageSet set = calculator.MakeDamages(dotAttack, victim);
    Deliver(*victim, set, true);
  }
}

engine::Routine KvProjectileDot::Damage(engine::Weak<KvProjectileDot> self, float tick) {
  // A tick of zero or less would loop without pause; such a field deals no damage but still ends
  // through End.
  if (tick <= 0) co_return;
  while (true) {
    // Waiting comes first, so the first damage falls one tick after firing.
    co_await engine::WaitSeconds{tick};
    KvProjectileDot* me = self.Get();
    if (!me || me->isInPool) co_return;
    me->DamageStep();
  }
}

engine::Routine KvProjectileDot::End(engine::Weak<KvProjectileDot> self, float life) {
  co_await engine::WaitSeconds{life};
  KvProjectileDot* me = self.Get();
  if (!me || me->isInPool) co_return;
  me->DeadDecorators();
  me->ReturnSelf();
}

}  // namespace kv
