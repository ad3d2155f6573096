#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "presentation/world/WorldFixture.h"
#include "presentation/world/WorldPresenter.h"
#include "engine/ui/Text.h"
#include "ui/alert/CommonAlertBox.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/ShellScenes.h"

namespace worldtest {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(WorldSceneTest, StartUpBootsTheWorldOnTheMachineAndTheNextAreaStartSavesOnTheFollowingFrame) {
  int postBoots = 0;
  engine::SceneManager::LoadSceneNow("Intro");
  ASSERT_TRUE(runner.RunUntil([&] { return ActiveScene() == "World"; }, 1200));
  ASSERT_EQ(world(), nullptr) << "the world boots once every component of the scene has started";
  service()->eventBus->onPostBoot.Add(this, [&] { ++postBoots; });
  ASSERT_TRUE(runner.RunUntil([&] { return world() != nullptr; }, 5));
  service()->eventBus->onPostBoot.RemoveAll(this);
  EXPECT_EQ(postBoots, 1);

  auto* machine = kv::BeanContainer::GetBean<kv::KvMachine>();
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(service()->machine, machine);
  EXPECT_EQ(world()->tickHelper(), machine);
  ASSERT_NE(machine->container(), nullptr);
  EXPECT_EQ(machine->container()->name(), "WorldMachine");

  // The machine ticks the world every frame: its play time follows the frame clock.
  float before = world()->dao->playTime;
  runner.Step(60);
  EXPECT_NEAR(world()->dao->playTime - before, 1.0f, 0.02f);

