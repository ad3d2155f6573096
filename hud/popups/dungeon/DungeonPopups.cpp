/*
 * Builds the popups under one layer and leads the dashboard's gear button to the menu popup.
 * RegisterDungeonPopupScenes hands AddDungeonPopups to the world scene as an extension, which
 * builds the popups under the registry's object and then rewires the gear. A press on the gear
 * makes a new menu set through DashboardMenu and opens the chooser with it. The chosen key comes
 * back to KvuDashboard::OnSelectMenu.
 */
#include "hud/popups/dungeon/DungeonPopups.h"

#include "engine/ui/Selectable.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/setting/SettingService.h"
#include "hud/HudScene.h"
#include "hud/dashboard/KvuDashboard.h"
#include "hud/dashboard/KvuMinimap.h"
#include "hud/popups/dungeon/DpKit.h"
#include "hud/popups/dungeon/DpMaterialGrid.h"
#include "hud/popups/dungeon/KvuDungeonPopups.h"
#include "hud/popups/dungeon/KvuMenuPopup.h"
#include "hud/popups/dungeon/KvuMinimapPopup.h"
#include "hud/popups/reward/KvuRewardPopups.h"
#include "hud/popups/skill/KvuSkillPopups.h"
#include "model/world/World.h"
#include "presentation/world/KvuUIPresenter.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/WorldUIPresenter.h"

namespace kv {

DungeonPopupParts BuildDungeonPopups(engine::Transform* layer, IKvuDashboard* dashboard, engine::Image* minimapOrigin) {
  // Templates go first, because the popups ask the pool for them by name once they are shown.
  RegisterHudTemplates();
  RegisterMaterialCellTemplate();
  RegisterMenuItemTemplate();
  RegisterSkillItemTemplate();
  DungeonPopupParts out;
  out.startDungeon = BuildStartDungeonPopup(layer);
  out.wrapUp = BuildWrapUpPopup(layer);
  out.portal = BuildPortalPopup(layer);
  out.minimap = BuildMinimapPopup(layer, minimapOrigin);
  out.newSkill = BuildNewSkillPopup(layer);
  out.skillStat = BuildSkillStatPopup(layer);
  out.tile = BuildTilePopup(layer);
  out.gameMode = BuildNewGameModePopup(layer);
  out.reward = BuildRewardPopup(layer, dashboard);
  // Last: several screens open the chooser over their own popup.
  out.menu = BuildMenuPopup(layer);
  // Must follow the last build, so that all the popups are already children of the layer.
  if (auto* registry = layer->gameObject().GetComponent<KvuPopups>()) registry->RegisterChildren();
  return out;
}

KvuMenuDataSet DashboardMenu(KvuDashboard* dashboard, bool inDungeon) {
  KvuMenuDataSet set;
  // The popup keeps a copy of this callback, so the dashboard has to outlive the menu. With a null
  // dashboard the entries still show but do nothing.
  set.onSelect = [dashboard](int key) {
    if (dashboard) dashboard->OnSelectMenu(key);
  };
  set.menus.push_back(KvuMenuData::Build(1, dpop::L("p.menu.setting")));
  // Keys are fixed, not positions: backup stays 3 whether or not the exit entry is listed.
  if (inDungeon) set.menus.push_back(KvuMenuData::Build(2, dpop::L("p.menu.exit")));
  set.menus.push_back(KvuMenuData::Build(3, dpop::L("p.menu.backup")));
  set.menus.push_back(KvuMenuData::Build(4, dpop::L("p.menu.import")));
  set.menus.push_back(KvuMenuData::Build(5, dpop::L("p.menu.about")));
  // The developer menu's way in, listed only in developer mode (its entries are developer English too).
  auto* settings = BeanContainer::GetBean<SettingService>();
  if (settings && settings->isDev) set.menus.push_back(KvuMenuData::Build(kDevMenuKey, "DEV"));
  return set;
}

namespace {

void AddDungeonPopups(WorldSceneParts& parts) {
  if (!parts.shell || !parts.shell->kvuPopups || !parts.presenter) return;
  KvuUIPresenter* ui = parts.presenter->parts.ui;
  // The minimap image and the gear need the concrete dashboard. With another implementation the
  // popups are still built, with a null map origin and no gear wiring.
  auto* dashboard = ui ? dynamic_cast<KvuDashboard*>(ui->dashboard) : nullptr;
  engine::Image* origin = dashboard && dashboard->minimap ? dashboard->minimap->mapImage : nullptr;
  BuildDungeonPopups(&parts.shell->kvuPopups->transform(), ui ? ui->dashboard : nullptr, origin);
  // The gear at the top left offers the dashboard's menu through the chooser.
  if (!dashboard) return;
  engine::Transform* gear = dashboard->transform().Find("Menu");
  auto* button = gear ? gear->gameObject().GetComponent<engine::Button>() : nullptr;
  KvuPopups* popups = parts.shell->kvuPopups;
  if (!button) return;
  // Earlier listeners would otherwise run beside the chooser on the same press.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([dashboard, popups] {
    World* w = dpop::LiveWorld();
    // Asked at each press, since the player moves between areas after the button is wired.
    const bool inDungeon = w && w->activeArea().IsDungeon();
    dashboard->StartRoutine(KvuDashboard::OpenThrough(popups, KvuPopupType::Menu, std::any(DashboardMenu(dashboard, inDungeon))));
  });
}

}  // namespace

void RegisterDungeonPopupScenes() { AddWorldSceneExtension({"dungeonpop", AddDungeonPopups, nullptr}); }

}  // namespace kv
