/*
 * Plays a toast as two coroutines, show and then hide, whose handles also serve as the busy state.
 * Show starts ShowLoop, which ends by calling Hide; Hide may also be called early and cuts the
 * show short. HideLoop finally returns the toast to its pool, or destroys it if it has none.
 */
#include "ui/alert/CommonToastMessage.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/scene/tween/TweenExtensions.h"

namespace kv {

void CommonToastMessage::Awake() {
  rectTransform = GetComponent<engine::RectTransform>();
  if (!panel) panel = GetComponent<engine::CanvasGroup>();
  if (!background) background = GetComponent<engine::Image>();
}

void CommonToastMessage::OnGettingOutPool() {
  showRoutine = {};
  hideRoutine = {};
}

void CommonToastMessage::Show(const std::string& text, engine::Color bg, engine::Color textColor) {
  if (busy()) return;
  if (background) background->color = bg;
  if (message) {
    message->color = textColor;
    message->setText(text);
  }
  showRoutine = StartRoutine(ShowLoop(this));
}

engine::Routine CommonToastMessage::ShowLoop(CommonToastMessage* t) {
  if (t->rectTransform) t->rectTransform->anchoredPosition = {0, -100};
  if (t->panel) {
    t->panel->alpha = 0;
    co_await TweenExtensions::AlphaTo(t->panel, EaseType::easeInQuad, 0.1f, 1);
  }
  co_await engine::WaitSeconds{0.8f};
  // Cleared before Hide, which stops the routine held in showRoutine; otherwise this loop would be
  // asking to stop itself.
  t->showRoutine = {};
  t->Hide();
}

void CommonToastMessage::Hide() {
  if (!gameObject().activeInHierarchy() || hideRoutine.IsRunning()) return;
  engine::RoutineHandle show = showRoutine;
  hideRoutine = StartRoutine(HideLoop(this));
  show.Stop();
}

engine::Routine CommonToastMessage::HideLoop(CommonToastMessage* t) {
  if (t->rectTransform) t->StartRoutine(TweenExtensions::MoveTo(t->rectTransform, EaseType::easeInQuad, 0.7f, {0, 110, 0}));
  // The fade starts 0.5 s into the 0.7 s move and takes 0.3 s, so the toast is still drifting as
  // it begins to vanish.
  co_await engine::WaitSeconds{0.5f};
  if (t->panel) co_await TweenExtensions::AlphaTo(t->panel, EaseType::easeInQuad, 0.3f, 0);
  t->hideRoutine = {};
  if (t->pool) t->pool->Return(t);
  else engine::Destroy(&t->gameObject());
}

}  // namespace kv
