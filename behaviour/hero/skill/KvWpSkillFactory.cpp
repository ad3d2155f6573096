/*
 * Turns the type of a skill rule into a new skill object that the caller owns. Nothing else of the
 * rule is read or passed on here: the projectile skills look their row up again from the action
 * when they run.
 */
#include "behaviour/hero/skill/KvWpSkillFactory.h"

#include "behaviour/hero/skill/KvWpSkillBonusLife.h"
#include "behaviour/hero/skill/KvWpSkillLightningShield.h"
#include "behaviour/hero/skill/KvWpSkillMagicBomb.h"
#include "behaviour/hero/skill/KvWpSkillTargeted.h"
#include "model/rules/RuleUnitRows.h"

namespace kv {

std::unique_ptr<KvIWpAttack> KvWpSkillFactory::NewSkill(KvHero& hero, const RuleSkill& rule, KvProjectileAgency* agency) {
  switch (rule.type) {
    case KvSkillType::Meteor: return std::make_unique<KvWpSkillMeteor>(hero, agency);
    case KvSkillType::MagicBomb: return std::make_unique<KvWpSkillMagicBomb>(hero, agency);
    case KvSkillType::LightningStrike: return std::make_unique<KvWpSkillLightningStrike>(hero, agency);
    case KvSkillType::LightningShield: return std::make_unique<KvWpSkillLightningShield>(hero, agency);
    case KvSkillType::IcePillar: return std::make_unique<KvWpSkillIcePillar>(hero, agency);
    case KvSkillType::BonusLife: return std::make_unique<KvWpSkillBonusLife>(hero);
    // Null is the regular answer for a type without a skill object, so the result must be tested
    // before use.
    default: return nullptr;
  }
}

}  // namespace kv
