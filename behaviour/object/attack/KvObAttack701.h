// The animated trap (object 701): each attack plays the Attack1 clip, and the clip's "fire" event
// hits every hero and then every enemy inside the object's radar.
#pragma once
#include <string>

#include "behaviour/attack/KvIWpAttack.h"
#include "model/combat/KvAttack.h"
#include "model/combat/KvAttackCalculator.h"
#include "model/combat/KvStat.h"

namespace kv {

class KvObject;
class KvProjectileAgency;

class KvObAttack701 : public KvIWpAttack {
public:
  KvObAttack701(KvObject& object, KvProjectileAgency* agency);

  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}
  // The hit of one "fire" event.
  void Strike();
  KvAttack AttackOf() const;

  KvObject* obj;
  KvProjectileAgency* prjAgency;
  KvAttackCalculator calculator;
  KvStat stats;
};

}  // namespace kv
