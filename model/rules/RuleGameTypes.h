// Model types that rule rows name as column or derived types. Until the owning folders provide
// KvMaterialDAO and KvSkillType, the stand-ins below (same members and numbers) take their place.
#pragma once
#include "foundation/json/JsonRecord.h"
#include "model/combat/KvStat.h"
#include "model/context/KvWorldTypes.h"

#if __has_include("model/material/KvMaterialDAO.h")
#include "model/material/KvMaterialDAO.h"
#else
namespace kv {
// A material code with an amount (stores, recipes, costs).
struct KvMaterialDAO {
  int code = 0;
  int amount = 0;
  bool operator==(const KvMaterialDAO&) const = default;
  KV_RECORD(KvMaterialDAO, code, amount)
};
}  // namespace kv
#endif

#if __has_include("model/skill/KvSkillType.h")
#include "model/skill/KvSkillType.h"
#elif __has_include("model/hero/KvSkillType.h")
#include "model/hero/KvSkillType.h"
#else
namespace kv {
KV_ENUM(KvSkillType, int, None = 0, Repeater = 1, MultiArrow = 2, Ricochet = 3, SlowEnemyArrow = 4, PiercingShot = 5,
        UnitAttackBoost = 6, AttackSpeedUp = 7, HpBoost = 8, ColdCircle = 9, FireCircle = 10, LightningCircle = 11,
        PoisonCircle = 12, Meteor = 13, MagicBomb = 14, LightningStrike = 15, LightningShield = 16, IcePillar = 17,
        Ghost = 18, BonusLife = 19)
}  // namespace kv
#endif
