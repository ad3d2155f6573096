/*
 * Wraps the general tree builder in chainable calls and adds the enemy's own nodes to it.
 * Selector, Sequence and ReturnFailure open a level that End must close; the other calls add
 * leaves to the level that is open. The leaves are made for one particular enemy, so a finished
 * tree cannot be shared between enemies. The subtree helpers combine these calls into the attack
 * and chase parts used by several patterns.
 */
#include "behaviour/enemy/ai/KvEnemyBTBE.h"

#include <memory>

#include "behaviour/enemy/ai/KvEnemyBTNodes.h"
#include "model/enemy/KvEnemy.h"

namespace kv {

KvEnemyBTBE& KvEnemyBTBE::Selector(std::string name) {
  builder_.Selector(std::move(name));
  return *this;
}

KvEnemyBTBE& KvEnemyBTBE::Sequence(std::string name) {
  builder_.Sequence(std::move(name));
  return *this;
}

KvEnemyBTBE& KvEnemyBTBE::ReturnFailure(std::string name) {
  builder_.ReturnFailure(std::move(name));
  return *this;
}

KvEnemyBTBE& KvEnemyBTBE::Wait(std::string name, double seconds) {
  builder_.Wait(std::move(name), seconds);
  return *this;
}

KvEnemyBTBE& KvEnemyBTBE::Condition(std::string name, std::function<bool()> fn) {
  builder_.Condition(std::move(name), std::move(fn));
  return *this;
}

KvEnemyBTBE& KvEnemyBTBE::Do(std::string name, std::function<engine::bt::Status()> fn) {
  builder_.Do(std::move(name), std::move(fn));
  return *this;
}

KvEnemyBTBE& KvEnemyBTBE::End() {
  builder_.End();
  return *this;
}

KvEnemyBTBE& KvEnemyBTBE::BTCInSight(KvEnemy& enemy, std::string name) {
  // The enemy's shared context is read now, while the tree is built, and handed to the node.
  builder_.Add(std::make_unique<KvEnemyBTCInSight>(std::move(name), enemy, enemy.ws()));
  return *this;
}

KvEnemyBTBE& KvEnemyBTBE::ECInRadar(KvEnemy& enemy, std::string name) {
  builder_.Add(std::make_unique<KvEnemyBTCInRadar>(std::move(name), enemy));
  return *this;
}

KvEnemyBTBE& KvEnemyBTBE::ECInAttackRange(KvEnemy& enemy, std::string name) {
  // The range kind is read from the rule at build time; an enemy without a rule gets None.
  const KvAttackRange range = enemy.rule ? enemy.rule->attackRange : KvAttackRange::None;
  builder_.Add(std::make_unique<KvEnemyBTCInAttackRange>(std::move(name), enemy, range));
  return *this;
}

KvEnemyBTBE& KvEnemyBTBE::ECCloseEnough(KvEnemy& enemy, std::string name) {
  builder_.Add(std::make_unique<KvEnemyBTCCloseEnough>(std::move(name), enemy));
  return *this;
}

KvEnemyBTBE& KvEnemyBTBE::EATrace(KvEnemy& enemy, std::string name) {
  builder_.Add(std::make_unique<KvEnemyBTATrace>(std::move(name), enemy, enemy.ws()));
  return *this;
}

KvEnemyBTBE& KvEnemyBTBE::EAStop(KvEnemy& enemy, std::string name) {
  builder_.Add(std::make_unique<KvEnemyBTAStop>(std::move(name), enemy));
  return *this;
}

KvEnemyBTBE& KvEnemyBTBE::EAttack(KvEnemy& enemy, KvUnitActionType type, bool checkRange) {
  builder_.Add(std::make_unique<KvEnemyBTAAttack>(EnumName(type), enemy, type, checkRange));
  return *this;
}

KvEnemyBTBE& KvEnemyAISubTree::Attack(KvEnemyBTBE& b, KvEnemy& enemy, bool checkRange) {
  b.Selector("selector");
  // The order is the priority: a selector stops at its first child that does not fail, so Skill4
  // is tried before the others and the basic attack comes last. An enemy ready with both Skill2
  // and Attack1 uses Skill2.
  for (KvUnitActionType t : {KvUnitActionType::Skill4, KvUnitActionType::Skill3, KvUnitActionType::Skill2,
                             KvUnitActionType::Skill1, KvUnitActionType::Attack1})
    b.EAttack(enemy, t, checkRange);
  // Closes the selector opened above, which leaves the caller at the level where it was.
  return b.End();
}

KvEnemyBTBE& KvEnemyAISubTree::Trace(KvEnemyBTBE& b, KvEnemy& enemy) {
  b.Selector("selector");
  // Once close enough, the enemy stays in this branch: it tries to attack again and stands still
  // only if all five slots fail.
  b.Sequence("sequence").ECCloseEnough(enemy, "CloseEnough").Selector("selector");
  Attack(b, enemy, true);
  // The first End closes the inner selector, the second the sequence around it.
  b.EAStop(enemy, "Stop").End().End();
  // Reached when the enemy is not close enough; it chases only if the radar check passes,
  // otherwise the whole subtree fails.
  b.Sequence("sequence").ECInRadar(enemy, "InRadar").EATrace(enemy, "Trace").End();
  return b.End();
}

}  // namespace kv
