// What the hero's projectile skills share: the Skill1 action and its rule row, the hero's projectile
// agency, the one-line attack each skill projectile carries, and taking the skill's projectile from
// the agency. Skills leave the hero's state and animation alone and ignore its events and hits.
#pragma once
#include <string>

#include "behaviour/attack/KvIWpAttack.h"
#include "foundation/core/BeanContainer.h"
#include "model/combat/KvAttack.h"
#include "model/rules/RuleService.h"
#include "model/world/WorldService.h"

namespace kv {

class KvHero;
class KvProjectile;
class KvProjectileAgency;

class KvWpSkill : public KvIWpAttack, public WiredObject {
public:
  KvWpSkill(KvHero& hero, KvProjectileAgency* agency);

  void OnAnimEvent(const std::string&) override {}
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}

  // One line of the damage stat (the hero's physical range plus its average of that stat, with the
  // row's crowd control), at the row's factor on the hero's attack speed; built from the stats of
  // the moment it is asked for.
  static KvAttack SkillAttack(KvHero& hero, const RuleSkill& rule, KvStatType damage, float power, KvCamShake shake);

  // Stores the action and looks its rule row up; false (logged) without one.
  bool ReadRule(KvUnitActionPtr action);
  // The skill's projectile (10000 + the rule's code); none, logged "no project found for: <code>",
  // without an agency or a template.
  KvProjectile* TakeProjectile() const;
  // Fired on the spot: from and to are both the point.
  void Fire(KvProjectile& projectile, const KvAttack& attack, KvVec point) const;

  KvHero* hero;
  KvUnitActionPtr action;
  KvProjectileAgency* prjAgency;
  // A copy: throws scheduled for later keep their own.
  RuleSkill rule;
  LazyWired<RuleService> ruleService{this};
  LazyWired<WorldService> worldService{this};
};

}  // namespace kv
