// The lightning shield: a lightning area on the hero that follows it (when the skill's projectile is
// an area hit) and strikes the enemies that come into it.
#pragma once
#include "behaviour/hero/skill/KvWpSkill.h"

namespace kv {

class KvWpSkillLightningShield : public KvWpSkill {
public:
  static constexpr float kPower = 1;

  using KvWpSkill::KvWpSkill;

  engine::Routine Run(KvUnitActionPtr action) override;
  KvAttack GetShieldAttack() const;
};

}  // namespace kv
