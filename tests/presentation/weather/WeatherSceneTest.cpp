// Weather and tutorial hints in the real world scene: a rain floor shows falling drops, loops the rain
// and flashes lightning with thunder every 7 to 13 s; snow shows flakes; normal weather shows nothing.
// The tutorial lessons start below their distance threshold and pause the world while their card shows.
// KEEP_SHOTS=<folder> keeps the frames as PNG files to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "model/area/KvArea.h"
#include "model/hero/KvHero.h"
#include "model/resource/KvResource.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/hint/KvTutorialPresenter.h"
#include "presentation/light/LightFixture.h"
#include "presentation/weather/KvWeatherPresenter.h"
#include "presentation/world/WorldPresenter.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/ShellScenes.h"

namespace lighttest {
namespace {

using engine::Color;

class WeatherSceneTest : public LightSceneTest {
protected:
  kv::WorldPresenter* presenter() { return engine::GameObject::Find("World")->GetComponent<kv::WorldPresenter>(); }
  kv::KvAreaPresenter* area() { return presenter()->parts.areaPresenter; }
  kv::KvCamera* camera() { return presenter()->parts.mainCam; }
  kv::KvWeatherPresenter* weather() { return dynamic_cast<kv::KvWeatherPresenter*>(area()->weatherPresenter); }
  kv::KvWeatherRainPlayer* rain() { return dynamic_cast<kv::KvWeatherRainPlayer*>(weather()->players.at(0)); }
  kv::KvWeatherSnowPlayer* snow() { return dynamic_cast<kv::KvWeatherSnowPlayer*>(weather()->players.at(1)); }
  kv::SoundService* sound() { return kv::BeanContainer::GetBean<kv::SoundService>(); }

