/*
 * Picks an object's attack by its code and works out the stat line for it. AttackStat takes the
 * base value from the object's own row and scales it by the boost of the level that EnemyLevel
 * finds. Missing rows are logged and lead to a weaker or empty stat instead of a stop.
 */
#include "behaviour/object/KvObAttackFactory.h"

#include "behaviour/object/attack/KvObAttack701.h"
#include "behaviour/object/attack/KvObAttackDisk.h"
#include "foundation/core/Log.h"
#include "model/area/KvArea.h"
#include "model/object/KvObject.h"
#include "model/world/WorldService.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

namespace {

// Any missing link from the world service to the unit factory gives null, which is passed on to
// the attack as its agency.
KvProjectileAgency* ObjectAgency() {
  auto* worlds = BeanContainer::GetBean<WorldService>();
  KvUnitFactory* units = worlds && worlds->presenters ? worlds->presenters->unitFactory() : nullptr;
  return units ? units->GetProjectileAgency(KvUnitType::Object) : nullptr;
}

}  // namespace

std::unique_ptr<KvIWpAttack> KvObAttackFactory::NewAttack(KvObject& object) {
  switch (object.code()) {
    case 701: return std::make_unique<KvObAttack701>(object, ObjectAgency());
    case 702: return std::make_unique<KvObAttack702>(object, ObjectAgency());
    case 703: return std::make_unique<KvObAttack703>(object, ObjectAgency());
    case 704: return std::make_unique<KvObAttack704>(object, ObjectAgency());
    case 705: return std::make_unique<KvObAttack705>(object, ObjectAgency());
    default: return nullptr;
  }
}

int KvObAttackFactory::EnemyLevel(KvObject& object) {
  KvArea* area = object.ws() ? object.ws()->area() : nullptr;
  if (!area) return 0;
  const int level = area->profile ? area->profile->enemyLevel() : 0;
  // A profile level of 0 counts as unset: profile 0 with key level 3 gives 3.
  return level != 0 ? level : area->key().level;
}

KvStat KvObAttackFactory::AttackStat(KvObject& object) {
  const RuleObjectAttack* row = object.ruleAttack;
  if (!row) {
    log::error("No object attack row for ", object.code());
    return {};
  }
  const int level = EnemyLevel(object);
  auto* rules = BeanContainer::GetBean<RuleService>();
  const RuleEnemyLevel* lv = rules ? rules->enemyLevels.Find(level) : nullptr;
  if (!lv) log::error("No enemy level ", level, " for the attack of object ", object.code());
  // Without a level row the boost is 0, so the plain attack stands.
  const float boost = lv ? lv->attackBoost : 0;
  // An attack of 40 with a boost of 0.5 gives 60.
  const float value = row->attack * (1 + boost);
  return KvStat(row->attackType, value, value, KvStatMagicType::None, row->cc);
}

}  // namespace kv
