// The settings, developer, tutorial and ending popups in the real world scene, headless. The list
// chooser is a recorder here: it keeps the set it was opened with, and the tests pick from it.
// KEEP_SHOTS=<folder> keeps the screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/files/PersistenceUtil.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/SoundService.h"
#include "foundation/util/Bec.h"
#include "hud/dev/KvuDevMenu.h"
#include "hud/popups/dungeon/DungeonPopups.h"
#include "hud/popups/ending/KvuEndingPopup.h"
#include "hud/popups/setting/KvuSettingPopup.h"
#include "hud/popups/setting/SettingPopupsScene.h"
#include "hud/popups/small/KvuAboutPopup.h"
#include "hud/popups/small/KvuDeckAdsPopup.h"
#include "hud/popups/small/KvuGameHistoryPopup.h"
#include "model/player/KvPlayerDAO.h"
#include <fstream>
#include "engine/ui/UrlOpener.h"
#include "engine/core/Input.h"
#include "hud/popups/tutorial/KvuTutorialPopup.h"
#include "hud/scene/HudFixture.h"
#include "model/artifact/KvArtifactService.h"
#include "model/history/KvHistoryService.h"
#include "model/material/KvMaterialService.h"
#include "model/rules/RuleService.h"
#include "model/save/WorldSaveService.h"
#include "support/LogCapture.h"
#include "ui/alert/CommonAlertBox.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/ShellScenes.h"
#include "ui/scenes/WorldUIPresenter.h"
#include "ui/widgets/SmallControls.h"

namespace hudtest {
namespace {

using kv::KvuPopupType;

// Answers to the Menu key, so a list that the popups open lands here instead of on screen. A test
// reads the kept set and picks an entry by calling its onSelect directly.
class MenuRecorder : public kv::PopupBaseBP {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::Menu); }
  // The pointer form of any_cast gives null for a parameter of another type. Such an opening
  // leaves the previous set in place but still counts in opened, so a test that must tell a new
  // opening from an old one checks the counter.
  void OnDisplay(const std::any& param) override {
    PopupBaseBP::OnDisplay(param);
    if (const auto* s = std::any_cast<kv::KvuMenuDataSet>(&param)) last = *s;
    ++opened;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (const auto& m : last.menus) out.push_back(m.text);
    return out;
  }
  // A copy of the set, so labels and onSelect stay usable after the menu is hidden. It holds the
  // latest set until another one arrives.
  kv::KvuMenuDataSet last;
  int opened = 0;
};

class SettingSceneTest : public HudSceneTest {
protected:
  // googletest constructs the fixture before it calls SetUp, so the settings popups are registered
  // by the time the base SetUp runs.
  SettingSceneTest() { kv::RegisterSettingPopups(); }
  void SetUp() override {
    HudSceneTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone. Without this check the
    // lines below would go on to use popups() after a failed start.
    if (HasFatalFailure()) return;
    // The recorder has to hang below the popups' transform and carry its component before
    // RegisterChildren runs, otherwise the Menu key would not lead to it.
    engine::GameObject* go = kv::MakePopupSurface(&popups()->transform(), "MenuRecorder", {400, 600}, engine::Color::White());
    menu = go->AddComponent<MenuRecorder>();
    popups()->RegisterChildren();
    // Starts with an empty debouncer, so the first press of a test is not swallowed by an earlier
    // one.
    kv::Bec::instance().Clear();
  }

