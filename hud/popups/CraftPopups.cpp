#include "hud/popups/CraftPopups.h"

#include "hud/popups/artifact/KvuArtifactPopups.h"
#include "hud/popups/bag/KvuBagPopups.h"
#include "hud/popups/building/KvuBuildingPopups.h"
#include "hud/popups/hero/KvuHeroPopups.h"
#include "presentation/world/KvuUIPresenter.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/WorldUIPresenter.h"

namespace kv {

void BuildCraftPopups(KvuPopups* popups) {
  if (!popups) return;
  engine::Transform* layer = &popups->transform();
  BuildBuildingPopups(layer);
  BuildBagPopups(layer);
  BuildHeroPopups(layer);
  BuildArtifactPopups(layer);
  popups->RegisterChildren();
}

namespace {

void AddPopups(WorldSceneParts& parts) {
  KvuUIPresenter* ui = parts.presenter ? parts.presenter->parts.ui : nullptr;
  KvuPopups* popups = ui ? ui->popups : nullptr;
  if (!popups && parts.shell) popups = parts.shell->kvuPopups;
  BuildCraftPopups(popups);
}

}  // namespace

void RegisterCraftPopups() { AddWorldSceneExtension({"craft", AddPopups, nullptr}); }

}  // namespace kv
