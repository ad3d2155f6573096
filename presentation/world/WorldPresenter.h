// The world scene's spine: once the application is ready it loads the "Factory" scene of templates
// beside the world scene, boots the world (WorldService chooses or makes it and the machine ticks it),
// boots every presenter in a fixed order, announces the end of boot and fades the view in. It hands
// itself to the game as WorldService::presenters and saves on application pause and quit (account,
// then world) and when the scene goes (world, then account).
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "model/save/KvIAccountStore.h"
#include "model/world/WorldService.h"
#include "presentation/world/IWorldPresenter.h"
#include "presentation/world/KvIScriptPresenter.h"

namespace kv {

class KvuMaterialAlert;

class WorldPresenter : public engine::Component, public WiredObject, public IWorldPresenter {
public:
  static constexpr const char* kFactoryScene = "Factory";

  LazyWired<WorldService> worldService{this};
  LazyWired<std::vector<KvIAccountStore*>> accountServices{this};

  // Set up with the scene. Any presenter left unset is skipped at boot.
  struct Parts {
    KvAreaPresenter* areaPresenter = nullptr;
    KvCamera* mainCam = nullptr;
    KvIWorldPartPresenter *heroPresenter = nullptr, *petPresenter = nullptr, *enemyPresenter = nullptr,
                          *objectPresenter = nullptr, *resourcePresenter = nullptr,
                          *dropMaterialPresenter = nullptr, *dropItemPresenter = nullptr,
                          *npcPresenter = nullptr, *buildingPresenter = nullptr, *gymPresenter = nullptr;
    KvIScriptPresenter* scriptPresenter = nullptr;
    KvuUIPresenter* ui = nullptr;
    // For the ground-material announcements.
    KvuMaterialAlert* materialAlert = nullptr;
  } parts;

  World* world() const;
  bool booted() const { return booted_; }

  KvCamera* mainCam() const override { return parts.mainCam; }
  KvIWorldPartPresenter* heroPresenter() const override { return parts.heroPresenter; }
  KvIWorldPartPresenter* petPresenter() const { return parts.petPresenter; }
  KvIWorldPartPresenter* enemyPresenter() const override { return parts.enemyPresenter; }
  KvIWorldPartPresenter* objectPresenter() const override { return parts.objectPresenter; }
  KvIWorldPartPresenter* resourcePresenter() const override { return parts.resourcePresenter; }
  KvIWorldPartPresenter* dropMaterialPresenter() const override { return parts.dropMaterialPresenter; }
  KvIWorldPartPresenter* dropItemPresenter() const { return parts.dropItemPresenter; }
  KvIWorldPartPresenter* npcPresenter() const override { return parts.npcPresenter; }
  KvIWorldPartPresenter* buildingPresenter() const override { return parts.buildingPresenter; }
  KvIWorldPartPresenter* gymPresenter() const { return parts.gymPresenter; }
  KvAreaPresenter* areaPresenter() const override { return parts.areaPresenter; }
  const std::vector<engine::NavMeshSurface*>& navMeshes() const override;
  KvIScriptPresenter* scriptPresenter() const override { return parts.scriptPresenter; }
  KvuUIPresenter* ui() const override { return parts.ui; }
  KvUnitFactory* unitFactory() const override { return unitFactory_; }
  void setUnitFactory(KvUnitFactory* factory) override { unitFactory_ = factory; }

  // An imported account replaces the played world: back to the first scene.
  void OnImportAccount();

protected:
  void Start() override;
  void OnDestroy() override;

private:
  static engine::Task<void> StartSequence(engine::Weak<WorldPresenter> self);
  // The boot proper (steps after the templates are in); false when there is no world to show.
  bool BootWorld();
  void BootPresenters();
  WorldService* LiveService() const;

  bool booted_ = false;
  World* world_ = nullptr;
  KvUnitFactory* unitFactory_ = nullptr;
  std::vector<KvIAccountStore*> importSources_;
  int pauseListener_ = 0;
  int quitListener_ = 0;
};

}  // namespace kv
