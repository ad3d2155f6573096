// The world scene's building presenter: one actor per building of the current area, shown when the
// area starts, added (with the born animation) when a building is placed, given back when it is
// removed or the area is torn down.
#pragma once
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/world/WorldService.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

class KvBuilding;
class KvBuildingActor;

class KvBuildingPresenter : public engine::Component, public WiredObject, public KvIWorldPartPresenter {
public:
  LazyWired<WorldService> worldService{this};
  LazyWired<GoPooler> goPooler{this};
  World* world = nullptr;
  std::unordered_set<KvBuildingActor*> actors;

  void Boot(World& world) override;
  KvBuildingActor* Play(KvBuilding& building);
  void PlayAll();
  KvBuildingActor* ActorOf(const KvBuilding& building) const;

protected:
  void OnDestroy() override;

private:
  void OnBuildingDead(KvBuilding* building);
  void OnActorReturn(KvBuilding* building);
  void OnAreaTearDown();
};

}  // namespace kv
