/*
 * Plays sounds through the engine's audio layer on a headless runner and compares what a source
 * reports with what its mixer channel is really doing. The fixture starts a runner, then opens the
 * device, and tests move the clock by stepping frames of 1/60 s, so each duration below is a frame
 * count. The lifetime tests make their own runners, because they check how the device opens and
 * closes around them.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
  void SetUp() override {
    runner = std::make_unique<engine::testing::HeadlessRunner>();
    ASSERT_TRUE(runner->ok());
    ASSERT_TRUE(Audio::Open()) << "SDL_AUDIODRIVER=dummy is needed";
    // Master volume is static and scales the channel volumes read below, so each test starts from
    // 1.
    Audio::setMasterVolume(1);
  }
  void TearDown() override { runner.reset(); }
  // Only prepares the source: the caller sets any volume and calls Play.
  AudioSource* Source(const char* clip, bool loop) {
    auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
    s->clip = AudioClip::Load(clip);
    s->loop = loop;
    return s;
  }
  std::unique_ptr<engine::testing::HeadlessRunner> runner;
};

TEST_F(AudioTest, ClipsLoadByPathWithTheirLengthAndAMissOnceLogged) {
  auto click = AudioClip::Load("Sound/click");
  ASSERT_NE(click, nullptr);
  EXPECT_NEAR(click->length(), 0.05f, 0.002f);
  EXPECT_EQ(AudioClip::Load("Sound/click"), click);
  // A beat lasts 60 / 96 = 0.625 s, so 32 half-beat steps make 10 s.
  EXPECT_NEAR(AudioClip::Load("Sound/Bgm/village")->length(), 10.0f, 0.05f);  // 32 steps at 96 bpm
  std::vector<std::string> errors;
  // The callback holds a reference to the local list, so it must be removed before the test
  // returns.
  int id = Debug::AddCallback([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Error) errors.push_back(m);
  });
  EXPECT_EQ(AudioClip::Load("Sound/none"), nullptr);
  EXPECT_EQ(AudioClip::TryLoad("Sound/none"), nullptr);
  Debug::RemoveCallback(id);
  // Two failed lookups leave a single error.
  EXPECT_EQ(errors, std::vector<std::string>{"Resource not found: Sound/none"});
}

TEST_F(AudioTest, MusicSwitchFadesTheOldTrackInRealTimeWhileTheNewOneStarts) {
  auto* oldTrack = Source("Sound/Bgm/village", true);
  oldTrack->setVolume(0.5f);
  oldTrack->Play();
  runner->Step(3);
  ASSERT_TRUE(oldTrack->isPlaying());
  int oldChannel = oldTrack->channel();
  EXPECT_NEAR(Audio::ChannelVolume(oldChannel), 0.5f, 0.01f);

  Time::setTimeScale(0);  // a paused game still fades
  auto easeInQuad = [](float t) { return t * t; };
  oldTrack->FadeTo(0, 0.5f, true, true, easeInQuad);
  auto* newTrack = Source("Sound/Bgm/dungeon", true);
  newTrack->setVolume(0.5f);
  newTrack->Play();
  EXPECT_NE(newTrack->channel(), oldChannel);
  // Halfway through the 0.5 s fade the easing gives 0.5 * 0.5 = 0.25, so the volume is 0.5 * 0.75
  // = 0.375.
  runner->Step(15);  // 0.25 s: eased 0.25 of the way down
  EXPECT_NEAR(oldTrack->volume(), 0.5f * (1 - 0.25f), 0.02f);
  EXPECT_NEAR(Audio::ChannelVolume(oldChannel), oldTrack->volume(), 0.01f);
  EXPECT_TRUE(oldTrack->isPlaying());
  EXPECT_NEAR(Audio::ChannelVolume(newTrack->channel()), 0.5f, 0.01f);
  // 31 frames in all, about 0.517 s, is just past the fade's end, where the source must also have
  // let its channel stop.
  runner->Step(16);
  EXPECT_FALSE(oldTrack->isPlaying());
  EXPECT_FALSE(Audio::ChannelPlaying(oldChannel));
  EXPECT_TRUE(newTrack->isPlaying());
  Time::setTimeScale(1);
}

TEST_F(AudioTest, OneShotsWithARepeatGuardPlayOncePerWindow) {
  auto clip = AudioClip::Load("Sound/click");
  struct Case {
    int framesBefore;
    bool plays;
  } cases[] = {{0, true}, {3, false}, {2, false}, {4, true}, {0, false}};  // 0.05, 0.083 s inside; 0.15 s out
  for (auto& c : cases) {
    runner->Step(c.framesBefore);
    int ch = Audio::PlayOneShot(clip, 0.5f, 0.1f);
    EXPECT_EQ(ch >= 0, c.plays) << c.framesBefore;
    if (ch >= 0) {
      EXPECT_NEAR(Audio::ChannelVolume(ch), 0.5f, 0.01f);
    }
  }
  // Without the guard the same clip plays on as many channels as asked.
  EXPECT_GE(Audio::PlayOneShot(clip, 1, 0), 0);
  EXPECT_GE(Audio::PlayOneShot(clip, 1, 0), 0);
  EXPECT_EQ(Audio::PlayOneShot(nullptr), -1);
}

TEST_F(AudioTest, ASourceEndsByTheFrameClockPausesAndStopsWhenDisabled) {
  auto* fx = Source("Sound/hit", false);  // 0.12 s
  fx->Play();
  runner->Step(3);
  EXPECT_TRUE(fx->isPlaying());
  fx->Pause();
  EXPECT_FALSE(fx->isPlaying());
  runner->Step(30);  // paused time does not count
  fx->UnPause();
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_NEAR(fx->time(), 0.05f, 0.01f);
  // 3 + 5 played frames are 0.133 s, past the clip's 0.12 s; the 30 paused ones are left out.
  runner->Step(5);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->channel(), -1);

  auto* loop = Source("Sound/Weather/rain", true);
  loop->Play();
  runner->Step(200);  // longer than the 2 s clip: a loop keeps playing
  EXPECT_TRUE(loop->isPlaying());
  // Read before disabling, since a stopped source may no longer know its channel.
  int ch = loop->channel();
  loop->gameObject().SetActive(false);
  EXPECT_FALSE(Audio::ChannelPlaying(ch));
  // Master volume reaches playing sources.
  auto* music = Source("Sound/Bgm/village", true);
  music->Play();
  Audio::setMasterVolume(0.5f);
  runner->Step();
  EXPECT_NEAR(Audio::ChannelVolume(music->channel()), 0.5f, 0.01f);
  Audio::setMasterVolume(1);
}

TEST(AudioLifetime, TheMixerClosesWithTheApplicationAndReopensForTheNext) {
  // Each pass destroys its runner, so the second one has to play on a mixer that was closed in
  // between.
  for (int run = 0; run < 2; ++run) {
    engine::testing::HeadlessRunner r;
    ASSERT_TRUE(r.ok());
    auto* s = GameObject::Create("S")->AddComponent<AudioSource>();
    s->clip = AudioClip::Load("Sound/bell");
    ASSERT_NE(s->clip, nullptr);
    s->Play();
    r.Step();
    EXPECT_TRUE(s->isPlaying()) << run;
  }
  EXPECT_FALSE(Audio::isOpen());
}

TEST(AudioLifetime, AMissingDeviceIsNotAskedForAgainOnEverySound) {
  engine::testing::HeadlessRunner r;
  ASSERT_TRUE(r.ok());
  // From a closed mixer, Open has to ask for the device instead of finding it already open.
  Audio::Close();
  const char* before = SDL_getenv("SDL_AUDIODRIVER");
  // Copied, because changing the environment can invalidate the pointer.
  const std::string driver = before ? before : "";
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(Audio::Open());
  SDL_setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  // The device would open now, but the sounds of the next few seconds do not ask for it.
  EXPECT_FALSE(Audio::Open());
  EXPECT_FALSE(Audio::isOpen());
  Audio::Close();  // a new session tries at once
  EXPECT_TRUE(Audio::Open());
}

}  // namespace
