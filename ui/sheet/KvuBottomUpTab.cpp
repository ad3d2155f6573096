/*
 * Switches a page's canvas on or off and dims, lights and scales its tab button, at once or with a
 * tween.
 */
#include "ui/sheet/KvuBottomUpTab.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

void KvuBottomUpTab::Show(bool show) {
  // isShown starts empty, so the first call takes effect even when it hides the page.
  if (isShown && *isShown == show) return;
  isShown = show;
  if (canvas) canvas->setEnabled(show);
  if (show) OnShow();
  else OnHide();
}

void KvuBottomUpTabButton::Show(bool show, bool ease) {
  isShown = show;
  float alpha = show ? 1 : 0.5f;
  float scale = show ? kShownScale : 1;
  UIPresenter* ui = App::mainUI();
  if (!ease || !ui) {
    if (canvas) canvas->alpha = alpha;
    if (icon) icon->transform().setLocalScale({scale, scale, 1});
    return;
  }
  // The tween starts from the current values, so a change of tab in mid-tween causes no jump;
  // halfway from 1 to 1.28 the icon's scale is 1.14.
  float a0 = canvas ? canvas->alpha : alpha;
  float s0 = icon ? icon->transform().localScale().x : scale;
  engine::CanvasGroup* cg = canvas;
  engine::RectTransform* ic = icon;
  auto apply = [cg, ic, a0, s0, alpha, scale](float raw) {
    float v = std::clamp(raw, 0.f, 1.f);
    if (cg) cg->alpha = a0 + (alpha - a0) * v;
    float s = s0 + (scale - s0) * v;
    if (ic) ic->transform().setLocalScale({s, s, 1});
  };
  ui->RunOnce(this, TweenExtensions::RunEase(this, EaseType::easeOutQuad, 0.25f, apply, {}, true));
}

}  // namespace kv
