/*
 * Shows the current area's loot by keeping a set of live actors in step with the world's event
 * bus. A born event makes one actor through the unit factory and pops it out of its source, while
 * boot and area start show what already lies there without a pop. Actors leave the set through
 * their return event or in bulk at area teardown. The material side also queues notable pick-ups,
 * which AlertLoop passes to the alert window one by one.
 */
#include "presentation/ground/KvDropPresenters.h"

#include <vector>

#include "foundation/core/Log.h"
#include "model/area/KvArea.h"
#include "model/ground/KvDropUnit.h"
#include "model/world/World.h"
#include "presentation/decor/KvDcSupport.h"
#include "presentation/ground/KvDropActor.h"
#include "presentation/ui/KvuMaterialAlert.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"

namespace kv {

namespace {

KvUnitFactory* UnitsOf(WorldService* ws) { return ws && ws->presenters ? ws->presenters->unitFactory() : nullptr; }

template <class Set>
void ReturnAll(Set& actors, GoPooler* pooler) {
  // Works on a copy and empties the set first: a returned actor fires its return event, whose
  // handler calls Forget on the same set and would upset a loop running over it.
  std::vector<typename Set::value_type> all(actors.begin(), actors.end());
  actors.clear();
  for (auto* a : all)
    if (pooler && !a->isInPool) pooler->Return(a);
}

template <class Set, class Unit>
void Forget(Set& actors, Unit* unit) {
  // Searches by unit because the event carries no actor. It leaves right after the erase, which
  // invalidates the iterator.
  for (auto it = actors.begin(); it != actors.end(); ++it)
    if ((*it)->unit() == unit) {
      actors.erase(it);
      return;
    }
}

}  // namespace

// ---- items ----

void KvDropItemPresenter::Boot(World& w) {
  // A world replaced by another boot is gone with its bus.
  if (WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = &w;
  BeanContainer::LazyDI(this);
  KvEventBus& bus = w.eventBus();
  bus.onDropItemBorn.Add(this, [this](KvVec from, KvDropItem* item) {
    KvDropItemActor* a = item ? PlayItem(*item) : nullptr;
    // Null also when the unit already has an actor, so a repeated event neither pops nor sounds
    // again.
    if (!a) return;
    a->PlayPop(from, item->pos());
    dc::PlaySound("drop1");
  });
  bus.onDropItemDead.Add(this, [](KvDropItem*) {});
  bus.onDropItemActorReturn.Add(this, [this](KvDropItem* item) { Forget(actors, static_cast<KvUnit*>(item)); });
  bus.onAreaTearDown.Add(this, [this](const KvAreaKey&) { ReturnAll(actors, goPooler.get()); });
  bus.onAreaStart.Add(this, [this](KvAreaKey, KvAreaKey, KvUnit*) { PlayAll(); });
  // Drops already in the area had their born event before these handlers existed, so they are
  // picked up here.
  PlayAll();
}

void KvDropItemPresenter::OnDestroy() {
  // A world replaced by another boot is gone with its bus.
  if (WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = nullptr;
  actors.clear();
}

KvDropItemActor* KvDropItemPresenter::PlayItem(KvDropItem& item) {
  // One actor per unit: this lets PlayAll run again, at boot and at area start, without doubling
  // what is shown.
  if (item.actor) return nullptr;
  KvUnitFactory* units = UnitsOf(worldService.get());
  KvDropItemFactory* factory = units ? units->dropItemFactory() : nullptr;
  if (!factory) {
    log::error("No ground-item factory: item ", item.code(), " is not shown");
    return nullptr;
  }
  auto* actor = dynamic_cast<KvDropItemActor*>(factory->Generate(item));
  if (actor) actors.insert(actor);
  return actor;
}

void KvDropItemPresenter::PlayAll() {
  KvArea* area = world ? world->area() : nullptr;
  if (!area) return;
  // The pointers are gathered first, so the map is not being walked while actors are generated and
  // booted.
  std::vector<KvDropItem*> list;
  for (auto& [no, d] : area->dropItems) list.push_back(d.get());
  for (KvDropItem* d : list) PlayItem(*d);
}

// ---- materials ----

bool KvDropMaterialPresenter::IsNotable(int category) {
  // True for 3 to 7 and for 10: category 5 raises an alert, 8 does not.
  return (category >= 3 && category <= 7) || category == 10;
}

void KvDropMaterialPresenter::Boot(World& w) {
  // A world replaced by another boot is gone with its bus.
  if (WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = &w;
  BeanContainer::LazyDI(this);
  KvEventBus& bus = w.eventBus();
  bus.onDropMaterialBorn.Add(this, [this](KvVec from, KvDropMaterial* mat) {
    KvDropMaterialActor* a = mat ? PlayMaterial(*mat) : nullptr;
    if (!a) return;
    a->PlayPop(from, mat->pos());
    dc::PlaySound("drop1");
  });
  bus.onDropMaterialDead.Add(this, [this](KvDropMaterial* mat) {
    // Queues a copy of the data, since the alert may come long after the area has let go of the
    // unit.
    if (mat && mat->rule && IsNotable(static_cast<int>(mat->rule->category))) toAlert.push_back(*mat->dao);
  });
  bus.onDropMaterialActorReturn.Add(this, [this](KvDropMaterial* mat) { Forget(actors, static_cast<KvUnit*>(mat)); });
  bus.onAreaTearDown.Add(this, [this](const KvAreaKey&) { ReturnAll(actors, goPooler.get()); });
  bus.onAreaStart.Add(this, [this](KvAreaKey, KvAreaKey, KvUnit*) { PlayAll(); });
  StartRoutine(AlertLoop(WeakSelf<KvDropMaterialPresenter>()));
  PlayAll();
}

void KvDropMaterialPresenter::OnDestroy() {
  // A world replaced by another boot is gone with its bus.
  if (WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = nullptr;
  actors.clear();
}

KvDropMaterialActor* KvDropMaterialPresenter::PlayMaterial(KvDropMaterial& mat) {
  if (mat.actor) return nullptr;
  KvUnitFactory* units = UnitsOf(worldService.get());
  KvDropMaterialFactory* factory = units ? units->dropMaterialFactory() : nullptr;
  if (!factory) {
    log::error("No ground-material factory: material ", mat.code(), " is not shown");
    return nullptr;
  }
  auto* actor = dynamic_cast<KvDropMaterialActor*>(factory->Generate(mat));
  if (actor) actors.insert(actor);
  return actor;
}

void KvDropMaterialPresenter::PlayAll() {
  KvArea* area = world ? world->area() : nullptr;
  if (!area) return;
  std::vector<KvDropMaterial*> list;
  for (auto& [no, d] : area->dropMaterials) list.push_back(d.get());
  for (KvDropMaterial* d : list) PlayMaterial(*d);
}

// Looks every 0.2 s while the queue is empty or no alert window is set. Otherwise it awaits the
// window's WaitFroClose before each Display, so two materials picked up together are shown in
// turn, oldest first.
engine::Routine KvDropMaterialPresenter::AlertLoop(engine::Weak<KvDropMaterialPresenter> self) {
  while (self) {
    KvDropMaterialPresenter* p = self.Get();
    if (p->toAlert.empty() || !p->materialAlert) {
      co_await engine::WaitSeconds{0.2f};
      continue;
    }
    engine::Weak<KvuMaterialAlert> alert = p->materialAlert->WeakSelf<KvuMaterialAlert>();
    engine::Routine wait = p->materialAlert->WaitFroClose();
    co_await wait;
    // The wait can outlast the presenter, the window or the queued entries, so all three are
    // checked again. If the presenter is gone, the loop condition then ends the routine.
    if (!(p = self.Get()) || !alert || p->toAlert.empty()) continue;
    // Copied out before pop_front, which destroys the queue's own element.
    KvDropMaterialDAO next = p->toAlert.front();
    p->toAlert.pop_front();
    alert->Display(std::any(next));
  }
}

}  // namespace kv
