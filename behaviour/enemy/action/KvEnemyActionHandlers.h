// The enemy's four action handlers. Walking itself (the Walk state, facing, the navigation agent)
// belongs to the actor; the attack and skill handlers run the attack objects made for the enemy.
#pragma once
#include <memory>

#include "behaviour/attack/KvIWpAttack.h"
#include "behaviour/enemy/action/KvIEnemyActionHandler.h"
#include "foundation/math/KvVec.h"

namespace kv {

class KvEnemy;

class KvEnemyActionWalkHandler : public KvIEnemyActionHandler {
public:
  static constexpr float kPoll = 0.1f;
  static constexpr float kMinRange = 0.1f;

  explicit KvEnemyActionWalkHandler(KvEnemy& enemy) : enemy(&enemy) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDead() override {}
  void OnDamage(const KvDamageSet&) override {}

  // The live unit the action names (followed as it moves), else the action's destination.
  static KvVec TargetOf(KvEnemy& enemy, const KvUnitAction& action);
  // Strictly within max(range, 0.1) of the target.
  static bool Arrived(const KvEnemy& enemy, KvVec target, float range);

  KvEnemy* enemy = nullptr;
  // The walk being run, kept after it ends.
  KvUnitActionPtr action;
};

class KvEnemyActionStopHandler : public KvIEnemyActionHandler {
public:
  explicit KvEnemyActionStopHandler(KvEnemy& enemy) : enemy(&enemy) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDead() override {}
  void OnDamage(const KvDamageSet&) override {}

  KvEnemy* enemy = nullptr;
};

// Runs the enemy's basic attack; an enemy without one ends its attack at once.
class KvEnemyActionAttackHandler : public KvIEnemyActionHandler {
public:
  explicit KvEnemyActionAttackHandler(std::unique_ptr<KvIWpAttack> attack) : attackHandler(std::move(attack)) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDead() override;
  void OnDamage(const KvDamageSet& damageSet) override;

  std::unique_ptr<KvIWpAttack> attackHandler;
};

// Runs one skill slot's skill; a slot without one logs "no attack handler".
class KvEnemyActionSkillHandler : public KvIEnemyActionHandler {
public:
  explicit KvEnemyActionSkillHandler(std::unique_ptr<KvIWpAttack> skill) : attackHandler(std::move(skill)) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDead() override;
  void OnDamage(const KvDamageSet& damageSet) override;

  std::unique_ptr<KvIWpAttack> attackHandler;
};

}  // namespace kv
