// The run-time enemy: wraps its record (never copies it), builds its stats from the rule tables,
// ticks crowd control and damage over time, takes hits, dies, spots the hero and decides when an
// attack or skill may start. Walking and choosing attacks belong to its behaviour.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "model/enemy/KvEnemyDAO.h"
#include "model/enemy/KvIEnemyActor.h"
#include "model/rules/RuleService.h"
#include "model/unit/KvUnitAction.h"

namespace kv {

class KvEnemy;

// The cadence of one attack kind of an enemy.
class KvEnemyAttackCore {
public:
  KvEnemyAttackCore(KvEnemy& me, float baseCoolTime, KvUnitActionType actionType);

  bool FireAttack();
  bool IsReadyToAttack(const KvTime& time);
  float UpdateCool();
  void OnAttackFired();
  void OnActionStart(const KvUnitAction&) {}
  void OnActionDone(const KvUnitAction&) {}

  KvEnemy* me;
  float lastAttack = 0;
  float lastCool = 0;
  float baseCoolTime = 0;
  KvUnitActionType actionType;
  bool isSkill = false;
};

class KvEnemy : public KvUnit, public WiredObject {
public:
  static constexpr float kAlarmGap = 2.5f;
  static constexpr float kHurtReleaseMargin = 0.1f;

  explicit KvEnemy(std::shared_ptr<KvEnemyDAO> dao);
  ~KvEnemy() override;

  // The behaviour factory of the game; the behaviour code installs it. None: enemies get no behaviour.
  static void SetAIMaker(KvEnemyAIMaker maker);

  void Boot(KvISharedRes& ws);
  void RefreshStat();
  void SetActor(KvIEnemyActor* actor);
  void RemoveActor();

  engine::Vec3 camFocusPos() const override;
  engine::Vec3 talkBoxPos() const override;
  int no() const override { return dao->no; }
  int code() const override { return dao->code; }
  int level() const { return dao->level; }
  KvUnitType type() const override { return KvUnitType::Enemy; }
  KvUnitKey key() const override { return {KvUnitType::Enemy, dao->no}; }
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

  void WalkTo(KvVec to) override;
  bool IsDead() const override { return dao->stats.IsDead(); }
  void SetState(KvUnitState state) override;
  void SetPosition(KvVec pos) override;
  void SetFaceSide(KvUnitFaceSide side) override;
  KvUnitFaceSide GetFaceSide() const;
  void OnTick(const KvTime& time) override;
  void OnTarget(KvHero*) override {}
  void PlayAction(KvUnitActionPtr action) override;
  void PlayActions(std::vector<KvUnitActionPtr> actions) override;
  void Kill() override;
  void LookAt(KvVec to) override;
  std::string GetName() const override;
  float Hit(KvDamageSet& damageSet) override;
  void Attack(KvUnit& target, KvDamageSet& damages) override { target.Hit(damages); }

  void AddCc(const KvCc& cc);
  void SetFoundHero(bool notify);
  void SetInvincible(bool on) { invincible = on; }
  bool FireAttack(KvUnitActionType type);
  KvAttackRange GetAttackRange(KvUnitActionType type) const;
  void NotifyAttackFired(const KvUnitAction& action);
  void OnActionStart(const KvUnitAction& action);
  void OnActionDone(const KvUnitAction& action);

  std::shared_ptr<KvEnemyDAO> dao;
  KvIEnemyActor* actor = nullptr;
  const RuleEnemy* rule = nullptr;
  bool foundHero = false;
  std::map<KvUnitActionType, const RuleEnemySkill*> skills;
  LazyWired<RuleService> ruleService{this};
  LazyWired<StringBundleService> sb{this};
  std::unique_ptr<KvIEnemyAI> ai;
  std::map<KvUnitActionType, KvEnemyAttackCore> attackCores;
  std::vector<KvCc> attached;
  bool invincible = false;

private:
  void OnCcAttached();
  void OnCcRemoved();
  void CcHit(const std::vector<KvDamage>& damages);
  void OnDead();
  void SafeReleaseHurt();

  KvUnitState state_ = KvUnitState::None;
  KvISharedRes* ws_ = nullptr;
  KvVec direction_;
  // Delayed calls hold it weakly, so a release after the enemy is gone does nothing.
  std::shared_ptr<KvEnemy*> self_;
};

}  // namespace kv
