/*
 * Drives the game's start-up headlessly and checks the route from the Intro scene through the
 * Empty transit scene to World. A test loads a scene by hand, then steps the fixture's runner
 * until an alert or a scene turns up, so every wait has a frame limit or goes through a fixture
 * helper. The fixture's load list, the static counters of TimeService and GameLogo, and the saved
 * preferences are the evidence compared at the end.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include <SDL.h>

#include "ui/shell/ShellFixture.h"
#include "ui/popup/BlackPanel.h"

namespace shelltest {

using kv::App;
using kv::GameLogo;

TEST_F(ShellTest, FailingBeanAsksForRetryUntilRetryIsPressedThenStartUpReachesTheWorld) {
  // Set before the load, because the service is started during the Intro pass. One failure makes
  // the first start fail and the second succeed, hence the two starts expected below.
  TimeService::failuresLeft = 1;
  // Any number other than 1 works here: start-up must overwrite it, so finding 1 afterwards proves
  // the write happened.
  engine::PlayerPrefs::SetInt("SaveFileVersion", 7);
  engine::SceneManager::LoadSceneNow("Intro");

  ASSERT_TRUE(RunUntilAlert());
  EXPECT_EQ(AlertText(), "Could not start TimeService. Try again?");
  EXPECT_EQ(Alert()->type(), kv::AlertBoxType::Retry);
  EXPECT_FALSE(App::ready());
  EXPECT_EQ(GameLogo::playCount(), 0) << "a pass that stops at a failing bean shows no logo";

  // Closing without Retry must not leave start-up stuck: the alert comes back.
  kv::CommonAlertBox* first = Alert();
  runner.Step(20);
  first->OnClickBlackPanel();
  // The old pointer is only compared, not followed, since that box may be gone by now. The
  // comparison tells the new alert from the one still closing.
  ASSERT_TRUE(runner.RunUntil([&] { return Alert() && Alert() != first; }, 120));
  EXPECT_EQ(AlertText(), "Could not start TimeService. Try again?");

  Press("Retry");
  ASSERT_TRUE(RunUntilScene("World"));
  EXPECT_EQ(TimeService::starts, 2);
  EXPECT_TRUE(App::ready());
  EXPECT_EQ(App::phase(), kv::Phase::Production);
  EXPECT_EQ(App::version().saveFileVersion(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SaveFileVersion"), 1);
  EXPECT_EQ(GameLogo::playCount(), 1) << "the logo plays after the successful retry";

  // The path: Intro (failed), Intro (retry), Empty, World; the transit scene holds two frames.
  ASSERT_GE(loads.size(), 4u);
  // Counted from the end, so additional loads earlier in the run do not shift the two that matter.
  const Load& empty = loads[loads.size() - 2];
  const Load& world = loads.back();
  EXPECT_EQ(empty.name, "Empty");
  EXPECT_EQ(world.name, "World");
  // If Empty loads on frame 100, World has to load on frame 103.
  EXPECT_EQ(world.frame - empty.frame, 3) << "loaded on the frame after its two waits";
  EXPECT_EQ(kv::UIPresenterBase::GetNextScene(), kv::SceneType::World);
}

TEST_F(ShellTest, ALaterPassThroughTheIntroSkipsTheLogoAndOneExceptionShowsOneAlert) {
  engine::SceneManager::LoadSceneNow("Intro");
  ASSERT_TRUE(RunUntilScene("World"));
  EXPECT_EQ(GameLogo::playCount(), 1);

  // Back to the intro (as after a new game): start-up runs again, App::Initialize included.
  kv::App::mainUI()->SwitchScene(kv::SceneType::Intro);
  // Waiting for the Intro first matters: World is still the current scene here and could satisfy
  // the next wait at once.
  ASSERT_TRUE(RunUntilScene("Intro"));
  ASSERT_TRUE(RunUntilScene("World"));
  EXPECT_EQ(GameLogo::playCount(), 1);
  EXPECT_EQ(TimeService::starts, 2);

  // An error is only for developers; an exception is shown, once, however many passes ran.
  engine::Debug::LogError("just an error");
  runner.Step(30);
  EXPECT_EQ(Alert(), nullptr);
  engine::Debug::LogException("Boom", "at Somewhere()");
  ASSERT_TRUE(RunUntilAlert(30));
  EXPECT_EQ(AlertText(), "Boom\nat Somewhere()");
  Press("Ok");
  ASSERT_TRUE(runner.RunUntil([&] { return Alert() == nullptr; }, 60));
  // Alerts are shown one at a time, so a duplicate would appear only after the first has closed;
  // these 60 frames give it time to.
  runner.Step(60);
  EXPECT_EQ(Alert(), nullptr) << "a second subscription would queue a second alert";
}

TEST_F(ShellTest, WorldStartedDirectlyBeforeStartUpGoesThroughTheIntro) {
  engine::SceneManager::LoadSceneNow("World");
  runner.Step(2);
  ASSERT_FALSE(loads.empty());
  EXPECT_EQ(loads[1].name, "Intro");
  ASSERT_TRUE(RunUntilScene("World"));
  EXPECT_TRUE(App::ready());
}

TEST_F(ShellTest, IntroAndAlertScreenshotsShowTheLogoAndTheBox) {
  TimeService::failuresLeft = 1;
  engine::SceneManager::LoadSceneNow("Intro");
  ASSERT_TRUE(RunUntilAlert());
  runner.Step(30);
  SDL_Surface* shot = runner.Capture();
  ASSERT_NE(shot, nullptr);
  // The box is light on a dimmed background; the dim is darker than the intro's own background.
  engine::Color centre = engine::testing::HeadlessRunner::PixelAt(shot, 180, 390);
  engine::Color corner = engine::testing::HeadlessRunner::PixelAt(shot, 10, 100);
  SDL_FreeSurface(shot);
  EXPECT_GT(centre.r, 0.9f);
  EXPECT_LT(corner.b, 0.08f);
  // Pictures are written only when KEEP_SHOTS names a folder, so ordinary runs leave no files
  // behind.
  if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/alert.png");

  Press("Retry");
  ASSERT_TRUE(runner.RunUntil([&] { return GameLogo::playCount() == 1; }, 300));
  // The play count rises when the logo starts, so 40 more frames pass before its colour is
  // sampled.
  runner.Step(40);
  shot = runner.Capture();
  ASSERT_NE(shot, nullptr);
  engine::Color logo = engine::testing::HeadlessRunner::PixelAt(shot, 180, 350);
  SDL_FreeSurface(shot);
  EXPECT_GT(logo.r, 0.9f);
  EXPECT_GT(logo.g, 0.6f);
  EXPECT_LT(logo.b, 0.4f);
  if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/intro.png");
}

}  // namespace shelltest
