// A running world for the world-model services: a bus, a player record and the world record's facts.
#pragma once
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "foundation/core/BeanRegistry.h"
#include "model/combat/CombatDoubles.h"
#include "model/context/KvIWorldSource.h"
#include "model/history/KvIPlayedWorldSource.h"
#include "model/player/KvPlayerDAO.h"

namespace kv::testing {

class WorldWithPlayer : public FakeWorld {
public:
  std::optional<KvPlayerDAO> playerRecord = KvPlayerDAO{};
  KvGameMode gameMode = KvGameMode::Normal;
  KvPlayerDAO* player() override { return playerRecord ? &*playerRecord : nullptr; }
  KvGameMode mode() const override { return gameMode; }
};

class WorldHolder : public Bean, public KvIWorldSource, public KvIPlayedWorldSource {
public:
  WorldWithPlayer world;
  bool running = true;
  KvPlayedWorld facts{3, KvGameMode::Hard, 125.9};
  KvISharedRes* sharedWorld() override { return running ? &world : nullptr; }
  std::optional<KvPlayedWorld> playedWorld() const override {
    return running ? std::optional<KvPlayedWorld>(facts) : std::nullopt;
  }
};

// The game's own rows for these beans, so a misspelt row or a lost registration shows in tests.
template <class Names>
std::vector<BeanRow> GameRowsOf(const Names& names) {
  std::vector<BeanRow> rows;
  for (const BeanRow& row : GameBeanTable()) {
    if (std::find(names.begin(), names.end(), row.name) != names.end()) rows.push_back(row);
  }
  return rows;
}
inline std::vector<BeanRow> GameRows(std::initializer_list<const char*> names) { return GameRowsOf(names); }
inline std::vector<BeanRow> GameRows(const std::vector<std::string>& names) { return GameRowsOf(names); }

// The game's rows of a whole playable world without its area generator (each test adds the one it
// runs on): the world, its save, the area service and every unit kind's service and table.
inline std::vector<BeanRow> PlayedWorldRows() {
  return GameRows({"SettingService", "StringBundleService", "TimeService", "RuleService", "WorldService",
                   "WorldSaveService", "KvAreaService", "KvHistoryService", "KvEnemyService", "KvDropItemService",
                   "KvDropMaterialService", "KvItemService", "KvMaterialService", "KvHeroService", "KvPlayerService",
                   "KvSkillService", "KvArtifactService", "KvPetService", "KvBuildingService", "KvNpcService",
                   "KvObjectService", "KvQuestService", "KvResourceService", "KvRewardService", "KvPetRepository",
                   "KvArtifactRepository", "WorldRepository", "KvAreaRepository", "KvPlayerRepository",
                   "KvHeroRepository", "KvEnemyRepository", "KvDropMaterialRepository", "KvDropItemRepository",
                   "KvChestMaterialRepository", "KvBagMaterialRepository", "KvItemRepository",
                   "KvScriptLogRepository", "KvActionHistoryRepository", "KvPlayHistoryRepository",
                   "KvPlaySummaryRepository", "KvBuildingRepository", "KvBuildingBpRepository", "KvNpcRepository",
                   "KvObjectRepository", "KvQuestRepository", "KvResourceRepository"});
}
inline constexpr size_t kPlayedWorldRowCount = 46;

// The game's rows for what an area needs around its units: enemies, ground loot, the chest and bag,
// the items and the hero.
inline constexpr size_t kAreaLootRowCount = 13;
inline std::vector<BeanRow> AreaLootRows() {
  return GameRows({"KvEnemyService", "KvEnemyRepository", "KvDropMaterialService", "KvDropItemService",
                   "KvDropMaterialRepository", "KvDropItemRepository", "KvMaterialService", "KvChestMaterialRepository",
                   "KvBagMaterialRepository", "KvItemService", "KvItemRepository", "KvHeroService", "KvHeroRepository"});
}

}  // namespace kv::testing
