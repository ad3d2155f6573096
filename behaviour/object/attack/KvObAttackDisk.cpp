/*
 * Strikes at once whatever the body's radar holds, with no clip or animation event in between. Run
 * loads the stats, Strike walks the targets, and TakeTurn decides for each whether its spared time
 * is over and works out the damages. The spared times live in one map keyed by unit, so they carry
 * over from one attack to the next.
 */
#include "behaviour/object/attack/KvObAttackDisk.h"

#include <vector>

#include "behaviour/object/KvObAttackFactory.h"
#include "foundation/math/KvTime.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/object/KvObject.h"
#include "model/world/WorldService.h"
#include "presentation/effect/KvEffectFactory.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/IWorldPresenter.h"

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

void PlayBlood(KvVec at) {
  auto* worlds = BeanContainer::GetBean<WorldService>();
  KvUnitFactory* units = worlds && worlds->presenters ? worlds->presenters->unitFactory() : nullptr;
  if (KvEffectFactory* effects = units ? units->effectFactory() : nullptr)
    effects->PlayEffect(KvEffectType::BloodSpurt1, {at.x, at.y, 0});
}

}  // namespace

KvObAttackDisk::KvObAttackDisk(KvObject& object, KvProjectileAgency* agency)
    : obj(&object), prjAgency(agency), calculator(object) {}

engine::Routine KvObAttackDisk::Run(KvUnitActionPtr) {
  // The stats are read at the first attack and kept for this attack object's life; later changes
  // to their source do not reach it.
  if (!ready) {
    stats = KvObAttackFactory::AttackStat(*obj);
    ready = true;
  }
  Strike();
  co_return;
}

KvAttack KvObAttackDisk::AttackOf() const {
  KvAttack attack;
  attack.attacks = {stats};
  attack.cool = 1;
  attack.attackRate = kAttackRate;
  attack.attackBoost = 1;
  attack.power = kPower;
  return attack;
}

bool KvObAttackDisk::TakeTurn(KvUnit& unit, float now, KvDamageSet& damages) {
  auto it = invincible.find(unit.key());
  // A unit struck at 10.0 is spared until 10.5: a strike at 10.4 passes it by, while one at
  // exactly 10.5 hits again.
  if (it != invincible.end() && it->second > now) return false;
  damages = calculator.MakeDamages(AttackOf(), &unit);
  invincible[unit.key()] = now + kInvincibleSec;
  return true;
}

void KvObAttackDisk::Strike() {
  KvUnitActorCore* body = BodyOf(*obj);
  KvUnitRadar* radar = body ? body->radar : nullptr;
  // The spared times are measured on the world's clock, so without a world there is no strike.
  if (!radar || !obj->ws()) return;
  const float now = obj->ws()->time().timestamp();
  // Copies: a hit may change who is inside.
  const std::vector<KvHero*> heroes = Copy(radar->heroes);
  const std::vector<KvEnemy*> enemies = Copy(radar->enemies);
  // Shared by both loops: TakeTurn overwrites it whenever it returns true, and it is read only
  // then.
  KvDamageSet damages;
  for (KvHero* hero : heroes) {
    // A body lying on the disk bleeds no more.
    if (hero->IsDead() || !TakeTurn(*hero, now, damages)) continue;
    obj->Attack(*hero, damages);
    PlayBlood(hero->pos());
  }
  for (KvEnemy* enemy : enemies) {
    if (enemy->IsDead() || !TakeTurn(*enemy, now, damages)) continue;
    obj->Attack(*enemy, damages);
    PlayBlood(obj->pos());
  }
}

}  // namespace kv
