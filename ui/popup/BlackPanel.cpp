/*
 * Places a pooled dimming panel behind its observer's view, fades it in, and forwards taps and the
 * back key to that observer. Both fades run on the scene UI and share one handle, which also
 * blocks taps while a fade runs. After the fade-out the panel goes back to its pool, or is
 * destroyed if it has none.
 */
#include "ui/popup/BlackPanel.h"

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

void BlackPanel::Awake() {
  image = GetComponent<engine::Image>();
  cg = GetComponent<engine::CanvasGroup>();
}

void BlackPanel::Update() {
  if (observer_ && engine::Input::backPressed()) observer_->OnAndroidBack();
}

void BlackPanel::Display(BlackPanelObserver* observer) {
  observer_ = observer;
  alphaRoutine.Stop();
  alphaRoutine = {};
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  // Moving to the target's parent must come first, because SetPosition sums the offsets of the new
  // ancestors.
  UpdatePosition();
  SetPosition();
  if (image) {
    image->color = {0, 0, 0, observer->QueryBlackPanelAlpha()};
    image->raycastTarget = true;
  }
  UIPresenter* ui = App::mainUI();
  if (!cg || !ui) return;
  auto fade = [](engine::CanvasGroup* g, float duration) -> engine::Routine {
    co_await TweenExtensions::AlphaTo(g, EaseType::easeInOutQuad, duration, 1);
  };
  alphaRoutine = ui->Run(fade(cg, showDuration));
  if (!alphaRoutine.IsRunning()) cg->alpha = 1;
}

void BlackPanel::UpdatePosition() {
  engine::CanvasGroup* target = observer_->QueryBlackTargetPanel();
  if (!target) return;
  engine::Transform& t = target->transform();
  if (transform().parent() != t.parent()) transform().SetParent(t.parent(), false);
  int index = t.GetSiblingIndex();
  // Taking the panel out of a lower slot shifts the target down by one. With the panel at 1 and
  // the target at 4 it goes to 3; with the panel at 6 it goes to 4. Both end directly behind the
  // target.
  transform().SetSiblingIndex(transform().GetSiblingIndex() < index ? index - 1 : index);
}

void BlackPanel::SetPosition() {
  // Cancel the offsets of every ancestor below the root, so the panel covers the whole screen.
  engine::Vec2 sum{};
  // Parent offsets of (10, -40) and (0, 100) add up to (10, 60), so the panel is placed at (-10,
  // -60).
  for (engine::Transform* p = transform().parent(); p && p->parent(); p = p->parent()) {
    if (auto* r = p->gameObject().GetComponent<engine::RectTransform>()) sum = sum + r->anchoredPosition;
  }
  if (auto* r = GetComponent<engine::RectTransform>()) r->anchoredPosition = {-sum.x, -sum.y};
  transform().setLocalScale({1, 1, 1});
}

void BlackPanel::Hide() {
  alphaRoutine.Stop();
  // Taps reach the view behind as soon as hiding starts, not after the fade.
  if (image) image->raycastTarget = false;
  UIPresenter* ui = App::mainUI();
  if (!ui || !cg) {
    ReturnToPool();
    return;
  }
  auto fade = [](BlackPanel* panel, engine::Weak<BlackPanel> self) -> engine::Routine {
    co_await TweenExtensions::AlphaTo(panel->cg, EaseType::easeInOutQuad, 0.15f, 0);
    // The panel may be destroyed with its scene during the fade.
    if (BlackPanel* p = self.Get()) {
      p->alphaRoutine = {};
      p->ReturnToPool();
    }
  };
  alphaRoutine = ui->Run(fade(this, WeakSelf<BlackPanel>()));
  if (!alphaRoutine.IsRunning()) ReturnToPool();
}

void BlackPanel::ReturnToPool() {
  if (pool) pool->Return(this);
  else engine::Destroy(&gameObject());
}

void BlackPanel::OnClickClose() {
  if (alphaRoutine.IsRunning()) return;
  if (!checker.CanEnter("Close", 0.5f, "click")) return;
  if (observer_) observer_->OnClickBlackPanel();
}

}  // namespace kv
