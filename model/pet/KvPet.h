// The run-time pet: wraps its record (never copies it), follows the hero through every area and
// attacks the enemies the hero's radar sees. Hits do not hurt it; only damage over time from crowd
// control can. Walking it to its target and asking for attacks belong to its behaviour.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/pet/KvIPetActor.h"
#include "model/pet/KvPetAttackCore.h"
#include "model/pet/KvPetDAO.h"
#include "model/rules/RuleService.h"
#include "model/unit/KvRecordUnit.h"

namespace kv {

class KvPet : public KvRecordUnit<KvPetDAO, RulePet, KvIPetActor, KvUnitType::Pet> {
public:
  static constexpr float kHarnessLength = 4;

  explicit KvPet(std::shared_ptr<KvPetDAO> dao);
  ~KvPet() override;

  // The behaviour factory of the game; the behaviour code installs it. None: pets get no behaviour.
  static void SetAIMaker(KvPetAIMaker maker);

  void Boot(KvISharedRes& ws);
  // Binds the actor and builds a new behaviour for it.
  void SetActor(KvIPetActor* actor);
  void RemoveActor();

  int level() const { return dao->level; }
  using KvRecordUnit::direction;
  using KvRecordUnit::pos;
  float radius() const override { return rule ? rule->radius : 0; }
  // In cells.
  float attackRange() const;
  // None before Boot.
  KvEnemy* target() const { return attackCore ? attackCore->target() : nullptr; }

  void WalkTo(KvVec to) override;
  // Starting to run drops the attack target.
  void SetState(KvUnitState state) override;
  // Only while an actor is bound: without one the record stays as it is.
  void SetPosition(KvVec pos) override;
  void OnTick(const KvTime& time) override;
  void Kill() override;
  void Attack(KvUnit& target, KvDamageSet& damages) override { target.Hit(damages); }

  void AddCc(const KvCc& cc);
  void OnActionStart(const KvUnitAction& action);
  void OnActionDone(const KvUnitAction&) {}

  std::unique_ptr<KvPetAttackCore> attackCore;
  std::unique_ptr<KvIPetAI> ai;
  // Accepted since the last tick; shown to the actor on the next one.
  std::vector<KvCc> attached;

private:
  void OnCcAttached();
  void OnCcRemoved();
  void CcHit(const std::vector<KvDamage>& damages);
};

}  // namespace kv
