// The whole game, played headless the way a player plays it, on the game's own scene list and bean
// table: every popup, cut-scene and tutorial card the game shows on the way is answered like a player
// would (read the line and tap, close the card). MAIN_ROAD_SHOTS=<folder> keeps a picture of each stop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <unordered_set>
#include <string>

#include "app/SceneList.h"
#include "areagen/edit/KvVillageGrid.h"
#include "hud/dashboard/KvuDashboard.h"
#include "hud/dashboard/KvuNavBars.h"
#include "hud/dev/KvuDevGate.h"
#include "hud/dev/KvuDevMenu.h"
#include "hud/popups/building/KvuBuildingPopups.h"
#include "hud/popups/dungeon/DungeonPopups.h"
#include "hud/popups/dungeon/KvuMenuPopup.h"
#include "hud/popups/setting/KvuSettingPopup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "hud/popups/unlock/KvuUnlockCell.h"
#include "hud/popups/unlock/KvuUnlockPage.h"
#include "hud/popups/unlock/KvuUnlockPopup.h"
#include "foundation/util/AsyncRunner.h"
#include "hud/popups/ending/KvuEndingPopup.h"
#include "model/building/KvBuilding.h"
#include "model/ground/KvDropUnit.h"
#include "puzzle/model/PzTubeService.h"
#include "puzzle/view/PzuTubeViews.h"
#include "puzzle/view/PzuTubePopup.h"
#include "ui/alert/CommonAlertBox.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "model/npc/KvNpc.h"
#include "model/quest/KvQuestService.h"
#include "model/resource/KvResource.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/village/KvArchitect.h"
#include "presentation/village/KvArchitectSelector.h"
#include "model/history/KvHistoryService.h"
#include "hud/popups/dungeon/KvuDungeonPopups.h"
#include "hud/popups/reward/KvuRewardPopups.h"
#include "hud/popups/tutorial/KvuTutorialPopup.h"
#include "presentation/world/WorldFixture.h"
#include "script/presenter/KvScriptPresenter.h"
#include "script/views/KvuInteractiveMenu.h"
#include "script/views/KvuMonologue.h"
#include "script/views/KvuTalkBox.h"
#include "script/views/KvuTalkBoxPooler.h"
#include "support/RoadDriver.h"
#include "support/TubeSolver.h"

namespace gameroad {
namespace {

using kv::KvAreaKey;
using kv::KvuPopupType;

class GameRoadTest : public worldtest::WorldSceneTest {
protected:
  GameRoadTest() {
    // The game's own table: every bean the game has.
    kv::BeanContainer::Reset();
    app::RegisterScenes();
    road.onTheWay = [this] { Answer(); };
  }

  kv::KvHero* hero() { return road.hero(); }
  kv::KvScriptPresenter* scripts() {
    kv::WorldPresenter* p = road.presenter();
    return p ? dynamic_cast<kv::KvScriptPresenter*>(p->parts.scriptPresenter) : nullptr;
  }

  void Shot(const std::string& name) {
    const char* dir = std::getenv("MAIN_ROAD_SHOTS");
    if (dir && *dir) runner.SavePng(std::string(dir) + "/" + name + ".png");
  }

