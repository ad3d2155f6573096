// The stores of materials on screen: the bag strip carried in a dungeon (with its fill), the village
// chest's grid (owned artifacts too, until the artifact house stands), and one material's information.
// The lists are shared: the collected strip slides its cells to their places and keeps them from one
// refresh to the next; the chest grid is rebuilt whole.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "foundation/scene/pool/GoItem.h"
#include "hud/popups/building/KvuBuildingPopups.h"
#include "hud/popups/kit/KvuPopupContext.h"
#include "model/material/KvMaterialDAO.h"

namespace kv {

namespace craftui {
inline constexpr const char* kMaterialCell = "UI/Craft/MaterialCell";
}  // namespace craftui

class KvuMaterialCell : public GoItem {
public:
  std::optional<KvMaterialDAO> mat;
  engine::Image* icon = nullptr;
  engine::Text* countText = nullptr;
  std::function<void(KvuMaterialCell*)> onClick;
  engine::RoutineHandle moveRoutine;
  KvuPopupContext ctx;

  void Display(const KvMaterialDAO* stack, std::function<void(KvuMaterialCell*)> onClick);
  void SetPos(float x, float y, bool easing);
  void OnClickItem();
  void OnGoingIntoPool() override { moveRoutine.Stop(); }
};

// What a press on a store's stack opens: an artifact's details, a guide book, the link gift or the
// material's information. Returns false for a guide book without a book number (the caller has hidden).
bool OpenMaterialDetail(KvuPopupContext& ctx, int code, bool fromChest, IPopupPanel* chest);

class KvuCollectedList : public engine::Component, public WiredObject {
public:
  LazyWired<GoPooler> goPooler{this};
  std::vector<KvMaterialDAO> materials;
  std::map<int, KvuMaterialCell*> items;
  engine::RectTransform* content = nullptr;
  KvuPopupContext ctx;

  void Display(std::vector<KvMaterialDAO> list, bool easing);
  void RefreshUI(bool easing);
};

class KvuChestList : public engine::Component, public WiredObject {
public:
  LazyWired<GoPooler> goPooler{this};
  std::vector<KvMaterialDAO> materials;
  int rows = 5;
  int cols = 5;
  std::vector<KvuMaterialCell*> cells;
  engine::RectTransform* content = nullptr;
  std::function<void(const KvMaterialDAO&)> onClick;

  void Display(std::vector<KvMaterialDAO> list, std::function<void(const KvMaterialDAO&)> onClick);
  void RefreshUI();
};

class KvuBagPopup : public PopupBase {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::Bag); }
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  void Refresh() override { RefreshUI(true); }
  void RefreshUI(bool easing);

  KvuCollectedList* list = nullptr;
  engine::Text* amountText = nullptr;
  KvuPopupContext ctx;

protected:
  void OnDestroy() override;

private:
  void OnMaterialUpdate() { RefreshUI(true); }
  KvEventBus* subscribed_ = nullptr;
};

class KvuChestPopup : public KvuVillagePopup {
public:
  // The building whose presence keeps owned artifacts out of the chest.
  static constexpr int kArtifactHouse = 4;
  int GetKey() override { return static_cast<int>(KvuPopupType::Chest); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  void Refresh() override;
  void OnClickMaterial(const KvMaterialDAO& stack);

  KvuChestList* list = nullptr;
  engine::ScrollRect* scroll = nullptr;

private:
  void OnMaterialUpdate() { Refresh(); }
  KvEventBus* subscribed_ = nullptr;
};

class KvuMaterialInfoPopup : public KvuVillagePopup {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::MaterialInfo); }
  void OnDisplay(const std::any& param) override;
  void Refresh() override;

  int code = 0;
  engine::Image* icon = nullptr;
  engine::Text* title = nullptr;
  engine::Text* description = nullptr;

private:
  static engine::Routine FitLater(engine::Weak<KvuMaterialInfoPopup> self);
};

void BuildBagPopups(engine::Transform* layer);
void RegisterBagTemplates();

}  // namespace kv
