#include "ui/widgets/SmallControls.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "foundation/scene/tween/TweenExtensions.h"

namespace kv {

void Radio::Display(bool checked, std::function<void(bool)> callback) {
  onChanged = std::move(callback);
  SetChecked(checked, false);
}

void Radio::SetChecked(bool on, bool easing) {
  isChecked_ = on;
  engine::Color goal = on ? onColor : offColor;
  engine::Vec2 knob{on ? kKnobX : -kKnobX, 0};
  changeRoutine.Stop();
  engine::RectTransform* knobRect = core ? RectOf(*core) : nullptr;
  if (!easing) {
    if (background) background->color = goal;
    if (knobRect) knobRect->anchoredPosition = knob;
    return;
  }
  engine::Color fromColor = background ? background->color : goal;
  engine::Vec2 fromKnob = knobRect ? knobRect->anchoredPosition : knob;
  engine::Image* bg = background;
  auto apply = [bg, knobRect, fromColor, goal, fromKnob, knob](float raw) {
    float v = raw < 0 ? 0 : raw > 1 ? 1 : raw;
    if (bg)
      bg->color = {fromColor.r + (goal.r - fromColor.r) * v, fromColor.g + (goal.g - fromColor.g) * v,
                   fromColor.b + (goal.b - fromColor.b) * v, fromColor.a + (goal.a - fromColor.a) * v};
    if (knobRect) knobRect->anchoredPosition = {fromKnob.x + (knob.x - fromKnob.x) * v, fromKnob.y + (knob.y - fromKnob.y) * v};
  };
  changeRoutine = StartRoutine(TweenExtensions::RunEase(this, EaseType::easeInOutQuad, 0.2f, apply, {}, false));
}

void Radio::OnClickItem() {
  SetChecked(!isChecked_, true);
  if (onChanged) onChanged(isChecked_);
}

void Wheel::Update() {
  angle += speed * engine::Time::deltaTime();
  if (axis == WheelAxis::Z) {
    transform().setLocalRotation(transform().localRotation() + speed * engine::Time::deltaTime());
    return;
  }
  // A turn about an axis in the screen's plane, seen flat: that axis's other side shrinks by cos.
  float c = std::cos(angle * 3.14159265f / 180);
  engine::Vec3 s = transform().localScale();
  if (axis == WheelAxis::Y) s.x = c;
  else s.y = c;
  transform().setLocalScale(s);
}

}  // namespace kv