  // What the game puts in the way: a line of a cut-scene is read, then tapped on; a tutorial card is
  // read and closed (shadows kept); a reward card is looked at and closed.
  void Answer() {
    ++answers_;
    // While sweeping, enemies that rise on the way (a room's ambush) are swept at once.
    if (sweeping_ && !inSweep_ && road.area() && !road.area()->enemies.empty() && !road.area()->key().IsShelter()) {
      inSweep_ = true;
      road.ReleaseKeys();
      SweepFloor();
      inSweep_ = false;
    }
    if (kv::KvScriptPresenter* s = scripts()) {
      bool lineShown = s->monologueBox && s->monologueBox->isDone;
      if (s->talkBoxPooler)
        for (kv::KvuTalkBox* box : s->talkBoxPooler->talkBoxes) lineShown = lineShown || box->isDone;
      const bool choosing = s->menBox && s->menBox->isOpen;
      if (lineShown && !choosing && answers_ % 10 == 0) runner.Tap(roadtest::kTapPoint);
      // A choice is read and answered with its last entry (done, or no), once the entries have come
      // to rest.
      if (choosing && answers_ % 30 == 0 && !s->menBox->items.empty()) {
        bool still = true;
        for (kv::KvuInteractiveMenuItem* item : s->menBox->items) still = still && !item->moving();
        if (still) {
          kv::Bec::instance().Clear();
          s->menBox->items.back()->OnClickItem();
        }
      }
    }
    if (auto* card = road.Popup<kv::KvuTutorialPopup>(KvuPopupType::Tutorial); card && card->isShown() && card->CanHide()) {
      if (card->btnClose && card->btnClose->gameObject().activeInHierarchy()) road.PressButton(card->btnClose);
      else if (card->btnYes && card->btnYes->gameObject().activeInHierarchy()) road.PressButton(card->btnYes);
    }
    // Walking over an exit waypoint on the way wraps the run up early: a player not done yet stays.
    if (auto* wrapUp = road.Popup<kv::KvuWrapUpPopup>(KvuPopupType::WrapUp);
        stayOnWrapUp_ && wrapUp && wrapUp->isShown() && wrapUp->CanHide() && wrapUp->btnStay->activeInHierarchy())
      road.Press("Stay", wrapUp);
    // System lines are read to their end; a plain message is answered Ok.
    if (kv::KvuUIPresenter* ui = road.presenter() ? road.presenter()->parts.ui : nullptr; ui && ui->alerts) {
      auto* system = ui->alerts->GetAlert<kv::KvuSystemAlert>(kv::KvuAlertType::System);
      if (system && system->isShown() && system->isDone && answers_ % 20 == 0) system->Hide();
    }
    if (kv::CommonAlertBox* box = kv::App::mainUI() ? kv::App::mainUI()->currentCommonAlert() : nullptr;
        box && answers_ % 40 == 0 && box->FooterButton("Ok"))
      box->OnClickOk();
    if (auto* reward = road.Popup<kv::KvuRewardPopup>(KvuPopupType::Reward);
        reward && reward->isShown() && !reward->revealing() && reward->CanHide()) {
      kv::Bec::instance().Clear();
      reward->OnClickHide();
    }
  }

  // Waits, answering what shows, until the predicate holds.
  bool Until(const std::function<bool()>& pred, int frames) {
    return runner.RunUntil([&] {
      Answer();
      return pred();
    }, frames);
  }

  kv::KvuDashboard* dashboard() {
    kv::KvuUIPresenter* ui = road.presenter() ? road.presenter()->parts.ui : nullptr;
    return ui ? dynamic_cast<kv::KvuDashboard*>(ui->dashboard) : nullptr;
  }
  // Presses a button of the dashboard by its name.
  // (The HUD may be stepping aside for a moment: a player waits until it shows.)
  void Dashboard(const char* name) {
    engine::Transform* t = dashboard()->transform().Find(name);
    ASSERT_NE(t, nullptr) << name;
    auto* button = t->gameObject().GetComponent<engine::Button>();
    Until([&] { return button->gameObject().activeInHierarchy() && button->IsInteractable() && dashboard()->hideStack.empty(); }, 600);
    road.PressButton(button);
  }
  // Picks the entry of the chooser popup once it has come to rest.
  // (The chooser of the last choice may still be closing when the next one is asked for.)
  // Keys repeat between choosers: withEntry names an entry only the wanted one has.
  bool ChooseMenu(int key, const std::string& withEntry = "") {
    auto* menu = road.Popup<kv::KvuMenuPopup>(KvuPopupType::Menu);
    kv::KvuMenuItem* entry = nullptr;
    auto offered = [&] {
      entry = nullptr;
      if (!menu->isShown() || !menu->CanHide()) return false;
      bool right = withEntry.empty();
      for (kv::KvuMenuItem* item : menu->items) {
        if (!item->gameObject().activeInHierarchy()) continue;
        if (item->key == key) entry = item;
        right = right || item->text->text() == withEntry;
      }
      return right && entry != nullptr;
    };
    if (!Until(offered, 240)) return false;
    kv::Bec::instance().Clear();
    entry->OnClickItem();
    runner.Step(2);
    return true;
  }
  std::string MenuEntries() {
    std::string out;
    auto* menu = road.Popup<kv::KvuMenuPopup>(KvuPopupType::Menu);
    out += menu->isShown() ? "(shown) " : "(hidden) ";
    for (kv::KvuMenuItem* item : menu->items)
      if (item->gameObject().activeInHierarchy()) out += std::to_string(item->key) + ":" + item->text->text() + " ";
    return out;
  }
  // An entry of the developer menu, reached through the dashboard's menu.
  // (A chooser that did not come is asked for again, as a player would tap the gear again.)
  void DevMenu(int key) {
    bool chosen = false;
    for (int tries = 0; tries < 3 && !chosen; ++tries) {
      Dashboard("Menu");
      chosen = ChooseMenu(kv::kDevMenuKey) && ChooseMenu(key, "CHEAT");
      if (!chosen) Until([&] { return road.popups()->opened.empty(); }, 240);
    }
    ASSERT_TRUE(chosen) << "developer entry " << key << " in " << road.world()->activeArea().act << "-"
                        << road.world()->activeArea().level << ", open popups " << road.OpenPopups()
                        << ", the chooser offers " << MenuEntries();
    Until([&] { return road.popups()->opened.empty(); }, 120);
  }

