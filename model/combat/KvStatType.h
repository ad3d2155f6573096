// Stat kinds and crowd-control kinds. The numbers are stored in rule tables and in the save file:
// there is no stat 19 and none from 21 to 100. Attack stats are exactly 3 to 7.
#pragma once
#include "foundation/json/JsonRecord.h"

namespace kv {

KV_ENUM(KvStatType, int, None = 0, Life = 1, LifeBoost = 2, PhysicalAttack = 3, FireAttack = 4, ColdAttack = 5,
        LightningAttack = 6, PoisonAttack = 7, ItemAttackBoost = 8, UnitAttackBoost = 9, Defense = 10,
        PhysicalResist = 11, MagicResist = 12, MagicDurationReduction = 13, LifeStolenPerHit = 14,
        CoolReduction = 15, WalkBoost = 16, DropBonus = 17, ArtifactDropBonus = 18, NeverCancel = 20,
        GoldDrop = 101, RubyDrop = 102, BonusSkill = 103, Potion = 104, StaringWeapon = 105,
        AttackBoostLessHp = 110, BonusChest = 111, BonusBarrel = 112, CircleSpeed = 113, GhostDR = 114,
        MeteorCR = 115, BonusLifeLB = 116, MagicBombBM = 117, IcePillarCR = 118, LightningStrikeCR = 119,
        LightningShieldCR = 120)

// Only the stat sheet tells these apart.
KV_ENUM(KvStatMagicType, int, None = 0, MagicBoosted = 1, Magic = 2)

KV_ENUM(KvCcType, int, None = 0, Slow = 1, Fast = 2, AttackSpeedUp = 3, MoveSpeedUp = 4, Freeze = 5,
        AttackBuff = 6, DefenseNuff = 7, DotDamage = 8, Hurt = 9, Ghost = 10)

// What the presentation draws on a unit under crowd control.
KV_ENUM(KvCcEffectType, int, None = 0, Cold = 1, Poison = 2, Ghost = 3, Blood = 4)

inline bool IsAttackStat(KvStatType type) {
  int v = static_cast<int>(type);
  return v >= 3 && v <= 7;
}

}  // namespace kv
