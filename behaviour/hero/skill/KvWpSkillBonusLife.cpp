/*
 * Run hits the enemies in the radar, starts the heal effect and fires onBonusLifeFired, in that
 * order and without waiting in between. Each step checks what it needs for itself, so a hero
 * without a radar still gets the effect and the event.
 */
#include "behaviour/hero/skill/KvWpSkillBonusLife.h"

#include <vector>

#include "behaviour/hero/KvHeroActor.h"
#include "foundation/events/KvEventBus.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "presentation/effect/KvEffectFactory.h"
#include "presentation/effect/KvPxEffect.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

KvWpSkillBonusLife::KvWpSkillBonusLife(KvHero& h) : hero(&h), calculator(h) { BeanContainer::LazyDI(this); }

// Only the attack lines come from the hero's stats; cool, rate and boost are fixed at 1, so the
// hero's attack boost is not applied here.
KvAttack KvWpSkillBonusLife::GetAttack() const {
  KvAttack attack;
  attack.attacks = hero->stats()->GetAllAttacks();
  attack.cool = 1;
  attack.attackRate = 1;
  attack.attackBoost = 1;
  attack.ricochet = 1;
  attack.shake = KvCamShake::High;
  attack.power = kPower;
  return attack;
}

engine::Routine KvWpSkillBonusLife::Run(KvUnitActionPtr) {
  HitAll();
  PlayHeal();
  if (KvISharedRes* ws = hero->ws()) ws->eventBus().onBonusLifeFired.Fire();
  co_return;
}

void KvWpSkillBonusLife::HitAll() {
  auto* actor = dynamic_cast<KvHeroActor*>(hero->actor);
  KvUnitRadar* radar = actor ? actor->unitRadar() : nullptr;
  if (!radar) return;
  // A snapshot: an enemy the blast kills leaves the radar while the others are still to be hit.
  std::vector<KvEnemy*> enemies;
  radar->enemies.each([&](KvEnemy* e) { enemies.push_back(e); });
  // Built once before the loop, so the whole blast uses the same attack lines; the damage is still
  // worked out for each enemy.
  const KvAttack attack = GetAttack();
  for (KvEnemy* enemy : enemies) {
    if (!enemy || enemy->IsDead()) continue;
    KvDamageSet damages = calculator.MakeDamages(attack, enemy, hero->pos());
    hero->Attack(*enemy, damages);
  }
}

void KvWpSkillBonusLife::PlayHeal() {
  IWorldPresenter* presenters = worldService ? worldService->presenters : nullptr;
  KvUnitFactory* units = presenters ? presenters->unitFactory() : nullptr;
  KvEffectFactory* effects = units ? units->effectFactory() : nullptr;
  auto* core = dynamic_cast<KvUnitActorCore*>(hero->core());
  // The effect is optional: without a factory or a body to hang it on, the blast simply goes on
  // without it.
  if (!effects || !core) return;
  KvPxEffect* heal = effects->GetEffect(KvEffectType::Heal1);
  if (!heal) return;
  heal->transform().SetParent(&core->transform(), false);
  // Set after the parenting because the offset is local to the body: 0.1 below its origin,
  // wherever the hero stands.
  heal->transform().setLocalPosition({0, -kEffectDrop, 0});
  heal->Play();
}

}  // namespace kv
