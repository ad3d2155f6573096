/*
 * Chooses a pet's attack by its code: 1 gets KvPetAttack1, any other code logs an error and
 * returns null.
 */
#include "behaviour/pet/attack/KvPetAttackFactory.h"

#include "behaviour/pet/attack/KvPetMeleeAttack.h"
#include "foundation/core/Log.h"
#include "model/pet/KvPet.h"

namespace kv {

std::unique_ptr<KvIWpAttack> KvPetAttackFactory::NewAttack(KvPet& pet) {
  if (pet.code() == 1) return std::make_unique<KvPetAttack1>(pet);
  log::error("No Attack for: ", pet.code());
  return nullptr;
}

}  // namespace kv
