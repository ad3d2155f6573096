/*
 * Carries a popup from content to display to closing, with an easer doing the visible change and
 * the scene UI keeping the stack. The shown flag guards both directions and ends WaitFroClose. The
 * second class ties a black panel and its raycaster to the same steps.
 */
#include "ui/popup/PopupBase.h"

#include "engine/ui/Canvas.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

void PopupBase::Awake() {
  canvas_ = GetComponent<engine::Canvas>();
  rt_ = GetComponent<engine::RectTransform>();
}

void PopupBase::Display(const std::any& param) {
  OnDisplay(param);
  Show();
}

std::unique_ptr<PopupPanelEaser> PopupBase::GetPopupEaser() { return std::make_unique<PopupPanelEaserDefault>(this); }

void PopupBase::Show() {
  // Displaying a popup that is already shown still refreshes its content but does not stack it
  // twice.
  if (isShown_) return;
  if (!easer_) easer_ = GetPopupEaser();
  easer_->Show();
  isShown_ = true;
  if (UIPresenter* ui = App::mainUI()) ui->AddPopup(this);
}

// A popup whose easer is still working refuses to hide, so callers must check Hide's result.
bool PopupBase::CanHide() { return isShown_ && (!easer_ || !easer_->IsWorking()); }

bool PopupBase::Hide() {
  if (!CanHide()) return false;
  OnHide();
  if (UIPresenter* ui = App::mainUI()) ui->RemovePopup(this);
  if (!easer_) easer_ = std::make_unique<PopupPanelEaserDefault>(this);
  easer_->Hide();
  isShown_ = false;
  return true;
}

engine::Routine PopupBase::WaitFroClose() {
  // A weak handle: the popup may go with its scene while someone still waits.
  auto self = WeakSelf<PopupBase>();
  while (self && self->isShown_) co_await engine::WaitFrames{1};
}

void PopupBaseBP::Awake() {
  PopupBase::Awake();
  panel_ = GetComponent<engine::CanvasGroup>();
  raycaster_ = GetComponent<engine::GraphicRaycaster>();
}

// An override must call this one to keep the dimming.
void PopupBaseBP::OnDisplay(const std::any&) {
  if (UIPresenter* ui = App::mainUI()) ui->ShowBlackPanel(this);
}

void PopupBaseBP::Show() {
  PopupBase::Show();
  if (raycaster_) raycaster_->setEnabled(true);
}

bool PopupBaseBP::Hide() {
  bool hid = PopupBase::Hide();
  // A refused hide leaves the black panel and input as they were.
  if (hid) {
    if (UIPresenter* ui = App::mainUI()) ui->HideBlackPanel(this);
    if (raycaster_) raycaster_->setEnabled(false);
  }
  return hid;
}

void PopupBaseBP::OnAndroidBack() {
  UIPresenter* ui = App::mainUI();
  if (!ui || ui->IsTopPopupOnBack(this)) Hide();
}

}  // namespace kv
