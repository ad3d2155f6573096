// Resources in the area: boot, tick, death and yield.
#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvRandomUtil.h"
#include "model/area/KvArea.h"
#include "model/area/KvAreaTables.h"
#include "model/context/KvISharedRes.h"
#include "model/player/KvPlayerDAO.h"
#include "model/resource/KvResource.h"
#include "model/resource/KvResourceService.h"
#include "model/resource/KvResourceValue.h"

namespace kv {

namespace {

constexpr int kRewardResourceCode = 200;

// None where the game runs without resources (some tests): the area then has none.
KvResourceService* Resources() { return BeanContainer::GetBean<KvResourceService>(); }

// The casts cut the fraction off, so (3.7, 5.2) is cell (3, 5). AddResource and ResourceYield must
// use the same conversion, or the mark set by one is not found by the other.
KvVecInt CellOf(KvVec pos) { return {static_cast<int>(pos.x), static_cast<int>(pos.y)}; }

// Every unit of one reward lands on the same point p.
void AddDropReward(KvArea& area, const KvUnitRewardValue& reward, KvVec from, KvVec p) {
  auto dropMaterial = [&](int code) { area.DropMaterialAt(code, 1, p, from); };
  switch (reward.type) {
    case KvResourceType::Material:
      for (int i = 0; i < reward.amount; ++i) dropMaterial(reward.code);
      break;
    case KvResourceType::Item:
    case KvResourceType::RandomItem:
    case KvResourceType::RandomWeapons:
    case KvResourceType::RandomArmors:
    case KvResourceType::RandomAccessories: {
      area.DropRewardItemAt(reward.type, reward.code, p, from);
      break;
    }
    case KvResourceType::RandomMaterial:
      // Checked before the loop because there is nothing to draw from an empty list; the reward is
      // then logged and dropped.
      if (area.dao->dropMatInfo.empty()) {
        log::error("No drop materials in area ", area.key().ToString());
        break;
      }
      for (int i = 0; i < reward.amount; ++i) dropMaterial(KvRandomUtil::Next(area.dao->dropMatInfo, nullptr).code);
      break;
    // Other kinds yield nothing, and without a log line.
    default: break;
  }
}

// The loot of a spent resource: mined materials below code 200, the stored rewards from 200 on.
void ResourceYield(KvArea& area, KvResource& resource) {
  KvISharedRes* ws = area.ws;
  // Without a player the yield is that of pickaxe level 1.
  int pickaxeLevel = ws->player() ? ws->player()->pickaxeLevel : 1;
  const RulePickaxe& pickaxe = area.ruleService->pickaxes.at(pickaxeLevel);
  // Comes before both early returns below, so a resource without a readable value gives its cell
  // back too.
  area.occupied.erase(CellOf(resource.pos()));
  if (resource.code() < kRewardResourceCode) {
    // The first round always yields and each further one yields with a chance of moreDropRate
    // percent. With moreDrop 2 and a rate of 30 there are three rounds, the last two succeeding on
    // 0 to 29, which makes one to three materials.
    for (int round = 0; round < pickaxe.moreDrop + 1; ++round) {
      // Drawn in the first round too, where the result is not used. Skipping it there would shift
      // every later draw from the shared generator.
      int r = ws->random().NextInt(100);
      if (round > 0 && r >= pickaxe.moreDropRate) continue;
      KvVec p = area.GetRandomDropPos(resource, true);
      auto mat = std::make_shared<KvDropMaterial>(
          area.dropMaterialService->NewMaterialFromResource(area.key(), resource.code(), 1, p));
      mat->Boot(ws);
      area.AddDropMaterial(mat, true, resource.pos());
    }
    return;
  }
  auto value = KvResourceValue::From(resource.dao->value);
  if (!value) return;
  for (const KvUnitRewardValue& reward : value->rewards) {
    // Each reward gets its own point, shared by all its units.
    KvVec p = area.GetRandomDropPos(resource, true);
    AddDropReward(area, reward, resource.pos(), p);
  }
}

}  // namespace

void KvArea::BootResources() {
  KvResourceService* service = Resources();
  if (!service) return;
  for (const auto& record : service->GetResources(key())) {
    auto resource = std::make_shared<KvResource>(record);
    resource->Boot(*ws);
    AddResource(resource, false);
  }
}

void KvArea::TickResources(const KvTime& time) {
  // Listeners of onResourceDead run before the loot exists. The resource is already out of the
  // table then, but TickTable's list keeps it alive until ResourceYield has read its value and
  // cleared its cell.
  area_tables::TickTable(resources, time, [this](const std::shared_ptr<KvResource>& resource) {
    if (KvResourceService* service = Resources()) service->Delete(resource->no());
    resources.erase(resource->no());
    bus().onResourceDead.Fire(resource.get());
    ResourceYield(*this, *resource);
  });
}

void KvArea::AddResource(std::shared_ptr<KvResource> resource, bool needEventFire) {
  KvResource* raw = resource.get();
  // Inserted before the cell is marked, so a duplicate number raises without touching occupied.
  // That map holds plain pointers; the resources table is the owner.
  area_tables::Insert(resources, std::move(resource), "resources");
  occupied[CellOf(raw->pos())] = raw;
  if (needEventFire) bus().onResourceBorn.Fire(raw);
}

KvResource* KvArea::GetResource(int no) const { return area_tables::Find(resources, no); }

}  // namespace kv
