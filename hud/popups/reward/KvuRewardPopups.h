// The animated reward card, the floor tile chooser that starts tile laying, and the Normal or Hard
// choice for the next new world.
#pragma once
#include <functional>
#include <map>
#include <memory>

#include "foundation/core/BeanContainer.h"
#include "model/quest/KvReward.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class DpMaterialGrid;
class KvMaterialDAO;
class World;

class KvuRewardPopup : public PopupBase {
public:
  static constexpr const char* kDashboardKey = "RewardPopup";
  // Starting offset of the box; the reveal moves it from here to 0, a travel of 700 units.
  static constexpr float kStartY = -700;

  engine::Image* icon = nullptr;
  engine::Image* iconOutline = nullptr;
  engine::Text* desc1 = nullptr;
  engine::Text* desc2 = nullptr;
  engine::Image* background = nullptr;
  // Background while the box slides in; bgColor2 takes over when the texts and the effect appear.
  engine::Color bgColor1{0.08f, 0.06f, 0.12f, 0.85f};
  engine::Color bgColor2{0.22f, 0.16f, 0.30f, 0.9f};
  engine::GameObject* effect = nullptr;
  engine::RectTransform* rewardBox = nullptr;
  // Filled in Awake. A reward type needs an entry here to show anything; RefreshUI logs the types
  // that have none.
  std::map<KvRewardType, std::function<void()>> presenters;
  KvReward reward;
  // Also serves as the lock on closing: while it runs, OnClickHide does nothing and OnDisplay
  // starts no new reveal.
  engine::RoutineHandle displayRoutine;
  // Not owned, and may be null; the reveal then skips hiding and showing it.
  IKvuDashboard* dashboard = nullptr;

  int GetKey() override { return static_cast<int>(KvuPopupType::Reward); }
  void OnDisplay(const std::any& param) override;
  void Show() override;
  bool Hide() override;
  void RefreshUI();
  void RefreshMaterial();
  void RefreshPickaxe();
  void RefreshSkill();
  void OnClickHide();
  bool revealing() const { return displayRoutine.IsRunning(); }

protected:
  void Awake() override;

private:
  static engine::Routine RewardRoutine(engine::Weak<KvuRewardPopup> self);
};

// Subscribes to the world's material event between OnDisplay and OnHide, so the list follows the
// chest only while the popup is open.
class KvuTilePopup : public PopupBaseBP {
public:
  DpMaterialGrid* materialList = nullptr;
  engine::Text* emptyLabel = nullptr;

  int GetKey() override { return static_cast<int>(KvuPopupType::Tile); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void RefreshUI();
  void OnMaterialUpdate() { RefreshUI(); }
  void OnClickTile(std::shared_ptr<KvMaterialDAO> dao);
  void OnClickHide();
  // The chest's floor tile stacks, by code.
  static std::vector<std::shared_ptr<KvMaterialDAO>> TileStacks();

  // Rectangle the opening animation starts from; when null, the popup's own rectangle is used.
  engine::RectTransform* anchor = nullptr;

private:
  // The world whose event bus holds the subscription. Not owned; set on display, cleared on hide,
  // and compared with the live world before its last use.
  World* world_ = nullptr;
};

// Both choices write the mode and then hide. Because the black panel and the back key are
// overridden to do nothing, the way out without choosing is OnClickHide.
class KvuNewGameModePopup : public PopupBaseBP {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::NewGameModeSelect); }
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void OnDisplay(const std::any& param) override;
  void OnClickNormal();
  void OnClickHard();
  void OnClickHide();
  // The player must choose or close.
  void OnClickBlackPanel() override {}
  void OnAndroidBack() override {}
};

KvuRewardPopup* BuildRewardPopup(engine::Transform* layer, IKvuDashboard* dashboard);
KvuTilePopup* BuildTilePopup(engine::Transform* layer);
KvuNewGameModePopup* BuildNewGameModePopup(engine::Transform* layer);

}  // namespace kv