  // Booting announced the first area before anyone listened: no save yet.
  EXPECT_FALSE(fs::exists(SaveFile()));
  world()->ChangeArea({kv::KvAreaKey::village, kv::KvAreaEntranceMethod::Waypoint});
  bool started = false;
  world()->eventBus().onAreaStart.Add(this, [&](const kv::KvAreaKey&, const kv::KvAreaKey&, kv::KvUnit* const&) {
    started = true;
  });
  ASSERT_TRUE(runner.RunUntil([&] { return started; }, 60));
  world()->eventBus().RemoveAll(this);
  EXPECT_FALSE(fs::exists(SaveFile())) << "the save waits for the frame after the area start";
  runner.Step(1);
  ASSERT_TRUE(fs::exists(SaveFile()));
  // Account first, then the save file; the save holds the area just entered.
  ASSERT_EQ(account()->saveFileSeen.size(), 1u);
  EXPECT_FALSE(account()->saveFileSeen[0]);
  EXPECT_TRUE(world()->activeArea().IsVillage());
  std::string text = ReadAll(SaveFile());
  EXPECT_NE(text.find("\"activeArea\""), std::string::npos) << text.substr(0, 200);
}

TEST_F(WorldSceneTest, PauseSavesAccountThenWorldResumeSavesNothingAndLeavingSavesWorldThenAccount) {
  ASSERT_TRUE(StartUpIntoWorld());
  runner.Step(2);
  ASSERT_FALSE(fs::exists(SaveFile()));

  runner.app().NotifyPause(true);
  ASSERT_EQ(account()->saveFileSeen.size(), 1u);
  EXPECT_FALSE(account()->saveFileSeen[0]) << "account before the save file";
  EXPECT_TRUE(fs::exists(SaveFile()));
  runner.app().NotifyPause(false);
  EXPECT_EQ(account()->saveFileSeen.size(), 1u);

  fs::remove(SaveFile());
  kv::App::mainUI()->SwitchScene(kv::SceneType::Intro);
  ASSERT_TRUE(runner.RunUntil([&] { return ActiveScene() == "Empty"; }, 60));
  ASSERT_EQ(account()->saveFileSeen.size(), 2u);
  EXPECT_TRUE(account()->saveFileSeen[1]) << "the save file before the account";
  // The machine's object went with its scene, so nothing ticks the old world any more.
  EXPECT_EQ(kv::BeanContainer::GetBean<kv::KvMachine>()->container(), nullptr);
  float playTime = world()->dao->playTime;
  runner.Step(1);
  EXPECT_EQ(world()->dao->playTime, playTime);
}

TEST_F(WorldSceneTest, WorldStartedBeforeStartUpBootsNothingUntilTheIntroHasRun) {
  engine::SceneManager::LoadSceneNow("World");
  runner.Step(1);
  EXPECT_EQ(world(), nullptr);
  ASSERT_TRUE(runner.RunUntil([&] { return ActiveScene() == "World" && world() != nullptr; }, 1200));
  EXPECT_TRUE(kv::App::ready());
}

TEST_F(WorldSceneTest, AFailedAreaChangeFallsBackToTheVillageWithAnOkBox) {
  ASSERT_TRUE(StartUpIntoWorld());
  runner.Step(2);
  world()->ChangeArea({kv::KvAreaKey{42, 7}, kv::KvAreaEntranceMethod::Gate});
  ASSERT_TRUE(runner.RunUntil([&] { return kv::App::mainUI()->currentCommonAlert() != nullptr; }, 60));
  kv::CommonAlertBox* box = kv::App::mainUI()->currentCommonAlert();
  EXPECT_EQ(box->type(), kv::AlertBoxType::Ok);
  EXPECT_EQ(box->textLabel->text(), kv::World::kFallbackAlert);
  EXPECT_TRUE(world()->activeArea().IsVillage());
}

class BagPopup : public kv::PopupBaseBP {
public:
  int GetKey() override { return static_cast<int>(kv::KvuPopupType::Bag); }
};

TEST_F(WorldSceneTest, TheHerosDeathOnTheWorldsBusClosesThePopupsAndTheSceneLetsGoOfTheBus) {
  ASSERT_TRUE(StartUpIntoWorld());
  runner.Step(2);
  auto* popups = engine::GameObject::Find("Popups")->GetComponent<kv::KvuPopups>();
  engine::GameObject* go = kv::MakePopupSurface(&popups->transform(), "Bag", {300, 300}, engine::Color::White());
  auto* bag = go->AddComponent<BagPopup>();
  popups->RegisterChildren();
  popups->OpenPopup(kv::KvuPopupType::Bag);
  runner.Step(20);
  ASSERT_TRUE(bag->isShown());
  world()->eventBus().onHeroDead.Fire();
  EXPECT_FALSE(bag->isShown());

  size_t deaths = world()->eventBus().onHeroDead.size();
  size_t tearDowns = world()->eventBus().onAreaTearDown.size();
  kv::App::mainUI()->SwitchScene(kv::SceneType::Intro);
  ASSERT_TRUE(runner.RunUntil([&] { return ActiveScene() == "Empty"; }, 60));
  EXPECT_EQ(world()->eventBus().onHeroDead.size(), deaths - 1);
  EXPECT_EQ(world()->eventBus().onAreaTearDown.size(), tearDowns - 4)
      << "the popup and alert registries, the area presenter and its container";
}

TEST_F(WorldSceneTest, AreaTearDownOnTheWorldsBusClosesATypedSystemAlert) {
  ASSERT_TRUE(StartUpIntoWorld());
  runner.Step(2);
  auto* alerts = engine::GameObject::Find("Alerts")->GetComponent<kv::KvuAlerts>();
  ASSERT_NE(alerts, nullptr);
  alerts->OpenAlert(kv::KvuAlertType::System, std::string("Hi"));
  runner.Step(30);
  auto* system = alerts->GetAlert<kv::KvuSystemAlert>(kv::KvuAlertType::System);
  ASSERT_TRUE(system->isShown());
  ASSERT_TRUE(system->isDone);
  world()->eventBus().onAreaTearDown.Fire(world()->activeArea());
  EXPECT_FALSE(system->isShown());
  EXPECT_TRUE(alerts->opened.empty());
}

}  // namespace worldtest
