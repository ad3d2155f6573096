// The weather players: one scene object per kind of weather, started and stopped by the weather
// presenter. Rain dims the light, pre-warms its particles, loops its sound and throws lightning with
// thunder at random intervals; snow dims the light and pre-warms its flakes. Lightning draws from the
// process-wide generator, never the world's, so weather does not change a seeded run.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/sound/SoundService.h"
#include "model/rules/RuleEnums.h"

namespace engine {
class Light2D;
class ParticleSystem;
}  // namespace engine

namespace kv {

class KvCamera;

class KvWeatherPlayer : public engine::Component {
public:
  virtual KvWeatherType weatherType() const { return weatherType_; }
  virtual void Play() {}
  virtual void Stop() {}

protected:
  KvWeatherType weatherType_ = KvWeatherType::Normal;
};

// Clears the particles, then on the next frame runs them 3 s ahead and plays them (children too), so
// the weather is already everywhere when it shows.
void PrewarmParticles(engine::Component& owner, engine::ParticleSystem* particle);
// Lays the emitter over the camera's current view: a band above it (falling) or the whole view
// (drifting), so the particles cover the screen at any zoom.
void FitToView(engine::ParticleSystem* particle, const KvCamera* camera, bool wholeView);

class KvWeatherRainPlayer : public KvWeatherPlayer, public WiredObject {
public:
  static constexpr const char* kLoop = "Weather/rain";
  static constexpr const char* kThunder = "Weather/thunder";
  static constexpr float kVolume = 0.5f;
  static constexpr float kFlashIntensity = 1.5f;
  static constexpr float kFlashFade = 0.25f;

  LazyWired<SoundService> soundService{this};
  engine::ParticleSystem* particle = nullptr;
  KvCamera* mainCam = nullptr;
  engine::Light2D* light2D = nullptr;

  KvWeatherType weatherType() const override { return KvWeatherType::Rain; }
  void Play() override;
  void Stop() override;

protected:
  void Awake() override;

private:
  static engine::Routine Lightning(engine::Weak<KvWeatherRainPlayer> self);
};

class KvWeatherSnowPlayer : public KvWeatherPlayer {
public:
  engine::ParticleSystem* particle = nullptr;
  KvCamera* mainCam = nullptr;
  engine::Light2D* light2D = nullptr;

  KvWeatherType weatherType() const override { return KvWeatherType::Snow; }
  void Play() override;
  void Stop() override;
};

}  // namespace kv
