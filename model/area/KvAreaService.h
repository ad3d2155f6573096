// Built areas: new records with their drop materials, the battle book of a new dungeon run, the
// expansion of static areas by sub-rooms, the profile caches and the weather stats of an area.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "model/area/KvAreaRepository.h"
#include "model/area/KvIAreaGenerator.h"
#include "model/context/KvDataService.h"
#include "model/context/KvIWorldSource.h"
#include "model/hero/KvIHeroWorldView.h"
#include "model/history/KvHistoryService.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvEventBus;

class KvAreaService : public Bean, public KvDataService, public KvIAreaStatSource {
  KV_BEAN_CLASS(KvAreaService)

public:
  using Ptr = std::shared_ptr<KvAreaDAO>;

  AutoWired<KvAreaRepository> repository{this};
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<KvHistoryService> historyService{this};
  AutoWired<RuleService> ruleService{this};
  AutoWired<std::vector<KvIAreaGenerator*>> areaGenerator{this};
  AutoWired<std::vector<KvIBuildingLevels*>> buildingService{this};
  AutoWired<std::vector<KvIHeroStatLines*>> heroStats{this};

  // For the act and room preview scene.
  std::string debugDeco;
  std::string debugMeta;

  engine::Task<bool> Initialize();
  // Dungeon floors are built anew for every run.
  void OnReadyDungeon() override;
  void OnStartArea(KvAreaKey key) override;

  Ptr GetArea(const KvAreaKey& key) const { return repository->Read(key.code()); }
  void Delete(const KvAreaKey& key) { repository->Delete(key.code()); }
  // Builds the area and stores its new record; a drop material missing from the rule tables' demand
  // raises std::out_of_range.
  Ptr NewArea(const KvAreaKey& from, const KvAreaKey& key);
  // Opens a battle book when a run starts, then builds the area.
  KvAreaBuildResult Build(const KvAreaKey& from, const KvAreaKey& to);
  KvAreaBuildResult BuildSubArea(const KvAreaKey& key, int id);
  // Opens sub-room id of a saved static area once; an area without a record raises std::invalid_argument.
  void ExpandArea(const KvAreaKey& key, int id);

  // Loaded once and cached; none (also cached) when the resource is missing.
  std::shared_ptr<const KvIAreaProfile> GetAreaProfile(const KvAreaKey& key);
  std::shared_ptr<const KvIRoomProfile> GetRoomProfile(const std::string& name);

  std::vector<KvStat> GetAreaStats(const KvAreaKey& key) const override;

private:
  KvIAreaGenerator& generator() const;
  KvISharedRes* world() const;
  void OpenBattleBook(const KvAreaKey& from, const KvAreaKey& to);

  std::unordered_map<int, std::shared_ptr<const KvIAreaProfile>> areaProfiles_;
  std::unordered_map<std::string, std::shared_ptr<const KvIRoomProfile>> roomProfiles_;
};

}  // namespace kv
