#include "behaviour/enemy/attack/KvEmAttackFactory.h"

#include "foundation/core/Log.h"
#include "model/enemy/KvEnemy.h"

namespace kv {

std::unique_ptr<KvIWpAttack> KvEmAttackFactory::NewAttack(KvEnemy& enemy) {
  log::error("No Attack for: ", enemy.code());
  return nullptr;
}

}  // namespace kv
