// The pet's three action handlers. Walking itself (the Walk state, facing, the navigation agent)
// belongs to the actor; the attack handler runs the pet's attack.
#pragma once
#include <memory>

#include "behaviour/attack/KvIWpAttack.h"
#include "behaviour/pet/action/KvIPetActionHandler.h"
#include "foundation/math/KvVec.h"

namespace kv {

class KvPet;

// Walks to the unit the action names (followed as it moves), else to the action's point, until
// within range. No time limit: a new queue or a stop ends it.
class KvPetActionWalkHandler : public KvIPetActionHandler {
public:
  static constexpr float kPoll = 0.1f;
  static constexpr float kMinRange = 0.1f;

  explicit KvPetActionWalkHandler(KvPet& pet) : pet(&pet) {}
  KvUnitActionType type() const override { return KvUnitActionType::Walk; }
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDead() override {}

  static KvVec TargetOf(KvPet& pet, const KvUnitAction& action);
  // Strictly within max(range, 0.1) of the target.
  static bool Arrived(const KvPet& pet, KvVec target, float range);

  KvPet* pet = nullptr;
  KvUnitActionPtr action;
};

class KvPetActionStopHandler : public KvIPetActionHandler {
public:
  explicit KvPetActionStopHandler(KvPet& pet) : pet(&pet) {}
  KvUnitActionType type() const override { return KvUnitActionType::Stop; }
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDead() override {}

  KvPet* pet = nullptr;
};

// Runs the pet's attack; a pet without one ends its attack actions at once.
class KvPetActionAttackHandler : public KvIPetActionHandler {
public:
  explicit KvPetActionAttackHandler(std::unique_ptr<KvIWpAttack> attack) : attackHandler(std::move(attack)) {}
  KvUnitActionType type() const override { return KvUnitActionType::Attack1; }
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDead() override;

  std::unique_ptr<KvIWpAttack> attackHandler;
};

}  // namespace kv
