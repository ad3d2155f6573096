// The run-time enemy: wraps its record (never copies it), builds its stats from the rule tables,
// ticks crowd control and damage over time, takes hits, dies, spots the hero and decides when an
// attack or skill may start. Walking and choosing attacks belong to its behaviour.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/enemy/KvEnemyDAO.h"
#include "model/enemy/KvIEnemyActor.h"
#include "model/rules/RuleService.h"
#include "model/unit/KvRecordUnit.h"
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

class KvEnemy : public KvRecordUnit<KvEnemyDAO, RuleEnemy, KvIEnemyActor, KvUnitType::Enemy> {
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
  int level() const { return dao->level; }
  using KvRecordUnit::direction;
  using KvRecordUnit::pos;
  float radius() const override { return rule ? rule->radius : 0; }

  void WalkTo(KvVec to) override;
  KvUnitFaceSide GetFaceSide() const;
  void OnTick(const KvTime& time) override;
  void Kill() override;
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

  bool foundHero = false;
  std::map<KvUnitActionType, const RuleEnemySkill*> skills;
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

  // Delayed calls hold it weakly, so a release after the enemy is gone does nothing.
  std::shared_ptr<KvEnemy*> self_;
};

}  // namespace kv
