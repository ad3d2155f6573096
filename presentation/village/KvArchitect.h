// Building placement in the village. The build popup calls Construct with a building code: the
// dashboard hides under "Architect", the ghost and the marks show, and OK pays the recipe from the
// village chest and adds the building to the area; Cancel leaves everything as it was. A dungeon start
// while placing closes placement and gives the dashboard key back.
#pragma once
#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/sound/SoundService.h"
#include "foundation/strings/StringBundleService.h"
#include "model/artifact/KvArtifactService.h"
#include "model/building/KvBuildingService.h"
#include "model/material/KvMaterialService.h"
#include "model/rules/RuleService.h"
#include "model/world/WorldService.h"
#include "presentation/area/KvAreaPresenter.h"
#include "ui/popup/KvuPopupType.h"

namespace kv {

class KvArchitectSelector;
class KvuAlerts;

class KvArchitect : public engine::Component, public WiredObject, public KvIAreaSubPresenter {
public:
  static constexpr const char* kDashboardKey = "Architect";
  static constexpr float kHideEasing = 0.1f;
  static constexpr float kShowEasing = 0.15f;
  static constexpr int kArtifactHouse = 4;
  static constexpr float kArtifactNoticeDelay = 1;

  LazyWired<WorldService> worldService{this};
  LazyWired<KvBuildingService> buildingService{this};
  LazyWired<KvMaterialService> materialService{this};
  LazyWired<KvArtifactService> artifactService{this};
  LazyWired<StringBundleService> sbService{this};
  LazyWired<SoundService> soundService{this};
  LazyWired<RuleService> ruleService{this};
  KvArchitectSelector* selector = nullptr;
  bool isShown = false;
  World* world = nullptr;
  IKvuDashboard* dashboard = nullptr;
  int code = 0;

  void Boot(World& world) override;
  void Construct(int code);
  void Hide();
  void OnSelect(KvVec centre);
  void OnCancel();
  void OnResourceBorn();
  void OnResourceDead();
  void OnAreaStart(const KvAreaKey& to);

protected:
  void OnDestroy() override;

private:
  static engine::Routine ArtifactNotice(engine::Weak<KvArchitect> self);
  KvuAlerts* Alerts() const;
};

}  // namespace kv
