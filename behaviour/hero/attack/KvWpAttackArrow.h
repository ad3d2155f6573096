// The bow: the hero plays its Attack1 clip at the enemy, waits for the clip's "fire" event, then shoots
// volleys of pooled arrows at its current target, shaped by the attached bow skills (Repeater: more
// volleys; MultiArrow: more arrows side by side; Ricochet and PiercingShot: what each arrow does).
#pragma once
#include "behaviour/attack/KvIWpAttack.h"
#include "foundation/core/BeanContainer.h"
#include "model/combat/KvAttack.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvHero;
class KvProjectileAgency;
struct RuleSkill;

class KvWpAttackArrow : public KvIWpAttack, public WiredObject {
public:
  static constexpr const char* kFireEvent = "fire";
  static constexpr float kVolleyGap = 0.2f;
  // Arrows of one volley stand this far apart, across the line to the target.
  static constexpr float kArrowSpacing = 0.5f;

  KvWpAttackArrow(KvHero& hero, KvProjectileAgency* agency);

  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}

  // The first attached skill of that type; none when the hero has none.
  const RuleSkill* GetSkills(KvSkillType type) const;
  // The attack every arrow of a volley carries, and the volley's shape.
  KvAttack VolleyAttack() const;
  int ArrowCount() const;
  int VolleyCount() const;
  engine::Routine Fire();
  void FireProjectile(const KvAttack& attack, engine::Vec3 offset);

  KvHero* hero;
  KvProjectileAgency* prjAgency;
  KvUnitActionPtr action;
  bool fired = false;
  LazyWired<RuleService> ruleService{this};
};

}  // namespace kv