  // Builds from the building list: the hero first walks to a spot with room round it, where the
  // placement's ghost then stands; the placement is confirmed.
  void Build(int code) {
    const kv::RuleBuilding& rule = kv::BeanContainer::GetBean<kv::RuleService>()->buildings.at(code);
    const kv::KvBluePrint& bp = road.area()->bp();
    const std::unordered_set<int> floors{1, 3, 4};
    std::optional<kv::KvVecInt> spot;
    const kv::KvVec h = hero()->pos();
    float best = 1e9f;
    for (int y = 2; y < bp.height - rule.height - 2; ++y)
      for (int x = 2; x < bp.width - rule.width - 2; ++x) {
        kv::RuleBuilding ring = rule;
        ring.width += 4;
        ring.height += 4;
        const float d = kv::KvVec{x + 1.0f, y + 1.0f}.Subtract(h).Len();
        if (d < best && kv::KvArchitectGrid::CanBuild(*road.area(), floors, {x - 2, y - 2}, ring)) {
          best = d;
          spot = kv::KvVecInt{x, y};
        }
      }
    ASSERT_TRUE(spot) << "room for building " << code;
    ASSERT_TRUE(road.WalkNear({spot->x + 1.0f, spot->y + 1.0f}, 0.3f)) << "to the building spot";
    auto* list = road.Popup<kv::KvuBuildingPopup>(KvuPopupType::Building);
    dashboard()->villageNav->OnClickBuilding();
    ASSERT_TRUE(Until([&] { return list->isShown() && list->CanHide(); }, 120));
    kv::KvuBuildingItem* cell = nullptr;
    for (kv::KvuBuildingItem* c : list->cells)
      if (c->code == code) cell = c;
    ASSERT_NE(cell, nullptr);
    kv::Bec::instance().Clear();
    cell->OnClickItem();
    auto* sheet = road.Popup<kv::KvuBuildPopup>(KvuPopupType::Build);
    ASSERT_TRUE(Until([&] { return sheet->isShown() && sheet->CanHide(); }, 120));
    road.PressButton(sheet->buildButton);
    auto* architect = dynamic_cast<kv::KvArchitect*>(road.presenter()->parts.areaPresenter->architect);
    ASSERT_NE(architect, nullptr);
    ASSERT_TRUE(Until([&] { return architect->selector->isShown && architect->selector->canBuild; }, 120))
        << "the ghost stands where it can be built";
    kv::Bec::instance().Clear();
    architect->selector->OnClickOk();
    ASSERT_TRUE(Until([&] { return road.area()->GetBuildingByCode(code) != nullptr; }, 120));
    runner.Step(30);
  }

  // Walks up to the NPC, taps, and reads the cut-scene it plays to its end.
  void TalkTo(kv::KvNpc& npc) {
    ASSERT_TRUE(road.TapAt(npc, 1.4f)) << "beside NPC " << npc.code() << "; open popups " << road.OpenPopups() << " target "
                                       << (hero()->target ? static_cast<int>(hero()->target->type()) : -1) << "/"
                                       << (hero()->target ? hero()->target->code() : -1) << " distance "
                                       << hero()->pos().Subtract(npc.pos()).Len() << " gate distance "
                                       << hero()->pos().Subtract(npc.gatePos()).Len() << " npc (" << npc.pos().x << "," << npc.pos().y
                                       << ") hero (" << hero()->pos().x << "," << hero()->pos().y << ") chest ("
                                       << (road.ObjectOf(54) ? road.ObjectOf(54)->pos().x : 0) << "," << (road.ObjectOf(54) ? road.ObjectOf(54)->pos().y : 0) << ")";
    if (HasFailure()) Shot("talk-failed");
    Until([&] { return scripts()->isPlaying(); }, 120);
    ASSERT_TRUE(Until([&] { return !scripts()->isPlaying(); }, 3000)) << "the talk ends";
    runner.Step(90);
  }

  // The developer menu's KILL ALL until no enemy is left (summoners and bombs may bring more).
  void SweepFloor() {
    for (int tries = 0; tries < 4 && !road.area()->enemies.empty(); ++tries) {
      DevMenu(2);
      Until([&] { return road.area()->enemies.empty(); }, 180);
    }
    ASSERT_TRUE(road.area()->enemies.empty()) << road.area()->enemies.size() << " enemies stand on "
                                              << road.world()->activeArea().act << "-" << road.world()->activeArea().level;
  }

