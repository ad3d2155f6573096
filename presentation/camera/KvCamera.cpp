/*
 * Places the camera and runs its effects. LateUpdate averages the targets' position through a
 * filter and clamps it to the area, unless a focus ease is moving the camera. Zoom, shake, fade,
 * saturation and focus each have a routine handle, and a new request stops the one running under
 * the same handle. Shakes move the separate anchor rather than the camera's own transform, so
 * following and shaking do not overwrite each other. The routines hold weak handles, since the
 * camera may go while they wait.
 */
#include "presentation/camera/KvCamera.h"

#include <cmath>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Log.h"
#include "foundation/scene/tween/EaseLoop.h"
#include "model/hero/KvHero.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "presentation/camera/KvICamRadar.h"
#include "presentation/camera/KvLifeAlert.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/panel/MyLayoutScaler.h"

namespace kv {

using engine::Color;
using engine::Vec3;
using tween_detail::Clamp01;
using tween_detail::Lerp;

namespace {

// The duration covers all waves together; PlayShake splits it.
struct ShakePreset {
  float magnitude, duration;
  int waves;
};

// Indexed by KvCamShake; None shakes nothing.
constexpr ShakePreset kShakePresets[] = {
    {0, 0, 0},         // None
    {0.5f, 0.05f, 1},  // Lower
    {0.6f, 0.05f, 1},  // Low
    {0.8f, 0.05f, 1},  // Normal
    {1.2f, 0.1f, 2},   // High
    {1.5f, 0.15f, 3},  // Higher
};

constexpr float kShakeAmplitude = 0.15f;
// Share of a wave's time spent moving. High has 0.1 s for 2 waves, so its step is 0.1 / 2 * 0.85 =
// 0.0425 s.
constexpr float kShakeStepShare = 0.85f;
constexpr float kShakeMinFalloff = 0.2f;
constexpr float kPunchDepth = 0.04f;
constexpr float kPunchIn = 0.1f;
constexpr float kPunchOut = 0.4f;
// An easing time up to this is applied at once, without a routine.
constexpr float kInstantSaturation = 0.001f;

}  // namespace

float KvCamera::orthographicSize() const { return cam ? cam->orthographicSize : baseSize; }

void KvCamera::SetOrthographicSize(float size) {
  if (cam) cam->orthographicSize = size;
}

void KvCamera::Start() {
  if (cam) cam->transparencySortAxis = {0, 1, 0};
  if (mask) {
    mask->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    mask->size = kMaskSize;
  }
  // Targets set before Start are dropped here.
  targets.clear();
  filter = AverageFilterVector3(kFilterWindow);
  // The size depends on the UI's canvas scaler, which may not exist yet; the routine then tries
  // again each frame until it does.
  if (!TrySetSize()) sizeRoutine = StartRoutine(RetrySize(WeakSelf<KvCamera>()));
  // Must come before SetSaturation, which does nothing while this pointer is null.
  colorAdjustments = cam ? &cam->colorAdjustments : nullptr;
  SetSaturation(0, 0);
}

bool KvCamera::TrySetSize() {
  auto* ui = App::mainUI();
  auto* scaler = ui ? ui->canvasScaler() : nullptr;
  if (!scaler) return false;
  // Half the canvas height in world units, as an orthographic size is half the view: a canvas 20
  // world units tall gives 10. Zoom later divides this base, so it must stay free of any zoom.
  baseSize = scaler->GetOriginSize().y / kCanvasUnitsPerWorldUnit * 0.5f;
  SetOrthographicSize(baseSize);
  return true;
}

engine::Routine KvCamera::RetrySize(engine::Weak<KvCamera> self) {
  while (true) {
    co_await engine::WaitFrames{1};
    auto* c = self.Get();
    if (!c) co_return;
    if (c->TrySetSize()) break;
  }
  self->sizeRoutine = {};
}

void KvCamera::LateUpdate() {
  // Following waits for Boot and pauses during a focus ease, as both write the same position.
  if (ready && !focusRoutine.IsRunning()) UpdatePosition();
  FitRadar();
}

// The radar's circle reaches the corners of the view at the current zoom.
void KvCamera::FitRadar() {
  if (!radar) return;
  auto* app = engine::Application::Current();
  const engine::Vec2 screen = app ? app->screenSize() : engine::Vec2{};
  const float aspect = screen.y > 0 ? screen.x / screen.y : 0;
  const float size = orthographicSize();
  // The distance from the centre to a corner: size 8 at aspect 0.5 has half extents 4 and 8, so
  // the range is about 8.94. An unchanged range is not sent again.
  const float range = std::sqrt(size * aspect * size * aspect + size * size);
  if (range == radarRange_) return;
  radarRange_ = range;
  radar->SetRange(range);
}

void KvCamera::Boot(World* world) {
  if (radar) radar->Boot(world);
  StartRoutine(SetHeroNextFrame(WeakSelf<KvCamera>(), world));
  ready = true;
}

engine::Routine KvCamera::SetHeroNextFrame(engine::Weak<KvCamera> self, World* world) {
  co_await engine::WaitFrames{1};
  auto* c = self.Get();
  // The world booted with may have been replaced within the frame: follow only the running one's hero.
  if (!c || !WorldService::IsRunningWorld(world)) co_return;
  if (auto* hero = world->hero()) c->SetTarget(hero, 0);
}

// With several targets the camera heads for their average; with none, for the origin. The list
// holds raw pointers that are read every followed frame, so a target must be taken out before it
// is destroyed.
Vec3 KvCamera::TargetPosition() const {
  if (targets.empty()) return {};
  if (targets.size() == 1) return targets.front()->camFocusPos();
  Vec3 sum{};
  for (auto* t : targets) sum = sum + t->camFocusPos();
  return sum * (1.f / static_cast<float>(targets.size()));
}

Vec3 KvCamera::ClampToArea(Vec3 p) const {
  if (!camArea) return p;
  auto clamp = [](float v, float lo, float length) {
    // A negative length means the allowed range has turned inside out; the camera then rests at
    // its middle. With lo 3 and length -2 that is 2.
    if (length < 0) return lo + length / 2;
    return v < lo ? lo : v > lo + length ? lo + length : v;
  };
  return {clamp(p.x, camArea->x, camArea->width), clamp(p.y, camArea->y, camArea->height), p.z};
}

// The clamp comes after the filter, so the smoothed position cannot leave the area either.
void KvCamera::UpdatePosition() { transform().setLocalPosition(ClampToArea(filter.Filter(TargetPosition()))); }

// Hands back the replaced list, which the caller can pass to SetTargets to restore the earlier
// view.
std::vector<KvICamTarget*> KvCamera::SetTarget(KvICamTarget* target, float easing) {
  std::vector<KvICamTarget*> previous = targets;
  targets.clear();
  targets.push_back(target);
  Follow(easing);
  return previous;
}

void KvCamera::SetTargets(const std::vector<KvICamTarget*>& list, float easing) {
  targets = list;
  Follow(easing);
}

void KvCamera::Follow(float easing) {
  // A focus ease left running would pull the camera off a target set without easing.
  focusRoutine.Stop();
  if (easing != 0) {
    focusRoutine = StartRoutine(Focus(WeakSelf<KvCamera>(), easing));
  } else {
    // Dropping the old samples makes this a jump; otherwise the average would still be drawn
    // towards the previous target.
    filter.Clear();
    UpdatePosition();
  }
}

void KvCamera::ResetEasing() { filter.Clear(); }

engine::Routine KvCamera::Focus(engine::Weak<KvCamera> self, float easing) {
  if (!self) co_return;
  const Vec3 start = self->transform().localPosition();
  EaseRunner runner(EaseType::easeInOutQuad, easing);
  while (runner.IsPlaying()) {
    float v = Clamp01(runner.Run());
    auto* c = self.Get();
    if (!c) co_return;
    // Worked out anew each frame, so the ease ends on a target that moved meanwhile.
    Vec3 to = c->ClampToArea(c->TargetPosition());
    c->transform().setLocalPosition({Lerp(start.x, to.x, v), Lerp(start.y, to.y, v), 0});
    co_await engine::WaitFrames{1};
  }
  self->focusRoutine = {};
  // The samples date from before the ease and would pull the camera back once following resumes.
  self->filter.Clear();
}

// A larger zoom shows less: with baseSize 8, zoom 2 eases to size 4. The size is taken from the
// base and not from the present view, so repeated calls do not add up. The negated test also
// rejects NaN.
void KvCamera::Zoom(EaseType easeType, float duration, float zoom) {
  if (!(zoom > 0)) {
    log::error("KvCamera.Zoom: the zoom must be positive, not ", zoom);
    return;
  }
  zoomRoutine.Stop();
  zoomRoutine = StartRoutine(ZoomTo(WeakSelf<KvCamera>(), easeType, duration, baseSize / zoom));
}

engine::Routine KvCamera::ZoomTo(engine::Weak<KvCamera> self, EaseType easeType, float duration, float size) {
  engine::Routine ease = tween_detail::EaseValue(
      self, easeType, duration, true, size, [](KvCamera& c) { return c.orthographicSize(); },
      [](KvCamera& c, float from, float to, float v) { c.SetOrthographicSize(Lerp(from, to, v)); }, {}, {});
  co_await ease;
}

void KvCamera::PlayZoomInAndBackEffect() {
  zoomRoutine.Stop();
  zoomRoutine = StartRoutine(ZoomInAndBack(WeakSelf<KvCamera>()));
}

engine::Routine KvCamera::ZoomInAndBack(engine::Weak<KvCamera> self) {
  if (!self) co_return;
  const float origin = self->orthographicSize();
  const float scaler = 1 - kPunchDepth * self->shakeMagnitudeScaler;
  engine::Routine in = ZoomTo(self, EaseType::easeInQuad, kPunchIn, origin * scaler);
  co_await in;
  engine::Routine back = ZoomTo(self, EaseType::easeOutQuad, kPunchOut, origin);
  co_await back;
}

void KvCamera::PlayShake(KvCamShake shake) {
  const int i = static_cast<int>(shake);
  // None and values outside the table play nothing, which also keeps the index within bounds.
  if (i <= 0 || i >= static_cast<int>(std::size(kShakePresets))) return;
  const auto& p = kShakePresets[i];
  PlayShake(p.magnitude, p.duration, p.waves);
}

void KvCamera::PlayShake(float magnitude, float duration, int waveCount) {
  // The step time divides by the wave count.
  if (waveCount < 1) return;
  shakeRoutine.Stop();
  // For Higher this gives an amplitude of 1.5 * 0.15 = 0.225 and a step of 0.15 / 3 * 0.85 =
  // 0.0425 s.
  shakeRoutine = StartRoutine(Shake(WeakSelf<KvCamera>(), magnitude * kShakeAmplitude,
                                    duration / static_cast<float>(waveCount) * kShakeStepShare, waveCount));
}

engine::Routine KvCamera::Shake(engine::Weak<KvCamera> self, float amplitude, float stepTime, int waves) {
  if (!self || !self->anchor) co_return;
  amplitude *= self->shakeMagnitudeScaler;
  for (int i = 0; i < waves; ++i) {
    // Later waves are smaller and, as f also scales their time, shorter: three waves get 1, 0.89
    // and 0.56. The floor of 0.2 is reached only from ten waves on.
    const float f = std::max(kShakeMinFalloff, 1 - Ease::easeInQuad(0, 1, static_cast<float>(i) / waves));
    const float r = engine::Random::Range(0.9f * amplitude, amplitude);
    // Drawn in [0, 360] yet turned as radians: any direction can come out.
    const float a = engine::Random::Range(0.f, 360.f);
    const Vec3 to{r * f * std::cos(a), r * f * std::sin(a), 0};
    auto* c = self.Get();
    if (!c || !c->anchor) co_return;
    engine::Routine move = tween_detail::EaseValue(
        c->anchor->gameObject().WeakSelf(), EaseType::easeOutSine, f * stepTime, true, to,
        [](engine::GameObject& go) { return go.transform().localPosition(); },
        [](engine::GameObject& go, Vec3 from, Vec3 end, float v) { go.transform().setLocalPosition(Lerp(from, end, v)); },
        {}, {});
    co_await move;
  }
  auto* c = self.Get();
  if (!c || !c->anchor) co_return;
  // The last wave leaves the anchor off centre, so it is eased back to zero. A shake cut short
  // skips this, but the next one to run to its end brings the anchor home.
  engine::Routine home = tween_detail::EaseValue(
      c->anchor->gameObject().WeakSelf(), EaseType::easeOutSine, stepTime / waves, true, Vec3{},
      [](engine::GameObject& go) { return go.transform().localPosition(); },
      [](engine::GameObject& go, Vec3 from, Vec3 end, float v) { go.transform().setLocalPosition(Lerp(from, end, v)); },
      {}, {});
  co_await home;
}

// The delay has no handle, so several calls can be pending at once; each stops the shake then
// running when its time comes.
void KvCamera::PlayShakeAfter(KvCamShake shake, float delay) {
  StartRoutine(ShakeAfter(WeakSelf<KvCamera>(), shake, delay));
}

engine::Routine KvCamera::ShakeAfter(engine::Weak<KvCamera> self, KvCamShake shake, float delay) {
  co_await engine::WaitSeconds{delay};
  if (auto* c = self.Get()) c->PlayShake(shake);
}

void KvCamera::FillBlack() {
  if (!mask) return;
  mask->setEnabled(true);
  mask->color = Color::Black();
}

// Enables the mask before easing to black and leaves it enabled, so the screen stays covered until
// a FadeIn.
void KvCamera::FadeOut(float duration) {
  fadeRoutine.Stop();
  if (!mask) return;
  mask->setEnabled(true);
  fadeRoutine = StartRoutine(FadeTo(WeakSelf<KvCamera>(), 0, duration, Color::Black(), false));
}

// Does not enable the mask itself, so it shows only over one already enabled by FillBlack or
// FadeOut. At the end the mask is disabled, as a clear one has nothing to draw.
void KvCamera::FadeIn(float duration) {
  fadeRoutine.Stop();
  if (!mask) return;
  fadeRoutine = StartRoutine(FadeTo(WeakSelf<KvCamera>(), kFadeInDelay, duration, Color::Clear(), true));
}

engine::Routine KvCamera::FadeTo(engine::Weak<KvCamera> self, float delay, float duration, Color to,
                                 bool hideAtEnd) {
  if (delay > 0) co_await engine::WaitSeconds{delay};
  engine::Routine ease = tween_detail::EaseValue(
      self, EaseType::easeOutQuad, duration, true, to,
      [](KvCamera& c) { return c.mask ? c.mask->color : Color::Clear(); },
      [](KvCamera& c, Color from, Color end, float v) {
        if (c.mask) c.mask->color = Lerp(from, end, v);
      },
      {}, {});
  co_await ease;
  auto* c = self.Get();
  if (hideAtEnd && c && c->mask) c->mask->setEnabled(false);
}

void KvCamera::SetSaturation(float value, float easing) {
  if (!colorAdjustments) return;
  // Stopped even for an instant change, or the running ease would overwrite the new value in the
  // next frame.
  saturationRoutine.Stop();
  if (easing <= kInstantSaturation) {
    colorAdjustments->saturation = value;
    return;
  }
  saturationRoutine = StartRoutine(SaturationTo(WeakSelf<KvCamera>(), value, easing));
}

engine::Routine KvCamera::SaturationTo(engine::Weak<KvCamera> self, float value, float easing) {
  engine::Routine ease = tween_detail::EaseValue(
      self, EaseType::easeOutQuad, easing, true, value,
      [](KvCamera& c) { return c.colorAdjustments ? c.colorAdjustments->saturation : 0.f; },
      [](KvCamera& c, float from, float to, float v) {
        if (c.colorAdjustments) c.colorAdjustments->saturation = Lerp(from, to, v);
      },
      {}, {});
  co_await ease;
}

void KvCamera::SetColorFilter(Color color) {
  if (colorAdjustments) colorAdjustments->colorFilter = color;
}

// White is the neutral filter, returned when there are no adjustments to read.
Color KvCamera::GetColorFilter() const { return colorAdjustments ? colorAdjustments->colorFilter : Color::White(); }

void KvCamera::SetBackgroundColor(Color color) {
  if (cam) cam->backgroundColor = color;
}

engine::Vec2 KvCamera::GetScreenSize() const {
  auto* app = engine::Application::Current();
  const engine::Vec2 screen = app ? app->screenSize() : engine::Vec2{};
  const float aspect = screen.y > 0 ? screen.x / screen.y : 0;
  // Half extents at the base size, whatever the current zoom: baseSize 8 at aspect 0.5 gives (4,
  // 8). Without an application or a screen height the width is 0.
  return {baseSize * aspect, baseSize};
}

void KvCamera::TurnOnLifeAlert() {
  if (lifeAlert) lifeAlert->TurnOnLifeAlert();
}

void KvCamera::TurnOffLifeAlert() {
  if (lifeAlert) lifeAlert->TurnOffLifeAlert();
}

}  // namespace kv
