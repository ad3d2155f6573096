/*
 * Drives the real start-up frame by frame and checks how the world scene boots, fades, saves,
 * answers the back key and lets go of the world when it is left. A test loads a scene, waits with
 * a bounded RunUntil, acts through the world, its bus, the popups or the application, and then
 * counts single frames as time at 60 per second. What a test needs to see during the boot must be
 * hooked up in the short gap after "World" becomes active and before world() is set. Handlers are
 * added under the fixture's own pointer, so RemoveAll(this) takes them off again before the locals
 * they capture are gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/world/KvuUIPresenter.h"
#include "ui/scenes/WorldUIPresenter.h"
#include "presentation/world/WorldFixture.h"
#include "presentation/world/WorldPresenter.h"
#include "engine/ui/Text.h"
#include "ui/alert/CommonAlertBox.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/ShellScenes.h"

namespace worldtest {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so the caller asserts that the
// file exists first.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(WorldSceneTest, StartUpBootsTheWorldOnTheMachineAndTheNextAreaStartSavesOnTheFollowingFrame) {
  int postBoots = 0;
  engine::SceneManager::LoadSceneNow("Intro");
  // Waits for the scene alone rather than using StartUpIntoWorld, which would return only after
  // the boot that the handler below has to count.
  ASSERT_TRUE(runner.RunUntil([&] { return ActiveScene() == "World"; }, 1200));
  ASSERT_EQ(world(), nullptr) << "the world boots once every component of the scene has started";
  // Added on the service's bus, because the world and its own bus do not exist yet.
  service()->eventBus->onPostBoot.Add(this, [&] { ++postBoots; });
  ASSERT_TRUE(runner.RunUntil([&] { return world() != nullptr; }, 5));
  service()->eventBus->onPostBoot.RemoveAll(this);
  EXPECT_EQ(postBoots, 1);

  auto* machine = kv::BeanContainer::GetBean<kv::KvMachine>();
  ASSERT_NE(machine, nullptr);
  // The service and the world must both hold the very same machine bean, hence the comparison of
  // pointers.
  EXPECT_EQ(service()->machine, machine);
  EXPECT_EQ(world()->tickHelper(), machine);
  ASSERT_NE(machine->container(), nullptr);
  EXPECT_EQ(machine->container()->name(), "WorldMachine");

  // The machine ticks the world every frame: its play time follows the frame clock.
  float before = world()->dao->playTime;
  runner.Step(60);
  // 60 steps of 1/60 s add up to 1 s. The tolerance of 0.02 is a little more than one frame
  // (0.0167), so being one frame off still passes.
  EXPECT_NEAR(world()->dao->playTime - before, 1.0f, 0.02f);

  // Booting announced the first area before anyone listened: no save yet.
  EXPECT_FALSE(fs::exists(SaveFile()));
  world()->ChangeArea({kv::KvAreaKey::village, kv::KvAreaEntranceMethod::Waypoint});
  bool started = false;
  // Added after the ChangeArea call, which works only because the area start is announced in a
  // later frame and not inside that call.
  world()->eventBus().onAreaStart.Add(this, [&](const kv::KvAreaKey&, const kv::KvAreaKey&, kv::KvUnit* const&) {
    started = true;
  });
  ASSERT_TRUE(runner.RunUntil([&] { return started; }, 60));
  world()->eventBus().RemoveAll(this);
  // RunUntil stops at the frame in which the start was announced, so this looks at the state just
  // before the next step writes the file.
  EXPECT_FALSE(fs::exists(SaveFile())) << "the save waits for the frame after the area start";
  runner.Step(1);
  ASSERT_TRUE(fs::exists(SaveFile()));
  // Account first, then the save file; the save holds the area just entered.
  ASSERT_EQ(account()->saveFileSeen.size(), 1u);
  // False means that no save file existed when the account was saved, so the account came first.
  EXPECT_FALSE(account()->saveFileSeen[0]);
  EXPECT_TRUE(world()->activeArea().IsVillage());
  std::string text = ReadAll(SaveFile());
  EXPECT_NE(text.find("\"activeArea\""), std::string::npos) << text.substr(0, 200);
}

// The smallest popup that can be opened by type: its key is the Bag type, the one the tests pass
// to OpenPopup.
class BagPopup : public kv::PopupBaseBP {
public:
  int GetKey() override { return static_cast<int>(kv::KvuPopupType::Bag); }
};

// Stands in a presenter slot and writes down when it is booted.
struct BootRecorder : kv::KvIWorldPartPresenter {
  std::string name;
  // Must be set before Boot, which uses it unchecked. It points at the test's own vector, shared
  // by all recorders so that one list shows the overall order.
  std::vector<std::string>* order = nullptr;
  // Optional. It runs inside Boot, after the name is noted, and so can look at a state that exists
  // only midway through the boot.
  std::function<void()> check;
  void Boot(kv::World&) override {
    order->push_back(name);
    if (check) check();
  }
};
// The script slot has a wider interface than the others, so this wraps a BootRecorder and passes
// Boot on to it; the remaining methods do nothing.
struct ScriptBootRecorder : kv::KvIScriptPresenter {
  BootRecorder inner;
  void Boot(kv::World& w) override { inner.Boot(w); }
  bool isPlaying() const override { return false; }
  bool hasMonologue() const override { return false; }
  void ReadMonologue() override {}
  void OnTouch() override {}
  void PlaySimpleMonolog(const std::string&) override {}
  engine::Routine PlayNpcScript(kv::KvNpc&) override { co_return; }
};

TEST_F(WorldSceneTest, StartSequenceLoadsTheFactoryCoversTheViewThenBootsThePresentersInOrder) {
  engine::SceneManager::LoadSceneNow("Intro");
  // Stops in the gap before the boot, while replacing the presenters in their slots still takes
  // effect.
  ASSERT_TRUE(runner.RunUntil([&] { return ActiveScene() == "World"; }, 1200));
  ASSERT_EQ(world(), nullptr);
  auto* presenter = engine::GameObject::Find("World")->GetComponent<kv::WorldPresenter>();
  // A reference, not a copy: the writes below must reach the presenter's own slots.
  kv::WorldPresenter::Parts& parts = presenter->parts;
  ASSERT_NE(parts.areaPresenter, nullptr);
  ASSERT_NE(parts.mainCam, nullptr);
  ASSERT_NE(parts.ui, nullptr);

  std::vector<std::string> order;
  const char* names[] = {"hero", "pet", "enemy", "object", "resource", "dropMaterial", "dropItem", "npc",
                         "building", "gym", "script"};
  // Addresses of the slots, so that the loop can replace what each one holds. The script slot has
  // another type and is filled separately, which leaves ten here against eleven names.
  kv::KvIWorldPartPresenter** slots[] = {&parts.heroPresenter,     &parts.petPresenter,       &parts.enemyPresenter,
                                         &parts.objectPresenter,   &parts.resourcePresenter,  &parts.dropMaterialPresenter,
                                         &parts.dropItemPresenter, &parts.npcPresenter,       &parts.buildingPresenter,
                                         &parts.gymPresenter};
  BootRecorder recorders[11];
  ScriptBootRecorder script;
  for (int i = 0; i < 11; ++i) {
    recorders[i].name = names[i];
    recorders[i].order = &order;
    if (i < 10) *slots[i] = &recorders[i];
  }
  script.inner.name = names[10];
  script.inner.order = &order;
  parts.scriptPresenter = &script;
  // The area presenter boots before every unit presenter; the camera and the interface after the gym
  // and before the script presenter.
  recorders[0].check = [&] {
    EXPECT_GT(world()->eventBus().onAreaLandUpdate.size(), 0u) << "the area presenter has booted";
    EXPECT_FALSE(parts.mainCam->ready);
    EXPECT_EQ(parts.ui->world, nullptr);
  };
  // The script presenter boots last, so by now the camera is ready and the interface has its
  // world.
  script.inner.check = [&] {
    EXPECT_TRUE(parts.mainCam->ready);
    EXPECT_EQ(parts.ui->world, world());
  };
  // onBoot comes before any presenter boots, so it is the place to check what must already be
  // there: the factory scene and the black mask.
  service()->eventBus->onBoot.Add(this, [&] {
    order.push_back("WorldService.Boot");
    EXPECT_NE(engine::SceneManager::GetSceneByName(kv::WorldPresenter::kFactoryScene), nullptr)
        << "the templates are in before the world boots";
    EXPECT_TRUE(parts.mainCam->mask->enabled());
    EXPECT_EQ(parts.mainCam->mask->color, engine::Color::Black()) << "the view is covered while it boots";
  });
  service()->eventBus->onPostBoot.Add(this, [&] { order.push_back("PostBoot"); });
  EXPECT_EQ(service()->presenters, nullptr);
  ASSERT_TRUE(runner.RunUntil([&] { return world() != nullptr; }, 10));
  service()->eventBus->onBoot.RemoveAll(this);
  service()->eventBus->onPostBoot.RemoveAll(this);
  const std::vector<std::string> expected = {"WorldService.Boot", "hero", "pet", "enemy", "object", "resource",
                                             "dropMaterial", "dropItem", "npc", "building", "gym", "script",
                                             "PostBoot"};
  // Comparing the whole list catches a wrong order as well as a presenter booted twice or left
  // out.
  EXPECT_EQ(order, expected);
  EXPECT_EQ(service()->presenters, presenter);
  // The same address shows that the service hands out what stands in the slot, here the recorder
  // put there by the test.
  EXPECT_EQ(service()->presenters->heroPresenter(), &recorders[0]);
  EXPECT_EQ(&service()->presenters->navMeshes(), &parts.areaPresenter->navMeshes);

  // The black cover lifts over a second, starting 0.1 s after boot.
  runner.Step(30);
  const float alpha = parts.mainCam->mask->color.a;
  EXPECT_GT(alpha, 0.2f);
  EXPECT_LT(alpha, 0.9f);
  ASSERT_TRUE(runner.RunUntil([&] { return !parts.mainCam->mask->enabled(); }, 90));
  // The recorders in these slots are locals and end with the test, while the scene lives on until
  // the fixture's destructor loads "Empty".
  for (kv::KvIWorldPartPresenter** slot : slots) *slot = nullptr;
}

TEST_F(WorldSceneTest, AnAreaEndFadesOutInAFifthOfASecondAndTheReadyAreaFadesInInHalfASecond) {
  ASSERT_TRUE(StartUpIntoWorld());
  kv::KvCamera* cam = engine::GameObject::Find("World")->GetComponent<kv::WorldPresenter>()->parts.mainCam;
  // The cover from the boot uses the same mask, so it has to be gone before the alpha can tell
  // anything about the area fade.
  ASSERT_TRUE(runner.RunUntil([&] { return !cam->mask->enabled(); }, 120));
  bool ended = false, started = false;
  world()->eventBus().onAreaEnd.Add(this, [&](const kv::KvAreaKey&, const kv::KvAreaKey&) { ended = true; });
  world()->eventBus().onAreaStart.Add(this, [&](const kv::KvAreaKey&, const kv::KvAreaKey&, kv::KvUnit* const&) {
    started = true;
  });
  world()->ChangeArea({kv::KvAreaKey::village, kv::KvAreaEntranceMethod::Waypoint});
  ASSERT_TRUE(runner.RunUntil([&] { return ended; }, 30));
  // The fades ease out: fast at first.
  runner.Step(3);
  EXPECT_GT(cam->mask->color.a, 0.2f) << "darkening at 0.05 s";
  EXPECT_LT(cam->mask->color.a, 0.8f);
  // 13 frames after the end make about 0.217 s, just past the fifth of a second.
  runner.Step(10);
  EXPECT_GE(cam->mask->color.a, 0.99f) << "black by 0.2 s";
  ASSERT_TRUE(runner.RunUntil([&] { return started; }, 60));
  world()->eventBus().RemoveAll(this);
  // Ready on the next frame, the fade in on the one after, through its short delay.
  runner.Step(2 + 3 + 7);
  EXPECT_GT(cam->mask->color.a, 0.2f) << "lifting a little after the start";
  EXPECT_LT(cam->mask->color.a, 0.8f);
  // Now 27 frames of fading, 0.45 s: the mask must still be on. Four more make 31, about 0.517 s,
  // and it must be off.
  runner.Step(20);
  EXPECT_TRUE(cam->mask->enabled()) << "not clear before half a second";
  runner.Step(4);
  EXPECT_FALSE(cam->mask->enabled()) << "clear by half a second";
}

TEST_F(WorldSceneTest, TheBackKeyAsksToQuitOnlyOverTheBareWorldAndOnlyOnce) {
  ASSERT_TRUE(StartUpIntoWorld());
  runner.Step(2);
  // The quit flag belongs to the world's presenter, so the cast is needed; a null result would
  // mean that another scene's interface is still the main one.
  auto* presenter = dynamic_cast<kv::WorldUIPresenter*>(kv::App::mainUI());
  ASSERT_NE(presenter, nullptr);

  // Over an open popup the key belongs to the popup.
  auto* popups = engine::GameObject::Find("Popups")->GetComponent<kv::KvuPopups>();
  engine::GameObject* go = kv::MakePopupSurface(&popups->transform(), "Bag", {300, 300}, engine::Color::White());
  go->AddComponent<BagPopup>();
  // Comes after the component is added, so that the registry can find the popup among its children
  // before it is asked to open it.
  popups->RegisterChildren();
  popups->OpenPopup(kv::KvuPopupType::Bag);
  runner.Step(20);
  ASSERT_TRUE(presenter->HasPopup());
  runner.PressKey(engine::Keys::Escape);
  runner.Step(3);
  EXPECT_FALSE(presenter->hasQuitAlert);
  EXPECT_EQ(presenter->currentCommonAlert(), nullptr);
  popups->HideAll();
  // Waits until the popup no longer counts as open; a press before that would still belong to it.
  ASSERT_TRUE(runner.RunUntil([&] { return !presenter->HasPopup(); }, 60));

  // Over the bare world it opens the quit question; a second press while it is open changes nothing.
  runner.PressKey(engine::Keys::Escape);
  ASSERT_TRUE(runner.RunUntil([&] { return presenter->currentCommonAlert() != nullptr; }, 30));
  EXPECT_TRUE(presenter->hasQuitAlert);
  kv::CommonAlertBox* box = presenter->currentCommonAlert();
  EXPECT_EQ(box->type(), kv::AlertBoxType::YesNo);
  const std::string question = kv::BeanContainer::GetBean<kv::StringBundleService>()->Get("applicaiton.quit");
  // If the lookup merely gave back the key, the label could match it below without any real text
  // being shown.
  EXPECT_NE(question, "applicaiton.quit") << "the bundle has the question";
  EXPECT_EQ(box->textLabel->text(), question);
  runner.PressKey(engine::Keys::Escape);
  runner.Step(3);
  // The same pointer shows that the second press neither closed the box nor put a new one in its
  // place.
  EXPECT_EQ(presenter->currentCommonAlert(), box);

  // No: play goes on and the key asks again; Yes quits.
  box->OnClickNo();
  ASSERT_TRUE(runner.RunUntil([&] { return !presenter->hasQuitAlert; }, 60));
  EXPECT_FALSE(runner.app().quitting());
  runner.Step(30);
  runner.PressKey(engine::Keys::Escape);
  // Waits for the flag and the box together, since the next line uses the box at once.
  ASSERT_TRUE(runner.RunUntil([&] { return presenter->hasQuitAlert && presenter->currentCommonAlert(); }, 60));
  presenter->currentCommonAlert()->OnClickYes();
  ASSERT_TRUE(runner.RunUntil([&] { return runner.app().quitting(); }, 60));
}

TEST_F(WorldSceneTest, PauseSavesAccountThenWorldResumeSavesNothingAndLeavingSavesWorldThenAccount) {
  ASSERT_TRUE(StartUpIntoWorld());
  runner.Step(2);
  // Booting wrote no file, so the one found after the pause must come from the pause.
  ASSERT_FALSE(fs::exists(SaveFile()));

  runner.app().NotifyPause(true);
  // Checked without a step in between: both saves have to be finished when NotifyPause returns.
  ASSERT_EQ(account()->saveFileSeen.size(), 1u);
  EXPECT_FALSE(account()->saveFileSeen[0]) << "account before the save file";
  EXPECT_TRUE(fs::exists(SaveFile()));
  runner.app().NotifyPause(false);
  EXPECT_EQ(account()->saveFileSeen.size(), 1u);

  // Removed so that the second entry can tell the order: with the old file still there it would be
  // true whichever save came first.
  fs::remove(SaveFile());
  kv::App::mainUI()->SwitchScene(kv::SceneType::Intro);
  ASSERT_TRUE(runner.RunUntil([&] { return ActiveScene() == "Empty"; }, 60));
  ASSERT_EQ(account()->saveFileSeen.size(), 2u);
  EXPECT_TRUE(account()->saveFileSeen[1]) << "the save file before the account";
  // The machine's object went with its scene, so nothing ticks the old world any more.
  EXPECT_EQ(kv::BeanContainer::GetBean<kv::KvMachine>()->container(), nullptr);
  // The world is held by the service bean and outlives its scene, so it can still be read here.
  float playTime = world()->dao->playTime;
  runner.Step(1);
  // Exact equality is right here: with nothing ticking, the number is not touched at all.
  EXPECT_EQ(world()->dao->playTime, playTime);
}

TEST_F(WorldSceneTest, WorldStartedBeforeStartUpBootsNothingUntilTheIntroHasRun) {
  engine::SceneManager::LoadSceneNow("World");
  runner.Step(1);
  EXPECT_EQ(world(), nullptr);
  // The test does not load "Intro" itself; the start-up has to find its own way there and back to
  // "World".
  ASSERT_TRUE(runner.RunUntil([&] { return ActiveScene() == "World" && world() != nullptr; }, 1200));
  EXPECT_TRUE(kv::App::ready());
}

TEST_F(WorldSceneTest, AFailedAreaChangeFallsBackToTheVillageWithAnOkBox) {
  ASSERT_TRUE(StartUpIntoWorld());
  runner.Step(2);
  // A key for which the change must fail; the test relies on there being no such area.
  world()->ChangeArea({kv::KvAreaKey{42, 7}, kv::KvAreaEntranceMethod::Gate});
  ASSERT_TRUE(runner.RunUntil([&] { return kv::App::mainUI()->currentCommonAlert() != nullptr; }, 60));
  kv::CommonAlertBox* box = kv::App::mainUI()->currentCommonAlert();
  EXPECT_EQ(box->type(), kv::AlertBoxType::Ok);
  EXPECT_EQ(box->textLabel->text(), kv::World::kFallbackAlert);
  EXPECT_TRUE(world()->activeArea().IsVillage());
}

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
  // No step in between: the popup has to close within the Fire call itself.
  EXPECT_FALSE(bag->isShown());

  // The counts are taken as a baseline, because handlers from outside the scene may stay on the
  // bus; only the difference is checked.
  size_t deaths = world()->eventBus().onHeroDead.size();
  size_t tearDowns = world()->eventBus().onAreaTearDown.size();
  kv::App::mainUI()->SwitchScene(kv::SceneType::Intro);
  ASSERT_TRUE(runner.RunUntil([&] { return ActiveScene() == "Empty"; }, 60));
  EXPECT_EQ(world()->eventBus().onHeroDead.size(), deaths - 2) << "the popup registry and the area presenter";
  // Two registries, the area presenter and its container, the radar and four presenters make 9. A
  // scene part that starts or stops listening to this event changes the number.
  EXPECT_EQ(world()->eventBus().onAreaTearDown.size(), tearDowns - 9)
      << "the popup and alert registries, the area presenter and its container, the camera's radar, and the "
         "resource, building and two ground-drop presenters";
}

TEST_F(WorldSceneTest, AreaTearDownOnTheWorldsBusClosesATypedSystemAlert) {
  ASSERT_TRUE(StartUpIntoWorld());
  runner.Step(2);
  auto* alerts = engine::GameObject::Find("Alerts")->GetComponent<kv::KvuAlerts>();
  ASSERT_NE(alerts, nullptr);
  alerts->OpenAlert(kv::KvuAlertType::System, std::string("Hi"));
  // Half a second, enough for the two letters to be finished; isDone is asserted below so that the
  // event meets a completed alert.
  runner.Step(30);
  auto* system = alerts->GetAlert<kv::KvuSystemAlert>(kv::KvuAlertType::System);
  ASSERT_TRUE(system->isShown());
  ASSERT_TRUE(system->isDone);
  // Fired by hand, so the alert closes because of the event alone and not through a real area
  // change.
  world()->eventBus().onAreaTearDown.Fire(world()->activeArea());
  EXPECT_FALSE(system->isShown());
  EXPECT_TRUE(alerts->opened.empty());
}

}  // namespace worldtest