  kv::KvuPopups* popups() { return ui()->popups; }
  template <class T>
  T* Popup(KvuPopupType type) { return popups()->GetPopup<T>(type); }
  kv::SettingService* settings() { return kv::BeanContainer::GetBean<kv::SettingService>(); }
  // Null when the main UI is of another type, and the helpers below use the result unchecked. Call
  // them while the world's presenter is the main UI.
  kv::WorldUIPresenter* shell() { return dynamic_cast<kv::WorldUIPresenter*>(kv::App::mainUI()); }
  kv::KvuDevMenu* devMenu() { return dashboard() ? dynamic_cast<kv::KvuDevMenu*>(dashboard()->devMenu) : nullptr; }
  // Reads from disk each time, so a check on this text proves that the value was saved and not
  // just changed in memory.
  std::string SettingFile() { return kv::PersistenceUtil::LoadTextFile(kv::SettingService::LocalSettingPath()); }
  // Presses pass the shared debouncer only half a second apart.
  void NextPress() {
    // Clearing the debouncer replaces waiting out the half second. Call this between two presses,
    // or the second one may be ignored.
    kv::Bec::instance().Clear();
    runner.Step(1);
  }
  // False means the popup was not shown within 30 steps. True can come before the popup has
  // settled, so the tests run more steps before taking a screenshot or clicking.
  bool Open(KvuPopupType type, std::any param = {}) {
    popups()->OpenPopup(type, std::move(param));
    return runner.RunUntil([&] { return popups()->popups.at(type)->isShown(); }, 30);
  }
  // Gives null if no alert turns up within 240 steps. The result of RunUntil is dropped because
  // the callers check the pointer.
  kv::CommonAlertBox* WaitAlert() {
    runner.RunUntil([&] { return shell()->currentCommonAlert() != nullptr; }, 240);
    return shell()->currentCommonAlert();
  }
  // Waits for the box by itself, so it can be called right after the action that raises the
  // question. A failed assertion here ends this helper but not the calling test.
  void Answer(kv::AlertBoxResult result) {
    kv::CommonAlertBox* box = WaitAlert();
    ASSERT_NE(box, nullptr);
    runner.Step(20);
    // Every result other than Yes and No ends in the Ok button.
    switch (result) {
      case kv::AlertBoxResult::Yes: box->OnClickYes(); break;
      case kv::AlertBoxResult::No: box->OnClickNo(); break;
      default: box->OnClickOk(); break;
    }
    // Waits until the box is gone, so that a following WaitAlert cannot hand back the one just
    // answered.
    ASSERT_TRUE(runner.RunUntil([&] { return shell()->currentCommonAlert() == nullptr; }, 120));
  }
  // The tap code on the settings popup, then the password, closing the password popup.
  void EnterDevMode(const std::string& typed) {
    auto* setting = Popup<kv::KvuSettingPopup>(KvuPopupType::Setting);
    ASSERT_TRUE(Open(KvuPopupType::Setting));
    runner.Step(20);
    // Subtracting '0' turns a digit character into its number, '5' into 5, so the tap code may
    // hold nothing but digits.
    for (char c : kv::KvuDevConfig::instance().tapCode) setting->OnClickDevKey(c - '0');
    auto* password = Popup<kv::KvuDevPasswordPopup>(KvuPopupType::DevPassword);
    ASSERT_TRUE(runner.RunUntil([&] { return password->isShown(); }, 30));
    runner.Step(20);
    // Puts the text into the field without raising its change event. Nothing confirms the entry
    // afterwards; the next action on this popup is closing it, and the callers look at isDev after
    // that.
    password->inputField->SetTextWithoutNotify(typed);
    runner.Step(2);
    Shot("dev_password");
    if (auto shown = password->inputField->textComponent) {
      EXPECT_EQ(shown->text().find(kv::KvuDevConfig::instance().password), std::string::npos) << "never shown";
    }
    // Closing the two popups counts as two presses, so each gets a cleared debouncer.
    NextPress();
    password->OnClickHide();
    runner.Step(20);
    NextPress();
    setting->OnClickHide();
    runner.Step(20);
  }

  // Set in SetUp and owned by its game object. It belongs to the scene of that moment, so do not
  // use it after a test has left that scene.
  MenuRecorder* menu = nullptr;
};

TEST_F(SettingSceneTest, SettingsPauseTheWorldShowTheStoredValuesAndSaveOnHide) {
  auto* popup = Popup<kv::KvuSettingPopup>(KvuPopupType::Setting);
  ASSERT_NE(popup, nullptr);
  // Written straight into the stored settings before opening, so the labels checked below can come
  // from nowhere but the store: 25 has to appear as "25%".
  settings()->value().padOpacity = 25;
  settings()->value().language = "xx";  // no texts for it: shown as English, kept as it is
  ASSERT_TRUE(Open(KvuPopupType::Setting));
  EXPECT_EQ(world()->state(), kv::WorldState::Pause);
  runner.Step(30);
  Shot("settings");
  EXPECT_EQ(popup->padOpacity->valueText->text(), "25%");
  EXPECT_EQ(popup->langSelect->valueText->text(), "English");
  EXPECT_EQ(popup->bgm->isChecked(), settings()->value().bgm);
  EXPECT_FALSE(popup->landscapeBox->activeSelf()) << "no device is a tablet";
  EXPECT_EQ(settings()->value().language, "xx");
  // The language list holds all twelve, sorted by the shown name.
  popup->langSelect->OnClickItem();
  runner.Step(2);
  ASSERT_EQ(menu->last.menus.size(), 12u);
  // Compares each entry with the one before it, starting at index 1. Equal names would pass.
  for (size_t i = 1; i < menu->last.menus.size(); ++i) EXPECT_LE(menu->last.menus[i - 1].text, menu->last.menus[i].text);
  menu->Hide();
  runner.Step(20);

  // Vibration and the sound switch take effect at once; closing writes the file even without changes.
  popup->OnSelectVibration(75);
  EXPECT_EQ(popup->vibrationIntensity->valueText->text(), "75%");
  popup->soundFx->OnClickItem();
  EXPECT_EQ(settings()->value().soundFx, popup->soundFx->isChecked());
  // With the old file gone, the text read below must have been written by this closing.
  std::filesystem::remove(kv::SettingService::LocalSettingPath());
  NextPress();
  popup->OnClickHide();
  runner.Step(2);
  EXPECT_EQ(world()->state(), kv::WorldState::Play);
  const std::string file = SettingFile();
  EXPECT_NE(file.find("\"vibrationIntensity\":75"), std::string::npos) << file;

  // Opened while the world was already paused, closing still resumes play.
  runner.Step(30);
  // A popup that put back the state it found would end in Pause here, so this case tells resuming
  // apart from restoring.
  world()->SetState(kv::WorldState::Pause);
  ASSERT_TRUE(Open(KvuPopupType::Setting));
  runner.Step(20);
  NextPress();
  popup->OnClickHide();
  runner.Step(2);
  EXPECT_EQ(world()->state(), kv::WorldState::Play);
}

