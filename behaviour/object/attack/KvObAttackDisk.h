// The disk traps (objects 702 to 705): each attack strikes at once every hero and then every enemy
// inside the object's radar, with a knock-back and a blood spurt, and no unit twice within half a
// second of world time; the disk's interval behaviour sets how often it strikes.
#pragma once
#include <unordered_map>
#include <string>

#include "behaviour/attack/KvIWpAttack.h"
#include "model/combat/KvAttack.h"
#include "model/combat/KvAttackCalculator.h"
#include "model/combat/KvStat.h"
#include "model/unit/KvUnitType.h"

namespace kv {

class KvObject;
class KvProjectileAgency;

class KvObAttackDisk : public KvIWpAttack {
public:
  static constexpr float kInvincibleSec = 0.5f;
  static constexpr float kPower = 4;
  static constexpr float kAttackRate = 0.5f;

  KvObAttackDisk(KvObject& object, KvProjectileAgency* agency);

  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}
  void Strike();
  KvAttack AttackOf() const;

  KvObject* obj;
  KvProjectileAgency* prjAgency;
  KvAttackCalculator calculator;
  KvStat stats;
  bool ready = false;
  // World time until which each unit is spared.
  std::unordered_map<KvUnitKey, float> invincible;

private:
  // False while the unit is spared; otherwise spares it from now on and gives its damages.
  bool TakeTurn(KvUnit& unit, float now, KvDamageSet& damages);
};

class KvObAttack702 : public KvObAttackDisk {
public:
  using KvObAttackDisk::KvObAttackDisk;
};
class KvObAttack703 : public KvObAttackDisk {
public:
  using KvObAttackDisk::KvObAttackDisk;
};
class KvObAttack704 : public KvObAttackDisk {
public:
  using KvObAttackDisk::KvObAttackDisk;
};
class KvObAttack705 : public KvObAttackDisk {
public:
  using KvObAttackDisk::KvObAttackDisk;
};

}  // namespace kv
