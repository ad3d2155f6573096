// The world scene's enemy presenter: one actor per enemy of the current area, made when the area
// starts and when an enemy is born, all sent back when the area is torn down. Outside the gym it
// counts the enemies seen and killed in the account. When the last boss of an area dies, the enemies
// still standing die with it on the next frame.
#pragma once
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/area/KvAreaKey.h"
#include "model/enemy/KvEnemyService.h"
#include "online/account/AccountService.h"
#include "model/world/WorldService.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

class KvEnemy;
class KvEnemyActor;
class KvUnit;
class World;

class KvEnemyPresenter : public engine::Component, public WiredObject, public KvIWorldPartPresenter {
public:
  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};
  LazyWired<KvEnemyService> enemyService{this};
  // The account's stand-in until the online services exist.
  LazyWired<AccountService> accountService{this};

  World* world = nullptr;
  std::unordered_set<KvEnemyActor*> actors;

  void Boot(World& world) override;
  // The actor of one enemy; none when the enemy already has one or its body is missing.
  KvEnemyActor* Spawn(KvEnemy& enemy);
  void SpawnAll();
  void ReturnAll();
  void OnEnemyDead(KvEnemy* enemy);

protected:
  void Start() override;
  void OnDestroy() override;

private:
  bool InGym() const;
  void KillTheRest();
};

}  // namespace kv