TEST_F(SettingSceneTest, MusicOffAndOnRestartsTheAreaMusicQuietly) {
  auto* popup = Popup<kv::KvuSettingPopup>(KvuPopupType::Setting);
  auto* sound = kv::BeanContainer::GetBean<kv::SoundService>();
  ASSERT_TRUE(Open(KvuPopupType::Setting));
  runner.Step(20);
  popup->OnBgm(false);
  // No step runs between the call and this check: the setting has to change inside OnBgm itself.
  // The same holds for switching it on again.
  EXPECT_FALSE(settings()->value().bgm);
  runner.Step(60);
  popup->OnBgm(true);
  EXPECT_TRUE(settings()->value().bgm);
  runner.Step(2);
  EXPECT_EQ(sound->currentBgmPath(), "Bgm/village");
}

TEST_F(SettingSceneTest, ALanguageChoiceIsSavedAndRestartsThroughTheIntro) {
  auto* popup = Popup<kv::KvuSettingPopup>(KvuPopupType::Setting);
  ASSERT_TRUE(Open(KvuPopupType::Setting));
  runner.Step(20);
  popup->langSelect->OnClickItem();
  runner.Step(2);
  ASSERT_TRUE(menu->last.onSelect);
  menu->last.onSelect(1);
  // Checked before any step runs, so the choice must be in memory and on disk before the scene
  // starts to change.
  EXPECT_EQ(settings()->value().language, "ko");
  EXPECT_NE(SettingFile().find("\"language\":\"ko\""), std::string::npos);
  std::vector<std::string> seen;
  // Records a scene name when it differs from the last one, for example World, Intro, World. The
  // test begins in World, so without the demand for more than one entry the wait would end at
  // once. Neither popup nor menu is used after this, as their scene has been left.
  runner.RunUntil([&] {
    if (seen.empty() || seen.back() != ActiveScene()) seen.push_back(ActiveScene());
    return seen.size() > 1 && ActiveScene() == "World" && world();
  }, 1200);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Intro"), seen.end()) << "the intro starts the services again";
}

TEST_F(SettingSceneTest, WithoutDeveloperModeTheMenuDoesNotOpenAndAWrongPasswordChangesNothing) {
  ASSERT_NE(devMenu(), nullptr);
  settings()->isDev = false;
  // Capturing starts before the refused opening and lasts to the end of the test, so the log scan
  // at the bottom also covers the password entry.
  engine::testing::LogCapture infos;
  for (bool inDungeon : {false, true})
    for (const kv::KvuMenuData& m : kv::DashboardMenu(dashboard(), inDungeon).menus)
      EXPECT_NE(m.key, kv::kDevMenuKey) << "the dashboard's menu offers no developer entry";
  dashboard()->OnClickDev();
  // Long enough to tell a refusal from a delay: in developer mode the menu is open 30 steps after
  // the selection.
  runner.Step(40);
  EXPECT_EQ(menu->opened, 0);
  EXPECT_TRUE(infos.Contains("Developer menu refused", engine::LogType::Warning));
  // The entries do nothing either when reached some other way.
  const int chest = [] {
    auto p = kv::BeanContainer::GetBean<kv::KvMaterialService>()->GetAtChest(14);
    return p ? p->amount : 0;
  }();
  // Calls the handler without the menu, so the handler has to check developer mode itself. The
  // amount must be the same before and after.
  devMenu()->OnSelectMenu(5);
  auto after = kv::BeanContainer::GetBean<kv::KvMaterialService>()->GetAtChest(14);
  EXPECT_EQ(after ? after->amount : 0, chest);

  // Differs from the accepted password in letter case alone.
  EnterDevMode("kod=r83");
  EXPECT_FALSE(settings()->isDev) << "the password is case-sensitive";
  for (const auto& e : infos.entries) {
    EXPECT_EQ(e.message.find("Kod=R83"), std::string::npos) << "the password is never logged";
    EXPECT_EQ(e.message.find("58476951"), std::string::npos) << "nor the tap code";
  }
}

