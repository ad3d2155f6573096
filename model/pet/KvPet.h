// The run-time pet: wraps its record (never copies it), follows the hero through every area and
// attacks the enemies the hero's radar sees. Hits do not hurt it; only damage over time from crowd
// control can. Walking it to its target and asking for attacks belong to its behaviour.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "model/pet/KvIPetActor.h"
#include "model/pet/KvPetAttackCore.h"
#include "model/pet/KvPetDAO.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvPet : public KvUnit, public WiredObject {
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

  engine::Vec3 camFocusPos() const override { return {dao->pos.x, dao->pos.y, 0}; }
  engine::Vec3 talkBoxPos() const override;
  int no() const override { return dao->no; }
  int code() const override { return dao->code; }
  int level() const { return dao->level; }
  KvUnitType type() const override { return KvUnitType::Pet; }
  KvUnitKey key() const override { return {KvUnitType::Pet, dao->no}; }
  KvVec pos() const override { return dao->pos; }
  void pos(KvVec p) { dao->pos = p; }
  KvVec gatePos() const override { return dao->pos; }
  KvVec direction() const override { return direction_; }
  void direction(KvVec d) { direction_ = d; }
  KvVec size() const override { return KvVec::one; }
  KvStats* stats() override { return &dao->stats; }
  KvIUnitActorCore* core() override { return actor ? actor->core() : nullptr; }
  KvISharedRes* ws() override { return ws_; }
  KvUnitState state() const override { return state_; }
  float radius() const override { return rule ? rule->radius : 0; }
  float hpRate() const override { return dao->stats.hpRate; }
  int hp() const override { return static_cast<int>(dao->stats.hp()); }
  int totalLife() const override { return static_cast<int>(dao->stats.totalLife); }
  // In cells.
  float attackRange() const;
  // None before Boot.
  KvEnemy* target() const { return attackCore ? attackCore->target() : nullptr; }

  void WalkTo(KvVec to) override;
  bool IsDead() const override { return dao->stats.IsDead(); }
  void SetState(KvUnitState state) override;
  // Only while an actor is bound: without one the record stays as it is.
  void SetPosition(KvVec pos) override;
  void SetFaceSide(KvUnitFaceSide side) override;
  void OnTick(const KvTime& time) override;
  void OnTarget(KvHero*) override {}
  void PlayAction(KvUnitActionPtr action) override;
  void PlayActions(std::vector<KvUnitActionPtr> actions) override;
  void Kill() override;
  void LookAt(KvVec to) override;
  std::string GetName() const override;
  float Hit(KvDamageSet&) override { return 0; }
  void Attack(KvUnit& target, KvDamageSet& damages) override { target.Hit(damages); }

  void AddCc(const KvCc& cc);
  void OnActionStart(const KvUnitAction& action);
  void OnActionDone(const KvUnitAction&) {}

  std::shared_ptr<KvPetDAO> dao;
  KvIPetActor* actor = nullptr;
  const RulePet* rule = nullptr;
  std::unique_ptr<KvPetAttackCore> attackCore;
  LazyWired<RuleService> ruleService{this};
  LazyWired<StringBundleService> sb{this};
  std::unique_ptr<KvIPetAI> ai;
  // Accepted since the last tick; shown to the actor on the next one.
  std::vector<KvCc> attached;

private:
  void OnCcAttached();
  void OnCcRemoved();
  void CcHit(const std::vector<KvDamage>& damages);

  KvUnitState state_ = KvUnitState::None;
  KvISharedRes* ws_ = nullptr;
  KvVec direction_;
};

}  // namespace kv
