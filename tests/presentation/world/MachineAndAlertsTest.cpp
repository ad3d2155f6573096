/*
 * Each test boots a world through the shared fixture, then drives it with runner.Step, where one
 * step is one frame of 1/60 s, so the waits below are frame counts placed just before and just
 * after a deadline. The tests cover the machine bean that ticks the world and runs delayed
 * actions, the material announcement, and a marker that follows the action history. Errors are
 * checked by comparing the whole list of captured log messages, so an extra message fails a test
 * too.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/history/KvHistoryService.h"
#include "presentation/ui/KvuHistoryActive.h"
#include "presentation/ui/KvuMaterialAlert.h"
#include "presentation/world/WorldFixture.h"
#include "presentation/world/WorldPresenter.h"
#include "support/LogCapture.h"

namespace worldtest {

class MachineTest : public WorldSceneTest {
protected:
  // The ASSERTs end SetUp early on failure, and gtest then skips the test body, so the tests can
  // use machine without a null check.
  void SetUp() override {
    ASSERT_TRUE(StartUpIntoWorld());
    machine = kv::BeanContainer::GetBean<kv::KvMachine>();
    ASSERT_NE(machine, nullptr);
  }
  // Not owned: the pointer comes from the bean container and is still used after the world scene
  // has been left.
  kv::KvMachine* machine = nullptr;
};

TEST_F(MachineTest, AnotherBootTicksTheNewWorldFromTheNextFrameOnly) {
  // Kept only to compare addresses; it must not be dereferenced after the Boot below.
  engine::GameObject* first = machine->container();
  service()->Boot(false);
  ASSERT_NE(machine->container(), nullptr);
  EXPECT_NE(machine->container(), first) << "the old machine object goes with the old world";
  EXPECT_EQ(machine->world(), world());
  EXPECT_EQ(world()->tickHelper(), machine);
  EXPECT_EQ(world()->dao->playTime, 0) << "no tick in the frame of Boot";
  runner.Step(1);
  EXPECT_NEAR(world()->dao->playTime, 1.0f / 60, 1e-5);
}

TEST_F(MachineTest, RunAfterWaitsScaledGameTimeAndRunsAtOnceWithoutADelay) {
  std::vector<std::string> ran;
  machine->RunAfter(0, [&] { ran.push_back("zero"); });
  machine->RunAfter(-1, [&] { ran.push_back("negative"); });
  EXPECT_EQ(ran, (std::vector<std::string>{"zero", "negative"})) << "inside the call";

  machine->RunAfter(0.5f, [&] { ran.push_back("later"); });
  engine::Time::setTimeScale(0.5f);  // a paused or slowed world slows the wait
  // At half scale, 0.5 s of game time takes 1 s, or 60 frames: 58 frames fall just short and 62
  // are just past it.
  runner.Step(58);
  EXPECT_EQ(ran.size(), 2u);
  runner.Step(4);
  EXPECT_EQ(ran.back(), "later");
  EXPECT_EQ(ran.size(), 3u) << "once";
  runner.Step(60);
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(MachineTest, PendingActionsEndWithTheWorldScene) {
  int ran = 0;
  machine->RunAfter(0.2f, [&] { ++ran; });
  kv::App::mainUI()->SwitchScene(kv::SceneType::Intro);
  // 30 frames are 0.5 s, well past the 0.2 s delay, so an action that had survived the scene
  // switch would have run by now.
  runner.Step(30);
  EXPECT_EQ(ran, 0);
  kvtest::LogCapture errors;
  machine->RunAfter(0.2f, [&] { ++ran; });
  EXPECT_EQ(errors.messages, std::vector<std::string>{"No world machine for a delayed action"});
}

TEST_F(MachineTest, MaterialAlertNamesArtifactsByTheirArtifactNameAndHidesAfterOneAndAHalfSeconds) {
  auto* presenter = engine::GameObject::Find("World")->GetComponent<kv::WorldPresenter>();
  kv::KvuMaterialAlert* alert = presenter->parts.materialAlert;
  ASSERT_NE(alert, nullptr);

  kv::KvDropMaterialDAO pebble;
  pebble.code = 13;
  kvtest::LogCapture errors;
  alert->Display(pebble);
  EXPECT_TRUE(alert->isShown());
  EXPECT_TRUE(alert->canvas()->enabled());
  EXPECT_EQ(alert->descLabel->text(), "Got Pebble!");
  // No sprite source yet in this table: the icon stays empty and says why.
  EXPECT_EQ(alert->matIcon->sprite, nullptr);
  EXPECT_FALSE(alert->matIcon->enabled());
  EXPECT_EQ(errors.messages, std::vector<std::string>{"No Material Sprite for 13"});

  kv::KvDropMaterialDAO rune;
  rune.code = 301;
  // The payload may be the DAO itself, as above, or a shared_ptr to it. No frame passes between
  // the two displays, so the timing below counts from both.
  alert->Display(std::make_shared<kv::KvDropMaterialDAO>(rune));
  EXPECT_EQ(alert->descLabel->text(), "Got Rune of Might!");

  bool closed = false;
  // The lambda captures nothing and takes pointers as parameters, because a coroutine copies its
  // parameters into its frame, while captures would stay in the lambda object.
  auto wait = [](kv::KvuMaterialAlert* a, bool* done) -> engine::Routine {
    co_await a->WaitFroClose();
    *done = true;
  };
  alert->StartRoutine(wait(alert, &closed));
  // 1.5 s are 90 frames: still shown at 88, hidden at 91. The extra quarter second ends at about
  // frame 105, between the checks at 103 and 107.
  runner.Step(88);
  EXPECT_TRUE(alert->isShown());
  runner.Step(3);
  EXPECT_FALSE(alert->isShown()) << "1.5 s after the first display";
  runner.Step(12);
  EXPECT_FALSE(closed) << "the announcement waits a quarter second more";
  runner.Step(4);
  EXPECT_TRUE(closed);
}

TEST_F(MachineTest, ScreenshotShowsAMaterialAnnouncementOverTheUncoveredWorldView) {
  auto* presenter = engine::GameObject::Find("World")->GetComponent<kv::WorldPresenter>();
  kv::KvDropMaterialDAO wood;
  wood.code = 21;
  presenter->parts.materialAlert->Display(wood);
  runner.Step(20);
  SDL_Surface* shot = runner.Capture();
  ASSERT_NE(shot, nullptr);
  engine::Color box = engine::testing::HeadlessRunner::PixelAt(shot, 240, 210);
  engine::Color ground = engine::testing::HeadlessRunner::PixelAt(shot, 180, 600);
  // The colours were already copied out, and SavePng takes no surface, so the capture can go here.
  SDL_FreeSurface(shot);
  if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/world.png");
  EXPECT_GT(box.r, 0.9f) << "the light announcement box";
  EXPECT_GT(box.b, 0.85f);
  // No interface panel hides the world: this fixture's area has no paint, so the view shows the
  // camera's dark background.
  EXPECT_LT(ground.r + ground.g + ground.b, 0.3f) << "the world view, not a panel";
}

TEST_F(MachineTest, HistoryMarkerShowsUntilItsActionIsRecorded) {
  engine::GameObject* badge = engine::GameObject::Create("Badge");
  engine::GameObject* host = engine::GameObject::Create("Marker");
  auto* marker = host->AddComponent<kv::KvuHistoryActive>();
  marker->target = badge;
  marker->type = kv::KvActionHistoryType::BasicTutorial2;
  runner.Step(1);  // started: listens for the end of boot
  // Switched off by hand, so that finding it active after PostBoot proves the marker refreshed it.
  badge->SetActive(false);
  service()->PostBoot();
  EXPECT_TRUE(badge->activeSelf()) << "refreshed when the world has booted";

  auto* history = kv::BeanContainer::GetBean<kv::KvHistoryService>();
  // A different action from the marker's type must leave the badge showing.
  history->AddActionHistory(kv::KvActionHistoryType::BasicTutorial1);
  EXPECT_TRUE(badge->activeSelf());
  history->AddActionHistory(kv::KvActionHistoryType::BasicTutorial2);
  EXPECT_FALSE(badge->activeSelf()) << "hidden on the world's record of the action";

  engine::DestroyImmediate(host);
  // There is no expectation here: the test passes if Fire returns without reaching the destroyed
  // marker.
  world()->eventBus().onActionHistory.Fire(kv::KvActionHistoryType::BasicTutorial2);  // no handler left
}

}  // namespace worldtest
