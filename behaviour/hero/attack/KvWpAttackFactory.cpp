#include "behaviour/hero/attack/KvWpAttackFactory.h"

#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"

namespace kv {

// The bow's volleys and the sword's strikes come with the hero's weapon attacks; until they are in,
// an attack action ends at once, as for a weapon type without an attack.
std::unique_ptr<KvIWpAttack> KvWpAttackFactory::NewAttack(KvHero&, KvUnitActionPtr action, KvProjectileAgency*) {
  if (action && (action->weaponType == KvItemType::Bow || action->weaponType == KvItemType::Sword))
    log::debug("no weapon attack for ", EnumName(action->weaponType), " yet");
  return nullptr;
}

}  // namespace kv