TEST_F(SettingSceneTest, InDeveloperModeEachEntryWorks) {
  // Blanks around the password do not spoil it: developer mode must still come on.
  EnterDevMode("  Kod=R83 ");
  ASSERT_TRUE(settings()->isDev);
  EXPECT_TRUE(shell()->devMessage->activeSelf()) << "the developer marker shows";
  const auto listed = kv::DashboardMenu(dashboard(), false).menus;
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.back().key, kv::kDevMenuKey) << "the dashboard's menu leads to the developer menu";
  NextPress();
  dashboard()->OnSelectMenu(kv::kDevMenuKey);
  // The counter must still be 0 after 10 steps and exactly 1 after 30, which proves both the delay
  // and that the menu opens once.
  runner.Step(10);
  EXPECT_EQ(menu->opened, 0) << "the menu waits a quarter second";
  runner.Step(20);
  ASSERT_EQ(menu->opened, 1);
  EXPECT_EQ(menu->Labels(), (std::vector<std::string>{"KILL ALL", "TUBE", "ENDING", "GET DECK", "GET DECK BY ADS", "CHEAT", "RESET"}))
      << "no GYM before the shelter was played";
  Shot("dev_menu");
  menu->Hide();
  runner.Step(20);

  auto* materials = kv::BeanContainer::GetBean<kv::KvMaterialService>();
  // Looks the material up on every call, so it gives the present amount, with 0 for a material
  // that is not there.
  auto amount = [&](int code) {
    auto p = materials->GetAtChest(code);
    return p ? p->amount : 0;
  };
  const int deck = amount(14);
  devMenu()->OnSelectMenu(5);
  EXPECT_EQ(amount(14), deck + 100);

  // KILL ALL in the village: no enemies, the walk boost only.
  devMenu()->OnSelectMenu(2);
  EXPECT_FLOAT_EQ(world()->hero()->stats()->moveSpdBoost, 2);

  // CHEAT twice: 200 more of each low material but the deck, odd artifacts once.
  auto* rules = kv::BeanContainer::GetBean<kv::RuleService>();
  auto* artifacts = kv::BeanContainer::GetBean<kv::KvArtifactService>();
  std::vector<std::pair<int, int>> before;
  // Notes the amounts before cheating. Code 14 stays out because CHEAT leaves it alone; it has its
  // own check below.
  for (const kv::RuleMaterial& m : rules->materials)
    if (m.code < 100 && m.code != 14) before.emplace_back(m.code, amount(m.code));
  ASSERT_FALSE(before.empty());
  devMenu()->OnSelectMenu(6);
  // Counted after the first CHEAT, so any artifact the second one added would show as a
  // difference.
  const size_t owned = artifacts->GetArtifacts().size();
  devMenu()->OnSelectMenu(6);
  EXPECT_EQ(artifacts->GetArtifacts().size(), owned) << "no artifact twice";
  // Each CHEAT adds 100, so an amount of 30 must be 230 after two of them.
  for (const auto& [code, had] : before) EXPECT_EQ(amount(code), had + 200) << code;
  EXPECT_EQ(amount(14), deck + 100);
  EXPECT_EQ(world()->player()->remainUnlockPoint, 25);
  // Odd codes leave a remainder, so 3 is checked and 4 is skipped. Even codes are not looked at.
  for (const kv::RuleArtifact& a : rules->artifacts)
    if (a.code % 2) {
      EXPECT_NE(artifacts->GetArtifact(a.code), nullptr) << a.code;
    }

  // A play of the shelter adds GYM at the top.
  world()->ChangeArea({kv::KvAreaKey{0, 2}, kv::KvAreaEntranceMethod::Gate});
  // Waits for the move to finish as well as for the new area to be active, because the two need
  // not happen in the same step.
  ASSERT_TRUE(runner.RunUntil([&] { return world()->activeArea() == kv::KvAreaKey(0, 2) && !world()->IsMovingArea(); }, 900));
  runner.Step(30);
  // Builds the entries directly, without opening the menu. The same list had no GYM earlier in
  // this test.
  auto labels = devMenu()->BuildMenus();
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.front().text, "GYM");
}

