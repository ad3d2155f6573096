/*
 * Animates popups in and out by fading and scaling them or sliding them up, while the view behind
 * shrinks. Show turns the canvas on and starts a routine on the popup's own component; Hide runs
 * the reverse and turns the canvas off when the ease is over. The animated easers keep their
 * routine in popupRoutine and stop it before starting another, so a show and a hide don't write
 * the same values together. The routines hold raw pointers to the easer, target and parent, which
 * must outlive them.
 */
#include "ui/popup/PopupPanelEasers.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/panel/MyLayoutScaler.h"

namespace kv {

using engine::Routine;
using engine::Vec2;
using engine::Vec3;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

void SetScale(engine::Component* c, Vec2 s) {
  if (c) c->transform().setLocalScale({s.x, s.y, 1});
}
Vec2 ScaleOf(engine::Component* c) {
  Vec3 s = c ? c->transform().localScale() : Vec3{1, 1, 1};
  return {s.x, s.y};
}
engine::CanvasGroup* GroupOf(engine::Component* c) { return c ? c->GetComponent<engine::CanvasGroup>() : nullptr; }
void SetCanvas(IPopupPanel* target, bool on) {
  if (auto* cv = target->canvas()) cv->setEnabled(on);
}
// Gives an empty handle when there is no active component to run on; Hide sees that as not running
// and switches the canvas off at once.
engine::RoutineHandle Start(IPopupPanel* target, Routine r) {
  engine::Component* mono = target->GetMono();
  if (!mono || !mono->gameObject().activeInHierarchy()) return {};
  return mono->StartRoutine(std::move(r));
}

// Shared by the pop and bubble easers: alpha to 0, scale to 0.95, the parent back to full size.
Routine PopHide(IPopupPanel* target, engine::CanvasGroup* cg, engine::CanvasGroup* parentCg, engine::RectTransform* parent,
                float duration) {
  // Starting from the current alpha and scale lets a hide that interrupts a show go on without a
  // jump: caught at alpha 0.4, it fades from 0.4.
  float a0 = cg ? cg->alpha : 1;
  Vec2 s0 = ScaleOf(target->rt());
  auto apply = [=](float raw) {
    float v = Clamp01(raw);
    if (cg) cg->alpha = Lerp(a0, 0, v);
    SetScale(target->rt(), Lerp(s0, {0.95f, 0.95f}, v));
    if (parentCg) SetScale(parent, Lerp({0.95f, 0.95f}, {1, 1}, v));
  };
  co_await TweenExtensions::RunEase(nullptr, EaseType::easeOutQuad, duration, apply, {}, false);
  SetCanvas(target, false);
}

Routine BubbleBorn(IPopupPanel* t) {
  engine::RectTransform* rt = t->rt();
  if (!rt) co_return;
  for (const PopupPanelEaserBubble::Step& step : PopupPanelEaserBubble::BornSteps(rt->size())) {
    // Each step starts at the scale the previous one reached, the first at whatever the popup was
    // left with, such as 0.95 after a hide.
    Vec2 from = ScaleOf(rt);
    Vec2 to = step.scale;
    // Game time: the squash crawls while the world is paused, as designed.
    auto apply = [rt, from, to](float raw) { SetScale(rt, Lerp(from, to, Clamp01(raw))); };
    co_await TweenExtensions::RunEase(nullptr, EaseType::easeOutQuad, step.duration, apply, {}, true);
  }
}

}  // namespace

void PopupPanelEaserDefault::Show() { SetCanvas(target, true); }
void PopupPanelEaserDefault::Hide() { SetCanvas(target, false); }

// The groups are looked up once, so they must be on both objects before the easer is built;
// without one, its effect is skipped. In this list target is the parameter, as the member of that
// name is initialised last.
PopupPanelEaserPop::PopupPanelEaserPop(IPopupPanel* target, engine::RectTransform* parent)
    : parent(parent), cg(GroupOf(target->rt())), parentCg(GroupOf(parent)), target(target) {}

void PopupPanelEaserPop::Show() {
  SetCanvas(target, true);
  // Otherwise a hide still in progress would switch the canvas off under the reopened popup.
  popupRoutine.Stop();
  auto* self = this;
  // The easer is an argument and not a capture: arguments are copied into the coroutine frame,
  // while this closure is gone once Show returns.
  auto show = [](PopupPanelEaserPop* e) -> Routine {
    if (e->cg) e->cg->alpha = 0;
    SetScale(e->target->rt(), {0.95f, 0.95f});
    auto apply = [e](float raw) {
      float v = Clamp01(raw);
      if (e->cg) e->cg->alpha = v;
      SetScale(e->target->rt(), Lerp({0.95f, 0.95f}, {1, 1}, v));
      if (e->parentCg) SetScale(e->parent, Lerp({1, 1}, {0.95f, 0.95f}, v));
    };
    co_await TweenExtensions::RunEase(nullptr, EaseType::easeOutQuad, e->duration, apply, {}, false);
  };
  popupRoutine = Start(target, show(self));
  lastShow = engine::Time::realtimeSinceStartup();
}

void PopupPanelEaserPop::Hide() {
  popupRoutine.Stop();
  popupRoutine = Start(target, PopHide(target, cg, parentCg, parent, duration));
  if (!popupRoutine.IsRunning()) SetCanvas(target, false);
}

