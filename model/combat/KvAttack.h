// One blow: the attacker's attack lines plus multipliers and projectile modifiers. Projectiles work
// on a copy (Clone) because they change ricochet, piercing and the reduces while they fly.
#pragma once
#include <vector>

#include "model/combat/KvDamage.h"
#include "model/combat/KvStat.h"

namespace kv {

class KvAttack {
public:
  // Attack lines (types 3 to 7), normally the attacker's GetAllAttacks.
  std::vector<KvStat> attacks;
  // The attacker's cool time for this attack; it multiplies the damage, so slower attacks hit harder.
  float cool = 0;
  // Fraction of a full blow this hit represents.
  float attackRate = 0;
  float attackBoost = 0;
  int ricochet = 0;
  int bouncing = 0;
  bool piercing = false;
  float ricochetReduce = 0;
  float piercingReduce = 0;
  float bouncingReduce = 0;
  float power = 0;
  float delay = 0;
  KvCamShake shake = KvCamShake::None;

  // Every line cloned (their crowd-control rules stay shared).
  KvAttack Clone() const { return *this; }
};

}  // namespace kv
