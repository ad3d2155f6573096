// The bonus life's blast when it brings the hero back: every living enemy in the hero's radar is hit
// at once with the hero's attack lines, the heal effect plays on the hero's body and
// onBonusLifeFired fires. The life itself was given back by the hero model before the cast.
#pragma once
#include "behaviour/attack/KvIWpAttack.h"
#include "foundation/core/BeanContainer.h"
#include "model/combat/KvAttack.h"
#include "model/combat/KvAttackCalculator.h"
#include "model/world/WorldService.h"

namespace kv {

class KvHero;

class KvWpSkillBonusLife : public KvIWpAttack, public WiredObject {
public:
  static constexpr float kPower = 4;
  // The heal effect stands this far below the body's origin.
  static constexpr float kEffectDrop = 0.1f;

  explicit KvWpSkillBonusLife(KvHero& hero);

  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}
  KvAttack GetAttack() const;

  KvHero* hero;
  KvAttackCalculator calculator;
  LazyWired<WorldService> worldService{this};

private:
  void HitAll();
  void PlayHeal();
};

}  // namespace kv
