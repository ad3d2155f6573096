// The skill object of one skill slot of an enemy, made for the slot's skill code when the enemy's
// action dispatcher is made.
#pragma once
#include <memory>
#include <vector>

#include "behaviour/attack/KvIWpAttack.h"

namespace kv {

class IWorldPresenter;
class KvEnemy;

class KvEmSkillFactory {
public:
  // None for a skill code without a class, logging "No Skill for: <enemy code>" the first time an
  // enemy code names that skill.
  static std::unique_ptr<KvIWpAttack> NewSkill(KvEnemy& enemy, int code);
  static std::unique_ptr<KvIWpAttack> NewSkill(KvEnemy& enemy, int code, IWorldPresenter* presenters);
  static bool HasSkill(int code);
  static std::vector<int> Codes();
  // Lets a test see the first report again.
  static void ForgetReports();
};

}  // namespace kv
