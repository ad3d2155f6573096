// The one basic attack of an enemy, made for its enemy code when its action dispatcher is made: 93
// codes, most of them a plain melee swing, shot, dash or summon that differs only by its data (rule
// row, body, projectile template), the rest classes of their own. A code without an attack logs
// "No Attack for: <code>" and gets none: its Attack1 actions end at once.
#pragma once
#include <memory>
#include <vector>

#include "behaviour/attack/KvIWpAttack.h"

namespace kv {

class IWorldPresenter;
class KvEnemy;

class KvEmAttackFactory {
public:
  static std::unique_ptr<KvIWpAttack> NewAttack(KvEnemy& enemy);
  // The attack of a code with the given world presenter; none (and the log) for an unknown code.
  static std::unique_ptr<KvIWpAttack> NewAttack(KvEnemy& enemy, IWorldPresenter* presenters);
  static bool HasAttack(int code);
  // Every code that has an attack, ascending.
  static std::vector<int> Codes();
};

}  // namespace kv
