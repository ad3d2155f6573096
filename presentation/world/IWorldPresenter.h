// The world scene as the rest of the game reaches it (through WorldService::presenters): the camera,
// the presenters of each unit kind, the area presenter with its navigation surfaces, the script
// presenter, the heads-up display and the unit factory.
//
// The presenters of units, the gym and scripts come with the actors; until one is set the scene boots
// without it and its slot answers null.
#pragma once
#include <vector>

namespace engine {
class NavMeshSurface;
}

namespace kv {

class KvAreaPresenter;
class KvCamera;
class KvIScriptPresenter;
class KvUnitFactory;
class KvuUIPresenter;
class World;

// A presenter the world scene boots with its world, once per scene load, in the scene's fixed order.
class KvIWorldPartPresenter {
public:
  virtual ~KvIWorldPartPresenter() = default;
  virtual void Boot(World& world) = 0;
};

class IWorldPresenter {
public:
  virtual ~IWorldPresenter() = default;
  virtual KvCamera* mainCam() const = 0;
  virtual KvIWorldPartPresenter* heroPresenter() const = 0;
  virtual KvIWorldPartPresenter* enemyPresenter() const = 0;
  virtual KvIWorldPartPresenter* objectPresenter() const = 0;
  virtual KvIWorldPartPresenter* resourcePresenter() const = 0;
  virtual KvIWorldPartPresenter* dropMaterialPresenter() const = 0;
  virtual KvIWorldPartPresenter* npcPresenter() const = 0;
  virtual KvIWorldPartPresenter* buildingPresenter() const = 0;
  virtual KvAreaPresenter* areaPresenter() const = 0;
  virtual const std::vector<engine::NavMeshSurface*>& navMeshes() const = 0;
  virtual KvIScriptPresenter* scriptPresenter() const = 0;
  virtual KvuUIPresenter* ui() const = 0;
  virtual KvUnitFactory* unitFactory() const = 0;
  virtual void setUnitFactory(KvUnitFactory* factory) = 0;
};

}  // namespace kv
