/*
 * Starts and stops the rain and snow effects. Play activates the object, dims the light, fits the
 * emitter to the camera and then prewarms it; the fit comes first because the simulation runs with
 * the box and lifetimes it sets. Rain adds a sound loop and a lightning routine that tints the
 * camera. Stop has to restore what was changed outside the particles: the light and, for rain, the
 * camera filter and the sound.
 */
#include "presentation/weather/KvWeatherPlayer.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/math/KvRandom.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "foundation/util/ColorUtil.h"
#include "presentation/camera/KvCamera.h"

namespace kv {

namespace {
constexpr engine::Color kDimmed{0.7f, 0.7f, 0.7f, 1};
constexpr float kPrewarm = 3;
}  // namespace

void PrewarmParticles(engine::Component& owner, engine::ParticleSystem* particle) {
  if (!particle) return;
  particle->Clear(true);
  // The system may be destroyed before the next frame, so the callback holds it weakly and does
  // nothing once it is gone.
  engine::Weak<engine::ParticleSystem> weak = particle->WeakSelf<engine::ParticleSystem>();
  SceneObjectExtensions::RunNextFrame(&owner, [weak] {
    if (!weak) return;
    weak->Simulate(kPrewarm, true, true);
    weak->Play(true);
  });
}

void FitToView(engine::ParticleSystem* particle, const KvCamera* camera, bool wholeView) {
  if (!particle || !camera || !camera->cam) return;
  const float halfH = camera->cam->orthographicSize;
  const engine::Application* app = engine::Application::Current();
  const engine::Vec2 screen = app ? app->screenSize() : engine::Vec2{720, 1560};
  // The orthographic size is half the view's height, and the width follows from the screen's
  // shape: 12 at 720 x 1560 gives about 5.5, a view of roughly 11 x 24. A zero screen height falls
  // back to a square view instead of dividing by it.
  const float halfW = screen.y > 0 ? halfH * screen.x / screen.y : halfH;
  if (wholeView) {
    // The box reaches one unit past each edge of the view. Lifetimes stay as they were, since
    // drifting particles need not cross the view.
    particle->boxSize = {2 * halfW + 2, 2 * halfH + 2};
    particle->transform().setLocalPosition({0, 0, 0});
    return;
  }
  // Slanted drops start a little wider than the view and live until they are past its bottom.
  particle->boxSize = {2 * halfW + 6, 1};
  particle->transform().setLocalPosition({0, halfH + 1, 0});
  // The path runs from one unit above the view to one below it: 2 * 12 + 2 = 26. The fastest drops
  // need the shortest life, so speeds of 17 to 22 give about 1.18 to 1.53 s. Both speed limits
  // must be above zero.
  const float fall = 2 * halfH + 2;
  particle->startLifetime = {fall / particle->startSpeed.max, fall / particle->startSpeed.min};
}

void KvWeatherRainPlayer::Awake() { BeanContainer::LazyDI(this); }

void KvWeatherRainPlayer::Play() {
  gameObject().SetActive(true);
  if (light2D) light2D->color = kDimmed;
  FitToView(particle, mainCam, false);
  PrewarmParticles(*this, particle);
  StartRoutine(Lightning(WeakSelf<KvWeatherRainPlayer>()));
  if (soundService) soundService->PlayWeather(kLoop, kVolume);
}

void KvWeatherRainPlayer::Stop() {
  // Stopping a player that is not running must change nothing, or it would reset the camera filter
  // and the sound while something else uses them.
  if (!gameObject().activeSelf()) return;
  // Deactivating ends the lightning, so a flash in progress cannot tint the view after this.
  gameObject().SetActive(false);
  if (mainCam) mainCam->SetColorFilter(engine::Color::White());
  if (light2D) light2D->color = engine::Color::White();
  if (soundService) soundService->StopWeather();
}

engine::Routine KvWeatherRainPlayer::Lightning(engine::Weak<KvWeatherRainPlayer> self) {
  KvRandom& random = KvRandom::instance();
  const engine::Color flash = ColorUtil::HdrColor(engine::Color::White(), kFlashIntensity);
  while (self) {
    // The wait comes before the first flash, so rain does not open with thunder.
    co_await engine::WaitSeconds{static_cast<float>(random.Range(7, 14))};
    const int flashes = random.Range(1, 3);
    // The player can go away during each wait, so self is tested again before it is next used:
    // here on every pass, and once more after the fade.
    for (int i = 0; i < flashes && self; ++i) {
      KvCamera* cam = self->mainCam;
      if (cam) cam->SetColorFilter(flash);
      if (self->soundService) self->soundService->PlayFx(kThunder, false, kVolume, false);
      engine::Weak<KvCamera> weakCam = cam ? cam->WeakSelf<KvCamera>() : engine::Weak<KvCamera>{};
      // Mixes each channel from the flash value back to 1, the neutral filter. A channel at 2
      // would read 1.75 at t = 0.25. The camera is held weakly because it may go before the tween
      // ends.
      auto fade = [weakCam, flash](float v) {
        if (!weakCam) return;
        const float t = std::clamp(v, 0.0f, 1.0f);
        weakCam->SetColorFilter({flash.r + (1 - flash.r) * t, flash.g + (1 - flash.g) * t, flash.b + (1 - flash.b) * t, 1});
      };
      engine::Routine ease = TweenExtensions::RunEase(self.Get(), EaseType::easeOutQuad, kFlashFade, fade);
      co_await std::move(ease);
      if (!self) co_return;
      co_await engine::WaitSeconds{random.Range(0.3f, 0.5f)};
    }
  }
}

void KvWeatherSnowPlayer::Play() {
  gameObject().SetActive(true);
  if (light2D) light2D->color = kDimmed;
  FitToView(particle, mainCam, true);
  PrewarmParticles(*this, particle);
}

void KvWeatherSnowPlayer::Stop() {
  if (!gameObject().activeSelf()) return;
  gameObject().SetActive(false);
  if (light2D) light2D->color = engine::Color::White();
}

}  // namespace kv
