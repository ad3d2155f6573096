// The leaves of the enemies' behaviour trees. They never move or animate anything themselves: they
// read the enemy, its rule and the hero, queue actions on the enemy's actor and fire attacks
// through the enemy's attack cores. Distances between units are edge distances (centres less both
// radii), except the sight test, which measures centres.
#pragma once
#include <string>

#include "engine/bt/BehaviorTree.h"
#include "model/rules/RuleEnums.h"
#include "foundation/math/KvUnitRatings.h"
#include "model/unit/KvUnitState.h"

namespace kv {

class KvEnemy;
class KvHero;
class KvISharedRes;

// Attack node: failure when the range is checked and the hero stands beyond the type's attack range;
// running while the enemy shows the type's attack; otherwise whether the attack could be fired.
class KvEnemyBTAAttack : public engine::bt::Action {
public:
  KvEnemyBTAAttack(std::string name, KvEnemy& enemy, KvUnitActionType type, bool checkRange);
  KvEnemy* enemy;
  KvUnitActionType type;
  bool checkRange;

protected:
  engine::bt::Status Run() override;
};

// Queues one Stop; success.
class KvEnemyBTAStop : public engine::bt::Action {
public:
  KvEnemyBTAStop(std::string name, KvEnemy& enemy);
  KvEnemy* enemy;

protected:
  engine::bt::Status Run() override;
};

// Queues one walk toward the hero (re-aimed each time it runs) to half the rule's attack range;
// failure when there is no living hero.
class KvEnemyBTATrace : public engine::bt::Action {
public:
  static constexpr float kRangeShare = 0.5f;
  KvEnemyBTATrace(std::string name, KvEnemy& enemy, KvISharedRes* world);
  KvEnemy* enemy;
  KvISharedRes* world;

protected:
  engine::bt::Status Run() override;
};

// Within 70 % of the rule's attack range of the hero.
class KvEnemyBTCCloseEnough : public engine::bt::Condition {
public:
  static constexpr float kRangeShare = 0.7f;
  KvEnemyBTCCloseEnough(std::string name, KvEnemy& enemy);
  KvEnemy* enemy;

protected:
  bool Check() override;
};

// Within the attack range the node was built with (the rule's, when built by the builder).
class KvEnemyBTCInAttackRange : public engine::bt::Condition {
public:
  KvEnemyBTCInAttackRange(std::string name, KvEnemy& enemy, KvAttackRange attackRange);
  KvEnemy* enemy;
  KvAttackRange attackRange;

protected:
  bool Check() override;
};

// The enemy has noticed the hero, or its radar holds a hero now.
class KvEnemyBTCInRadar : public engine::bt::Condition {
public:
  KvEnemyBTCInRadar(std::string name, KvEnemy& enemy);
  KvEnemy* enemy;

protected:
  bool Check() override;
};

// The hero's centre is nearer than the record's sight.
class KvEnemyBTCInSight : public engine::bt::Condition {
public:
  KvEnemyBTCInSight(std::string name, KvEnemy& enemy, KvISharedRes* world);
  KvEnemy* enemy;
  KvISharedRes* world;

protected:
  bool Check() override;
};

namespace enemybt {
// The hero of the enemy's world, or none.
KvHero* HeroOf(KvEnemy& enemy);
// Edge distance from the enemy to the hero; none (a huge value) without a hero.
float EdgeToHero(KvEnemy& enemy);
}  // namespace enemybt

}  // namespace kv