  // Opens every chest of the floor that opens without a key, nearest first, and waits for the drops
  // to reach the bag.
  void OpenChests() {
    std::set<int> tried;
    for (;;) {
      kv::KvObject* next = nullptr;
      for (auto& [no, o] : road.area()->objects) {
        if (o->rule->type != kv::KvObjectType::Chest || tried.contains(no)) continue;
        auto value = kv::KvChestValue::From(o->dao->value);
        if (!value || value->opened || value->locked > 0) continue;
        if (!next || o->pos().Subtract(hero()->pos()).Len() < next->pos().Subtract(hero()->pos()).Len()) next = o.get();
      }
      if (!next) return;
      tried.insert(next->no());
      kv::KvObject* chest = next;
      if (!road.TapAt(*chest)) continue;
      Until([&] { return kv::KvChestValue::From(chest->dao->value)->opened; }, 300);
      Until([&] { return road.area()->dropMaterials.empty() && road.area()->dropItems.empty(); }, 600);
    }
  }

  // Taps the floor's gate that leads to the area, and waits to arrive. Enemies that rise by the gate
  // on the way (the room's ambush) are swept away first when sweeping (with KILL ALL).
  bool TakeGateTo(KvAreaKey to, bool sweep = false) {
    kv::KvObject* gate = nullptr;
    for (auto& [no, o] : road.area()->objects) {
      auto value = kv::KvGateValue::From(o->dao->value);
      if (o->rule->type == kv::KvObjectType::Gate && value && value->to && *value->to == to) gate = o.get();
    }
    EXPECT_NE(gate, nullptr) << "a gate to " << to.act << "-" << to.level;
    if (!gate) return false;
    for (int tries = 0; tries < 4; ++tries) {
      if (sweep && !road.area()->enemies.empty()) SweepFloor();
      if (road.TapAt(*gate) && road.InArea(to, 1500)) return true;
    }
    Shot("gate-failed");
    ADD_FAILURE() << "the gate at (" << gate->pos().x << "," << gate->pos().y << "), the hero at (" << hero()->pos().x << ","
                  << hero()->pos().y << "), its target " << (hero()->target ? hero()->target->code() : -1) << ", "
                  << road.area()->enemies.size() << " enemies, open popups " << road.OpenPopups();
    return false;
  }