TEST_F(SettingSceneTest, ResetAsksThenLeavesAnEmptyDataFolderThroughTheSceneExit) {
  // Sets the flag directly; the way through the password has its own test.
  settings()->isDev = true;
  const std::string root = kv::KvSaveFile::LocalRoot();
  // Makes sure there is a saved slot. Without it, the check after No would have nothing to keep.
  kv::BeanContainer::GetBean<kv::WorldSaveService>()->Save();
  ASSERT_TRUE(std::filesystem::exists(root + "/slots"));

  // No keeps everything.
  devMenu()->OnSelectMenu(7);
  kv::CommonAlertBox* box = WaitAlert();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->textLabel->text(), kv::KvuDevMenu::kResetQuestion);
  Answer(kv::AlertBoxResult::No);
  EXPECT_TRUE(std::filesystem::exists(root + "/slots"));
  EXPECT_EQ(ActiveScene(), "World");

  devMenu()->OnSelectMenu(7);
  Answer(kv::AlertBoxResult::Yes);
  // The world scene ends (its exit would save) and the intro starts again.
  ASSERT_TRUE(runner.RunUntil([&] { return ActiveScene() != "World"; }, 300));
  // Collected once the World scene has been left, since a save on its way out could put files
  // back.
  std::vector<std::string> left;
  // Iterating a missing folder would throw, so a removed root counts as empty too. Folders are
  // listed along with files, so even an empty subfolder would fail the test.
  if (std::filesystem::exists(root))
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) left.push_back(e.path().string());
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(left.empty()) << left.front();
}

TEST_F(SettingSceneTest, TutorialCardsRecordTheirTypeAndOnlyTheirButtonsCloseThem) {
  auto* card = Popup<kv::KvuTutorialPopup>(KvuPopupType::Tutorial);
  auto* hint = Popup<kv::KvuTutorialMessagePopup>(KvuPopupType::TutorialMessage);
  auto* history = kv::BeanContainer::GetBean<kv::KvHistoryService>();
  ASSERT_TRUE(Open(KvuPopupType::Tutorial, kv::KvActionHistoryType::BasicTutorial2));
  runner.Step(30);
  Shot("tutorial_card");
  auto* sb = kv::BeanContainer::GetBean<kv::StringBundleService>();
  EXPECT_EQ(card->desc->text(), sb->Get("tutorial.snap.2"));
  EXPECT_TRUE(card->btnClose->gameObject().activeSelf());
  EXPECT_FALSE(card->btnYes->gameObject().activeSelf());
  card->OnClickBlackPanel();
  popups()->HideAll();
  runner.Step(10);
  EXPECT_TRUE(card->isShown()) << "the black panel and hide-all leave the card open";

  // Paused by hand, so that the Play expected below must come from the hint.
  world()->SetState(kv::WorldState::Pause);
  NextPress();
  card->OnClickHide();
  // No step has run since the click, so the type is recorded inside OnClickHide.
  EXPECT_TRUE(history->HasActionHistory(kv::KvActionHistoryType::BasicTutorial2));
  ASSERT_TRUE(runner.RunUntil([&] { return hint->isShown(); }, 30));
  EXPECT_EQ(world()->state(), kv::WorldState::Play) << "the hint resumes the world";
  Shot("tutorial_hint");
  // Nothing clicks the hint away; it has to close by itself within 240 steps.
  EXPECT_TRUE(runner.RunUntil([&] { return !hint->isShown(); }, 60 * 4));

  // A touch card puts the touch hint first.
  ASSERT_TRUE(Open(KvuPopupType::Tutorial, kv::KvActionHistoryType::BasicTutorial1));
  EXPECT_EQ(card->desc->text(), sb->Get("tutorial.snap.touch") + "\n\n" + sb->Get("tutorial.snap.1"));
  runner.Step(30);
  NextPress();
  card->OnClickHide();
  // The second card's hint had to appear within the same 30 steps, so one for this card would be
  // up by now.
  runner.Step(30);
  EXPECT_FALSE(hint->isShown()) << "only the second card has a hint";
  EXPECT_TRUE(history->HasActionHistory(kv::KvActionHistoryType::BasicTutorial1));
}

