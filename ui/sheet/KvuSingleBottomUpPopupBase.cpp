/*
 * Slides a one-page sheet in and out, and supplies the board that sheets move. Display places the
 * board one board height below its resting point and moves it up while the sheet itself rises by
 * paddingTop; Hide reverses both. The canvas stays enabled until the closing slide ends, since the
 * sheet must be visible on its way down.
 */
#include "ui/sheet/KvuSingleBottomUpPopupBase.h"

#include "engine/ui/Canvas.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/sheet/KvuBottomUpPopupScroll.h"

namespace kv {

using engine::Vec2;

namespace {
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
// Keeps a progress value outside 0 to 1 from carrying the sheet past either end of its path.
float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
}  // namespace

void KvuBottomUpPopupScrollBoard::Awake() { anchor = GetComponent<engine::RectTransform>(); }
Vec2 KvuBottomUpPopupScrollBoard::sizeDelta() const { return anchor ? anchor->sizeDelta : Vec2{}; }
void KvuBottomUpPopupScrollBoard::setSizeDelta(Vec2 size) {
  if (anchor) anchor->sizeDelta = size;
}
Vec2 KvuBottomUpPopupScrollBoard::anchoredPosition() const { return anchor ? anchor->anchoredPosition : Vec2{}; }
void KvuBottomUpPopupScrollBoard::setAnchoredPosition(Vec2 p) {
  // A running move would overwrite the new position on its next step.
  moveRoutine.Stop();
  if (anchor) anchor->anchoredPosition = p;
}

void KvuBottomUpPopupScrollBoard::MoveTo(EaseType easeType, Vec2 to, float duration, std::function<void(float)> onStep,
                                         std::function<void()> onDone) {
  moveRoutine.Stop();
  UIPresenter* ui = App::mainUI();
  if (!anchor) return;
  // With no presenter to run the move, the board jumps to the end and both callbacks run before
  // this returns, so callers still reach their final state.
  if (!ui) {
    anchor->anchoredPosition = to;
    if (onStep) onStep(1);
    if (onDone) onDone();
    return;
  }
  moveRoutine = ui->Run(TweenExtensions::MoveTo(anchor, easeType, to, duration, std::move(onStep), std::move(onDone)));
}

void KvuSingleBottomUpPopupBase::Awake() {
  if (!App::ready()) return;
  PopupBase::Awake();
  canvasGroup = GetComponent<engine::CanvasGroup>();
  anchor = gameObject().GetComponentInChildren<KvuBottomUpPopupScrollBoard>(true);
  scroll = gameObject().GetComponentInChildren<KvuBottomUpPopupScroll>(true);
}

void KvuSingleBottomUpPopupBase::Display(const std::any& param) {
  UIPresenter* ui = App::mainUI();
  // Must come before the height is read below: with a scene 1280 high the board starts at -1280.
  if (anchor && ui) anchor->setSizeDelta({anchor->sizeDelta().x, ui->GetSceneSize().y});
  if (canvas_) canvas_->setEnabled(true);
  // A second Display while the sheet is shown adds no further popup entry but plays the slide
  // again.
  if (!isShown_) {
    isShown_ = true;
    if (ui) ui->AddPopup(this);
  }
  if (scroll) scroll->Display(anchor, this);
  if (anchor) {
    float h = anchor->sizeDelta().y;
    anchor->setAnchoredPosition({0, -h});
    engine::RectTransform* own = rt_;
    auto step = [own](float v) {
      if (own) own->anchoredPosition = Lerp({0, -paddingTop}, {0, 0}, Clamp01(v));
    };
    anchor->MoveTo(EaseType::easeInQuad, {0, 0}, 0.3f, step, {});
  }
  OnDisplay(param);
  if (ui) ui->ShowBlackPanel(this);
}

bool KvuSingleBottomUpPopupBase::Hide() {
  UIPresenter* ui = App::mainUI();
  OnHide();
  if (ui) {
    ui->RemovePopup(this);
    ui->HideBlackPanel(this);
  }
  if (!anchor) {
    isShown_ = false;
    if (canvas_) canvas_->setEnabled(false);
    return true;
  }
  engine::RectTransform* own = rt_;
  Vec2 from = own ? own->anchoredPosition : Vec2{};
  auto step = [own, from](float v) {
    if (own) own->anchoredPosition = Lerp(from, {0, -paddingTop}, Clamp01(v));
  };
  auto self = WeakSelf<KvuSingleBottomUpPopupBase>();
  // The move may outlast the sheet, so it is held weakly. Unlike the tabbed sheet, this one
  // disables its canvas and leaves the object active.
  auto done = [self] {
    KvuSingleBottomUpPopupBase* sheet = self.Get();
    if (!sheet) return;
    if (UIPresenter* presenter = App::mainUI()) presenter->RemovePopup(sheet);
    sheet->isShown_ = false;
    if (sheet->canvas_) sheet->canvas_->setEnabled(false);
  };
  anchor->MoveTo(EaseType::easeOutQuad, {0, -anchor->sizeDelta().y}, 0.3f, step, done);
  return true;
}

}  // namespace kv
