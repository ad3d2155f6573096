/*
 * Creates and queries building records and joins them with the rule tables to give stat lines and
 * level-ups. The look-ups read the repository afresh on each call, so a raised level shows in the
 * next stat query without any cache to refresh. Paying goes through the material service, and the
 * level-up is announced on the current world's bus if there is one.
 */
#include "model/building/KvBuildingService.h"

#include "foundation/core/Log.h"
#include "model/building/KvBuildingBpDAO.h"
#include "foundation/events/KvEventBus.h"
#include "model/context/KvWorldBus.h"

namespace kv {

KV_BEAN(KvBuildingRepository)
KV_BEAN(KvBuildingBpRepository)
KV_BEAN(KvBuildingService)

KvEventBus* KvBuildingService::eventBus() const { return CurrentWorldBus(worldService.get()); }

KvBuildingService::Ptr KvBuildingService::NewBuilding(const KvAreaKey& area, int code, KvVec pos) {
  auto b = std::make_shared<KvBuildingDAO>();
  // One above the highest number in use. The number and the area code are set before Create
  // because the record's pk and index1 return them.
  b->no = repository->GetMaxPk() + 1;
  b->area = area.code();
  b->code = code;
  b->level = 1;
  b->pos = pos;
  repository->Create(b);
  return b;
}

std::vector<KvBuildingService::Ptr> KvBuildingService::GetBuildings(const KvAreaKey& area, int code) const {
  std::vector<Ptr> found;
  for (const Ptr& b : GetBuildings(area)) {
    if (b->code == code) found.push_back(b);
  }
  return found;
}

std::vector<KvBuildingService::Ptr> KvBuildingService::GetBuildingsByCode(int code) const {
  std::vector<Ptr> found;
  for (const Ptr& b : repository->ReadAll()) {
    if (b->code == code) found.push_back(b);
  }
  return found;
}

// Two buildings of the same code both contribute, so their lines appear twice. Buildings without a
// stat set are skipped silently.
std::vector<KvStat> KvBuildingService::GetAllBuildingStats(KvUnitType target) const {
  std::vector<KvStat> lines;
  for (const Ptr& b : repository->ReadAll()) {
    const RuleBuildingStatSet* set = ruleService->buildingStatSets.Find(b->code);
    if (!set) continue;
    for (const RuleBuildingStat& row : set->stats) {
      // Levels do not add up: a level 3 building gets the rows for level 3 only, so a table must
      // repeat whatever should carry over from level 2.
      if (row.level == b->level && row.target == target) lines.push_back(row.GetStat());
    }
  }
  return lines;
}

std::vector<KvStat> KvBuildingService::GetBuildingStats(int code, int level) const {
  std::vector<KvStat> lines;
  if (const RuleBuildingStatSet* set = ruleService->buildingStatSets.Find(code)) {
    for (const RuleBuildingStat& row : set->stats) {
      if (row.level == level) lines.push_back(row.GetStat());
    }
  }
  return lines;
}

// The rule is looked up under the level to be reached: a level 2 building needs the row for level
// 3. The order matters: rule first, then payment, then the raise, so a failure at either check
// leaves the level alone.
void KvBuildingService::ReqLevelUpBuilding(KvBuildingDAO& building) {
  const RuleBuildingLevelUp* rule = ruleService->GetBuildingLevelUpRule(building.code, building.level + 1);
  if (!rule) {
    log::error("no rule for level up");
    return;
  }
  if (!materialService->ReduceMaterialAtChest(rule->recipe)) return;
  building.level += 1;
  // Fired after the raise, so handlers read the new level from the record.
  if (KvEventBus* bus = eventBus()) bus->onBuildingLevelUp.Fire(&building);
}

std::vector<KvBuildingLevel> KvBuildingService::GetAllBuildingLevels() const {
  std::vector<KvBuildingLevel> levels;
  for (const Ptr& b : repository->ReadAll()) levels.push_back({b->code, b->level});
  return levels;
}

}  // namespace kv
