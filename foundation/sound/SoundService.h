// The one bean that plays everything audible: one looping music track, one looping weather sound and
// any number of pooled sound effects, from clips under "Sound/". It follows the player's music and
// effect switches (settings not loaded yet: everything plays), fades music and weather out over 0.5 s
// of real time instead of cutting them, and with `eco` drops a repeat of one effect within 0.1 s.
//
// Music and weather sources belong to the scene that was loaded when they were made, so a scene
// switch silences them; every start-up pass (Initialize) forgets them. Effect players live under the
// persistent "Sound" object and are pooled.
#pragma once
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/scene/util/GoContainer.h"
#include "foundation/scene/util/SceneLoadSubscription.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/FxClip.h"
#include "foundation/sound/GoSfx.h"
#include "foundation/util/Bec.h"

namespace kv {

class SoundService : public Bean, public IFxPlayer {
  KV_BEAN_CLASS(SoundService)

public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kEcoWindow = 0.1f;

  SoundService() = default;

  // Always true. Forgets the idle sources, the current music and weather; makes the persistent
  // object once.
  engine::Task<bool> Initialize();

  // Looping music from "Sound/" + path; the path already playing keeps playing untouched.
  void PlayBGM(const std::string& path, float volume);
  void StopBGM();
  void PauseBGM();
  void ResumeBGM();
  void PlayWeather(const std::string& path, float volume);
  void StopWeather();
  // The player, so a looping effect can be stopped with GoSfx::Stop; null when nothing plays.
  GoSfx* PlayFx(const std::string& name, bool loop = false, float volume = 1, bool eco = false);

  const std::string& currentBgmPath() const { return currentBgmPath_; }
  engine::AudioSource* currentBgm() const { return currentBgm_.Get(); }
  engine::AudioSource* currentWeather() const { return currentWeather_.Get(); }
  size_t idleSourceCount() const { return sourcePool_.size(); }
  GoContainer* container() const { return container_.Get(); }

  AutoWired<SettingService> settingService{this};
  AutoWired<GoPooler> goPooler{this};

  std::unordered_map<std::string, FxClip> clips;
  bool isReady = false;

private:
  void PlayEffect(const std::string& name, bool loop, float volume, bool eco) override {
    PlayFx(name, loop, volume, eco);
  }
  bool MusicAllowed() const;
  bool FxAllowed() const;
  engine::AudioSource* GetSource();
  void StartLoop(engine::AudioSource* source, const std::string& path, float volume);
  void FadeOut(engine::Weak<engine::AudioSource> source);
  void OnSceneLoaded(engine::LoadSceneMode mode);
  static engine::Routine StopSource(SoundService* service, engine::Weak<engine::AudioSource> source, float duration);
  void Park(engine::AudioSource* source);

  engine::Weak<engine::AudioSource> currentBgm_, currentWeather_;
  std::string currentBgmPath_;
  engine::Weak<GoContainer> container_;
  std::deque<engine::Weak<engine::AudioSource>> sourcePool_;
  SceneLoadSubscription sceneLoaded_;
};

}  // namespace kv
