/*
 * Keeps the set of shown building actors in step with the world's events. Area starts and births
 * lead to Play, which asks the building factory for an actor and records it; deaths and teardown
 * give actors back to the pool. An actor that goes back by another way reports through
 * onBuildingActorReturn and is dropped from the set.
 */
#include "presentation/building/KvBuildingPresenter.h"

#include <vector>

#include "foundation/core/Log.h"
#include "model/area/KvArea.h"
#include "model/building/KvBuilding.h"
#include "model/world/World.h"
#include "presentation/building/KvBuildingActor.h"
#include "presentation/decor/KvDcSupport.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"

namespace kv {

void KvBuildingPresenter::Boot(World& w) {
  // A world replaced by another boot is gone with its bus.
  if (WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = &w;
  BeanContainer::LazyDI(this);
  KvEventBus& bus = w.eventBus();
  bus.onBuildingBorn.Add(this, [this](KvBuilding* b) {
    // Play returns null for a building that already has an actor, so only a newly made one gets
    // the born animation.
    if (KvBuildingActor* a = b ? Play(*b) : nullptr) a->PlayBornAnim();
  });
  bus.onBuildingDead.Add(this, [this](KvBuilding* b) { OnBuildingDead(b); });
  bus.onBuildingActorReturn.Add(this, [this](KvBuilding* b) { OnActorReturn(b); });
  bus.onAreaTearDown.Add(this, [this](const KvAreaKey&) { OnAreaTearDown(); });
  bus.onAreaStart.Add(this, [this](KvAreaKey, KvAreaKey, KvUnit*) { PlayAll(); });
  // An area that started before the handlers were added is shown by this sweep; with no area it
  // does nothing.
  PlayAll();
}

void KvBuildingPresenter::OnDestroy() {
  // A world replaced by another boot is gone with its bus.
  if (WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = nullptr;
  actors.clear();
}

// Null means that no new actor was made: the building had one, there is no factory, or the
// factory's result is not a KvBuildingActor.
KvBuildingActor* KvBuildingPresenter::Play(KvBuilding& building) {
  // A building shown by the start's sweep already has its actor.
  if (building.actor) return nullptr;
  WorldService* ws = worldService.get();
  KvUnitFactory* units = ws && ws->presenters ? ws->presenters->unitFactory() : nullptr;
  KvBuildingFactory* factory = units ? units->buildingFactory() : nullptr;
  if (!factory) {
    log::error("No building factory: building ", building.code(), " is not shown");
    return nullptr;
  }
  auto* actor = dynamic_cast<KvBuildingActor*>(factory->Generate(building));
  if (actor) actors.insert(actor);
  return actor;
}

void KvBuildingPresenter::PlayAll() {
  KvArea* area = world ? world->area() : nullptr;
  if (!area) return;
  // Copied first, so the loop over the area's map is finished before any actor is made.
  std::vector<KvBuilding*> list;
  for (auto& [no, b] : area->buildings) list.push_back(b.get());
  for (KvBuilding* b : list) Play(*b);
}

void KvBuildingPresenter::OnBuildingDead(KvBuilding* building) {
  if (KvBuildingActor* a = building ? ActorOf(*building) : nullptr) {
    // Erased before the return, so the event fired by OnGoingIntoPool finds nothing left to erase.
    // The isInPool test prevents a second return when the actor's own OnDead came first.
    actors.erase(a);
    if (goPooler && !a->isInPool) goPooler->Return(a);
  }
  dc::Shake(1.5f, 0.15f, 3);
}

void KvBuildingPresenter::OnActorReturn(KvBuilding* building) {
  for (auto it = actors.begin(); it != actors.end(); ++it)
    if ((*it)->building == building) {
      // Erasing invalidates the iterator, so the search must stop here.
      actors.erase(it);
      return;
    }
}

// Works on a copy with the set already emptied, because each return can fire
// onBuildingActorReturn, whose handler erases from the set.
void KvBuildingPresenter::OnAreaTearDown() {
  std::vector<KvBuildingActor*> all(actors.begin(), actors.end());
  actors.clear();
  for (KvBuildingActor* a : all)
    if (goPooler && !a->isInPool) goPooler->Return(a);
}

KvBuildingActor* KvBuildingPresenter::ActorOf(const KvBuilding& building) const {
  for (KvBuildingActor* a : actors)
    if (a->building == &building) return a;
  return nullptr;
}

}  // namespace kv
