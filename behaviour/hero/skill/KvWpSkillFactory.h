// The hero's active skill for a skill rule, by the rule's type.
#pragma once
#include <memory>

#include "behaviour/attack/KvIWpAttack.h"

namespace kv {

class KvHero;
class KvProjectileAgency;
struct RuleSkill;

class KvWpSkillFactory {
public:
  // Meteor, MagicBomb, LightningStrike, LightningShield, IcePillar and BonusLife make their skills
  // (the five projectile skills with the agency, the bonus life without); any other type none.
  static std::unique_ptr<KvIWpAttack> NewSkill(KvHero& hero, const RuleSkill& rule, KvProjectileAgency* agency);
};

}  // namespace kv
