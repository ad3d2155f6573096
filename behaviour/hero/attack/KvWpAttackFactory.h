// The hero's weapon attack for an Attack1 action, by the action's weapon type.
#pragma once
#include <memory>

#include "behaviour/attack/KvIWpAttack.h"

namespace kv {

class KvHero;
class KvProjectileAgency;

class KvWpAttackFactory {
public:
  // Bow and Sword make their attacks; any other weapon type none.
  static std::unique_ptr<KvIWpAttack> NewAttack(KvHero& hero, KvUnitActionPtr action, KvProjectileAgency* agency);
};

}  // namespace kv
