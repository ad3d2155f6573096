// Buildings in the area: boot, tick, death and removal with its refund.
#include <set>

#include "foundation/events/KvEventBus.h"
#include "model/area/KvArea.h"
#include "model/area/KvAreaTables.h"
#include "model/building/KvBuilding.h"
#include "model/building/KvBuildingService.h"
#include "model/context/KvISharedRes.h"

namespace kv {

namespace {

constexpr int kRefundedLevelUp = 2;

// None where the game runs without buildings (some tests): the area then has none.
KvBuildingService* Buildings() { return BeanContainer::GetBean<KvBuildingService>(); }

KvVec FootprintOf(const RuleService& rules, int code) {
  const RuleBuilding& row = rules.buildings.at(code);
  return {static_cast<float>(row.width), static_cast<float>(row.height)};
}

// The building table's death handler; the removal by the player does the same.
void BuildingDeath(KvArea& area, const std::shared_ptr<KvBuilding>& bd) {
  if (KvBuildingService* service = Buildings()) service->Delete(bd->no());
  area.buildings.erase(bd->no());
  area.ws->eventBus().onBuildingDead.Fire(bd.get());
  area.UnmarkCells(bd->pos(), FootprintOf(*area.ruleService, bd->code()));
}

}  // namespace

void KvArea::BootBuildings() {
  KvBuildingService* service = Buildings();
  if (!service) return;
  // One building per code: a second record of a booted code is a leftover and goes.
  std::set<int> booted;
  for (const auto& record : service->GetBuildings(key())) {
    auto building = std::make_shared<KvBuilding>(record);
    if (!booted.insert(record->code).second) {
      service->Delete(record->no);
      continue;
    }
    building->Boot(*ws);
    AddBuilding(building, false);
  }
}

void KvArea::TickBuildings(const KvTime& time) {
  area_tables::TickTable(buildings, time, [this](const std::shared_ptr<KvBuilding>& bd) { BuildingDeath(*this, bd); });
}

void KvArea::AddBuilding(std::shared_ptr<KvBuilding> bd, bool needEventFire) {
  KvBuilding* raw = bd.get();
  area_tables::Insert(buildings, std::move(bd), "buildings");
  MarkCells(raw->pos(), FootprintOf(*ruleService, raw->code()), raw);
  if (needEventFire) bus().onBuildingBorn.Fire(raw);
}

KvBuilding* KvArea::GetBuilding(int no) const { return area_tables::Find(buildings, no); }

KvBuilding* KvArea::GetBuildingByCode(int code) const {
  for (const auto& [no, bd] : buildings) {
    if (bd->code() == code) return bd.get();
  }
  return nullptr;
}

void KvArea::RemoveBuilding(int code) {
  KvBuilding* found = GetBuildingByCode(code);
  if (!found) return;
  // Held here: the table lets go of it before the refund is dropped around it.
  std::shared_ptr<KvBuilding> bd = buildings.at(found->no());
  BuildingDeath(*this, bd);
  std::vector<KvMaterialDAO> refund = ruleService->buildings.at(code).recipe;
  if (bd->dao->level == kRefundedLevelUp) {
    if (const RuleBuildingLevelUp* up = ruleService->GetBuildingLevelUpRule(code, kRefundedLevelUp)) {
      refund.insert(refund.end(), up->recipe.begin(), up->recipe.end());
    }
  }
  for (const KvMaterialDAO& stack : refund) {
    DropMaterialAt(stack.code, stack.amount, GetRandomDropPos(*bd), bd->pos());
  }
}

}  // namespace kv
