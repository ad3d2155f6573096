// Makes the behaviour of an enemy rule's pattern, and hands itself to the enemy model, which makes
// the behaviour when an actor is attached and drops it with the actor.
#pragma once
#include <memory>

#include "model/enemy/KvIEnemyActor.h"
#include "model/rules/RuleEnums.h"

namespace kv {

class KvEnemyAIFactory {
public:
  // A new pattern object; none for a value outside the known patterns.
  static std::unique_ptr<KvIEnemyAI> GetAI(KvEnemyAIPattern pattern);
  // From now on every enemy that gets an actor gets its pattern's behaviour.
  static void Install();
  // Enemies get no behaviour (they still take hits and die).
  static void Uninstall();
};

}  // namespace kv