bool PopupPanelEaserPop::IsWorking() {
  // True until the ease is over and minimumDisplay has passed as well: with 0.15 s and 0.25 s, the
  // last 0.1 s is only waiting. Hide does not check this itself.
  return popupRoutine.IsRunning() || engine::Time::realtimeSinceStartup() - lastShow < minimumDisplay;
}

PopupPanelEaserBottomUp::PopupPanelEaserBottomUp(IPopupPanel* target, engine::RectTransform* anchor,
                                                 engine::RectTransform* parent)
    : anchor(anchor), parent(parent), parentCg(GroupOf(parent)), target(target) {
  if (anchor) anchor->anchoredPosition = {0, -DesignHeight()};
}

// Falls back to the application's constant when there is no main UI or scaler. The constructor and
// each Hide ask anew, so the distance follows the main UI of the moment.
float PopupPanelEaserBottomUp::DesignHeight() {
  UIPresenter* ui = App::mainUI();
  MyLayoutScaler* scaler = ui ? ui->canvasScaler() : nullptr;
  return scaler ? scaler->GetOriginSize().y : static_cast<float>(engine::Application::kDesignHeight);
}

void PopupPanelEaserBottomUp::Show() {
  SetCanvas(target, true);
  popupRoutine.Stop();
  auto slide = [](PopupPanelEaserBottomUp* e) -> Routine {
    Vec2 from = e->anchor ? e->anchor->anchoredPosition : Vec2{};
    auto apply = [e, from](float raw) {
      float v = Clamp01(raw);
      if (e->anchor) e->anchor->anchoredPosition = Lerp(from, {0, 0}, v);
      if (e->parentCg) {
        e->parentCg->alpha = 1 - v;
        SetScale(e->parent, Lerp({1, 1}, {0.9f, 0.9f}, v));
      }
    };
    co_await TweenExtensions::RunEase(nullptr, EaseType::easeOutQuad, e->duration, apply, {}, false);
  };
  popupRoutine = Start(target, slide(this));
}

void PopupPanelEaserBottomUp::Hide() {
  popupRoutine.Stop();
  auto slide = [](PopupPanelEaserBottomUp* e) -> Routine {
    Vec2 from = e->anchor ? e->anchor->anchoredPosition : Vec2{};
    Vec2 to{0, -DesignHeight()};
    auto apply = [e, from, to](float raw) {
      float v = Clamp01(raw);
      if (e->anchor) e->anchor->anchoredPosition = Lerp(from, to, v);
      if (e->parentCg) {
        e->parentCg->alpha = v;
        SetScale(e->parent, Lerp({0.9f, 0.9f}, {1, 1}, v));
      }
    };
    co_await TweenExtensions::RunEase(nullptr, EaseType::easeOutQuad, e->duration, apply, {}, false);
    SetCanvas(e->target, false);
  };
  popupRoutine = Start(target, slide(this));
  if (!popupRoutine.IsRunning()) SetCanvas(target, false);
}

PopupPanelEaserBubble::PopupPanelEaserBubble(IPopupPanel* target, engine::RectTransform* parent)
    : parent(parent), cg(GroupOf(target->rt())), parentCg(GroupOf(parent)), target(target) {}

// Dividing 400 by the size keeps the stretch equally long at any size: the first step adds 0.03 *
// 400 = 12 units, a scale of 1.06 at width 200 and 1.015 at width 800. An axis of size 0 gets
// factor 0 and stays at scale 1. The last step ends at exactly 1.
std::array<PopupPanelEaserBubble::Step, 4> PopupPanelEaserBubble::BornSteps(Vec2 size) {
  float sx = size.x != 0 ? 400 / size.x : 0, sy = size.y != 0 ? 400 / size.y : 0;
  return {{{0.1f, {1 + 0.03f * sx, 1 - 0.03f * sy}},
           {0.05f, {1 - 0.025f * sx, 1 + 0.025f * sy}},
           {0.03f, {1 + 0.02f * sx, 1 - 0.02f * sy}},
           {0.02f, {1, 1}}}};
}

void PopupPanelEaserBubble::Show() {
  SetCanvas(target, true);
  popupRoutine.Stop();
  bornRoutine.Stop();
  auto show = [](PopupPanelEaserBubble* e) -> Routine {
    if (e->cg) e->cg->alpha = 0;
    // The squash takes 0.2 s of game time beside the 0.15 s real-time fade, hence its own handle;
    // IsWorking watches the fade only.
    e->bornRoutine = Start(e->target, BubbleBorn(e->target));
    auto apply = [e](float raw) {
      float v = Clamp01(raw);
      if (e->cg) e->cg->alpha = v;
      if (e->parentCg) SetScale(e->parent, Lerp({1, 1}, {0.95f, 0.95f}, v));
    };
    co_await TweenExtensions::RunEase(nullptr, EaseType::easeOutQuad, e->duration, apply, {}, false);
  };
  popupRoutine = Start(target, show(this));
}

void PopupPanelEaserBubble::Hide() {
  popupRoutine.Stop();
  // Both routines write the popup's scale, so a squash left running would fight the shrinking in
  // PopHide.
  bornRoutine.Stop();
  popupRoutine = Start(target, PopHide(target, cg, parentCg, parent, duration));
  if (!popupRoutine.IsRunning()) SetCanvas(target, false);
}

}  // namespace kv
