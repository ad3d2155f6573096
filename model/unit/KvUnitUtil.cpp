/*
 * Computes gaps and directions between units and maps action kinds to animation states; the
 * mapping and IsSkill rely on the numeric order of the enums.
 */
#include "model/unit/KvUnitUtil.h"

#include <cmath>

namespace kv {

float KvUnitUtil::GetDistance(const KvUnit& from, const KvUnit& to) {
  return from.pos().Subtract(to.pos()).Len() - from.radius() - to.radius();
}

KvVec KvUnitUtil::SafeNormalize(KvVec v) {
  float len = v.Len();
  // Written as a negated test so that a not-a-number length, which fails the comparison, also ends
  // as the zero vector.
  if (!(len > 0) || !std::isfinite(len)) return KvVec::zero;
  KvVec n(v.x / len, v.y / len);
  if (!std::isfinite(n.x) || !std::isfinite(n.y)) return KvVec::zero;
  return n;
}

KvVec KvUnitUtil::GetDirection(const KvUnit& from, const KvUnit& to) { return GetDirection(from.pos(), to.pos()); }

KvVec KvUnitUtil::GetDirection(KvVec from, KvVec to) { return SafeNormalize(to.Subtract(from)); }

bool KvUnitUtil::IsSkill(KvUnitState state) {
  int v = static_cast<int>(state);
  return v >= static_cast<int>(KvUnitState::Skill1) && v <= static_cast<int>(KvUnitState::Skill4);
}

KvUnitState KvUnitUtil::GetAttackState(KvUnitActionType type) {
  int v = static_cast<int>(type);
  if (v >= static_cast<int>(KvUnitActionType::Attack1) && v <= static_cast<int>(KvUnitActionType::Attack4)) {
    // Both enums number the four attacks in sequence, so the offset carries over: the Attack3
    // action is 4, giving 20 + 4 - 2 = 22, the Attack3 state.
    return static_cast<KvUnitState>(static_cast<int>(KvUnitState::Attack1) + v -
                                    static_cast<int>(KvUnitActionType::Attack1));
  }
  if (v >= static_cast<int>(KvUnitActionType::Skill1) && v <= static_cast<int>(KvUnitActionType::Skill4)) {
    return static_cast<KvUnitState>(static_cast<int>(KvUnitState::Skill1) + v -
                                    static_cast<int>(KvUnitActionType::Skill1));
  }
  return KvUnitState::None;
}

}  // namespace kv
