// The world scene's NPC presenter: one actor per NPC of the current area, made at boot, at every area
// start and for each NPC born; sent back when the area is torn down or the NPC is removed. It also
// keeps the quest alerts fresh on material changes, on quest completion and after each script.
#pragma once
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/unit/KvUnitType.h"
#include "model/world/WorldService.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

class KvNpc;
class KvNpcActor;
class World;

class KvNpcPresenter : public engine::Component, public WiredObject, public KvIWorldPartPresenter {
public:
  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};

  World* world = nullptr;
  std::unordered_map<KvUnitKey, KvNpcActor*> actors;

  void Boot(World& world) override;
  // The actor of one NPC; none when it has one already or its body is missing.
  KvNpcActor* Spawn(KvNpc& npc);
  void SpawnAll();
  void ReturnAll();
  KvNpcActor* ActorOf(const KvUnitKey& key) const;

protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace kv
