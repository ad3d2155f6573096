/*
 * Keeps a set of resource actors in step with the events of one world. Boot moves the
 * subscriptions to the new world's bus and shows what its area already holds. Births and area
 * starts both lead to Play, which skips a resource that has an actor, so PlayAll can be repeated
 * without doubles. Actors leave the set one by one when they report their return, or together at
 * tear-down.
 */
#include "presentation/resource/KvResourcePresenter.h"

#include <vector>

#include "foundation/core/Log.h"
#include "model/area/KvArea.h"
#include "model/resource/KvResource.h"
#include "model/world/World.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/resource/KvResourceActor.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"

namespace kv {

void KvResourcePresenter::Boot(World& w) {
  // A world replaced by another boot is gone with its bus.
  if (WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = &w;
  BeanContainer::LazyDI(this);
  KvEventBus& bus = w.eventBus();
  bus.onResourceBorn.Add(this, [this](KvResource* r) {
    // Play gives null for a resource that is already shown, so that one does not pop in again.
    if (KvResourceActor* a = r ? Play(*r) : nullptr) a->PlayBornAnim();
  });
  bus.onResourceDead.Add(this, [this](KvResource* r) { OnResourceDead(r); });
  bus.onResourceActorReturn.Add(this, [this](KvResource* r) { OnActorReturn(r); });
  bus.onAreaTearDown.Add(this, [this](const KvAreaKey&) { OnAreaTearDown(); });
  bus.onAreaStart.Add(this, [this](KvAreaKey, KvAreaKey, KvUnit*) { PlayAll(); });
  // The area may have started before this call, in which case its onAreaStart was missed.
  PlayAll();
}

void KvResourcePresenter::OnDestroy() {
  // A world replaced by another boot is gone with its bus.
  if (WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = nullptr;
  actors.clear();
}

KvResourceActor* KvResourcePresenter::Play(KvResource& resource) {
  if (resource.actor) return nullptr;
  WorldService* ws = worldService.get();
  KvUnitFactory* units = ws && ws->presenters ? ws->presenters->unitFactory() : nullptr;
  KvResourceFactory* factory = units ? units->resourceFactory() : nullptr;
  if (!factory) {
    log::error("No resource factory: resource ", resource.code(), " is not shown");
    return nullptr;
  }
  // The actor comes back already booted. The cast passes a null from a failed Generate through, so
  // null never enters the set.
  auto* actor = dynamic_cast<KvResourceActor*>(factory->Generate(resource));
  if (actor) actors.insert(actor);
  return actor;
}

void KvResourcePresenter::PlayAll() {
  KvArea* area = world ? world->area() : nullptr;
  if (!area) return;
  // The pointers are copied first, so the loop that makes actors does not depend on iterators into
  // the area's map.
  std::vector<KvResource*> list;
  for (auto& [no, r] : area->resources) list.push_back(r.get());
  for (KvResource* r : list) Play(*r);
}

void KvResourcePresenter::OnResourceDead(KvResource*) {
  WorldService* ws = worldService.get();
  if (KvCamera* cam = ws && ws->presenters ? ws->presenters->mainCam() : nullptr) cam->PlayZoomInAndBackEffect();
}

void KvResourcePresenter::OnActorReturn(KvResource* resource) {
  // Searches by the resource the actor still holds, and leaves right after the erase because the
  // iterator is then invalid. An unknown resource changes nothing.
  for (auto it = actors.begin(); it != actors.end(); ++it)
    if ((*it)->resource == resource) {
      actors.erase(it);
      return;
    }
}

void KvResourcePresenter::OnAreaTearDown() {
  std::vector<KvResourceActor*> all(actors.begin(), actors.end());
  // Emptied before the returns: an actor going into the pool fires onResourceActorReturn, and
  // OnActorReturn would otherwise erase from the set during the walk. The loop therefore runs over
  // the copy.
  actors.clear();
  for (KvResourceActor* a : all)
    if (goPooler && !a->isInPool) goPooler->Return(a);
}

KvResourceActor* KvResourcePresenter::ActorOf(const KvResource& resource) const {
  for (KvResourceActor* a : actors)
    if (a->resource == &resource) return a;
  return nullptr;
}

}  // namespace kv
