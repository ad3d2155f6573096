// The base of popups: shows through its easer and joins the scene UI's popup stack while shown.
// PopupBaseBP adds a dimming black panel behind itself that closes it on a tap, and closes on the back
// key when it is the top of the stack.
#pragma once
#include <memory>

#include "foundation/scene/pool/GoItem.h"
#include "ui/popup/IPopupPanel.h"

namespace engine {
class GraphicRaycaster;
}

namespace kv {

class PopupBase : public GoItem, public IPopupPanel {
public:
  engine::Canvas* canvas() override { return canvas_; }
  engine::RectTransform* rt() override { return rt_; }
  bool isShown() const override { return isShown_; }

  virtual int GetKey() { return 0; }
  // OnDisplay, then Show: a popup fills its content in OnDisplay.
  void Display(const std::any& param) override;
  void Refresh() override {}
  virtual void OnDisplay(const std::any&) {}
  virtual void OnHide() {}
  virtual std::unique_ptr<PopupPanelEaser> GetPopupEaser();
  virtual void Show();
  bool Hide() override;

  bool CanHide();
  engine::Component* GetMono() override { return this; }
  engine::Routine WaitFroClose() override;
  PopupPanelEaser* easer() { return easer_.get(); }

protected:
  void Awake() override;

  engine::Canvas* canvas_ = nullptr;
  engine::RectTransform* rt_ = nullptr;
  bool isShown_ = false;
  std::unique_ptr<PopupPanelEaser> easer_;
};

class PopupBaseBP : public PopupBase, public BlackPanelObserver {
public:
  void OnDisplay(const std::any& param) override;
  void Show() override;
  bool Hide() override;
  void OnClickBlackPanel() override { Hide(); }
  void OnAndroidBack() override;
  float QueryBlackPanelAlpha() override { return 0.8f; }
  engine::CanvasGroup* QueryBlackTargetPanel() override { return panel_; }

protected:
  void Awake() override;

  engine::CanvasGroup* panel_ = nullptr;
  engine::GraphicRaycaster* raycaster_ = nullptr;
};

}  // namespace kv
