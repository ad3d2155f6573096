/*
 * Exercises the sound service with generated WAV files and 0.05 s frames. Music and weather each
 * have one current source; a replaced music source fades out in real time, is deactivated and
 * waits idle, where weather can pick it up. Effects use pooled players under a persistent object,
 * and the time of last play decides whether an eco repeat is dropped. The pooler is initialised
 * before the service, and the service once more after a scene switch.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/SoundService.h"
#include "support/WavFile.h"

using engine::AudioSource;
using engine::Time;
using kv::GoSfx;
using kv::SoundService;
namespace fs = std::filesystem;

namespace {

using kvtest::WriteWav;

// The driver has to be in the environment before the runner is built from these options. The last
// argument 0 keeps a driver that is already set, so the dummy one is only a default.
engine::AppOptions Options() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::AppOptions o;
  o.fixedDelta = 0.05f;
  return o;
}

struct ErrorLog {
  // The callback holds this, so the object must stay where it is while registered; the destructor
  // takes the callback off again by its id.
  ErrorLog() {
    id = engine::Debug::AddCallback([this](const std::string& m, const std::string&, engine::LogType t) {
      if (t == engine::LogType::Error) messages.push_back(m);
    });
  }
  ~ErrorLog() { engine::Debug::RemoveCallback(id); }
  std::vector<std::string> messages;
  int id = 0;
};

class SoundServiceTest : public ::testing::Test {
protected:
  SoundServiceTest() : runner(Options()), root(engine::testing::MakeTempDir("sound")) {
    WriteWav(root / "Sound" / "Bgm" / "a.wav", 1);
    WriteWav(root / "Sound" / "Bgm" / "b.wav", 1);
    WriteWav(root / "Sound" / "Weather" / "rain.wav", 1);
    WriteWav(root / "Sound" / "click.wav", 0.2f);
    // The old roots are saved before the temporary one is added, because the resource roots are
    // shared by the whole process and the destructor puts them back.
    roots = engine::Resources::Roots();
    engine::Resources::AddRoot(root, true);
    for (const char* name : {"World", "Intro"}) engine::SceneManager::Register(name, [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow("World");
    sound.settingService.Set(&settings);
    sound.goPooler.Set(&pooler);
    EXPECT_TRUE(pooler.Initialize().Result());
    EXPECT_TRUE(sound.Initialize().Result());
  }
  ~SoundServiceTest() override {
    // Caches are emptied first, then the roots restored and the files removed last, so that
    // nothing loaded from this folder carries over into the next test.
    engine::Templates::Clear();
    engine::AudioClip::ClearCache();
    engine::Resources::SetRoots(roots);
    fs::remove_all(root);
  }

  engine::testing::HeadlessRunner runner;
  fs::path root;
  std::vector<fs::path> roots;
  kv::SettingService settings;
  kv::GoPooler pooler;
  SoundService sound;
};

TEST_F(SoundServiceTest, SamePathKeepsPlayingUntouched) {
  sound.PlayBGM("Bgm/a", 0.5f);
  AudioSource* first = sound.currentBgm();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(first->loop);
  EXPECT_EQ(sound.currentBgmPath(), "Bgm/a");
  sound.PlayBGM("Bgm/a", 0.1f);
  EXPECT_EQ(sound.currentBgm(), first);
  EXPECT_FLOAT_EQ(first->volume(), 0.5f);
}

TEST_F(SoundServiceTest, NewTrackStartsAtOnceWhileTheOldFadesInRealTimeEvenWhenPaused) {
  sound.PlayBGM("Bgm/a", 0.8f);
  AudioSource* old = sound.currentBgm();
  Time::setTimeScale(0.001f);
  sound.PlayBGM("Bgm/b", 0.5f);
  AudioSource* now = sound.currentBgm();
  ASSERT_NE(now, old);
  EXPECT_TRUE(now->isPlaying());
  EXPECT_EQ(sound.currentBgmPath(), "Bgm/b");

  runner.Step(5);  // 0.25 s of real time: ease-in quad at 0.5 is 0.25
  // The volume left is 0.8 * (1 - 0.25) = 0.6. The 7 frames that follow make 0.6 s in all, past
  // the 0.5 s fade, and only then is the source stopped, deactivated and counted as idle.
  EXPECT_NEAR(old->volume(), 0.8f * 0.75f, 0.02f);
  EXPECT_TRUE(old->gameObject().activeSelf());
  runner.Step(7);
  EXPECT_FALSE(old->gameObject().activeSelf());
  EXPECT_FALSE(old->isPlaying());
  EXPECT_EQ(sound.idleSourceCount(), 1u);
  Time::setTimeScale(1);

  // The faded source is reused, oldest first.
  sound.PlayWeather("Weather/rain", 0.5f);
  EXPECT_EQ(sound.currentWeather(), old);
  EXPECT_TRUE(old->gameObject().activeSelf());
  EXPECT_TRUE(old->isPlaying());
  EXPECT_EQ(sound.idleSourceCount(), 0u);
}

TEST_F(SoundServiceTest, StopTwiceAndPauseWithoutMusicAreHarmless) {
  sound.PauseBGM();
  sound.ResumeBGM();
  sound.StopBGM();
  sound.PlayBGM("Bgm/a", 0.5f);
  AudioSource* a = sound.currentBgm();
  sound.PauseBGM();
  EXPECT_TRUE(a->isPaused());
  sound.ResumeBGM();
  EXPECT_TRUE(a->isPlaying());
  sound.StopBGM();
  EXPECT_EQ(sound.currentBgm(), nullptr);
  EXPECT_EQ(sound.currentBgmPath(), "");
  // No frame has run since the first stop. If this call parked the source again, the idle count
  // would be 2 and two later sounds could be given the same source.
  sound.StopBGM();
  runner.Step(12);
  EXPECT_EQ(sound.idleSourceCount(), 1u);  // parked once
}

TEST_F(SoundServiceTest, WeatherReplacesWeatherWithoutASamePathCheck) {
  sound.PlayWeather("Weather/rain", 0.5f);
  AudioSource* first = sound.currentWeather();
  sound.PlayWeather("Weather/rain", 0.5f);
  // No frame has passed, so the first source is not idle yet and the replacement needs another
  // one.
  EXPECT_NE(sound.currentWeather(), first);
  EXPECT_EQ(sound.currentBgmPath(), "");  // weather is not remembered as music
  sound.StopWeather();
  EXPECT_EQ(sound.currentWeather(), nullptr);
}

TEST_F(SoundServiceTest, SwitchesGateNewSoundOnly) {
  sound.PlayBGM("Bgm/a", 0.5f);
  settings.value().bgm = false;
  // The refused call leaves the current track and its path alone; switching the setting off does
  // not stop what already plays.
  sound.PlayBGM("Bgm/b", 0.5f);
  sound.PlayWeather("Weather/rain", 0.5f);
  EXPECT_EQ(sound.currentBgmPath(), "Bgm/a");
  EXPECT_TRUE(sound.currentBgm()->isPlaying());  // the popup stops the music itself
  EXPECT_EQ(sound.currentWeather(), nullptr);

  EXPECT_NE(sound.PlayFx("click"), nullptr);
  settings.value().soundFx = false;
  EXPECT_EQ(sound.PlayFx("click"), nullptr);
}

TEST_F(SoundServiceTest, EconomyDropsARepeatWithinATenthOfASecond) {
  EXPECT_NE(sound.PlayFx("click", false, 1, true), nullptr);
  runner.Step();  // 0.05 s
  EXPECT_EQ(sound.PlayFx("click", false, 1, true), nullptr);
  runner.Step(2);  // 0.15 s after the first
  EXPECT_NE(sound.PlayFx("click", false, 1, true), nullptr);

  // Without eco both play, and the second still moves the time of last play.
  runner.Step(4);
  EXPECT_NE(sound.PlayFx("click"), nullptr);
  runner.Step();
  EXPECT_NE(sound.PlayFx("click"), nullptr);
  runner.Step();
  // This comes 0.1 s after the first plain play but 0.05 s after the second, and it is dropped
  // because the second one set the time of last play.
  EXPECT_EQ(sound.PlayFx("click", false, 1, true), nullptr);
  EXPECT_EQ(sound.PlayFx(""), nullptr);
}

TEST_F(SoundServiceTest, MissingEffectIsLoggedAndTriedAgainNextTime) {
  ErrorLog errors;
  EXPECT_EQ(sound.PlayFx("nope"), nullptr);
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_EQ(errors.messages[0], "can not load effect sound:nope");
  EXPECT_FALSE(sound.clips.contains("nope"));
  // The failed load left no entry in clips, so the next call looks for the file again and finds
  // it. A stored failure would keep the effect silent.
  WriteWav(root / "Sound" / "nope.wav", 0.1f);
  EXPECT_NE(sound.PlayFx("nope"), nullptr);
}

TEST_F(SoundServiceTest, EffectPlayersArePooledUnderThePersistentObject) {
  GoSfx* once = sound.PlayFx("click", false, 0.5f);
  ASSERT_NE(once, nullptr);
  EXPECT_EQ(once->transform().parent(), &sound.container()->transform());
  EXPECT_EQ(once->gameObject().scene(), engine::SceneManager::PersistentScene());
  EXPECT_FLOAT_EQ(once->source()->volume(), 0.5f);
  EXPECT_TRUE(once->source()->isPlaying());
  runner.Step(5);  // the clip's 0.2 s of game time
  EXPECT_TRUE(once->isInPool);

  // Both pointers now name the same player. The 20 frames are 1 s, five lengths of the 0.2 s clip,
  // yet a looping player stays out of the pool until Stop.
  GoSfx* looped = sound.PlayFx("click", true, 1);
  EXPECT_EQ(looped, once);  // reused
  runner.Step(20);
  EXPECT_FALSE(looped->isInPool);
  EXPECT_TRUE(looped->source()->isPlaying());
  looped->Stop();
  EXPECT_TRUE(looped->isInPool);
  EXPECT_FALSE(looped->source()->isPlaying());
}

TEST_F(SoundServiceTest, SceneSwitchSilencesMusicAndStartUpForgetsIt) {
  sound.PlayBGM("Bgm/a", 0.5f);
  sound.PlayWeather("Weather/rain", 0.5f);
  sound.PlayBGM("Bgm/b", 0.5f);
  runner.Step(12);  // Bgm/a parked as idle
  ASSERT_EQ(sound.idleSourceCount(), 1u);
  GoSfx* parked = sound.PlayFx("click");
  runner.Step(5);
  ASSERT_TRUE(parked->isInPool);
  // A weak reference is taken because the player is destroyed after the switch, when the raw
  // pointer would dangle.
  auto parkedRef = parked->WeakSelf<GoSfx>();

  engine::SceneManager::LoadSceneNow("Intro");
  EXPECT_EQ(sound.currentBgm(), nullptr);  // destroyed with its scene
  EXPECT_EQ(sound.currentWeather(), nullptr);
  runner.Step();
  EXPECT_FALSE(parkedRef);  // a parked player the pool forgot is not left behind

  ASSERT_TRUE(sound.Initialize().Result());
  EXPECT_EQ(sound.currentBgmPath(), "");
  EXPECT_EQ(sound.idleSourceCount(), 0u);
  // Bgm/b was also the track before the switch. A path still remembered from then would match
  // here, and the same-path rule would leave silence.
  sound.PlayBGM("Bgm/b", 0.5f);  // the same track starts anew
  ASSERT_NE(sound.currentBgm(), nullptr);
  EXPECT_TRUE(sound.currentBgm()->isPlaying());
  EXPECT_NE(sound.PlayFx("click"), nullptr);
}

TEST_F(SoundServiceTest, DebouncerPlaysThroughTheEffectInterface) {
  kv::IFxPlayer& player = sound;
  player.PlayEffect("click", false, 0.5f, true);
  EXPECT_TRUE(sound.clips.contains("click"));
  // PlayEffect has recorded its time of play in this same frame, so the gap is 0 s and the repeat
  // is dropped.
  EXPECT_EQ(sound.PlayFx("click", false, 0.5f, true), nullptr);  // eco window of the press
}

}  // namespace
