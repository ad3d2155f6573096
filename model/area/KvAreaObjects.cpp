// Objects in the area: boot with the village caps, tick, death, chest rewards, gates and portals.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvRandomUtil.h"
#include "foundation/math/KvUtil.h"
#include "model/area/KvArea.h"
#include "model/area/KvAreaTables.h"
#include "model/artifact/KvArtifactService.h"
#include "model/object/KvObject.h"
#include "model/object/KvObjectService.h"
#include "model/object/KvObjectValues.h"

namespace kv {

namespace {

using area_tables::Find;
using area_tables::Insert;
using area_tables::TickTable;

// How many objects of these codes the village keeps; other codes and other areas have no cap.
const std::map<int, int>& VillageCaps() {
  // Only BootObjects reads these caps. The value is the number of objects kept, so code 833 may
  // stand eleven times and code 54 once.
  static const std::map<int, int> caps = {{54, 1},  {252, 1}, {821, 1}, {822, 1}, {823, 1}, {829, 1},
                                          {831, 1}, {832, 1}, {833, 11}, {841, 1}, {842, 1}, {843, 9}};
  return caps;
}

constexpr int kWaypointBuilding = 20;

// None in a bean table without objects (tests of other kinds): the area then holds none.
KvObjectService* ObjectService() { return BeanContainer::GetBean<KvObjectService>(); }

// An object without a rule row counts as None, so GetGate passes over it instead of reading
// through a null rule.
KvObjectType TypeOf(const KvObject& obj) { return obj.rule ? obj.rule->type : KvObjectType::None; }

// Every artifact owned: a material of the area's drop list instead.
int RandomArtifactCode(const KvAreaDAO& dao) {
  // A missing service and a returned code of 0 take the same way out: one weighted draw from the
  // area's drop list.
  KvArtifactService* artifacts = BeanContainer::GetBean<KvArtifactService>();
  int code = artifacts ? artifacts->GetRandomArtifactCode() : 0;
  return code != 0 ? code : KvRandomUtil::Next(dao.dropMatInfo, nullptr).code;
}

int RandomDropMaterialCode(const KvAreaDAO& dao) { return KvRandomUtil::Next(dao.dropMatInfo, nullptr).code; }

}  // namespace

// Turns the stored records of this area into live objects. In the village, records over a cap are
// deleted from the service as well as left out, and the first ones in the order of GetObjects
// survive. The caps are applied here only; AddObject does not look at them.
void KvArea::BootObjects() {
  KvObjectService* service = ObjectService();
  if (!service) return;
  const bool capped = key().IsVillage();
  std::map<int, int> counts;
  for (const auto& record : service->GetObjects(key())) {
    // A code seen for the first time starts at 0, and the count rises only for records that are
    // kept. With a cap of 11, the twelfth record finds 11 >= 11 and is deleted.
    int& count = counts[record->code];
    auto cap = VillageCaps().find(record->code);
    if (capped && cap != VillageCaps().end() && count >= cap->second) {
      service->Delete(record->no);
      continue;
    }
    ++count;
    auto obj = std::make_shared<KvObject>(record);
    obj->Boot(*ws);
    // No birth event at boot: these objects come from existing records.
    AddObject(obj, false);
  }
}

void KvArea::TickObjects(const KvTime& time) {
  TickTable(objects, time, [this](const std::shared_ptr<KvObject>& obj) {
    // The record goes first, then the table entry, then the event, so a listener that calls
    // GetObject no longer finds the number. The pointer it receives is still valid because
    // TickTable's list of the dead holds a share of the object.
    if (KvObjectService* service = ObjectService()) service->Delete(obj->no());
    objects.erase(obj->no());
    bus().onObjectDead.Fire(obj.get());
    // Its cells stay marked until the area is readied again.
  });
}

void KvArea::AddObject(std::shared_ptr<KvObject> obj, bool needEventFire) {
  // Taken before the move below, which empties obj. The table then owns the object, and the raw
  // pointer stays good as long as the entry does.
  KvObject* raw = obj.get();
  if (raw->rule) {
    MarkCells(raw->pos(), {static_cast<float>(raw->rule->width), static_cast<float>(raw->rule->height)}, raw);
  }
  Insert(objects, std::move(obj), "objects");
  // Fired last, so listeners can already find the object by its number.
  if (needEventFire) bus().onObjectBorn.Fire(raw);
}

KvObject* KvArea::GetObject(int no) const { return Find(objects, no); }

void KvArea::ReceiveReward(KvUnit& from, const std::vector<KvUnitRewardValue>& rewards) {
  const KvVec origin = from.pos();
  // Asks for a new position on each call, so the units of one material reward scatter, while all
  // of them start from the same origin.
  auto dropMaterial = [&](int code) { DropMaterialAt(code, 1, GetRandomDropPos(from), origin); };
  for (const KvUnitRewardValue& reward : rewards) {
    switch (reward.type) {
      case KvResourceType::Material:
      case KvResourceType::Artifact:
        for (int i = 0; i < reward.amount; ++i) dropMaterial(reward.code);
        break;
      case KvResourceType::Item:
      case KvResourceType::RandomItem:
      case KvResourceType::RandomWeapons:
      case KvResourceType::RandomArmors:
      case KvResourceType::RandomRing:
      case KvResourceType::RandomAccessories: {
        DropRewardItemAt(reward.type, reward.code, GetRandomDropPos(from), origin);
        break;
      }
      case KvResourceType::RandomMaterial:
        // Draws anew for each unit: an amount of 3 can give three different materials, and an
        // amount of 0 gives nothing.
        for (int i = 0; i < reward.amount; ++i) dropMaterial(RandomDropMaterialCode(*dao));
        break;
      case KvResourceType::RandomArtifact:
        for (int i = 0; i < reward.amount; ++i) dropMaterial(RandomArtifactCode(*dao));
        break;
      // An unhandled kind is only logged, and the loop goes on with the remaining rewards.
      default: log::error("not implemented yet"); break;
    }
  }
}

// Finds the unit at which someone coming from fromKey appears. Waypoint travel out of a shelter is
// settled first; otherwise gates and portals are matched by destination code, then buildings by
// the area in their rule row. The result is null when nothing matches.
KvUnit* KvArea::GetGate(const KvAreaKey& fromKey, const KvIAreaProfile* fromProfile, const KvAreaKey& to,
                        KvAreaEntranceMethod method) {
  // Buildings are reached through GetUnit, in table order.
  auto firstBuilding = [this](auto&& accept) -> KvUnit* {
    for (const auto& [no, bd] : buildings) {
      KvUnit* unit = GetUnit({KvUnitType::Building, no});
      if (unit && accept(*unit)) return unit;
    }
    return nullptr;
  };
  KvAreaKey from = fromKey;
  // This branch always returns, so waypoint travel from a shelter never falls back to a gate. A
  // waypoint object wins over the building.
  if (method == KvAreaEntranceMethod::Waypoint && from.IsShelter()) {
    for (const auto& [no, obj] : objects) {
      if (TypeOf(*obj) == KvObjectType::Waypoint) return obj.get();
    }
    return firstBuilding([](KvUnit& u) { return u.code() == kWaypointBuilding; });
  }
  // Entering a shelter other than by portal looks for the gate to where the left area was entered
  // from, not to the left area itself. Without a profile, or with an origin code of 0, it is
  // KvAreaKey(act, 1) of the act being left.
  if (method != KvAreaEntranceMethod::Portal && to.IsShelter()) {
    KvAreaKey back = fromProfile ? fromProfile->fromKey() : KvAreaKey::empty;
    from = back.code() != 0 ? back : KvAreaKey(from.act, 1);
  }

  // The whole table is read before the look-up, so two gates to one place are noticed even when
  // another destination is wanted.
  std::map<int, KvObject*> gates;
  for (const auto& [no, obj] : objects) {
    std::optional<int> destination;
    KvObjectType type = TypeOf(*obj);
    if (type == KvObjectType::Gate) {
      // A gate whose value cannot be read or names no destination is left out of the search.
      auto value = KvGateValue::From(obj->dao->value);
      if (value && value->to) destination = value->to->code();
    } else if (type == KvObjectType::Portal) {
      if (auto value = KvPortalValue::From(obj->dao->value)) destination = value->to.code();
    }
    if (!destination) continue;
    // Gates and portals share this map, so a gate and a portal to the same area also count as a
    // pair and raise.
    if (!gates.emplace(*destination, obj.get()).second) {
      throw std::runtime_error("An area holds two gates to " + std::to_string(*destination));
    }
  }
  if (auto it = gates.find(from.code()); it != gates.end()) return it->second;
  return firstBuilding([this, &from](KvUnit& u) {
    const RuleBuilding* row = ruleService->buildings.Find(u.code());
    return row && row->area == from.code();
  });
}

// Spends one material of this code to place a portal object. Nothing happens when the chest holds
// none; a missing service or an unknown code raises before anything is spent.
void KvArea::OpenPortal(int code, const KvPortalValue& value) {
  KvObjectService* service = ObjectService();
  if (!service) throw std::logic_error("KvObjectService is not a bean");
  const RuleMaterial& material = ruleService->materials.at(code);
  auto stack = materialService->GetAtChest(code);
  if (!stack || stack->amount <= 0) return;
  const int objectCode = KvUtil::Round(material.v1);
  // Looked up before spending, so a bad row costs the player nothing.
  ruleService->objets.at(objectCode);
  // One scroll opens one portal.
  if (!materialService->ReduceMaterialAtChest(code, 1)) return;
  KvVec p = GetEmptyPlace();
  auto record = service->NewObject(KvAreaKey::village, objectCode, p);
  auto obj = std::make_shared<KvObject>(record);
  obj->Boot(*ws);
  // Set before AddObject, so the destination is in the record by the time onObjectBorn fires.
  record->value = value.Serialize();
  AddObject(obj, true);
}

}  // namespace kv
