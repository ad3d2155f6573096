// The world scene's object presenter: one actor per object of the current area, made when the world
// boots, when an area starts and when an object is born; all given back when the area is torn down.
// An actor that returns by itself (a dead object after its death clip) leaves the set.
#pragma once
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/world/WorldService.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

class KvAreaKey;
class KvObject;
class KvObjectActor;
class KvUnit;

class KvObjectPresenter : public engine::Component, public WiredObject, public KvIWorldPartPresenter {
public:
  LazyWired<WorldService> worldService{this};
  LazyWired<GoPooler> goPooler{this};

  World* world = nullptr;
  std::unordered_set<KvObjectActor*> actors;

  void Boot(World& world) override;
  // The object's actor, or none when it has no body (or already has an actor).
  KvObjectActor* Spawn(KvObject& object);
  void SpawnArea();
  KvObjectActor* ActorOf(const KvObject& object) const;

protected:
  void OnDestroy() override;

private:
  void OnAreaStart(const KvAreaKey& from, const KvAreaKey& to, KvUnit* gate);
  void OnAreaTearDown(const KvAreaKey& key);
  void OnObjectActorReturn(KvObject* object);
};

}  // namespace kv
