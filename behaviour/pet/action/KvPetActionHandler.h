// The pet's action dispatcher: one handler per action type (walk, stop, attack), the pet model told
// when each action starts and ends (the attack core keeps its cadence from the starts), the body's
// animation events passed to the handler of the running action and the death passed to all.
//
// Made anew each time an actor boots for a pet; it owns its handlers, and they the attack.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "behaviour/pet/action/KvIPetActionHandler.h"

namespace kv {

class KvPet;

class KvPetActionHandler {
public:
  explicit KvPetActionHandler(KvPet& pet);
  ~KvPetActionHandler();

  // Ends after the handler's routine and the pet's OnActionDone; at once for a type without one.
  engine::Routine PlayAction(KvUnitActionPtr action);
  void OnAnimEvent(const std::string& key);
  void OnDead();

  KvIPetActionHandler* Find(KvUnitActionType type) const;

  KvPet* pet = nullptr;
  // In insertion order: Walk, Stop, Attack1.
  std::vector<std::pair<KvUnitActionType, std::unique_ptr<KvIPetActionHandler>>> handlers;
  KvIPetActionHandler* currentHandler = nullptr;
};

}  // namespace kv
