// The skill object of one skill slot of an enemy, made for the slot's skill code when the enemy's
// action dispatcher is made. The skill classes are not written yet: every code is unknown, so a
// slot's skill action logs "no attack handler" and ends.
#pragma once
#include <memory>

#include "behaviour/attack/KvIWpAttack.h"

namespace kv {

class KvEnemy;

class KvEmSkillFactory {
public:
  // None, logging "No Skill for: <enemy code>", for a skill code without a class.
  static std::unique_ptr<KvIWpAttack> NewSkill(KvEnemy& enemy, int code);
};

}  // namespace kv
