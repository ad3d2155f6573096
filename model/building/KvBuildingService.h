// Building records (creation, look-ups), the stat lines buildings grant by code and level, and the
// level-up paid from the chest. Buildings are kept across dungeon runs.
#pragma once
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/area/KvIAreaGenerator.h"
#include "model/building/KvBuildingDAO.h"
#include "model/context/KvDataService.h"
#include "model/context/KvIWorldSource.h"
#include "model/hero/KvIHeroWorldView.h"
#include "model/material/KvMaterialService.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvEventBus;

class KvBuildingService : public Bean, public KvDataService, public KvIBuildingStatSource, public KvIBuildingLevels {
  KV_BEAN_CLASS(KvBuildingService)

public:
  using Ptr = std::shared_ptr<KvBuildingDAO>;

  AutoWired<KvBuildingRepository> repository{this};
  AutoWired<KvMaterialService> materialService{this};
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};

  // The current world's bus; none without a running world.
  KvEventBus* eventBus() const;

  // Level 1, no works.
  Ptr NewBuilding(const KvAreaKey& area, int code, KvVec pos);
  std::vector<Ptr> GetBuildings(const KvAreaKey& area) const { return repository->ReadAllIndex1(area.code()); }
  std::vector<Ptr> GetBuildings(const KvAreaKey& area, int code) const;
  // Of every area.
  std::vector<Ptr> GetBuildingsByCode(int code) const;
  Ptr GetBuilding(int no) const { return repository->Read(no); }
  std::vector<Ptr> GetAllBuildings() const { return repository->ReadAll(); }
  // An unknown number is ignored.
  void Delete(int no) { repository->Delete(no); }

  // The lines of every building's rows for exactly its level aimed at target, in table order.
  std::vector<KvStat> GetAllBuildingStats(KvUnitType target) const;
  // The lines of the code's rows for that level, whatever their target.
  std::vector<KvStat> GetBuildingStats(int code, int level) const;
  // Pays the next level's recipe from the chest and raises the level (onBuildingLevelUp); logs
  // "no rule for level up" at the last level; an unpaid recipe changes nothing.
  void ReqLevelUpBuilding(KvBuildingDAO& building);

  std::vector<KvStat> GetUnitStats(KvUnitType type) const override { return GetAllBuildingStats(type); }
  std::vector<KvBuildingLevel> GetAllBuildingLevels() const override;
  void OnReadyDungeon() override {}
  void OnStartArea(KvAreaKey) override {}
};

}  // namespace kv
