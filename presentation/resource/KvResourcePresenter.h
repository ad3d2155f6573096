// The world scene's resource presenter: one actor per resource of the current area, shown when the
// area starts, added (popping in) when the area announces a new one, given back when the area is torn
// down; a dead resource returns by itself after its death clip.
#pragma once
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/world/WorldService.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

class KvResource;
class KvResourceActor;

class KvResourcePresenter : public engine::Component, public WiredObject, public KvIWorldPartPresenter {
public:
  LazyWired<WorldService> worldService{this};
  LazyWired<GoPooler> goPooler{this};
  World* world = nullptr;
  std::unordered_set<KvResourceActor*> actors;

  void Boot(World& world) override;
  KvResourceActor* Play(KvResource& resource);
  void PlayAll();
  KvResourceActor* ActorOf(const KvResource& resource) const;

protected:
  void OnDestroy() override;

private:
  void OnResourceDead(KvResource* resource);
  void OnActorReturn(KvResource* resource);
  void OnAreaTearDown();
};

}  // namespace kv
