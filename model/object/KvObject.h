// The run-time object: wraps its record (never copies it), holds its rule rows and, for objects with
// an attack row, the attack core and behaviour that fire the object's interval attacks. Objects are
// not hurt by hits; they end through Kill. What using an object does belongs to its actor.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/object/KvIObjectActor.h"
#include "model/object/KvObjectDAO.h"
#include "model/rules/RuleService.h"
#include "model/unit/KvRecordUnit.h"

namespace kv {

class KvObject;
class KvEnemy;
struct KvCc;

// The cadence of an object's attacks.
class KvObjectAttackCore {
public:
  static constexpr float kMargin = 0.001f;

  explicit KvObjectAttackCore(KvObject& me) : me(&me) {}

  float cool() const;
  // Queues an Attack1 action on the actor when ready; false otherwise.
  bool FireAttack();
  bool IsReadyToAttack(const KvTime& time) const;
  void AddCc(KvObject&, const KvCc&) {}
  void OnTick(const KvTime&) {}

  KvObject* me;
  KvObject* lastTarget = nullptr;
  float lastAttack = 0;
};

class KvObject : public KvRecordUnit<KvObjectDAO, RuleObject, KvIObjectActor, KvUnitType::Object> {
public:
  static constexpr int kTotalLife = kFullLife;
  static constexpr float kRadius = kDefaultRadius;

  explicit KvObject(std::shared_ptr<KvObjectDAO> dao);
  ~KvObject() override;

  void Boot(KvISharedRes& ws);
  void SetActor(KvIObjectActor* actor);
  void RemoveActor();

  // The gate anchor of the actor's core when bound, else the position.
  KvVec gatePos() const override;

  // Dead once the record's life is gone; the shown life stays full.
  bool IsDead() const override { return dao->hp <= 0; }
  void OnTick(const KvTime& time) override;
  void OnTarget(KvHero* hero) override;
  // The area deletes the record on its next tick.
  void Kill() override;

  // The object attack code delivers hits through the typed forms; the unit form does nothing.
  void Attack(KvHero& hero, KvDamageSet& damages);
  void Attack(KvEnemy& enemy, KvDamageSet& damages);
  void Attack(KvUnit&, KvDamageSet&) override {}

  // False without an attack core.
  bool FireAttack(KvUnitActionType type);

  const RuleObjectAttack* ruleAttack = nullptr;
  std::unique_ptr<KvObjectAttackCore> attackCore;
  std::unique_ptr<KvIObjectAI> ai;

private:
  bool Attacks() const { return ruleAttack && ruleAttack->ai != KvObjectAIPattern::None; }
};

}  // namespace kv
