/*
 * Places a speech bubble beside a target element and keeps it clear of the screen's side edges.
 * Display attaches the label to the target's parent and starts DisplayLoop, which lets the text
 * size settle, reveals the label, calls Arrange and, for a positive duration, starts the AutoHide
 * timer. Both the timer and outside callers end the label through Hide.
 */
#include "ui/alert/PointingLabel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/widgets/TextFitters.h"

namespace kv {

void PointingLabel::Awake() {
  rect = GetComponent<engine::RectTransform>();
  if (!panel) panel = GetComponent<engine::CanvasGroup>();
}

// With a = 100 and b = 360, an anchor at e = 300 puts the right edge at 400, past 328, so h = -72,
// which the limit of 60 cuts to -60. At e = -250 the left edge is -350, 22 short of -328, and h =
// 22 stands. A bubble with a of 40 or less never shifts.
float PointingLabel::HorizontalShift(float e, float a, float b) {
  float h = 0;
  if (a + e > b - 32) h = -((a + e) - (b - 32));
  else if (e - a < 32 - b) h = (32 - b) - (e - a);
  float limit = std::max(0.f, a - 40);
  return std::clamp(h, -limit, limit);
}

void PointingLabel::Display(const std::string& text, float duration, engine::RectTransform* element, engine::Vec2 off,
                            PointingDirection direction) {
  display = true;
  gameObject().SetActive(true);
  target = element ? element->WeakSelf<engine::RectTransform>() : engine::Weak<engine::RectTransform>();
  offset = off;
  dir = direction;
  if (element) {
    engine::Transform* parent = element->transform().parent();
    if (transform().parent() != parent) transform().SetParent(parent, false);
    transform().setLocalScale({1, 1, 1});
    int index = element->transform().GetSiblingIndex();
    // The label must land just after the element to draw over it. If it sits earlier, taking it
    // out moves the element down one: label 1 and element 3 become element 2, label 3.
    transform().SetSiblingIndex(transform().GetSiblingIndex() < index ? index : index + 1);
  }
  // Stays transparent until DisplayLoop has measured and placed the bubble, so it is not seen at a
  // stale position.
  if (panel) panel->alpha = 0;
  if (message) message->setText(text);
  StartRoutine(DisplayLoop(this, duration));
}

engine::Routine PointingLabel::DisplayLoop(PointingLabel* label, float duration) {
  co_await engine::WaitFrames{1};
  if (label->textFitter) label->textFitter->RefreshSize();
  co_await engine::WaitFrames{1};
  if (label->panel) label->panel->alpha = 1;
  label->Arrange();
  // The timer runs on the presenter and starts only once the label is visible. A duration of zero
  // or less starts none, and the label then stays until Hide is called.
  if (duration > 0)
    if (UIPresenter* ui = App::mainUI()) ui->Run(AutoHide(label, duration));
}

engine::Routine PointingLabel::AutoHide(GoItemRef<PointingLabel> label, float duration) {
  float sum = 0;
  while (label.Get()) {
    sum += engine::Time::deltaTime();
    if (sum > duration) {
      label->Hide();
      co_return;
    }
    co_await engine::WaitFrames{1};
  }
}

void PointingLabel::Arrange() {
  engine::RectTransform* element = target.Get();
  UIPresenter* ui = App::mainUI();
  if (!element || !rect || !textFitter || !ui) return;
  float a = textFitter->GetSize().x / 2;
  engine::Vec2 t = element->size();
  float b = ui->GetSceneSize().x / 2;
  engine::Rect r = element->rect();
  float px = r.Center().x + offset.x, py = r.Center().y + offset.y;
  engine::RectTransform* bubble = textFitter->rect;
  switch (dir) {
    case PointingDirection::UpSide:
      // UpSide hangs the label below the element: the bubble's top edge becomes its pivot, and for
      // an element 60 high the label goes 30 + 16 = 46 under the centre. DownSide mirrors this.
      if (bubble) bubble->pivot.y = 1;
      py -= t.y / 2 + 16;
      break;
    case PointingDirection::DownSide:
      if (bubble) bubble->pivot.y = 0;
      py += t.y / 2 + 16;
      break;
    case PointingDirection::LeftSide:
      if (bubble) bubble->pivot.y = 0.5f;
      px -= t.x / 2 + 16;
      break;
  }
  // HorizontalShift compares with the scene's edges, so the point is converted from the element's
  // space to the default layer's. Until both are laid out the local value stands in.
  float e = px;
  if (engine::RectTransform* layer = ui->defaultUI(); layer && element->laidOut() && layer->laidOut())
    e = layer->ScreenToLocal(element->localToScreen().Apply({px, py})).x;
  engine::Vec2 base = dir == PointingDirection::UpSide     ? engine::Vec2{0, -14}
                      : dir == PointingDirection::DownSide ? engine::Vec2{0, 14}
                                                           : engine::Vec2{50, 0};
  float h = HorizontalShift(e, a, b);
  // Sharing the element's anchors and pivot, under the same parent, lets its anchoredPosition plus
  // the offset be used directly.
  rect->anchorMin = element->anchorMin;
  rect->anchorMax = element->anchorMax;
  rect->pivot = element->pivot;
  rect->anchoredPosition = {element->anchoredPosition.x + px, element->anchoredPosition.y + py};
  if (bubble) bubble->anchoredPosition = {base.x + h, base.y};
  if (pointer && dir != PointingDirection::LeftSide) {
    engine::Vec3 p = pointer->localPosition();
    if (auto* prt = pointer->gameObject().GetComponent<engine::RectTransform>()) prt->anchoredPosition.y = 0;
    else pointer->setLocalPosition({p.x, 0, p.z});
  }
}

void PointingLabel::Hide() {
  display = false;
  if (pool) pool->Return(this);
  else engine::Destroy(&gameObject());
}

}  // namespace kv