TEST_F(SettingSceneTest, TheShadowQuestionWritesTheAnswerIntoTheSettings) {
  auto* card = Popup<kv::KvuTutorialPopup>(KvuPopupType::Tutorial);
  auto* history = kv::BeanContainer::GetBean<kv::KvHistoryService>();
  // One way through the question: the button on the card, the button on the alert that follows,
  // and the shadow setting expected at the end.
  struct Case {
    bool yes;
    kv::AlertBoxResult followUp;
    bool shadows;
  };
  // Yes then No turns shadows off, Yes then Yes turns them on, and No then Ok turns them off.
  const std::vector<Case> cases{{true, kv::AlertBoxResult::No, false}, {true, kv::AlertBoxResult::Yes, true}, {false, kv::AlertBoxResult::Ok, false}};
  for (const Case& c : cases) {
    // Starts from the opposite of the expected value, so each case passes only if the answer is
    // really written. The first case begins with shadows on and must end with them off.
    settings()->value().shadowEffect = !c.shadows;
    ASSERT_TRUE(Open(KvuPopupType::Tutorial, kv::KvActionHistoryType::BasicTutorial5));
    runner.Step(30);
    EXPECT_TRUE(card->btnYes->gameObject().activeSelf());
    EXPECT_FALSE(card->btnClose->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(card->rt()->sizeDelta.y, 680);
    if (c.yes) Shot("tutorial_shadow");
    NextPress();
    if (c.yes) card->OnClickYes();
    else card->OnClickNo();
    // The card's button does not finish the matter: an alert follows in each case, and its answer
    // settles the setting.
    Answer(c.followUp);
    runner.Step(30);
    EXPECT_FALSE(card->isShown());
    EXPECT_EQ(settings()->value().shadowEffect, c.shadows) << c.yes << " " << static_cast<int>(c.followUp);
    EXPECT_NE(SettingFile().find(std::string("\"shadowEffect\":") + (c.shadows ? "true" : "false")), std::string::npos);
    EXPECT_TRUE(history->HasActionHistory(kv::KvActionHistoryType::BasicTutorial5));
  }
}

TEST_F(SettingSceneTest, TheEndingPlaysItsScenesThenTheReviewPromptAndCloses) {
  auto* ending = Popup<kv::KvuEndingPopup>(KvuPopupType::Ending);
  ASSERT_NE(ending, nullptr);
  ASSERT_EQ(ending->scenes.size(), 3u);
  auto* sound = kv::BeanContainer::GetBean<kv::SoundService>();
  auto* alerts = shell()->kvuAlerts;
  auto* system = alerts->GetAlert<kv::KvuSystemAlert>(kv::KvuAlertType::System);
  ASSERT_TRUE(Open(KvuPopupType::Ending));
  // Collects each value of playing that is seen. With three scenes 0 to 2 are their indices, and 3
  // means that the last one is over.
  std::set<int> reached;
  bool shot1 = false, shot2 = false, shot3 = false;
  // The condition also takes the screenshots and steps the runner from inside itself. Each flag
  // keeps its block from running again on later checks.
  ASSERT_TRUE(runner.RunUntil([&] {
    reached.insert(ending->playing);
    // Waits until the first scene is nearly fully faded in, so the picture is not taken half
    // transparent.
    if (ending->playing == 0 && !shot1 && ending->anchor->alpha > 0.99f) {
      runner.Step(60);
      Shot("ending_1");
      shot1 = true;
    }
    if (ending->playing == 1 && !shot2 && ending->scenes[1]->canvas->enabled()) {
      runner.Step(120);
      Shot("ending_2");
      shot2 = true;
    }
    if (ending->playing == 2 && !shot3) {
      runner.Step(120);
      Shot("ending_3");
      shot3 = true;
    }
    return system->isShown();
  }, 60 * 40));
  EXPECT_TRUE(reached.count(0) && reached.count(1) && reached.count(2) && reached.count(3));
  EXPECT_EQ(sound->currentBgmPath(), "Bgm/happy");
  EXPECT_FALSE(ending->scenes[1]->canvas->enabled()) << "a played scene hides itself";
  // Hide can refuse at first, so the condition calls it again on every check until it returns
  // true.
  ASSERT_TRUE(runner.RunUntil([&] { return system->Hide(); }, 60 * 10));
  Answer(kv::AlertBoxResult::Ok);  // "review.2"
  ASSERT_TRUE(runner.RunUntil([&] { return !ending->isShown(); }, 120));
  EXPECT_EQ(sound->currentBgmPath(), "Bgm/chillout");
  EXPECT_FALSE(ending->anchor->gameObject().activeSelf());

  // A replay starts the drift again from the base, not from where the last play left it.
  float drifted = 0;
  // Downward drift is negative, so min keeps the farthest offset. It has to pass -50 for the reset
  // check below to mean anything.
  for (auto* item : ending->scenes[0]->items)
    if (auto* drift = dynamic_cast<kv::KvuEndingMoving*>(item)) drifted = std::min(drifted, drift->offset.y);
  EXPECT_LT(drifted, -50);
  // Uses OpenPopup and not Open, which would run steps and let the items drift before the check.
  popups()->OpenPopup(KvuPopupType::Ending);
  for (auto* item : ending->scenes[0]->items)
    if (auto* drift = dynamic_cast<kv::KvuEndingMoving*>(item)) {
      EXPECT_GT(drift->offset.y, -1) << "one frame's drift at most";
    }
}

TEST_F(SettingSceneTest, TheAboutPageHoldsItsMusicAndTheCreditsListTheTable) {
  auto* about = Popup<kv::KvuAboutPopup>(KvuPopupType::About);
  auto* credit = Popup<kv::KvuCreditPopup>(KvuPopupType::Credit);
  auto* sound = kv::BeanContainer::GetBean<kv::SoundService>();
  // Keeps the addresses in a list instead of opening them. The test holds its own pointer to read
  // that list.
  auto opener = std::make_shared<engine::RecordingUrlOpener>();
  engine::UrlOpener::Set(opener);
  // Read before the page changes the music, to compare with what plays after closing.
  const std::string before = sound->currentBgmPath();
  ASSERT_TRUE(Open(KvuPopupType::About));
  EXPECT_EQ(world()->state(), kv::WorldState::Pause);
  EXPECT_EQ(sound->currentBgmPath(), kv::KvuAboutPopup::kMusic);
  runner.Step(40);
  Shot("about");
  about->OnClickMail();
  // A file address must be dropped: after these two calls the list holds the mail entry alone.
  about->OnClickURL("file:///etc/passwd");
  ASSERT_EQ(opener->opened.size(), 1u);
  // rfind from position 0 tests the beginning of the text, so the address has to start with the
  // mail scheme.
  EXPECT_EQ(opener->opened[0].rfind("mailto:", 0), 0u);
  // %3A is a colon and %2F a slash, so the body starts with "id:n/a".
  EXPECT_NE(opener->opened[0].find("body=id%3An%2Fa"), std::string::npos) << opener->opened[0];

  about->OnClickCredit();
  ASSERT_TRUE(runner.RunUntil([&] { return credit->isShown(); }, 30));
  runner.Step(30);
  Shot("credits");
  auto* rules = kv::BeanContainer::GetBean<kv::RuleService>();
  ASSERT_FALSE(rules->credits.empty());
  // Two rows come on top of the credits, so ten credits would give twelve rows.
  EXPECT_EQ(credit->dataSet.size(), rules->credits.size() + 2);
  ASSERT_FALSE(credit->titles.empty());
  auto* sb = kv::BeanContainer::GetBean<kv::StringBundleService>();
  EXPECT_EQ(credit->titles[0]->title->text(), sb->Get("credit.type.Dev"));
  ASSERT_FALSE(credit->items.empty());
  EXPECT_EQ(credit->items[0]->keyText->text(), rules->credits[0].key);
  EXPECT_FLOAT_EQ(engine::RectOf(*credit->items[0])->anchoredPosition.y, -60);
  credit->items[0]->OnClickItem();
  EXPECT_EQ(opener->opened.back(), rules->credits[0].url);

  // The back key leaves the page alone while the credits are above it.
  runner.PressKey(engine::Keys::Escape);
  runner.Step(30);
  EXPECT_TRUE(about->isShown());
  NextPress();
  credit->OnClickHide();
  runner.Step(30);
  runner.PressKey(engine::Keys::Escape);
  ASSERT_TRUE(runner.RunUntil([&] { return !about->isShown(); }, 60));
  EXPECT_EQ(world()->state(), kv::WorldState::Play);
  EXPECT_EQ(sound->currentBgmPath(), before);
  // The opener is set through a static call and would stay in use after this test.
  engine::UrlOpener::Set(nullptr);
}

TEST_F(SettingSceneTest, LeavesFallAreCollectedAndBuyTheDeck) {
  auto* deck = Popup<kv::KvuDeckAdsPopup>(KvuPopupType::DeckAds);
  ASSERT_NE(deck, nullptr);
  kv::KvPlayerDAO* player = world()->player();
  ASSERT_NE(player, nullptr);
  // leaves is what the player has collected, groundLeaves what still lies on the field. Five on
  // the ground must become five items, and none collected keeps the button off.
  player->leaves = 0;
  player->groundLeaves = 5;
  ASSERT_TRUE(Open(KvuPopupType::DeckAds));
  EXPECT_EQ(deck->deckPrice, 200) << "the first world's price";
  ASSERT_TRUE(runner.RunUntil([&] { return deck->items.size() == 5; }, 30));
  runner.Step(40);
  Shot("deck_leaves");
  EXPECT_FALSE(deck->getButton->interactable);
  // Removed first, so that the file found after the last leaf proves a new save.
  std::filesystem::remove(SaveFile());
  // Goes over a copy, so the loop stays valid if a click takes its leaf out of the list.
  for (kv::KvuLeafItem* leaf : std::vector<kv::KvuLeafItem*>(deck->items.begin(), deck->items.end())) leaf->OnClickItem();
  EXPECT_EQ(player->leaves, 5);
  EXPECT_EQ(player->groundLeaves, 0);
  EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "an emptied field saves";
  EXPECT_FALSE(deck->messageBox->activeSelf());

  auto* materials = kv::BeanContainer::GetBean<kv::KvMaterialService>();
  auto decks = [&] {
    auto p = materials->GetAtChest(14);
    return p ? p->amount : 0;
  };
  const int had = decks();
  // Enough for one deck at 200, which leaves 30. Refresh has to follow, because the popup is not
  // told about a value set from outside.
  player->leaves = 230;
  deck->Refresh();
  ASSERT_TRUE(deck->getButton->interactable);
  deck->OnClickDeck();
  runner.Step(2);
  EXPECT_EQ(player->leaves, 30);
  EXPECT_EQ(decks(), had + 1);

  // A purchase whose save fails is told and undone.
  auto* saves = kv::BeanContainer::GetBean<kv::WorldSaveService>();
  const std::string blocker = (runner.dataDir() / "blocker").string();
  // An ordinary file stands where the save path needs a folder, so nothing can be written below
  // it. The temporary stream closes at the end of the statement, so the file exists before the
  // path is used.
  std::ofstream(blocker) << "x";
  saves->path = blocker + "/slots";
  player->leaves = 230;
  deck->Refresh();
  deck->OnClickDeck();
  kv::CommonAlertBox* box = WaitAlert();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->textLabel->text(), kv::BeanContainer::GetBean<kv::StringBundleService>()->Get("deck.save.failed"));
  // The full 230 are back, and the chest keeps just the deck from the first purchase.
  EXPECT_EQ(player->leaves, 230);
  EXPECT_EQ(decks(), had + 1) << "the failed purchase is not kept";
  Answer(kv::AlertBoxResult::Ok);
  saves->path.clear();
}

