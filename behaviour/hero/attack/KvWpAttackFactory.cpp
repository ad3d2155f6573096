/*
 * Chooses the attack by the action's weapon type alone; the sword keeps the action itself, the
 * arrow attack gets the agency instead, and a null action gives null.
 */
#include "behaviour/hero/attack/KvWpAttackFactory.h"

#include "behaviour/hero/attack/KvWpAttackArrow.h"
#include "behaviour/hero/attack/KvWpAttackSword.h"

namespace kv {

std::unique_ptr<KvIWpAttack> KvWpAttackFactory::NewAttack(KvHero& hero, KvUnitActionPtr action, KvProjectileAgency* agency) {
  if (!action) return nullptr;
  switch (action->weaponType) {
    case KvItemType::Bow: return std::make_unique<KvWpAttackArrow>(hero, agency);
    case KvItemType::Sword: return std::make_unique<KvWpAttackSword>(hero, action);
    default: return nullptr;
  }
}

}  // namespace kv
