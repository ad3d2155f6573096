// The gym's keeper: while the current area is the gym it refills the hero's life every 2 s of world
// time (a dead hero stays dead), and it places practice enemies at the top of the gym's last room,
// restoring the hero fully for the new fight. Outside the gym it does nothing.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/enemy/KvEnemyService.h"
#include "model/world/WorldService.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

class KvEnemy;
class World;

class KvGymPresenter : public engine::Component, public WiredObject, public KvIWorldPartPresenter {
public:
  static constexpr float kHealInterval = 2;
  // Practice enemies stand this far below the top edge of the last room.
  static constexpr float kSpawnDrop = 4;
  static constexpr const char* kNotImplemented = "Not implemented yet";

  // Enemy codes by key: entry n - 1 answers key n.
  std::vector<int> enemyKeymap;
  World* world = nullptr;
  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};
  LazyWired<KvEnemyService> enemyService{this};
  // World time of the last refill.
  float lastHeal = 0;

  void Boot(World& world) override;
  // A practice enemy of enemyKeymap[index - 1]; nothing for an index outside the map.
  void OnKeyMap(int index);
  // The new enemy, or none (code 0, no body for the code, no record for the area).
  KvEnemy* NewGymEnemy(int code);
  // The middle of the top edge of the area's last room, kSpawnDrop below it.
  KvVec SpawnPoint() const;

protected:
  void Start() override;
  void Update() override;

private:
  bool InGym() const;
};

}  // namespace kv
