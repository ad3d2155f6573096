// The world scene's pet presenter: one actor per pet of the world in every area but the gym, made at
// boot, at every area start and for each new pet, all sent back when the area is torn down. At an area
// start the pets wait a frame for the gate's body, stand at the gate the hero came through (or just
// below the hero), and get their agents and colliders back 0.1 s later.
#pragma once
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/area/KvAreaKey.h"
#include "model/unit/KvUnitType.h"
#include "model/world/WorldService.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

class KvPet;
class KvPetActor;
class KvUnit;
class World;

class KvPetPresenter : public engine::Component, public WiredObject, public KvIWorldPartPresenter {
public:
  static constexpr float kNavOnDelay = 0.1f;
  // Without a gate the pets stand this far below the hero.
  static constexpr float kBelowHero = 0.5f;

  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};

  World* world = nullptr;
  std::unordered_map<KvUnitKey, KvPetActor*> actors;

  void Boot(World& world) override;
  // The actor of one pet; none when the pet already has one or its body is missing.
  KvPetActor* Spawn(KvPet& pet);
  void SpawnAll();
  void ReturnAll();
  // Where the pets stand when an area starts through that gate (none: not through a gate).
  KvVec StartingPos(KvUnit* gate) const;

protected:
  void Start() override;
  void OnDestroy() override;

private:
  bool InGym() const;
  void OnAreaStart(KvAreaKey to, KvUnit* gate);
  void PlaceAll(KvVec at);
  void TurnNavs(bool on);
  void TurnColliders(bool on);
};

}  // namespace kv
