// The run-time object: wraps its record (never copies it), holds its rule rows and, for objects with
// an attack row, the attack core and behaviour that fire the object's interval attacks. Objects are
// not hurt by hits; they end through Kill. What using an object does belongs to its actor.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "model/object/KvIObjectActor.h"
#include "model/object/KvObjectDAO.h"
#include "model/rules/RuleService.h"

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

class KvObject : public KvUnit, public WiredObject {
public:
  static constexpr int kTotalLife = 100;
  static constexpr float kRadius = 0.5f;

  explicit KvObject(std::shared_ptr<KvObjectDAO> dao);
  ~KvObject() override;

  void Boot(KvISharedRes& ws);
  void SetActor(KvIObjectActor* actor);
  void RemoveActor();

  engine::Vec3 camFocusPos() const override { return {dao->pos.x, dao->pos.y, 0}; }
  engine::Vec3 talkBoxPos() const override;
  int no() const override { return dao->no; }
  int code() const override { return dao->code; }
  KvUnitType type() const override { return KvUnitType::Object; }
  KvUnitKey key() const override { return {KvUnitType::Object, dao->no}; }
  KvVec pos() const override { return dao->pos; }
  // The gate anchor of the actor's core when bound, else the position.
  KvVec gatePos() const override;
  KvVec direction() const override { return direction_; }
  KvVec size() const override { return KvVec::one; }
  KvStats* stats() override { return nullptr; }
  KvIUnitActorCore* core() override { return actor ? actor->core() : nullptr; }
  KvISharedRes* ws() override { return ws_; }
  KvUnitState state() const override { return state_; }
  float radius() const override { return kRadius; }
  float hpRate() const override { return static_cast<float>(hp_) / kTotalLife; }
  int hp() const override { return hp_; }
  int totalLife() const override { return kTotalLife; }

  void WalkTo(KvVec) override {}
  bool IsDead() const override { return dao->hp <= 0; }
  void SetState(KvUnitState state) override;
  void SetPosition(KvVec pos) override;
  void SetFaceSide(KvUnitFaceSide) override {}
  void OnTick(const KvTime& time) override;
  void OnTarget(KvHero* hero) override;
  void PlayAction(KvUnitActionPtr) override {}
  void PlayActions(std::vector<KvUnitActionPtr>) override {}
  // The area deletes the record on its next tick.
  void Kill() override;
  void LookAt(KvVec) override {}
  std::string GetName() const override;
  float Hit(KvDamageSet&) override { return 0; }

  // The object attack code delivers hits through the typed forms; the unit form does nothing.
  void Attack(KvHero& hero, KvDamageSet& damages);
  void Attack(KvEnemy& enemy, KvDamageSet& damages);
  void Attack(KvUnit&, KvDamageSet&) override {}

  // False without an attack core.
  bool FireAttack(KvUnitActionType type);

  KvIObjectActor* actor = nullptr;
  const RuleObject* rule = nullptr;
  const RuleObjectAttack* ruleAttack = nullptr;
  std::unique_ptr<KvObjectAttackCore> attackCore;
  std::shared_ptr<KvObjectDAO> dao;
  LazyWired<RuleService> ruleService{this};
  LazyWired<StringBundleService> sb{this};
  std::unique_ptr<KvIObjectAI> ai;

private:
  bool Attacks() const { return ruleAttack && ruleAttack->ai != KvObjectAIPattern::None; }

  KvUnitState state_ = KvUnitState::None;
  KvISharedRes* ws_ = nullptr;
  KvVec direction_;
  int hp_ = kTotalLife;
};

}  // namespace kv