  roadtest::RoadDriver road{runner};
  int answers_ = 0;
  bool stayOnWrapUp_ = true;
  bool sweeping_ = false, inSweep_ = false;
};

TEST_F(GameRoadTest, TheWholeGame) {
  auto shot = [this](const std::string& name) { Shot(name); };
  ASSERT_TRUE(StartUpIntoWorld());
  // 1. A new game starts in the tutorial dungeon, whose opening lines are read.
  ASSERT_TRUE(road.InArea(KvAreaKey(1, 0), 1800)) << "a new game starts in the tutorial";
  Shot("01-tutorial");
  ASSERT_TRUE(Until([&] { return !scripts()->isPlaying(); }, 3000)) << "the opening cut-scene ends";
  Shot("02-tutorial-read");

  // 2. Its enemies fall to the hero's own attacks.
  road.KeepHeroAlive();
  ASSERT_TRUE(road.ClearEnemies(8000, shot)) << road.area()->enemies.size() << " enemies left";
  Shot("03-tutorial-cleared");
  // The tutorial's rock: its lesson card, then it is mined away.
  kv::KvResource* rock = nullptr;
  for (auto& [no, r] : road.area()->resources)
    if (r->code() == 31) rock = r.get();
  ASSERT_NE(rock, nullptr) << "the tutorial has its rock";
  const int rockNo = rock->no();
  road.WalkNear(rock->pos(), 1.2f);
  ASSERT_TRUE(Until([&] { return !road.area()->resources.contains(rockNo); }, 1200)) << "the hero mines the rock";
  auto* history = kv::BeanContainer::GetBean<kv::KvHistoryService>();
  EXPECT_TRUE(history->HasActionHistory(kv::KvActionHistoryType::BasicTutorial2)) << "the enemy lesson's card was read";

  // 3. The chest: tapped, opened, its loot flies into the bag.
  kv::KvObject* chest = road.ObjectOf(251);
  ASSERT_NE(chest, nullptr);
  const int before = road.BagAmount(13);
  ASSERT_TRUE(road.TapAt(*chest)) << "open popups " << road.OpenPopups();
  ASSERT_TRUE(Until([&] { return kv::KvChestValue::From(chest->dao->value)->opened; }, 300));
  ASSERT_TRUE(Until([&] { return road.BagAmount(13) >= before + 3; }, 600)) << "the drops reach the bag";

  // 4. The exit waypoint: the wrap-up, whose Retreat takes the hero home.
  auto* wrapUp = road.Popup<kv::KvuWrapUpPopup>(KvuPopupType::WrapUp);
  ASSERT_NE(wrapUp, nullptr);
  stayOnWrapUp_ = false;
  kv::KvObject* exit = road.ObjectOf(223);
  ASSERT_NE(exit, nullptr);
  ASSERT_TRUE(road.TapAt(*exit));
  ASSERT_TRUE(Until([&] { return wrapUp->isShown() && wrapUp->CanHide(); }, 900)) << "the run wraps up at the waypoint";
  Shot("04-wrap-up");
  road.Press("Retreat", wrapUp);
  ASSERT_TRUE(road.InArea(KvAreaKey::village, 1200));
  ASSERT_TRUE(Until([&] { return !scripts()->isPlaying(); }, 3000)) << "the arrival cut-scene ends";
  Shot("05-village");

  // 5. The village's stairs down: the start-dungeon popup names the run, and Play starts it.
  stayOnWrapUp_ = true;
  auto* startDungeon = road.Popup<kv::KvuStartDungeonPopup>(KvuPopupType::StartDungeon);
  ASSERT_NE(startDungeon, nullptr);
  kv::KvObject* stairs = road.ObjectOf(221);
  ASSERT_NE(stairs, nullptr);
  ASSERT_TRUE(road.TapAt(*stairs)) << "open popups " << road.OpenPopups();
  ASSERT_TRUE(Until([&] { return startDungeon->isShown(); }, 600));
  EXPECT_EQ(startDungeon->targetArea, KvAreaKey(1, 1));
  runner.Step(20);
  Shot("06-start-dungeon");
  road.Press("Play", startDungeon);
  ASSERT_TRUE(road.InArea(KvAreaKey(1, 1)));
  Shot("07-floor-1-1");

  // 6. Floor 1 is fought through by the hero's own attacks; its gate to floor 2 opens.
  ASSERT_TRUE(road.ClearEnemies(30000, shot)) << road.area()->enemies.size() << " enemies left on floor 1";
  Shot("08-floor-1-1-cleared");
  ASSERT_TRUE(TakeGateTo(KvAreaKey(1, 2)));
  Shot("09-floor-1-2");

  // 7. There the hero, no longer kept alive and worn down to its last life, falls; the wrap-up after a
  // death offers only Retreat, which brings it home alive.
  road.LetHeroFall();
  hero()->stats()->hpRate = 0.01f;
  for (int tries = 0; tries < 6 && !hero()->IsDead(); ++tries) {
    kv::KvEnemy* nearest = nullptr;
    for (auto& [no, e] : road.area()->enemies)
      if (!nearest || e->pos().Subtract(hero()->pos()).Len() < nearest->pos().Subtract(hero()->pos()).Len()) nearest = e.get();
    if (nearest) road.WalkNear(nearest->pos(), 0.8f, 300);
    Until([&] { return hero()->IsDead(); }, 300);
  }
  ASSERT_TRUE(hero()->IsDead()) << "the floor's enemies strike the hero down";
  stayOnWrapUp_ = false;
  ASSERT_TRUE(Until([&] { return wrapUp->isShown() && wrapUp->CanHide(); }, 1200)) << "a death wraps the run up";
  EXPECT_FALSE(wrapUp->btnStay->activeSelf()) << "after a death only Retreat is offered";
  Shot("10-wrap-up-dead");
  road.Press("Retreat", wrapUp);
  ASSERT_TRUE(road.InArea(KvAreaKey::village, 1800));
  EXPECT_FALSE(hero()->IsDead()) << "the hero comes home alive";
  ASSERT_TRUE(Until([&] { return !scripts()->isPlaying(); }, 3000));
  Shot("11-home-again");

  // 8. Developer mode, the way a tester enters it: the hidden keys of the settings popup's title, the
  // password, then the dashboard's menu leads to the developer menu, whose CHEAT fills the chest and
  // hands out unlock points (what many runs of mining would bring).
  Dashboard("Menu");
  ASSERT_TRUE(ChooseMenu(1, "About")) << "the settings entry";
  auto* setting = road.Popup<kv::KvuSettingPopup>(KvuPopupType::Setting);
  ASSERT_TRUE(Until([&] { return setting->isShown() && setting->CanHide(); }, 120));
  for (char c : kv::KvuDevConfig::instance().tapCode) road.Press(("DevKey" + std::string(1, c)).c_str(), setting);
  auto* password = road.Popup<kv::KvuDevPasswordPopup>(KvuPopupType::DevPassword);
  ASSERT_TRUE(Until([&] { return password->isShown() && password->CanHide(); }, 120)) << "the tap code asks for the password";
  password->inputField->SetTextWithoutNotify(kv::KvuDevConfig::instance().password);
  kv::Bec::instance().Clear();
  password->OnClickHide();
  runner.Step(20);
  ASSERT_TRUE(kv::BeanContainer::GetBean<kv::SettingService>()->isDev) << "developer mode is on";
  kv::Bec::instance().Clear();
  setting->OnClickHide();
  ASSERT_TRUE(Until([&] { return !setting->isShown(); }, 120));
  DevMenu(6);  // CHEAT
  EXPECT_GE(road.ChestAmount(21), 100);
  EXPECT_EQ(road.world()->player()->remainUnlockPoint, 25);
  Shot("12-developer-cheat");

  // 9. The unlock board: the anvil and the furnace bought with points.
  auto* board = road.Popup<kv::KvuUnlockPopup>(KvuPopupType::Unlock);
  auto* info = road.Popup<kv::KvuUnlockInfoPopup>(KvuPopupType::UnlockInfo);
  dashboard()->villageNav->OnClickUnlock();
  // Open once every cell of every page has faded in.
  ASSERT_TRUE(Until([&] {
    if (!board->isShown() || board->anchor->alpha < 1 || board->pageBox->moveRoutine.IsRunning()) return false;
    if (board->pageBox->rt()->anchoredPosition.x != 0 || board->pageBox->pages.empty()) return false;
    for (kv::KvuUnlockPage* p : board->pageBox->pages)
      for (kv::KvuUnlockCell* c : p->items)
        if (c->showRoutine.IsRunning() || c->jellyRoutine.IsRunning()) return false;
    return !board->pageBox->pages.front()->items.empty();
  }, 600)) << "the unlock board";
  for (int no : {1, 2}) {
    kv::KvuUnlockCell* cell = nullptr;
    for (kv::KvuUnlockPage* page : board->pageBox->pages)
      for (kv::KvuUnlockCell* c : page->items)
        if (c->rule && c->rule->no == no) cell = c;
    if (!cell) {
      std::string seen;
      for (kv::KvuUnlockPage* page : board->pageBox->pages)
        for (kv::KvuUnlockCell* c : page->items) seen += std::to_string(c->rule ? c->rule->no : -1) + " ";
      ADD_FAILURE() << board->pageBox->pages.size() << " pages hold: " << seen;
    }
    ASSERT_NE(cell, nullptr) << no;
    kv::Bec::instance().Clear();
    cell->OnClickCell();
    ASSERT_TRUE(Until([&] { return info->isShown() && info->CanHide(); }, 120)) << no;
    runner.Step(20);
    road.PressButton(info->btnOpen);
    ASSERT_TRUE(Until([&] { return road.world()->player()->IsUnlocked(no) && !info->isShown(); }, 400)) << no;
    runner.Step(20);
  }
  Shot("13-unlocked");
  kv::Bec::instance().Clear();
  board->OnClickHide();
  ASSERT_TRUE(Until([&] { return !board->isShown(); }, 300));

  // 10. The anvil is built: from the building list, placed where there is room, paid from the chest.
  Build(1);
  kv::KvBuilding* anvil = road.area()->GetBuildingByCode(1);
  ASSERT_NE(anvil, nullptr) << "the anvil stands";
  Shot("14-anvil-built");

  // 11. At the anvil: the pickaxe raised one level, crafted there.
  const int pickaxe = road.world()->player()->pickaxeLevel;
  auto* menu = road.Popup<kv::KvuBuildingMenuPopup>(KvuPopupType::BuildingMenu);
  auto* craft = road.Popup<kv::KvuCraftPopup>(KvuPopupType::Craft);
  ASSERT_TRUE(road.TapAt(*anvil, 1.2f)) << "open popups " << road.OpenPopups();
  ASSERT_TRUE(Until([&] { return menu->isShown() && menu->CanHide(); }, 600)) << "the anvil's menu";
  runner.Step(30);
  Shot("15-anvil-menu");
  kv::Bec::instance().Clear();
  menu->list->cells[0]->OnClickItem();
  ASSERT_TRUE(Until([&] { return craft->isShown() && craft->CanHide(); }, 120));
  EXPECT_EQ(craft->target.type, 4) << "the pickaxe";
  road.PressButton(craft->craftButton);
  ASSERT_TRUE(Until([&] { return road.world()->player()->pickaxeLevel == pickaxe + 1; }, 300)) << "the pickaxe is raised";
  ASSERT_TRUE(Until([&] { return road.popups()->opened.empty(); }, 600)) << "open popups " << road.OpenPopups();

  // 12. The anvil levelled to 2 from its information.
  road.popups()->OpenPopup(KvuPopupType::BuildingInfo, std::any(anvil->key()));
  auto* buildingInfo = road.Popup<kv::KvuBuildingInfoPopup>(KvuPopupType::BuildingInfo);
  ASSERT_TRUE(Until([&] { return buildingInfo->isShown() && buildingInfo->CanHide(); }, 120));
  kv::Bec::instance().Clear();
  buildingInfo->OnClickLevelUp();
  auto* levelUp = road.Popup<kv::KvuBuildingLevelUpPopup>(KvuPopupType::BuildingLevelUp);
  ASSERT_TRUE(Until([&] { return levelUp->isShown() && levelUp->CanHide(); }, 120));
  road.PressButton(levelUp->levelUpButton);
  ASSERT_TRUE(Until([&] { return anvil->dao->level == 2; }, 300)) << "the anvil is at level 2";
  ASSERT_TRUE(Until([&] { return road.popups()->opened.empty(); }, 600)) << "open popups " << road.OpenPopups();
  Shot("16-anvil-level-2");

  // 13. The elder tells his story, then gives his quest for five beams; the chest holds them, and the
  // next talk hands the quest in.
  auto* quests = kv::BeanContainer::GetBean<kv::KvQuestService>();
  kv::KvNpc* elder = road.area()->GetNpc(1);
  ASSERT_NE(elder, nullptr);
  const int beams = road.ChestAmount(22);
  ASSERT_GE(beams, 5);
  for (int talk = 0; talk < 4 && !quests->GetQuest(41); ++talk) TalkTo(*elder);
  ASSERT_TRUE(quests->GetQuest(41)) << "the elder's quest is given";
  for (int talk = 0; talk < 3 && quests->GetQuest(41)->state == kv::KvQuestState::InProgress; ++talk) TalkTo(*elder);
  EXPECT_NE(quests->GetQuest(41)->state, kv::KvQuestState::InProgress) << "the quest is handed in";
  EXPECT_EQ(road.ChestAmount(22), beams - 5) << "it took its beams";
  Shot("17-quest-done");

  // 14. Down again, through every act: each floor's enemies are swept away by the developer menu's
  // KILL ALL (the fights were had above), its chests opened (the keys and the tube pieces are in them),
  // and its way down taken, past each act's boss, to the last boss.
  road.KeepHeroAlive();
  auto* startDungeon2 = road.Popup<kv::KvuStartDungeonPopup>(KvuPopupType::StartDungeon);
  kv::KvObject* stairs2 = road.ObjectOf(221);
  ASSERT_NE(stairs2, nullptr);
  ASSERT_TRUE(road.TapAt(*stairs2)) << "open popups " << road.OpenPopups();
  ASSERT_TRUE(Until([&] { return startDungeon2->isShown() && startDungeon2->CanHide(); }, 600));
  road.Press("Play", startDungeon2);
  ASSERT_TRUE(road.InArea(KvAreaKey(1, 1)));
  sweeping_ = true;
  road.unharmed = true;
  for (int act = 1; act <= 4; ++act) {
    const int floors = act == 4 ? 7 : 3;
    for (int level = 1; level <= floors; ++level) {
      const KvAreaKey here(act, level);
      ASSERT_EQ(road.world()->activeArea(), here);
      SweepFloor();
      if (HasFatalFailure()) return;
      OpenChests();
      Shot("18-floor-" + std::to_string(act) + "-" + std::to_string(level));
      if (level < floors) {
        ASSERT_TRUE(TakeGateTo(KvAreaKey(act, level + 1), true)) << "down from " << act << "-" << level;
      } else if (act < 4) {
        ASSERT_TRUE(TakeGateTo(KvAreaKey(act + 1, 1), true)) << "from act " << act << "'s boss to the next act";
      }
    }
  }
  sweeping_ = false;
  road.unharmed = false;
  // (A floor may offer its key room again while its key is not yet home: a piece can come twice.)
  for (int piece = 831; piece <= 837; ++piece) EXPECT_GE(road.ChestAmount(piece) + road.BagAmount(piece), 1) << piece;

  // 15. From the last boss's room home by its waypoint: the wrap-up of a cleared run, then Retreat.
  stayOnWrapUp_ = false;
  kv::KvObject* waypoint = road.ObjectOf(223);
  ASSERT_NE(waypoint, nullptr) << "the last boss's room has its way home";
  ASSERT_TRUE(road.TapAt(*waypoint));
  ASSERT_TRUE(Until([&] { return wrapUp->isShown() && wrapUp->CanHide(); }, 900));
  EXPECT_TRUE(wrapUp->btnStay->activeInHierarchy()) << "a cleared run may stay";
  road.Press("Retreat", wrapUp);
  ASSERT_TRUE(road.InArea(KvAreaKey::village, 1800));
  ASSERT_TRUE(Until([&] { return !scripts()->isPlaying(); }, 3000));
  for (int piece = 831; piece <= 837; ++piece) EXPECT_GE(road.ChestAmount(piece), 1) << piece << " is in the chest";
  Shot("19-home-with-the-pieces");

  // 16. The tube dashboard: with the seven pieces it opens the puzzle, which is solved tube by tube;
  // the pieces become the sorted tube.
  kv::KvObject* dash = road.ObjectOf(831);
  ASSERT_NE(dash, nullptr);
  auto* tubes = road.Popup<kv::PzuTubePopup>(KvuPopupType::Tube);
  ASSERT_TRUE(road.TapAt(*dash, 1.2f)) << "open popups " << road.OpenPopups();
  ASSERT_TRUE(Until([&] { return tubes->isShown() && tubes->CanHide(); }, 600)) << "the puzzle opens";
  runner.Step(20);
  kv::PzTubeBoard* board1 = kv::BeanContainer::GetBean<kv::PzTubeService>()->board();
  ASSERT_NE(board1, nullptr);
  const auto moves = tubetest::Solve(*board1);
  ASSERT_FALSE(moves.empty());
  auto settled = [&] {
    for (auto& [no, v] : tubes->tubes)
      if (v->isPushing() || v->isPopping() || v->moveRoutine.IsRunning()) return false;
    return true;
  };
  for (auto [from, to] : moves) {
    tubes->tubes.at(from)->GetComponent<engine::Button>()->Press();
    tubes->tubes.at(to)->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(runner.RunUntil(settled, 240));
  }
  ASSERT_TRUE(board1->isCleared);
  Shot("20-tubes-sorted");
  EXPECT_EQ(road.ChestAmount(838), 1) << "the sorted tube";
  ASSERT_TRUE(Until([&] { return !tubes->isShown(); }, 1800)) << "the clear popup and its lines end the puzzle";

  // 17. The dashboard again: the story's end plays, then the ending and its review prompt.
  auto* ending = road.Popup<kv::KvuEndingPopup>(KvuPopupType::Ending);
  ASSERT_TRUE(road.TapAt(*dash, 1.2f)) << "open popups " << road.OpenPopups();
  ASSERT_TRUE(Until([&] { return ending->isShown(); }, 60 * 30)) << "the ending";
  Until([&] { return ending->playing == 1; }, 60 * 30);
  Shot("21-ending");
  ASSERT_TRUE(Until([&] { return !ending->isShown() && !scripts()->isPlaying(); }, 60 * 90)) << "the ending closes";
  EXPECT_TRUE(history->HasActionHistory(kv::KvActionHistoryType::Ending));
  runner.Step(60);
  Shot("22-after-the-ending");

  // 18. The game is started again through the intro: the world the scene's exit saved comes back as
  // the road left it.
  const int level = hero()->dao->level, exp = hero()->dao->exp;
  const int chest21 = road.ChestAmount(21), chest838 = road.ChestAmount(838);
  const size_t buildings = road.area()->buildings.size();
  const int anvilLevel = road.area()->GetBuildingByCode(1)->dao->level;
  const int pickaxeNow = road.world()->player()->pickaxeLevel;
  if (kv::UIPresenter* ui = kv::App::mainUI()) kv::AsyncRunner::RunAsync(ui->SwitchScene(kv::SceneType::Intro));
  bool leftWorld = false;
  ASSERT_TRUE(runner.RunUntil([&] {
    leftWorld = leftWorld || ActiveScene() != "World";
    return leftWorld && ActiveScene() == "World" && road.world() && road.hero() && road.area();
  }, 1800)) << "the game comes back to its world";
  ASSERT_TRUE(road.InArea(KvAreaKey::village, 900)) << "in the village it was saved in";
  EXPECT_EQ(hero()->dao->level, level);
  EXPECT_EQ(hero()->dao->exp, exp);
  EXPECT_EQ(road.ChestAmount(21), chest21);
  EXPECT_EQ(road.ChestAmount(838), chest838);
  EXPECT_EQ(road.area()->buildings.size(), buildings);
  ASSERT_NE(road.area()->GetBuildingByCode(1), nullptr);
  EXPECT_EQ(road.area()->GetBuildingByCode(1)->dao->level, anvilLevel);
  EXPECT_EQ(road.world()->player()->pickaxeLevel, pickaxeNow);
  EXPECT_NE(quests->GetQuest(41)->state, kv::KvQuestState::InProgress);
  EXPECT_TRUE(kv::BeanContainer::GetBean<kv::KvHistoryService>()->HasActionHistory(kv::KvActionHistoryType::Ending));
  runner.Step(120);
  Shot("23-started-again");
}

}  // namespace
}  // namespace gameroad
