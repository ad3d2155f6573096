// The magic bomb: bombs thrown from the hero onto distinct random grid points within kReach of
// where it stands when cast, one every kGap seconds on the world's ticker (the first at once), each
// from wherever the hero is when it is thrown; bombs still waiting when the hero leaves the area stay
// unthrown. Run schedules them and ends at once.
#pragma once
#include "behaviour/hero/skill/KvWpSkill.h"

namespace kv {

class KvWpSkillMagicBomb : public KvWpSkill {
public:
  static constexpr float kPower = 3;
  static constexpr float kGap = 0.5f;
  static constexpr float kReach = 4;
  // Points on a 1 / kGrid grid of the unit disc.
  static constexpr int kGrid = 4;

  using KvWpSkill::KvWpSkill;

  engine::Routine Run(KvUnitActionPtr action) override;
  // The row's bombs plus the hero's MagicBombBM.
  int BombCount() const;
  KvAttack GetAttack() const;
};

}  // namespace kv
