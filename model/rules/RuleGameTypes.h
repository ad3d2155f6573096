// Model types that rule rows name as column or derived types. Until the hero skills provide
// KvSkillType, the stand-in below (same members and numbers) takes its place.
#pragma once
#include "foundation/json/JsonRecord.h"
#include "model/combat/KvStat.h"
#include "model/context/KvWorldTypes.h"

#include "model/material/KvMaterialDAO.h"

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
