// Static helpers over units. The casts are templates so this header needs none of the unit kinds:
// KvUnitUtil::ToEnemy(unit) compiles wherever KvEnemy is complete.
#pragma once
#include "foundation/math/KvVec.h"
#include "model/unit/KvUnit.h"

namespace kv {

class KvEnemy;
class KvNpc;
class KvObject;
class KvResource;
class KvBuilding;
class KvPet;

class KvUnitUtil {
public:
  // The gap between the two bodies; negative when they overlap.
  static float GetDistance(const KvUnit& from, const KvUnit& to);
  // The unit vector from one point to the other; the zero vector when they coincide (normalising
  // the zero vector would give not-a-number, which would reach positions and the save).
  static KvVec GetDirection(const KvUnit& from, const KvUnit& to);
  static KvVec GetDirection(KvVec from, KvVec to);
  static KvVec SafeNormalize(KvVec v);

  static bool IsSkill(KvUnitState state);
  // Attack1..4 actions show Attack1..4 states, Skill1..4 actions Skill1..4 states; others None.
  static KvUnitState GetAttackState(KvUnitActionType type);

  template <class T = KvHero>
  static T* ToHero(KvUnit* unit) { return As<T>(unit, KvUnitType::Hero); }
  template <class T = KvEnemy>
  static T* ToEnemy(KvUnit* unit) { return As<T>(unit, KvUnitType::Enemy); }
  template <class T = KvNpc>
  static T* ToNpc(KvUnit* unit) { return As<T>(unit, KvUnitType::Npc); }
  template <class T = KvObject>
  static T* ToObject(KvUnit* unit) { return As<T>(unit, KvUnitType::Object); }
  template <class T = KvResource>
  static T* ToResource(KvUnit* unit) { return As<T>(unit, KvUnitType::Resource); }
  template <class T = KvBuilding>
  static T* ToBuilding(KvUnit* unit) { return As<T>(unit, KvUnitType::Building); }
  template <class T = KvPet>
  static T* ToPet(KvUnit* unit) { return As<T>(unit, KvUnitType::Pet); }

private:
  template <class T>
  static T* As(KvUnit* unit, KvUnitType type) {
    if (!unit || unit->type() != type) return nullptr;
    return dynamic_cast<T*>(unit);
  }
};

}  // namespace kv
