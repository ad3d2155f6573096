// The popups on the way into and out of a dungeon: the start-dungeon confirmation that names the run,
// the wrap-up that shows what the player keeps and loses, and the portal scroll's description whose
// Open spends the scroll on a portal in the current area.
#pragma once
#include <string>

#include "foundation/core/BeanContainer.h"
#include "model/area/KvAreaKey.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace kv {

class DpMaterialGrid;

class KvuStartDungeonPopup : public PopupBaseBP {
public:
  // The argument of the run's text: English ordinals ("1st", "12th", "22nd"), the number elsewhere.
  static std::string RunArgument(int n, const std::string& language);

  engine::Text* desc = nullptr;
  engine::Image* icon = nullptr;
  KvAreaKey targetArea;
  bool filled = false;

  int GetKey() override { return static_cast<int>(KvuPopupType::StartDungeon); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void RefreshUI();
  void OnClickPlay();
  void OnClickHide();
  void OnAreaTearDown();

private:
  void* bus_ = nullptr;
};

class KvuWrapUpPopup : public PopupBaseBP {
public:
  engine::Text* descLabel = nullptr;
  engine::GameObject* ripIcon = nullptr;
  engine::GameObject* portalIcon = nullptr;
  engine::GameObject* btnStay = nullptr;
  DpMaterialGrid* keepList = nullptr;
  DpMaterialGrid* loseList = nullptr;

  int GetKey() override { return static_cast<int>(KvuPopupType::WrapUp); }
  void OnDisplay(const std::any& param) override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void RefreshUI();
  void OnClickRetreat();
  void OnClickStay();
  // The player must choose.
  void OnClickBlackPanel() override {}
  void OnAndroidBack() override {}
};

class KvuPortalPopup : public PopupBaseBP {
public:
  static constexpr float kOpenDelay = 0.5f;
  // The popup's height for a description of that preferred height.
  static float HeightFor(float descHeight);

  engine::Image* icon = nullptr;
  engine::Text* title = nullptr;
  engine::Text* desc = nullptr;
  int code = 0;

  int GetKey() override { return static_cast<int>(KvuPopupType::Portal); }
  void OnDisplay(const std::any& param) override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void Refresh() override;
  void OnClickOpen();
  void OnClickClose();

private:
  static engine::Routine FitLater(engine::Weak<KvuPortalPopup> self);
  static engine::Routine OpenLater(int code, int p1);
};

KvuStartDungeonPopup* BuildStartDungeonPopup(engine::Transform* layer);
KvuWrapUpPopup* BuildWrapUpPopup(engine::Transform* layer);
KvuPortalPopup* BuildPortalPopup(engine::Transform* layer);

}  // namespace kv
