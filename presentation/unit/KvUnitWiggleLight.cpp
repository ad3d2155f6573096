/*
 * Makes a body's light waver in size and position and dims it as the area light brightens. Awake
 * records the resting size, position and alpha, and OnEnable starts the routines that work around
 * those values. One routine polls the area light and hands changes to RefreshIntensity; the two
 * optional ones ease the light back and forth until the component is gone.
 */
#include "presentation/unit/KvUnitWiggleLight.h"

#include <algorithm>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/render/Light2D.h"
#include "foundation/scene/ease/EaseRunner.h"
#include "foundation/scene/util/Geometry.h"
#include "presentation/light/KvAreaLightBox.h"
#include "ui/app/App.h"

namespace kv {

namespace {

constexpr float kWiggleSeconds = 0.3f;
constexpr float kSizeGrow = 1.1f;
constexpr float kPosRange = 0.1f;
// Smaller changes of the area light are not worth an ease.
constexpr float kColorEpsilon = 1e-10f;

// Squared distance, without the root: the threshold of 1e-10 matches a change of about 0.00001 in
// a single channel.
float ColorDistance2(engine::Color a, engine::Color b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Gives 0.27 to 0.33 s, so that several lights do not waver in step.
float WiggleDuration() { return engine::Random::Range(0.9f, 1.1f) * kWiggleSeconds; }

}  // namespace

void KvUnitWiggleLight::Awake() {
  if (!App::ready()) return;
  BeanContainer::LazyDI(this);
  lit = gameObject().GetComponentInChildren<engine::Light2D>(true);
  if (!lit) return;
  baseSize = lit->size;
  basePos = lit->transform().localPosition();
  baseIntensity = lit->color.a;
}

void KvUnitWiggleLight::OnEnable() {
  // The routines use lit without checking it, so none may start when Awake found no light.
  if (!lit) return;
  auto self = WeakSelf<KvUnitWiggleLight>();
  StartRoutine(TrackIntensity(self));
  if (sizeWiggle) StartRoutine(WiggleSize(self));
  if (positionWiggle) StartRoutine(WigglePosition(self));
}

// The brightest channel of the area light decides: at 0.5, with base 1 and no compensation, the
// target alpha is (1 - 0.4) x 1 = 0.6, and at 1 it is 0.2. A running ease is stopped first, or
// both would write the alpha.
void KvUnitWiggleLight::RefreshIntensity(bool ease) {
  const engine::Color c = lastAreaLightColor;
  const float value = std::max({c.r, c.g, c.b});
  KvAreaLightBox* box = KvAreaLightBox::instance();
  const float compensation = box ? box->exposureCompensation() : 0.0f;
  const float target = (1 - 0.8f * value) * (baseIntensity + compensation);
  colorRoutine.Stop();
  if (ease) colorRoutine = StartRoutine(EaseIntensity(WeakSelf<KvUnitWiggleLight>(), lit->color.a, target));
  else lit->color.a = target;
}

// The first value is applied at once and later changes are eased. If the area light is missing at
// a check, the routine ends and does not look again.
engine::Routine KvUnitWiggleLight::TrackIntensity(engine::Weak<KvUnitWiggleLight> self) {
  co_await engine::WaitFrames{1};
  KvAreaLightBox* box = KvAreaLightBox::instance();
  KvUnitWiggleLight* me = self.Get();
  // Without an area light the unit light keeps what it has.
  if (!box || !me) co_return;
  me->lastAreaLightColor = box->lightColor();
  me->RefreshIntensity(false);
  for (;;) {
    co_await engine::WaitSeconds{kCheckSeconds};
    me = self.Get();
    box = KvAreaLightBox::instance();
    if (!me || !box) co_return;
    const engine::Color now = box->lightColor();
    if (ColorDistance2(now, me->lastAreaLightColor) >= kColorEpsilon) {
      // Remembered only when acted on, so a slow drift adds up until it crosses the threshold.
      me->lastAreaLightColor = now;
      me->RefreshIntensity(true);
    }
  }
}

engine::Routine KvUnitWiggleLight::EaseIntensity(engine::Weak<KvUnitWiggleLight> self, float from, float to) {
  EaseRunner runner(EaseType::easeOutQuad, kIntensityEaseSeconds);
  while (runner.IsPlaying()) {
    const float t = std::clamp(runner.Run(), 0.0f, 1.0f);
    KvUnitWiggleLight* me = self.Get();
    if (!me) co_return;
    me->lit->color.a = Lerp(from, to, t);
    co_await engine::WaitFrames{1};
  }
}

// A base size of 2 swells to 2.2 and returns. Both legs share one duration, so a cycle takes about
// 0.54 to 0.66 s.
engine::Routine KvUnitWiggleLight::WiggleSize(engine::Weak<KvUnitWiggleLight> self) {
  for (;;) {
    const float d = WiggleDuration();
    for (int leg = 0; leg < 2; ++leg) {
      KvUnitWiggleLight* me = self.Get();
      if (!me) co_return;
      const float from = me->lit->size;
      const float to = leg == 0 ? me->baseSize * kSizeGrow : me->baseSize;
      EaseRunner runner(EaseType::easeInOutQuad, d);
      while (runner.IsPlaying()) {
        const float t = std::clamp(runner.Run(), 0.0f, 1.0f);
        me = self.Get();
        if (!me) co_return;
        me->lit->size = Lerp(from, to, t);
        co_await engine::WaitFrames{1};
      }
    }
  }
}

// Targets are offset from basePos, not from the current position, so the light cannot wander off:
// it stays within 0.1 of its resting place. A negative length simply points the opposite way.
engine::Routine KvUnitWiggleLight::WigglePosition(engine::Weak<KvUnitWiggleLight> self) {
  for (;;) {
    // Drawn in this order: duration, length, angle.
    const float d = WiggleDuration();
    const float r = engine::Random::Range(-kPosRange, kPosRange);
    const float angle = engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    KvUnitWiggleLight* me = self.Get();
    if (!me) co_return;
    const engine::Vec3 from = me->lit->transform().localPosition();
    const engine::Vec3 offset = Vector3Extension::RotateZ({r, 0, 0}, angle);
    const engine::Vec3 to = me->basePos + offset;
    EaseRunner runner(EaseType::easeInOutQuad, d);
    while (runner.IsPlaying()) {
      const float t = std::clamp(runner.Run(), 0.0f, 1.0f);
      me = self.Get();
      if (!me) co_return;
      me->lit->transform().setLocalPosition({Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.z, to.z, t)});
      co_await engine::WaitFrames{1};
    }
  }
}

}  // namespace kv
