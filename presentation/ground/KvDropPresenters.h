// The world scene's presenters of loot on the ground: one actor per ground item (or material) of the
// current area; a drop born while the area is shown pops out of its source with "drop1". The material
// presenter also announces notable materials picked up, one alert after another in pick-up order.
#pragma once
#include <deque>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/math/KvVec.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/ground/KvDropDAO.h"
#include "model/world/WorldService.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

class KvDropItem;
class KvDropItemActor;
class KvDropMaterial;
class KvDropMaterialActor;
class KvuMaterialAlert;

class KvDropItemPresenter : public engine::Component, public WiredObject, public KvIWorldPartPresenter {
public:
  LazyWired<WorldService> worldService{this};
  LazyWired<GoPooler> goPooler{this};
  World* world = nullptr;
  std::unordered_set<KvDropItemActor*> actors;

  void Boot(World& world) override;
  KvDropItemActor* PlayItem(KvDropItem& item);
  void PlayAll();

protected:
  void OnDestroy() override;
};

class KvDropMaterialPresenter : public engine::Component, public WiredObject, public KvIWorldPartPresenter {
public:
  // Categories whose pick-up is announced: keys, books, artifacts, scrolls, tubes and potions.
  static bool IsNotable(int category);

  KvuMaterialAlert* materialAlert = nullptr;
  LazyWired<WorldService> worldService{this};
  LazyWired<GoPooler> goPooler{this};
  World* world = nullptr;
  std::unordered_set<KvDropMaterialActor*> actors;
  std::deque<KvDropMaterialDAO> toAlert;

  void Boot(World& world) override;
  KvDropMaterialActor* PlayMaterial(KvDropMaterial& mat);
  void PlayAll();

protected:
  void OnDestroy() override;

private:
  static engine::Routine AlertLoop(engine::Weak<KvDropMaterialPresenter> self);
};

}  // namespace kv