  bool Enter(kv::KvAreaKey key) {
    if (world()->activeArea() != key) world()->ChangeArea({key, kv::KvAreaEntranceMethod::Gate});
    if (!runner.RunUntil([&] { return world()->activeArea() == key && !camera()->mask->enabled(); }, 240))
      return false;
    world()->clock.SetPlayTime(static_cast<float>(12 * world()->clock.hourSec()) + 0.5f);
    world()->eventBus().onTimeChange.Fire();
    runner.Step(150);
    return true;
  }
  // The area's weather as if it had been built with it, announced like an area start.
  void StartWeather(kv::KvWeatherType type) {
    world()->area()->dao->weather = type;
    const kv::KvAreaKey key = world()->area()->key();
    world()->eventBus().onAreaStart.Fire(key, key, nullptr);
  }
  SDL_Surface* Shot(const std::string& name) {
    SDL_Surface* shot = runner.Capture();
    if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/" + name + ".png");
    return shot;
  }
  static int Differing(SDL_Surface* a, SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; y += 2)
      for (int x = 0; x < a->w; x += 2)
        if (engine::testing::HeadlessRunner::PixelAt(a, x, y) != engine::testing::HeadlessRunner::PixelAt(b, x, y)) ++n;
    return n;
  }
  bool WeatherLoopPlays() {
    engine::AudioSource* loop = sound() ? sound()->currentWeather() : nullptr;
    return loop && loop->isPlaying();
  }
};

TEST_F(WeatherSceneTest, RainFallsLoopsAndFlashesLightningSnowFallsNormalShowsNothing) {
  ASSERT_TRUE(Enter(kv::KvAreaKey::village));
  ASSERT_NE(weather(), nullptr);
  SDL_Surface* clear = Shot("weather_clear");

  StartWeather(kv::KvWeatherType::Rain);
  runner.Step(3);
  EXPECT_EQ(weather()->lastWeather, rain());
  EXPECT_TRUE(rain()->gameObject().activeInHierarchy());
  EXPECT_FALSE(snow()->gameObject().activeInHierarchy());
  // Pre-warmed: the drops are everywhere from the first frames on.
  EXPECT_GT(rain()->particle->particleCount(), 200);
  EXPECT_NE(rain()->particle->sprite, nullptr);
  EXPECT_TRUE(WeatherLoopPlays());
  EXPECT_FLOAT_EQ(rain()->light2D->color.r, 0.7f);
  SDL_Surface* rainy = Shot("weather_rain");
  EXPECT_GT(Differing(clear, rainy), 500) << "drops drawn over the village";

  // Lightning: the filter jumps above white (2^1.5) and eases back; the gaps between bursts are 7 to
  // 13 s, so 60 s hold at least four bursts and every gap between flash starts is below 14 s.
  std::vector<float> flashes;
  bool flashing = false;
  float maxFilter = 0;
  const double start = engine::Time::time();
  for (int frame = 0; frame < 60 * 60; ++frame) {
    runner.Step(1);
    const float r = camera()->GetColorFilter().r;
    maxFilter = std::max(maxFilter, r);
    if (r > 2 && !flashing) flashes.push_back(static_cast<float>(engine::Time::time() - start));
    flashing = r > 1.01f;
  }
  // The fade takes its first step in the flash frame itself.
  EXPECT_GT(maxFilter, 2.4f);
  EXPECT_LE(maxFilter, 2.83f);
  ASSERT_GE(flashes.size(), 4u);
  EXPECT_GE(flashes.front(), 7 - 0.1f);
  EXPECT_LT(flashes.front(), 14 + 0.1f);
  for (size_t i = 1; i < flashes.size(); ++i) {
    const float gap = flashes[i] - flashes[i - 1];
    // Either the second flash of a burst (0.25 s fade + 0.3 to 0.5 s) or the next burst.
    const bool inBurst = gap > 0.5f && gap < 0.8f;
    const bool nextBurst = gap > 7 + 0.25f && gap < 14 + 0.8f + 0.1f;
    EXPECT_TRUE(inBurst || nextBurst) << "gap " << gap;
  }
  EXPECT_EQ(sound()->clips.count(kv::KvWeatherRainPlayer::kThunder), 1u) << "thunder played";

  // Snow replaces the rain: the filter and the rain light are white again and the loop fades.
  StartWeather(kv::KvWeatherType::Snow);
  runner.Step(3);
  EXPECT_EQ(weather()->lastWeather, snow());
  EXPECT_FALSE(rain()->gameObject().activeInHierarchy());
  EXPECT_EQ(camera()->GetColorFilter(), Color::White());
  EXPECT_EQ(rain()->light2D->color, Color::White());
  EXPECT_GT(snow()->particle->particleCount(), 50);
  EXPECT_FLOAT_EQ(snow()->light2D->color.r, 0.7f);
  runner.Step(60);
  EXPECT_FALSE(WeatherLoopPlays());
  SDL_Surface* snowy = Shot("weather_snow");
  EXPECT_GT(Differing(clear, snowy), 100) << "flakes drawn over the village";

  StartWeather(kv::KvWeatherType::Normal);
  runner.Step(3);
  EXPECT_EQ(weather()->lastWeather, nullptr);
  EXPECT_FALSE(snow()->gameObject().activeInHierarchy());
  EXPECT_EQ(snow()->light2D->color, Color::White());
  SDL_FreeSurface(clear);
  SDL_FreeSurface(rainy);
  SDL_FreeSurface(snowy);
}

TEST_F(WeatherSceneTest, RainToRainRestartsAndStoppingAnInactivePlayerChangesNothing) {
  ASSERT_TRUE(Enter(kv::KvAreaKey::village));
  StartWeather(kv::KvWeatherType::Rain);
  // Nearly at the earliest flash; the restart makes the lightning wait a fresh 7 s at least.
  runner.Step(60 * 6);
  StartWeather(kv::KvWeatherType::Rain);
  runner.Step(3);
  EXPECT_GT(rain()->particle->particleCount(), 200);
  float maxFilter = 0;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    runner.Step(1);
    maxFilter = std::max(maxFilter, camera()->GetColorFilter().r);
  }
  EXPECT_LE(maxFilter, 1.0f) << "no flash within 6 s of the restart";

  StartWeather(kv::KvWeatherType::Normal);
  runner.Step(2);
  camera()->SetColorFilter({0.5f, 0.5f, 0.5f, 1});
  rain()->Stop();
  EXPECT_EQ(camera()->GetColorFilter(), Color(0.5f, 0.5f, 0.5f, 1)) << "an inactive player's Stop does nothing";
}

