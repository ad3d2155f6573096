#include "foundation/sound/SoundService.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "foundation/core/Log.h"
#include "foundation/scene/tween/TweenExtensions.h"

namespace kv {

KV_BEAN(SoundService)

using engine::AudioClip;
using engine::AudioSource;
using engine::Weak;

engine::Task<bool> SoundService::Initialize() {
  sourcePool_.clear();
  // Made again if the persistent object went away (a reset of every scene).
  if ((!isReady || !container_) && engine::Application::Current()) {
    GoContainer* c = GoContainer::New("Sound", true);
    container_ = c->WeakSelf<GoContainer>();
  }
  isReady = true;
  GoSfx::RegisterTemplate();
  sceneLoaded_.Set([this](engine::Scene&, engine::LoadSceneMode mode) { OnSceneLoaded(mode); });
  currentBgm_ = {};
  currentWeather_ = {};
  currentBgmPath_.clear();
  co_return true;
}

bool SoundService::MusicAllowed() const { return !settingService || settingService->value().bgm; }
bool SoundService::FxAllowed() const { return !settingService || settingService->value().soundFx; }

AudioSource* SoundService::GetSource() {
  while (!sourcePool_.empty()) {
    AudioSource* s = sourcePool_.front().Get();
    sourcePool_.pop_front();
    // A source of an unloaded scene is gone; it is skipped rather than used.
    if (s && !s->isDestroyed()) {
      s->gameObject().SetActive(true);
      return s;
    }
  }
  return engine::GameObject::Create("Source")->AddComponent<AudioSource>();
}

void SoundService::StartLoop(AudioSource* source, const std::string& path, float volume) {
  // A missing clip leaves a silent looping source (the clip load logs it).
  source->clip = AudioClip::Load("Sound/" + path);
  source->loop = true;
  source->setVolume(volume);
  source->Play();
}

void SoundService::PlayBGM(const std::string& path, float volume) {
  if (!MusicAllowed()) return;
  if (path == currentBgmPath_) return;
  if (currentBgm_) StopBGM();
  AudioSource* source = GetSource();
  StartLoop(source, path, volume);
  currentBgm_ = source->WeakSelf<AudioSource>();
  currentBgmPath_ = path;
}

void SoundService::StopBGM() {
  if (!currentBgm_) return;
  currentBgmPath_.clear();
  FadeOut(currentBgm_);
  currentBgm_ = {};
}

void SoundService::PauseBGM() {
  if (AudioSource* s = currentBgm_.Get()) s->Pause();
}

void SoundService::ResumeBGM() {
  if (AudioSource* s = currentBgm_.Get()) s->UnPause();
}

void SoundService::PlayWeather(const std::string& path, float volume) {
  if (!MusicAllowed()) return;
  if (currentWeather_) StopWeather();
  AudioSource* source = GetSource();
  StartLoop(source, path, volume);
  currentWeather_ = source->WeakSelf<AudioSource>();
}

void SoundService::StopWeather() {
  if (!currentWeather_) return;
  FadeOut(currentWeather_);
  currentWeather_ = {};
}

void SoundService::FadeOut(Weak<AudioSource> source) {
  if (GoContainer* c = container_.Get(); c && c->gameObject().activeInHierarchy()) {
    c->StartRoutine(StopSource(this, source, kFadeSeconds));
  } else if (AudioSource* s = source.Get()) {
    Park(s);  // nothing to run a fade on: stop at once
  }
}

engine::Routine SoundService::StopSource(SoundService* service, Weak<AudioSource> source, float duration) {
  AudioSource* s = source.Get();
  if (!s) co_return;
  const float start = s->volume();
  // Built into locals before the co_await: g++ 12 destroys temporaries of a co_await expression
  // twice when the suspended frame is destroyed.
  TweenExtensions::OnEase lower = [source, start](float f) {
    if (AudioSource* live = source.Get()) live->setVolume(start * (1 - std::clamp(f, 0.f, 1.f)));
  };
  engine::Routine fade = TweenExtensions::RunEaseUnscaled(nullptr, EaseType::easeInQuad, duration, std::move(lower));
  co_await fade;
  if ((s = source.Get())) service->Park(s);
}

void SoundService::Park(AudioSource* source) {
  source->Stop();
  source->gameObject().SetActive(false);
  sourcePool_.push_back(source->WeakSelf<AudioSource>());
}

GoSfx* SoundService::PlayFx(const std::string& name, bool loop, float volume, bool eco) {
  if (name.empty()) return nullptr;
  if (!FxAllowed()) return nullptr;
  auto it = clips.find(name);
  if (it == clips.end()) {
    auto clip = AudioClip::TryLoad("Sound/" + name);
    if (!clip) {
      log::error("can not load effect sound:", name);
      return nullptr;  // not cached: the next request tries again
    }
    it = clips.emplace(name, FxClip{.clip = std::move(clip)}).first;
  }
  FxClip& fx = it->second;
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  if (eco && now - fx.fired < kEcoWindow) return nullptr;
  fx.fired = now;

  if (!goPooler) {
    log::error("can not play effect sound without the pool: ", name);
    return nullptr;
  }
  GoContainer* c = container_.Get();
  GoSfx* sfx = goPooler->Get<GoSfx>(GoSfx::kTemplatePath, c ? &c->gameObject() : nullptr);
  if (!sfx || !sfx->source()) return nullptr;
  AudioSource* source = sfx->source();
  source->clip = fx.clip;
  source->setVolume(volume);
  if (loop) {
    source->loop = true;
    source->Play();
  } else {
    source->loop = false;
    sfx->Play();
  }
  return sfx;
}

void SoundService::OnSceneLoaded(engine::LoadSceneMode mode) {
  if (mode == engine::LoadSceneMode::Additive) return;
  // A whole load makes the pool forget its parked players, but they live on under the persistent
  // object: destroy them, or every scene switch would leave a few behind for good.
  GoContainer* c = container_.Get();
  if (!c) return;
  auto& t = c->transform();
  for (size_t i = 0; i < t.childCount(); ++i) {
    auto* sfx = t.GetChild(i)->gameObject().GetComponent<GoSfx>();
    if (sfx && sfx->isInPool) engine::Destroy(&sfx->gameObject());
  }
}

}  // namespace kv
