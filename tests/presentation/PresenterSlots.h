// The world scene's presenter as tests need it: a camera and a unit factory slot, every other slot
// empty.
#pragma once
#include <vector>

#include "presentation/world/IWorldPresenter.h"

namespace kvtest {

// Lets code that needs a world presenter run without building the scene. The camera and the unit
// factory are handed through from public fields, the part presenters come back null and the list
// of navigation meshes is empty, so code under test must cope with those or not reach them.
class PresenterSlots : public kv::IWorldPresenter {
public:
  // Both pointers are borrowed: nothing here deletes them, so the test keeps their targets alive
  // while they are in use.
  kv::KvCamera* camera = nullptr;
  kv::KvUnitFactory* factory = nullptr;

  PresenterSlots() = default;
  explicit PresenterSlots(kv::KvCamera* cam) : camera(cam) {}

  kv::KvCamera* mainCam() const override { return camera; }
  kv::KvIWorldPartPresenter* heroPresenter() const override { return nullptr; }
  kv::KvIWorldPartPresenter* enemyPresenter() const override { return nullptr; }
  kv::KvIWorldPartPresenter* objectPresenter() const override { return nullptr; }
  kv::KvIWorldPartPresenter* resourcePresenter() const override { return nullptr; }
  kv::KvIWorldPartPresenter* dropMaterialPresenter() const override { return nullptr; }
  kv::KvIWorldPartPresenter* npcPresenter() const override { return nullptr; }
  kv::KvIWorldPartPresenter* buildingPresenter() const override { return nullptr; }
  kv::KvAreaPresenter* areaPresenter() const override { return nullptr; }
  const std::vector<engine::NavMeshSurface*>& navMeshes() const override { return navMeshes_; }
  kv::KvIScriptPresenter* scriptPresenter() const override { return nullptr; }
  kv::KvuUIPresenter* ui() const override { return nullptr; }
  kv::KvUnitFactory* unitFactory() const override { return factory; }
  void setUnitFactory(kv::KvUnitFactory* f) override { factory = f; }

private:
  // Backs the reference that navMeshes() returns.
  std::vector<engine::NavMeshSurface*> navMeshes_;
};

}  // namespace kvtest
