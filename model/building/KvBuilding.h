// The run-time building: wraps its record, runs its work queue on each tick of its area (one work
// completes per tick at most) and drops each crafted material in front of its door. Never dead,
// never changes state.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/building/KvBuildingDAO.h"
#include "model/building/KvBuildingService.h"
#include "model/building/KvIBuildingActor.h"
#include "model/ground/KvDropMaterialService.h"
#include "model/material/KvMaterialService.h"
#include "model/rules/RuleService.h"
#include "model/unit/KvRecordUnit.h"

namespace kv {

class KvBuilding : public KvRecordUnit<KvBuildingDAO, RuleBuilding, KvIBuildingActor, KvUnitType::Building> {
public:
  static constexpr int kLife = kFullLife;

  explicit KvBuilding(std::shared_ptr<KvBuildingDAO> dao);
  ~KvBuilding() override;

  // The rule row of the code must exist (std::out_of_range otherwise).
  void Boot(KvISharedRes& ws);
  void SetActor(KvIBuildingActor* a) { actor = a; }
  void RemoveActor() { actor = nullptr; }

  KvVec gatePos() const override { return gatePos_; }
  KvVec size() const override { return size_; }
  KvUnitState state() const override { return KvUnitState::Idle; }
  void SetState(KvUnitState) override {}
  // Completes the first work once the clock has reached its end.
  void OnTick(const KvTime& time) override;
  // The core's decorators open the building's menu or entrance.
  void OnTarget(KvHero* hero) override;
  // Removes the building of this code from the current area, with its refund.
  void Kill() override;

  // Pays and queues; false (nothing paid, nothing queued) when it cannot be paid.
  bool AddWork(const KvBuildingWork& work);
  // Pays a crafting work's recipe from the chest, all or nothing. Other types log an error: false.
  bool ReadyWork(const KvBuildingWork& work);
  // A crafting work's material falls to the ground in front of the door.
  void CompleteWork(KvBuildingWork& work);

  LazyWired<KvBuildingService> buildingService{this};
  LazyWired<KvMaterialService> materialService{this};
  LazyWired<KvDropMaterialService> dropMaterialService{this};

private:
  KvVec size_;
  KvVec gatePos_;
};

}  // namespace kv
