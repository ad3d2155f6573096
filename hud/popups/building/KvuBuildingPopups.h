// The village's building and craft popups: the building list, the build sheet, a building's menu, the
// craft popup (one material a press, or the next pickaxe level), a building's information and its
// level-up sheet, with the cells they share (building cell, recipe cells, menu cells). They change the
// game only through the model's services; placement belongs to the village architect.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "foundation/scene/pool/GoItem.h"
#include "hud/dashboard/KvuCommonStatBox.h"
#include "hud/popups/kit/KvuPopupContext.h"
#include "model/building/KvBuildingDAO.h"
#include "model/material/KvMaterialDAO.h"
#include "model/unit/KvUnitType.h"
#include "presentation/decor/BuildingMenu.h"
#include "ui/popup/PopupBase.h"
#include "ui/popup/KvuPopupType.h"

namespace engine {
class Button;
class Image;
class Text;
class ScrollRect;
}  // namespace engine

namespace kv {

namespace craftui {
inline constexpr const char* kBuildingItem = "UI/Craft/BuildingItem";
inline constexpr const char* kMaterialRequired = "UI/Craft/MaterialRequired";
inline constexpr const char* kMenuItem = "UI/Craft/BuildingMenuItem";
}  // namespace craftui

class KvuBuildingItem : public GoItem {
public:
  int code = 0;
  bool hasBlueprint = false;
  engine::Image* icon = nullptr;
  engine::Text* nameLabel = nullptr;
  engine::GameObject* alertBuildable = nullptr;
  engine::GameObject* alertShort = nullptr;
  engine::Button* button = nullptr;
  std::function<void(int)> onClick;
  KvuPopupContext ctx;

  // Icon greyed like a blueprint: no blueprint yet, or the chest cannot pay.
  bool greyed = false;

  void Display(int code, int level, std::function<void(int)> onClick);
  void RefreshAlert(const RuleBuilding& rule);
  void OnClickItem();
};

class KvuMaterialRequired : public GoItem {
public:
  KvMaterialDAO mat;
  bool showInChest = true;
  engine::Image* icon = nullptr;
  engine::Text* countText = nullptr;
  float width = 110;
  KvuPopupContext ctx;

  void Display(const KvMaterialDAO& stack);
  void SetPos(float x, float y);
  void OnClickMaterial();
};

class KvuMaterialRequiredList : public engine::Component, public WiredObject {
public:
  LazyWired<GoPooler> goPooler{this};
  std::vector<KvMaterialDAO> materials;
  std::vector<KvuMaterialRequired*> cells;
  engine::RectTransform* content = nullptr;
  float inset = 10;
  float gap = 10;

  void Display(const std::vector<KvMaterialDAO>& recipe);
  void RefreshUI();
};

class KvuBuildingMenuPopup;

class KvuBuildingMenuItem : public GoItem {
public:
  engine::Button* button = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* nameLabel = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::SpritePtr emptyIcon;
  BuildingMenu menu;
  IPopupPanel* popup = nullptr;
  engine::RoutineHandle moveRoutine;

  void Display(const BuildingMenu& menu, IPopupPanel* popup);
  void SetPos(float x, float y, bool easing);
  void OnClickItem();
};

class KvuBuildingMenuList : public engine::Component, public WiredObject {
public:
  LazyWired<GoPooler> goPooler{this};
  std::vector<KvuBuildingMenuItem*> cells;
  BuildingMenuSet set;
  IPopupPanel* popup = nullptr;

  void Display(BuildingMenuSet menus, IPopupPanel* popup);
  void Refresh();
};

// The pop easer under whichever popup is on top when it first shows.
class KvuVillagePopup : public PopupBaseBP {
public:
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void OnClickClose();

protected:
  // A popup that goes with its scene while shown leaves no handler on the world's bus.
  void OnDestroy() override;
  KvuPopupContext ctx;
};

// A sheet that slides up from the bottom, holding a full-rate rendering reason while shown.
class KvuVillageSheet : public KvuVillagePopup {
public:
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  bool Hide() override;
  engine::RectTransform* anchor = nullptr;
  engine::Text* title = nullptr;

protected:
  void HoldRendering(const char* reason);
  std::string reason_;
};

class KvuBuildingPopup : public KvuVillagePopup {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::Building); }
  void OnDisplay(const std::any& param) override;
  bool Hide() override;
  void Refresh() override;

  // The codes in the order they were listed by the last refresh.
  std::vector<int> listed;
  std::vector<KvuBuildingItem*> cells;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;

private:
  bool holding_ = false;
};

class KvuBuildPopup : public KvuVillageSheet {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::Build); }
  void OnDisplay(const std::any& param) override;
  void OnClickBuild();
  void OnClickDestroy();

  int code = 0;
  KvuBuildingItem* cell = nullptr;
  KvuMaterialRequiredList* materialList = nullptr;
  engine::Text* description = nullptr;
  engine::Button* buildButton = nullptr;
  engine::Button* destroyButton = nullptr;
};

class KvuBuildingMenuPopup : public KvuVillagePopup {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::BuildingMenu); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  void Refresh() override;

  BuildingMenuProvider* provider = nullptr;
  KvuBuildingMenuList* list = nullptr;
  engine::Text* title = nullptr;

private:
  void OnPickaxeLevelUp() { Refresh(); }
  KvEventBus* subscribed_ = nullptr;
};

class KvuCraftPopup : public KvuVillagePopup {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::Craft); }
  void OnDisplay(const std::any& param) override;
  void RefreshMaterial();
  void RefreshPickaxe();
  void OnClickCraft();

  KvuCraftTarget target;
  engine::Image* icon = nullptr;
  engine::Text* nameLabel = nullptr;
  engine::Text* description = nullptr;
  engine::Button* craftButton = nullptr;
  engine::Text* craftLabel = nullptr;
  KvuMaterialRequiredList* materialList = nullptr;
  KvuPickaxeStatPresenter pickaxeStats;

private:
  static engine::Routine CrafMaterial(engine::Weak<KvuCraftPopup> self);
  static engine::Routine PickaxeLevelUp(engine::Weak<KvuCraftPopup> self);
  const std::vector<KvMaterialDAO>* Recipe();
};

class KvuBuildingInfoPopup : public KvuVillagePopup {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::BuildingInfo); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  void Refresh() override;
  void OnClickLevelUp();

  KvUnitKey key;
  std::shared_ptr<KvBuildingDAO> building;
  KvuBuildingItem* cell = nullptr;
  engine::Text* title = nullptr;
  engine::Text* description = nullptr;
  KvuCommonStatBox* statBox = nullptr;
  engine::GameObject* footer = nullptr;
  engine::RectTransform* bottomBox = nullptr;

private:
  void OnBuildingLevelUp(KvBuildingDAO*) { Refresh(); }
  KvEventBus* subscribed_ = nullptr;
};

class KvuBuildingLevelUpPopup : public KvuVillageSheet {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::BuildingLevelUp); }
  void OnDisplay(const std::any& param) override;
  void Refresh() override;
  void OnClickLevelUp();

  std::shared_ptr<KvBuildingDAO> building;
  KvuBuildingItem* cell = nullptr;
  KvuCommonStatBox* fromBox = nullptr;
  KvuCommonStatBox* toBox = nullptr;
  KvuMaterialRequiredList* materialList = nullptr;
  engine::Button* levelUpButton = nullptr;
};

// Builds the six popups under the layer and registers the cell templates.
void BuildBuildingPopups(engine::Transform* layer);
void RegisterBuildingTemplates();

}  // namespace kv
