// The one basic attack of an enemy, made for its enemy code when its action dispatcher is made. The
// attack classes and their code table are not written yet: every code is unknown, so an enemy's
// Attack1 ends at once and it fights only with what tests or later code give its dispatcher.
#pragma once
#include <memory>

#include "behaviour/attack/KvIWpAttack.h"

namespace kv {

class KvEnemy;

class KvEmAttackFactory {
public:
  // None, logging "No Attack for: <code>", for a code without an attack class.
  static std::unique_ptr<KvIWpAttack> NewAttack(KvEnemy& enemy);
};

}  // namespace kv
