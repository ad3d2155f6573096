// The tree builder with the enemies' own leaves: the library's composites and waits, plus one step
// per leaf kind. Nodes take the enemy and a name; the world is the one the enemy was booted in.
#pragma once
#include <functional>
#include <string>

#include "engine/bt/BehaviorTree.h"
#include "model/rules/RuleEnums.h"
#include "model/unit/KvUnitState.h"

namespace kv {

class KvEnemy;

class KvEnemyBTBE {
public:
  KvEnemyBTBE& Selector(std::string name);
  KvEnemyBTBE& Sequence(std::string name);
  KvEnemyBTBE& ReturnFailure(std::string name);
  KvEnemyBTBE& Wait(std::string name, double seconds);
  KvEnemyBTBE& Condition(std::string name, std::function<bool()> fn);
  KvEnemyBTBE& Do(std::string name, std::function<engine::bt::Status()> fn);
  KvEnemyBTBE& End();

  KvEnemyBTBE& BTCInSight(KvEnemy& enemy, std::string name);
  KvEnemyBTBE& ECInRadar(KvEnemy& enemy, std::string name);
  // The range is the enemy rule's attack range at the time of building.
  KvEnemyBTBE& ECInAttackRange(KvEnemy& enemy, std::string name);
  KvEnemyBTBE& ECCloseEnough(KvEnemy& enemy, std::string name);
  KvEnemyBTBE& EATrace(KvEnemy& enemy, std::string name);
  KvEnemyBTBE& EAStop(KvEnemy& enemy, std::string name);
  // Named after the action type ("Attack1", "Skill2").
  KvEnemyBTBE& EAttack(KvEnemy& enemy, KvUnitActionType type, bool checkRange);

  engine::bt::BehaviorTree Build() { return builder_.Build(); }

private:
  engine::bt::Builder builder_;
};

// The two sub-trees every chasing pattern shares.
class KvEnemyAISubTree {
public:
  // Selector over the attack nodes Skill4, Skill3, Skill2, Skill1, Attack1: the highest slot that
  // fires wins, the basic attack comes last.
  static KvEnemyBTBE& Attack(KvEnemyBTBE& b, KvEnemy& enemy, bool checkRange);
  // Close enough: attack (range checked) or stand; else, once the hero is noticed: chase it.
  static KvEnemyBTBE& Trace(KvEnemyBTBE& b, KvEnemy& enemy);
};

}  // namespace kv