TEST_F(SettingSceneTest, TheDeckIsCheaperInLaterWorldsAndNegativeGroundLeavesDropNothing) {
  // The first world costs 200; 2 and 7 both give 20, so the price does not keep falling.
  EXPECT_EQ(kv::KvuDeckAdsPopup::DeckPrice(1), 200);
  EXPECT_EQ(kv::KvuDeckAdsPopup::DeckPrice(2), 20);
  EXPECT_EQ(kv::KvuDeckAdsPopup::DeckPrice(7), 20);
  auto* deck = Popup<kv::KvuDeckAdsPopup>(KvuPopupType::DeckAds);
  // A count below zero has to act like an empty field.
  world()->player()->groundLeaves = -3;
  ASSERT_TRUE(Open(KvuPopupType::DeckAds));
  runner.Step(30);
  EXPECT_TRUE(deck->items.empty());
}

TEST_F(SettingSceneTest, TheHistoryDetailShowsTheSummaryItIsGiven) {
  auto* detail = Popup<kv::KvuGameHistoryDetailPopup>(KvuPopupType::GameHistoryDetail);
  ASSERT_NE(detail, nullptr);
  kv::KvPlaySummaryDAO summary;
  summary.no = 2;
  summary.mode = kv::KvGameMode::Hard;
  // 3725 seconds are 3600 for one hour, 120 for two minutes and 5 left over, which the text drops.
  summary.playTime = 3725;
  summary.clearLevel = 7;
  summary.killCount = 41;
  summary.deathCount = 3;
  // The summary travels inside the any by its own type, the one the popup has to ask for.
  ASSERT_TRUE(Open(KvuPopupType::GameHistoryDetail, summary));
  runner.Step(30);
  Shot("history_detail");
  auto* sb = kv::BeanContainer::GetBean<kv::StringBundleService>();
  EXPECT_EQ(detail->modeText->text(), sb->Get("game.mode.Hard"));
  EXPECT_EQ(detail->playTimeText->text(), "1" + sb->Get("common.hours") + " 2" + sb->Get("common.minutes"));
  EXPECT_EQ(detail->clearLevelText->text(), "7F");
  EXPECT_EQ(detail->killCountText->text(), "41");
  EXPECT_EQ(detail->deathCountText->text(), "3");
  NextPress();
  detail->OnClickHide();
  runner.Step(20);
  EXPECT_FALSE(detail->isShown());
  // Without an account there is nothing to list, and nothing breaks.
  ASSERT_TRUE(Open(KvuPopupType::GameHistory));
  EXPECT_TRUE(Popup<kv::KvuGameHistoryPopup>(KvuPopupType::GameHistory)->items.empty());
}

}  // namespace
}  // namespace hudtest
