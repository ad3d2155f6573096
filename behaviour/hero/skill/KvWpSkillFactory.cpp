#include "behaviour/hero/skill/KvWpSkillFactory.h"

#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"
#include "model/rules/RuleUnitRows.h"

namespace kv {

// The six active skills come with the hero's combat; until they are in, a skill action ends at once,
// as for a type without a skill.
std::unique_ptr<KvIWpAttack> KvWpSkillFactory::NewSkill(KvHero&, const RuleSkill& rule, KvProjectileAgency*) {
  switch (rule.type) {
    case KvSkillType::Meteor:
    case KvSkillType::MagicBomb:
    case KvSkillType::LightningStrike:
    case KvSkillType::LightningShield:
    case KvSkillType::IcePillar:
    case KvSkillType::BonusLife:
      log::debug("no active skill for ", EnumName(rule.type), " yet");
      return nullptr;
    default:
      return nullptr;
  }
}

}  // namespace kv
