/*
 * Publishes the unit factories when the component wakes, withdraws them when it is destroyed, and
 * answers lookups by unit type. Projectile agencies listed beforehand and those added later both
 * pass through IndexAgency into one map, the only place GetProjectileAgency looks.
 */
#include "presentation/unit/KvUnitFactory.h"

#include "foundation/core/Log.h"
#include "model/world/WorldService.h"
#include "presentation/projectile/KvProjectileAgency.h"
#include "presentation/world/IWorldPresenter.h"
#include "ui/app/App.h"

namespace kv {

void KvUnitFactory::Awake() {
  // A scene started on its own (not through the app) leaves the factory unset.
  if (!App::ready()) return;
  instance_ = this;
  BeanContainer::LazyDI(this);
  prjAgencies.clear();
  for (KvProjectileAgency* agency : _projectileAgencies) IndexAgency(agency);
  if (worldService && worldService->presenters) worldService->presenters->setUnitFactory(this);
}

void KvUnitFactory::OnDestroy() {
  // The instance and the presenter's pointer are cleared only while they still name this factory,
  // so one that registered later stays in place.
  if (instance_ == this) instance_ = nullptr;
  // The beans may be gone (or made anew) by the time the scene of templates ends.
  WorldService* ws = worldService.get();
  if (WorldService::IsLive(ws) && ws->presenters && ws->presenters->unitFactory() == this)
    ws->presenters->setUnitFactory(nullptr);
}

// Callers must expect null, both for kinds not listed and for a factory field that was not set.
KvCoreFactory* KvUnitFactory::CoreFactoryFor(KvUnitType type) const {
  switch (type) {
    case KvUnitType::Hero: return _heroFactory;
    case KvUnitType::Pet: return _petFactory;
    case KvUnitType::Enemy: return _enemyFactory;
    case KvUnitType::Npc: return _npcFactory;
    case KvUnitType::Object: return _objectFactory;
    case KvUnitType::Resource: return _resourceFactory;
    case KvUnitType::Building: return _buildingFactory;
    case KvUnitType::DropItem: return _dropItemFactory;
    case KvUnitType::DropMaterial: return _dropMaterialFactory;
    default: return nullptr;
  }
}

// The first agency of a type keeps its place; a second is logged and left out of the index. Null
// entries are skipped.
void KvUnitFactory::IndexAgency(KvProjectileAgency* agency) {
  if (!agency) return;
  if (!prjAgencies.emplace(agency->unitType, agency).second)
    log::error("Two projectile agencies for ", EnumName(agency->unitType));
}

void KvUnitFactory::AddProjectileAgencies(const std::vector<KvProjectileAgency*>& agencies) {
  for (KvProjectileAgency* agency : agencies) {
    _projectileAgencies.push_back(agency);
    IndexAgency(agency);
  }
}

KvProjectileAgency* KvUnitFactory::GetProjectileAgency(KvUnitType type) const {
  auto it = prjAgencies.find(type);
  if (it != prjAgencies.end()) return it->second;
  log::error("No projectile agency for ", EnumName(type));
  return nullptr;
}

}  // namespace kv
