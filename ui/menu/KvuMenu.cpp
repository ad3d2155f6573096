/*
 * Drives menu items and buttons that react to selection and clicks. Display stores the click
 * callback and forces the first state; after that SetSelected tells the decorators and recolours
 * the targets, at once or through the Tint routine. Components that animate keep the handle of
 * their routine and stop it before starting another, so two runs don't write the same scale,
 * colour or alpha. The palette at the end maps category numbers to colours and formats a colour as
 * hex text.
 */
#include "ui/menu/KvuMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "foundation/scene/ease/EaseRunner.h"
#include "foundation/scene/tween/TweenExtensions.h"

namespace kv {

void KvuMenuDecoratorBubble::OnSelected(bool on) {
  if (!on) return;
  moveRoutine.Stop();
  // Captured by value in the lambda, because this local is gone by the time the routine calls it.
  engine::Transform* t = &transform();
  moveRoutine = StartRoutine(TweenExtensions::RunBubble(this, magnitude, [t](engine::Vec3 s) { t->setLocalScale(s); }, {}, 0.24f));
}

// Collected once; decorators added after this point are not told about selection.
void KvuMenu::Awake() { decorators = gameObject().GetComponents<KvuMenuDecorator>(); }

void KvuMenu::Display(std::function<void(const std::string&)> callback, bool selected) {
  onClick = std::move(callback);
  // Forced, because state_ may already equal the requested state while the colours and decorators
  // have not been set to match.
  SetSelected(selected, false, true);
}

void KvuMenu::SetSelected(bool selected, bool easing, bool force) {
  KvuMenuState next = selected ? KvuMenuState::On : KvuMenuState::Off;
  if (next == state_ && !force) return;
  state_ = next;
  bool on = state_ == KvuMenuState::On;
  for (KvuMenuDecorator* d : decorators) d->OnSelected(on);
  // Stopped in both cases; a tint still running would overwrite the colours set directly below.
  easingRoutine.Stop();
  if (easing) {
    easingRoutine = StartRoutine(Tint(this, on));
    return;
  }
  for (KvuMenuTarget& t : _targets)
    if (t.target) t.target->color = on ? t.onColor : t.offColor;
}

engine::Routine KvuMenu::Tint(KvuMenu* menu, bool on) {
  // Each step moves the current colour towards the goal by the eased value, as the menus always did.
  EaseRunner runner(EaseType::easeInOutQuad, 0.12f);
  while (runner.IsPlaying()) {
    float v = std::clamp(runner.Run(true), 0.f, 1.f);
    for (KvuMenuTarget& t : menu->_targets) {
      if (!t.target) continue;
      engine::Color goal = on ? t.onColor : t.offColor;
      engine::Color& c = t.target->color;
      // Starts from the current colour, so an interrupted tint carries on without a jump. From 0
      // towards 1, steps with v at 0.5 and then 0.75 give 0.5 and 0.875, and a step with v at 1
      // lands exactly on the goal.
      c = {c.r + v * (goal.r - c.r), c.g + v * (goal.g - c.g), c.b + v * (goal.b - c.b), c.a + v * (goal.a - c.a)};
    }
    co_await engine::WaitFrames{1};
  }
}

void KvuMenu::OnClickItem() {
  // A click before Display has supplied a callback does nothing.
  if (onClick) onClick(_key);
}

void KvuAnimButton::TurnON() {
  gameObject().SetActive(true);
  animRoutine.Stop();
  if (!cg) cg = GetComponent<engine::CanvasGroup>();
  // Without a canvas group the button is still activated, just not animated.
  if (!cg) return;
  animRoutine = StartRoutine(animType == AnimType::Flicker ? Flicker(cg) : Light(cg));
}

void KvuAnimButton::TurnOff() {
  // The loop can be stopped at any point, even at alpha 0.01, so full opacity is restored here.
  if (cg) cg->alpha = 1;
  animRoutine.Stop();
}

void KvuAnimButton::Hide() { gameObject().SetActive(false); }

// Blinks in a cycle of half a second and has no end of its own; it runs until its handle is
// stopped.
engine::Routine KvuAnimButton::Flicker(engine::CanvasGroup* cg) {
  while (true) {
    cg->alpha = 1;
    co_await engine::WaitSeconds{0.25f};
    cg->alpha = 0.01f;
    co_await engine::WaitSeconds{0.25f};
  }
}

// Pulses between alpha 1 and 0.5, half a second each way, until stopped.
engine::Routine KvuAnimButton::Light(engine::CanvasGroup* cg) {
  while (true) {
    co_await TweenExtensions::AlphaTo(cg, EaseType::easeOutQuad, 0.5f, 1);
    co_await TweenExtensions::AlphaTo(cg, EaseType::easeInQuad, 0.5f, 0.5f);
  }
}

void KvuButtonBubble::OnClickItem() {
  moveRoutine.Stop();
  engine::Transform* t = &transform();
  moveRoutine = StartRoutine(TweenExtensions::RunBubble(this, {1.2f, 1.2f}, [t](engine::Vec3 s) { t->setLocalScale(s); }, {}, 0.24f));
}

// Categories 1 to 5 have their own colour; any other number, including 0 and negatives, gets
// itemNone.
engine::Color KvuColorPalette::GetItemColor(int category) const {
  switch (category) {
    case 1: return itemNormal;
    case 2: return itemMagic;
    case 3: return itemRare;
    case 4: return itemUnique;
    case 5: return itemSet;
    default: return itemNone;
  }
}

engine::Color KvuColorPalette::GetItemTextColor(int category) const {
  switch (category) {
    case 1: return itemTxtNormal;
    case 2: return itemTxtMagic;
    case 3: return itemTxtRare;
    case 4: return itemTxtUnique;
    case 5: return itemTxtSet;
    default: return itemNone;
  }
}

engine::Color KvuColorPalette::GetArtifactColor(int category) const {
  switch (category) {
    case 1: return afRune;
    case 2: return afFood;
    case 3: return afSpecial;
    default: return afNone;
  }
}

std::string KvuColorPalette::HexColor(engine::Color c) {
  // Rounds to the nearest step and clamps, so each channel fits two hex digits: 0.5 becomes 127.5,
  // then 128, printed as 80, while 1.2 becomes 255.
  auto byte = [](float v) { return static_cast<int>(std::clamp(std::round(v * 255), 0.f, 255.f)); };
  // Exactly enough for the hash sign, six digits and the terminating zero; alpha is left out.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

}  // namespace kv
