#include "behaviour/object/KvObjectPresenter.h"

#include <vector>

#include "behaviour/object/KvObjectActor.h"
#include "foundation/core/Log.h"
#include "model/area/KvArea.h"
#include "model/object/KvObject.h"
#include "model/world/World.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"

namespace kv {

void KvObjectPresenter::Boot(World& w) {
  if (world) world->eventBus().RemoveAll(this);
  world = &w;
  BeanContainer::LazyDI(this);
  KvEventBus& bus = w.eventBus();
  bus.onObjectBorn.Add(this, [this](KvObject* o) {
    if (o) Spawn(*o);
  });
  bus.onObjectActorReturn.Add(this, [this](KvObject* o) { OnObjectActorReturn(o); });
  bus.onAreaTearDown.Add(this, [this](const KvAreaKey& key) { OnAreaTearDown(key); });
  bus.onAreaStart.Add(this, [this](KvAreaKey from, KvAreaKey to, KvUnit* gate) { OnAreaStart(from, to, gate); });
  SpawnArea();
}

void KvObjectPresenter::OnDestroy() {
  // The world outlives the scene: its bus must not keep this presenter's handlers.
  if (world) world->eventBus().RemoveAll(this);
  world = nullptr;
  actors.clear();
}

KvObjectActor* KvObjectPresenter::Spawn(KvObject& object) {
  // An object born during the area's start is met again by the start's sweep.
  if (object.actor) return nullptr;
  WorldService* ws = worldService.get();
  KvUnitFactory* units = ws && ws->presenters ? ws->presenters->unitFactory() : nullptr;
  KvObjectFactory* factory = units ? units->objectFactory() : nullptr;
  if (!factory) {
    log::error("No object factory: object ", object.code(), " is not shown");
    return nullptr;
  }
  auto* actor = dynamic_cast<KvObjectActor*>(factory->NewActor(object));
  if (actor) actors.insert(actor);
  return actor;
}

void KvObjectPresenter::SpawnArea() {
  KvArea* area = world ? world->area() : nullptr;
  if (!area) return;
  // Spawning boots behaviours, which must not change the table under the loop.
  std::vector<KvObject*> objects;
  for (auto& [no, o] : area->objects) objects.push_back(o.get());
  for (KvObject* o : objects) Spawn(*o);
}

void KvObjectPresenter::OnAreaStart(const KvAreaKey&, const KvAreaKey&, KvUnit*) { SpawnArea(); }

void KvObjectPresenter::OnAreaTearDown(const KvAreaKey&) {
  // Each return announces itself and would leave the set while it is walked.
  std::vector<KvObjectActor*> all(actors.begin(), actors.end());
  actors.clear();
  for (KvObjectActor* actor : all)
    if (goPooler && !actor->isInPool) goPooler->Return(actor);
}

void KvObjectPresenter::OnObjectActorReturn(KvObject* object) {
  // The object's link to its actor is already gone: find the actor by its object.
  for (auto it = actors.begin(); it != actors.end(); ++it) {
    if ((*it)->obj == object) {
      actors.erase(it);
      return;
    }
  }
}

KvObjectActor* KvObjectPresenter::ActorOf(const KvObject& object) const {
  for (KvObjectActor* actor : actors)
    if (actor->obj == &object) return actor;
  return nullptr;
}

}  // namespace kv
