/*
 * Runs the trap's attack in two halves that meet in stats: Run reads the attack values, starts the
 * clip and waits it out, while the clip's event calls Strike, which uses those values. Run
 * therefore has to begin before an event can strike with current stats.
 */
#include "behaviour/object/attack/KvObAttack701.h"

#include <vector>

#include "behaviour/object/KvObAttackFactory.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/object/KvObject.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

namespace {

template <class T>
std::vector<T*> Copy(const SlotSet<T*>& set) {
  std::vector<T*> out;
  set.each([&](T* u) { out.push_back(u); });
  return out;
}

KvUnitActorCore* BodyOf(KvObject& obj) {
  return obj.actor ? dynamic_cast<KvUnitActorCore*>(obj.actor->core()) : nullptr;
}

}  // namespace

KvObAttack701::KvObAttack701(KvObject& object, KvProjectileAgency* agency)
    : obj(&object), prjAgency(agency), calculator(object) {}

engine::Routine KvObAttack701::Run(KvUnitActionPtr) {
  stats = KvObAttackFactory::AttackStat(*obj);
  obj->SetState(KvUnitState::Attack1);
  KvUnitActorCore* body = BodyOf(*obj);
  // Without a body the length is 0, so the trap goes back to Idle without waiting for a clip.
  const float len = body ? body->GetAnimLen(KvUnitState::Attack1) : 0;
  co_await engine::WaitSeconds{len};
  obj->SetState(KvUnitState::Idle);
}

void KvObAttack701::OnAnimEvent(const std::string& key) {
  if (key == "fire") Strike();
}

KvAttack KvObAttack701::AttackOf() const {
  KvAttack attack;
  attack.attacks = {stats};
  attack.cool = 1;
  attack.attackRate = 1;
  attack.attackBoost = 1;
  return attack;
}

void KvObAttack701::Strike() {
  KvUnitActorCore* body = BodyOf(*obj);
  KvUnitRadar* radar = body ? body->radar : nullptr;
  // The radar belongs to the body, so an object without one strikes nobody.
  if (!radar) return;
  // Copies: a hit may change who is inside.
  const std::vector<KvHero*> heroes = Copy(radar->heroes);
  const std::vector<KvEnemy*> enemies = Copy(radar->enemies);
  const KvAttack attack = AttackOf();
  for (KvHero* hero : heroes) {
    // The copy may still hold a hero who died from an earlier hit of this same strike.
    if (hero->IsDead()) continue;
    KvDamageSet damages = calculator.MakeDamages(attack, hero);
    obj->Attack(*hero, damages);
  }
  for (KvEnemy* enemy : enemies) {
    if (enemy->IsDead()) continue;
    KvDamageSet damages = calculator.MakeDamages(attack, enemy);
    obj->Attack(*enemy, damages);
  }
}

}  // namespace kv
