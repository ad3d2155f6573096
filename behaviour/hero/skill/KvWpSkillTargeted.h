// The skills that strike where the target stands: the meteor (fire), the lightning strike and the ice
// pillar (cold). Each lands on the action's point, or, while the target is still in the area and
// more than kNear from the hero, on the line to it a little short of it (the meteor further short,
// as it falls wide), and plays there.
#pragma once
#include "behaviour/hero/skill/KvWpSkill.h"

namespace kv {

class KvWpSkillTargeted : public KvWpSkill {
public:
  // A target this close (centre distance) or closer takes the action's point as it is.
  static constexpr float kNear = 2;

  using KvWpSkill::KvWpSkill;

  engine::Routine Run(KvUnitActionPtr action) override;
  // Where the skill lands for the stored action.
  KvVec LandingPoint() const;

  virtual KvAttack MakeAttack() const = 0;
  // How far short of a far target it lands.
  virtual float shortOf() const = 0;
};

class KvWpSkillMeteor : public KvWpSkillTargeted {
public:
  static constexpr float kShortOf = 1.5f;
  static constexpr float kPower = 4;

  using KvWpSkillTargeted::KvWpSkillTargeted;
  KvAttack GetAttack() const;
  KvAttack MakeAttack() const override { return GetAttack(); }
  float shortOf() const override { return kShortOf; }
};

class KvWpSkillLightningStrike : public KvWpSkillTargeted {
public:
  static constexpr float kShortOf = 0.5f;
  static constexpr float kPower = 3;

  using KvWpSkillTargeted::KvWpSkillTargeted;
  KvAttack GetAttack() const;
  KvAttack MakeAttack() const override { return GetAttack(); }
  float shortOf() const override { return kShortOf; }
};

class KvWpSkillIcePillar : public KvWpSkillTargeted {
public:
  static constexpr float kShortOf = 0.5f;
  static constexpr float kPower = 1;

  using KvWpSkillTargeted::KvWpSkillTargeted;
  KvAttack GetColdAttack() const;
  KvAttack MakeAttack() const override { return GetColdAttack(); }
  float shortOf() const override { return kShortOf; }
};

}  // namespace kv