// A popup that stays open until the test closes it.
class CardPopup : public kv::PopupBase {
public:
  int GetKey() override { return static_cast<int>(kv::KvuPopupType::Tutorial); }
  std::vector<kv::KvActionHistoryType> shown;
  void OnDisplay(const std::any& p) override { shown.push_back(std::any_cast<kv::KvActionHistoryType>(p)); }
};

class HintBox : public kv::IKvuTutorialMessage {
public:
  int displays = 0;
  bool shown = false;
  void Display(const std::any&) override {
    ++displays;
    shown = true;
  }
  void Hide() override { shown = false; }
};

TEST_F(WeatherSceneTest, TutorialLessonsStartBelowTheirThresholdAndPauseTheWorld) {
  ASSERT_TRUE(world()->activeArea().IsTutorialDungeon()) << "the first world starts in the tutorial";
  runner.Step(60);
  auto* tutorial = dynamic_cast<kv::KvTutorialPresenter*>(area()->tutorialPresenter);
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(tutorial->listening());
  // Until the last lesson is recorded, a boot in the tutorial turns shadows off on the next frame.
  auto* settings = kv::BeanContainer::GetBean<kv::SettingService>();
  ASSERT_TRUE(settings->value().shadowEffect) << "the fixture lit the world";
  tutorial->Boot(*world());
  runner.Step(2);
  EXPECT_FALSE(settings->value().shadowEffect);
  HintBox hint;
  tutorial->messageBox = &hint;
  kv::KvuPopups* popups = tutorial->popups;
  ASSERT_NE(popups, nullptr);
  engine::GameObject* cardGo = kv::MakePopupSurface(&popups->transform(), "Card", {400, 400}, Color::White());
  auto* card = cardGo->AddComponent<CardPopup>();
  popups->popups[kv::KvuPopupType::Tutorial] = card;

  // The tutorial resource (code 31) of the area; the hero stands away from it.
  kv::KvArea& a = *world()->area();
  kv::KvResource* res = nullptr;
  for (auto& [no, r] : a.resources)
    if (r->code() == kv::KvTutorialPresenter::kTutorialResource) res = r.get();
  ASSERT_NE(res, nullptr);
  kv::KvHero* hero = world()->hero();
  auto place = [&](float edgeDistance) {
    const float centre = edgeDistance + res->radius() + hero->radius();
    hero->SetPosition({res->pos().x - centre, res->pos().y});
  };
  place(2.5f);
  world()->eventBus().onHeroTarget.Fire(res);
  runner.Step(60);
  EXPECT_TRUE(card->shown.empty()) << "2.5 units away: above the threshold of 2";
  EXPECT_EQ(world()->state(), kv::WorldState::Play);

  place(1.5f);
  runner.Step(30);
  ASSERT_EQ(card->shown.size(), 1u);
  EXPECT_EQ(card->shown[0], kv::KvActionHistoryType::BasicTutorial1);
  EXPECT_EQ(world()->state(), kv::WorldState::Pause);
  EXPECT_FALSE(hint.shown);
  card->Hide();
  runner.Step(5);
  EXPECT_EQ(world()->state(), kv::WorldState::Play);
  EXPECT_TRUE(hint.shown);
  // The hint goes once the hero acts (or a popup opens).
  hero->SetState(kv::KvUnitState::Mining);
  runner.Step(10);
  EXPECT_FALSE(hint.shown);

  // A recorded lesson never shows again.
  kv::BeanContainer::GetBean<kv::KvHistoryService>()->AddActionHistory(kv::KvActionHistoryType::BasicTutorial1);
  hero->SetState(kv::KvUnitState::Idle);
  world()->eventBus().onHeroTarget.Fire(res);
  runner.Step(60);
  EXPECT_EQ(card->shown.size(), 1u);
  EXPECT_EQ(hint.displays, 1);

  // Leaving the tutorial ends the lessons for this scene.
  tutorial->OnAreaEnd();
  EXPECT_FALSE(tutorial->listening());
  tutorial->messageBox = nullptr;
}

}  // namespace
}  // namespace lighttest
