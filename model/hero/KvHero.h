// The run-time hero: wraps its record, decides on every world tick whom it attacks, what it mines
// and what it targets, takes hits with crowd control, drinks potions when low, runs its active
// skill handlers and reports its death. The actor performs the queued actions and calls back.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "model/hero/KvHeroDAO.h"
#include "model/hero/KvIHeroActor.h"
#include "model/item/KvItemService.h"
#include "model/player/KvPlayerService.h"
#include "model/rules/RuleService.h"
#include "model/skill/KvHeroSkills.h"

namespace kv {

class KvHero;

// Shared by the attack and the mine core: whom to hit and when the last swing was.
class KvHeroCore {
public:
  explicit KvHeroCore(KvHero& me_) : me(&me_) {}
  KvUnit* target() const { return lastTarget ? lastTarget : nearest; }
  // A unit that left the radar may be gone soon: forget it.
  void Forget(KvUnit* unit);

  KvHero* me;
  KvUnit* nearest = nullptr;
  KvUnit* lastTarget = nullptr;
  float lastAttack = 0;
  float lastCool = 0;
  float nextCheck = 0;
};

class KvHeroAttackCore : public KvHeroCore {
public:
  using KvHeroCore::KvHeroCore;
  void Search(float now);
  float UpdateCool();
  bool IsReady(float now);
  void AttackStep(float now);
  void OnFired(float now, float deltaTime);
};

class KvHeroMineCore : public KvHeroCore {
public:
  using KvHeroCore::KvHeroCore;
  void Search(float now);
  float UpdateCool() const;
  bool IsReady(float now) const;
  void SwingStep(float now);
  void SetAttackTarget(KvUnit* resource) { lastTarget = resource; }
  void ClearAttackTarget() { lastTarget = nullptr; }
};

class KvHero : public KvUnit, public WiredObject {
public:
  static constexpr float kCoreTick = 0.05f;
  static constexpr float kSearchInterval = 0.1f;
  static constexpr float kPotionThreshold = 0.5f;
  static constexpr float kRepeatHitFactor = 0.1f;
  static constexpr float kRadius = 0.5f;
  static constexpr float kMiningRange = 1.2f;
  static constexpr float kDotFloorHp = 1.5f;
  static constexpr int kBonusLifeSkill = 57;
  // NPCs, objects, resources and buildings.
  static constexpr int kFallbackTargetMask = 156;

  explicit KvHero(std::shared_ptr<KvHeroDAO> dao);
  ~KvHero() override;

  void Boot(KvISharedRes& ws);
  void SetActor(KvIHeroActor* actor);
  void RefreshWeapon();
  void EquipSkill(const KvSkillKey& key);

  engine::Vec3 camFocusPos() const override;
  engine::Vec3 talkBoxPos() const override;
  int no() const override { return dao->no; }
  int code() const override { return dao->code; }
  KvUnitType type() const override { return KvUnitType::Hero; }
  KvUnitKey key() const override { return {KvUnitType::Hero, dao->no}; }
  KvVec pos() const override { return dao->pos; }
  void pos(KvVec p) { dao->pos = p; }
  KvVec gatePos() const override { return dao->pos; }
  KvVec direction() const override { return direction_; }
  KvVec size() const override { return KvVec::one; }
  KvStats* stats() override { return &dao->stats; }
  KvIUnitActorCore* core() override { return actor ? actor->core() : nullptr; }
  KvISharedRes* ws() override { return ws_; }
  KvUnitState state() const override { return state_; }
  float radius() const override { return kRadius; }
  float hpRate() const override { return dao->stats.hpRate; }
  int hp() const override { return static_cast<int>(dao->stats.hp()); }
  int totalLife() const override { return static_cast<int>(dao->stats.totalLife); }

  void WalkTo(KvVec to) override;
  bool IsDead() const override { return dao->stats.IsDead(); }
  void SetState(KvUnitState state) override;
  void SetPosition(KvVec pos) override;
  void SetFaceSide(KvUnitFaceSide side) override;
  void OnTick(const KvTime& time) override;
  void OnTarget(KvHero*) override {}
  void PlayAction(KvUnitActionPtr action) override;
  void PlayActions(std::vector<KvUnitActionPtr> actions) override;
  void Kill() override;
  void LookAt(KvVec to) override;
  std::string GetName() const override;
  float Hit(KvDamageSet& damageSet) override;
  void Attack(KvUnit& target, KvDamageSet& damageSet) override;

  void OnActionStart(const KvUnitAction& action);
  void OnActionDone(const KvUnitAction&) {}
  void StartMining();
  KvUnit* GetMineTarget() const { return mineCore.target(); }
  void SetTarget(KvUnit* unit);
  void ClearTarget();
  void NotifyAttackFired(const KvUnitAction& action);
  float HasBonusLifeRate() const;
  void DrinkPotionWhenLessHp();
  void TurnInteration(bool on) { interaction = on; }
  void SetSilent(bool on) { silent = on; }
  void BringBack();
  // Crowd control from the hero's own skills; shown at the next tick.
  void AddCc(const KvCc& cc);
  void Heal(float amount) { dao->stats.AddHp(amount); }
  KvIUnitRadar* radar() const { return actor ? actor->radar() : nullptr; }
  float timestamp() const;

  KvVec direction_;
  KvIHeroActor* actor = nullptr;
  const RuleHeroStat* rule = nullptr;
  const RuleHeroModeStat* modeRule = nullptr;
  const RuleItem* weaponRule = nullptr;
  KvUnit* target = nullptr;
  std::shared_ptr<KvHeroDAO> dao;
  engine::Vec3 camFocusOffset;
  bool interaction = true;
  bool silent = false;
  LazyWired<RuleService> ruleService{this};
  LazyWired<KvPlayerService> playerService{this};
  LazyWired<KvItemService> itemService{this};
  LazyWired<StringBundleService> sbService{this};
  KvHeroAttackCore attackCore{*this};
  KvHeroMineCore mineCore{*this};
  float nextCoreTick = 0;
  std::vector<KvCc> attached;
  std::unordered_set<KvUnitKey> hitOnThisFrame;
  std::map<int, std::unique_ptr<KvIHsHandler>> skillHandlers;

private:
  void CoreTick(float now);
  void OnAreaStart(KvAreaKey from, KvAreaKey to, KvUnit* gate);
  void FireHit(KvDamageSet& damageSet);
  void DotHit(std::vector<KvDamage> damages);
  void DamageReport(KvDamageSet& damageSet);
  void ReportRemovedCc();
  bool InGym() const;
  bool InShelter() const;
  bool BossInArea() const;
  void OnRadarChange(KvUnit* unit);

  KvUnitState state_ = KvUnitState::Idle;
  KvISharedRes* ws_ = nullptr;
  KvIUnitRadar* subscribedRadar_ = nullptr;
  // Delayed hits hold it weakly, so a hit landing after the hero is gone does nothing.
  std::shared_ptr<KvHero*> self_;
};

}  // namespace kv
