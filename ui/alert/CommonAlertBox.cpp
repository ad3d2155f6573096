/*
 * Runs one modal alert from opening to destruction. Awake maps the footer objects by name, and
 * Show, a coroutine, picks the footer, animates the box in and then polls result_ each frame.
 * Button handlers and taps on the black panel only set result_; Show then hands it to the caller
 * and closes the box. Since result_ isn't reset, a box serves a single alert.
 */
#include "ui/alert/CommonAlertBox.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UrlOpener.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/sound/SoundService.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

void CommonAlertBox::Awake() {
  panel = GetComponent<engine::CanvasGroup>();
  rectTransform = GetComponent<engine::RectTransform>();
  if (!bottom) return;
  for (size_t i = 0; i < bottom->childCount(); ++i) {
    engine::Transform* child = bottom->GetChild(i);
    auto type = ParseAlertBoxType(child->gameObject().name());
    if (!type) {
      log::error("Alert box footer is not a box type: ", child->gameObject().name());
      continue;
    }
    footers[*type] = child;
  }
}

engine::Routine CommonAlertBox::Show(std::string message, AlertBoxType type, AlertBoxOutResultPtr outResult) {
  // The box can be destroyed while this routine is suspended, so self is tested after each wait
  // before members are touched.
  auto self = WeakSelf<CommonAlertBox>();
  gameObject().SetActive(true);
  type_ = type;
  UIPresenter* ui = App::mainUI();
  if (ui) ui->setCurrentCommonAlert(this);
  if (textLabel) textLabel->setText(message);
  for (auto& [t, footer] : footers) footer->gameObject().SetActive(t == type);

  if (rectTransform && textLabel) {
    float textHeight = textLabel->preferredHeight();
    rectTransform->SetSizeWithCurrentAnchors(engine::Axis::Vertical, std::max(100.f, textHeight) + 200);
  }
  if (panel) panel->alpha = 0;
  transform().setLocalScale({0.95f, 0.95f, 0.95f});
  co_await engine::WaitFrames{1};
  if (!self) co_return;

  // Fetched again because the main UI may have changed during the wait.
  if ((ui = App::mainUI())) ui->ShowBlackPanel(this);
  if (panel) StartRoutine(TweenExtensions::AlphaTo(panel, EaseType::easeOutQuad, 0.1f, 1));
  co_await TweenExtensions::ScaleTo(&gameObject(), EaseType::easeOutQuad, 0.2f, {1, 1, 1}, false);
  while (self && self->result_ == AlertBoxResult::None) co_await engine::WaitFrames{1};
  if (!self) co_return;

  // Written before the closing animation, so the answer is there while the box still shrinks.
  if (outResult) outResult->value = result_;
  co_await TweenExtensions::ScaleTo(&gameObject(), EaseType::easeInQuad, 0.1f, {0.95f, 0.95f, 0.95f}, false);
  if (!self) co_return;
  // Cleared only if it still points here; another alert may have taken the slot.
  if ((ui = App::mainUI()) && ui->currentCommonAlert() == this) ui->setCurrentCommonAlert(nullptr);
  engine::Destroy(&gameObject());
}

void CommonAlertBox::Answer(AlertBoxResult r) {
  if (auto* sound = BeanContainer::GetBean<SoundService>()) sound->PlayFx("click", false, 0.5f, true);
  result_ = r;
}

bool CommonAlertBox::IsStoreUrl(const std::string& url) {
  return url.rfind("https://", 0) == 0 && url.size() > 8 && engine::IsOpenableUrl(url);
}

void CommonAlertBox::OnClickUpdate() {
  std::string url = App::config().GetDownloadUrl();
  if (IsStoreUrl(url)) engine::UrlOpener::Open(url);
  else if (!url.empty()) log::error("Refused store address: ", url);
  // Answers Cancel whether or not a page was opened, so the caller can't take the click for a
  // finished update.
  Answer(AlertBoxResult::Cancel);
}

void CommonAlertBox::OnClickBlackPanel() {
  // A yes-or-no question must be answered with a button.
  if (type_ != AlertBoxType::YesNo) result_ = AlertBoxResult::Cancel;
}

engine::GameObject* CommonAlertBox::FooterButton(const std::string& name) const {
  auto it = footers.find(type_);
  if (it == footers.end()) return nullptr;
  engine::Transform* button = it->second->Find(name);
  return button ? &button->gameObject() : nullptr;
}

void CommonAlertBox::OnDisable() {
  if (UIPresenter* ui = App::mainUI()) {
    if (ui->currentCommonAlert() == this) ui->setCurrentCommonAlert(nullptr);
    ui->HideBlackPanel(this);
  }
}

void CommonAlertBox::OnDestroy() {
  if (UIPresenter* ui = App::mainUI(); ui && ui->currentCommonAlert() == this) ui->setCurrentCommonAlert(nullptr);
}

}  // namespace kv
