// The whole game, played headless the way a player plays it, on the game's own scene list and bean
// table: every popup, cut-scene and tutorial card the game shows on the way is answered like a player
// would (read the line and tap, close the card). MAIN_ROAD_SHOTS=<folder> keeps a picture of each stop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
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
#include "hud/popups/unlock/KvuUnlockCell.h"
#include "hud/popups/unlock/KvuUnlockPage.h"
#include "hud/popups/unlock/KvuUnlockPopup.h"
#include "model/building/KvBuilding.h"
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
    if (kv::KvScriptPresenter* s = scripts()) {
      bool lineShown = s->monologueBox && s->monologueBox->isDone;
      if (s->talkBoxPooler)
        for (kv::KvuTalkBox* box : s->talkBoxPooler->talkBoxes) lineShown = lineShown || box->isDone;
      const bool choosing = s->menBox && s->menBox->isOpen;
      if (lineShown && !choosing && answers_ % 10 == 0) runner.Tap(roadtest::kTapPoint);
    }
    if (auto* card = road.Popup<kv::KvuTutorialPopup>(KvuPopupType::Tutorial); card && card->isShown() && card->CanHide()) {
      if (card->btnClose && card->btnClose->gameObject().activeInHierarchy()) road.PressButton(card->btnClose);
      else if (card->btnYes && card->btnYes->gameObject().activeInHierarchy()) road.PressButton(card->btnYes);
    }
    // Walking over an exit waypoint on the way wraps the run up early: a player not done yet stays.
    if (auto* wrapUp = road.Popup<kv::KvuWrapUpPopup>(KvuPopupType::WrapUp);
        stayOnWrapUp_ && wrapUp && wrapUp->isShown() && wrapUp->CanHide() && wrapUp->btnStay->activeInHierarchy())
      road.Press("Stay", wrapUp);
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
  void Dashboard(const char* name) {
    engine::Transform* t = dashboard()->transform().Find(name);
    ASSERT_NE(t, nullptr) << name;
    road.PressButton(t->gameObject().GetComponent<engine::Button>());
  }
  // Picks the entry of the chooser popup once it has come to rest.
  bool ChooseMenu(int key) {
    auto* menu = road.Popup<kv::KvuMenuPopup>(KvuPopupType::Menu);
    if (!Until([&] { return menu->isShown() && menu->CanHide(); }, 180)) return false;
    runner.Step(20);
    for (kv::KvuMenuItem* item : menu->items)
      if (item->key == key && item->gameObject().activeInHierarchy()) {
        kv::Bec::instance().Clear();
        item->OnClickItem();
        runner.Step(2);
        return true;
      }
    return false;
  }
  // An entry of the developer menu, reached through the dashboard's menu.
  void DevMenu(int key) {
    Dashboard("Menu");
    ASSERT_TRUE(ChooseMenu(kv::kDevMenuKey)) << "the developer entry";
    ASSERT_TRUE(ChooseMenu(key)) << "developer entry " << key;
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

  // Taps the floor's gate that leads to the area, once the floor is clear, and waits to arrive.
  bool TakeGateTo(KvAreaKey to) {
    kv::KvObject* gate = nullptr;
    for (auto& [no, o] : road.area()->objects) {
      auto value = kv::KvGateValue::From(o->dao->value);
      if (o->rule->type == kv::KvObjectType::Gate && value && value->to && *value->to == to) gate = o.get();
    }
    EXPECT_NE(gate, nullptr) << "a gate to " << to.act << "-" << to.level;
    if (!gate) return false;
    EXPECT_TRUE(road.TapAt(*gate)) << "open popups " << road.OpenPopups();
    return road.InArea(to, 1500);
  }

  roadtest::RoadDriver road{runner};
  int answers_ = 0;
  bool stayOnWrapUp_ = true;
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
  ASSERT_TRUE(ChooseMenu(1)) << "the settings entry";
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
      ADD_FAILURE() << "PROBE " << board->pageBox->pages.size() << " pages: " << seen;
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
}

}  // namespace
}  // namespace gameroad
