/*
 * Maps a rule's pattern to a new behaviour object and registers that mapping with the enemy model.
 * The maker is static and keeps no state, so installing it again changes nothing.
 */
#include "behaviour/enemy/ai/KvEnemyAIFactory.h"

#include "behaviour/enemy/ai/KvEnemyAI.h"
#include "model/enemy/KvEnemy.h"

namespace kv {

// The switch has no default: a value without a case falls through to the null result. A new
// pattern needs its own case here, or its enemies get no behaviour.
std::unique_ptr<KvIEnemyAI> KvEnemyAIFactory::GetAI(KvEnemyAIPattern pattern) {
  switch (pattern) {
    case KvEnemyAIPattern::Default: return std::make_unique<KvEnemyAIDefault>();
    case KvEnemyAIPattern::Dash: return std::make_unique<KvEnemyAIDash>();
    case KvEnemyAIPattern::Spawn: return std::make_unique<KvEnemyAISpawn>();
    case KvEnemyAIPattern::Boss: return std::make_unique<KvEnemyAIBoss>();
    case KvEnemyAIPattern::Hold: return std::make_unique<KvEnemyAIHold>();
    case KvEnemyAIPattern::Cannon: return std::make_unique<KvEnemyAICannon>();
    case KvEnemyAIPattern::BossHold: return std::make_unique<KvEnemyAIBossHold>();
    case KvEnemyAIPattern::MovingSpawn: return std::make_unique<KvEnemyAIMovingSpawn>();
    case KvEnemyAIPattern::Mole: return std::make_unique<KvEnemyAIMole>();
  }
  return nullptr;
}

void KvEnemyAIFactory::Install() { KvEnemy::SetAIMaker(&KvEnemyAIFactory::GetAI); }

void KvEnemyAIFactory::Uninstall() { KvEnemy::SetAIMaker({}); }

}  // namespace kv
