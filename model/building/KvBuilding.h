// The run-time building: wraps its record, runs its work queue on each tick of its area (one work
// completes per tick at most) and drops each crafted material in front of its door. Never dead,
// never changes state.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "model/building/KvBuildingDAO.h"
#include "model/building/KvBuildingService.h"
#include "model/building/KvIBuildingActor.h"
#include "model/ground/KvDropMaterialService.h"
#include "model/material/KvMaterialService.h"
#include "model/rules/RuleService.h"
#include "model/unit/KvUnit.h"

namespace kv {

class KvBuilding : public KvUnit, public WiredObject {
public:
  static constexpr int kLife = 100;

  explicit KvBuilding(std::shared_ptr<KvBuildingDAO> dao);
  ~KvBuilding() override;

  // The rule row of the code must exist (std::out_of_range otherwise).
  void Boot(KvISharedRes& ws);
  void SetActor(KvIBuildingActor* a) { actor = a; }
  void RemoveActor() { actor = nullptr; }

  engine::Vec3 camFocusPos() const override { return {dao->pos.x, dao->pos.y, 0}; }
  engine::Vec3 talkBoxPos() const override;
  int no() const override { return dao->no; }
  int code() const override { return dao->code; }
  KvUnitType type() const override { return KvUnitType::Building; }
  KvUnitKey key() const override { return {KvUnitType::Building, dao->no}; }
  KvVec pos() const override { return dao->pos; }
  KvVec gatePos() const override { return gatePos_; }
  KvVec direction() const override { return {0, 0}; }
  KvVec size() const override { return size_; }
  KvStats* stats() override { return nullptr; }
  KvIUnitActorCore* core() override { return actor ? actor->core() : nullptr; }
  KvISharedRes* ws() override { return ws_; }
  KvUnitState state() const override { return KvUnitState::Idle; }
  float radius() const override { return 0.5f; }
  float hpRate() const override { return 1; }
  int hp() const override { return kLife; }
  int totalLife() const override { return kLife; }

  void WalkTo(KvVec) override {}
  bool IsDead() const override { return false; }
  void SetState(KvUnitState) override {}
  void SetPosition(KvVec pos) override;
  void SetFaceSide(KvUnitFaceSide) override {}
  // Completes the first work once the clock has reached its end.
  void OnTick(const KvTime& time) override;
  // The core's decorators open the building's menu or entrance.
  void OnTarget(KvHero* hero) override;
  void PlayAction(KvUnitActionPtr) override {}
  void PlayActions(std::vector<KvUnitActionPtr>) override {}
  // Removes the building of this code from the current area, with its refund.
  void Kill() override;
  void LookAt(KvVec) override {}
  std::string GetName() const override;
  float Hit(KvDamageSet&) override { return 0; }
  void Attack(KvUnit&, KvDamageSet&) override {}

  // Pays and queues; false (nothing paid, nothing queued) when it cannot be paid.
  bool AddWork(const KvBuildingWork& work);
  // Pays a crafting work's recipe from the chest, all or nothing. Other types log an error: false.
  bool ReadyWork(const KvBuildingWork& work);
  // A crafting work's material falls to the ground in front of the door.
  void CompleteWork(KvBuildingWork& work);

  KvIBuildingActor* actor = nullptr;
  const RuleBuilding* rule = nullptr;
  std::shared_ptr<KvBuildingDAO> dao;
  LazyWired<RuleService> ruleService{this};
  LazyWired<StringBundleService> sb{this};
  LazyWired<KvBuildingService> buildingService{this};
  LazyWired<KvMaterialService> materialService{this};
  LazyWired<KvDropMaterialService> dropMaterialService{this};

private:
  KvISharedRes* ws_ = nullptr;
  KvVec size_;
  KvVec gatePos_;
};

}  // namespace kv
