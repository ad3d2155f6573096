// The attack of a pet, made for its pet code when its action dispatcher is made.
#pragma once
#include <memory>

#include "behaviour/attack/KvIWpAttack.h"

namespace kv {

class KvPet;

class KvPetAttackFactory {
public:
  // None, logging "No Attack for: <code>", for a pet that does not attack.
  static std::unique_ptr<KvIWpAttack> NewAttack(KvPet& pet);
};

}  // namespace kv
