#include "behaviour/enemy/skill/KvEmSkillFactory.h"

#include "foundation/core/Log.h"
#include "model/enemy/KvEnemy.h"

namespace kv {

std::unique_ptr<KvIWpAttack> KvEmSkillFactory::NewSkill(KvEnemy& enemy, int) {
  // The enemy's code, not the skill's: it tells which body lacks its skill.
  log::error("No Skill for: ", enemy.code());
  return nullptr;
}

}  // namespace kv
