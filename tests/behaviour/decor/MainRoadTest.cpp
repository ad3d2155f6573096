// The main road, played headless from a fresh data folder with touches and keys only: start-up into
// the tutorial dungeon, its enemies shot down by the hero's own attacks, its chest opened and the loot
// picked up, its exit waypoint taken home; then the village's stairs down to act 1 floor 1, cleared,
// and its gate to floor 2, where the hero falls and the wrap-up after its death brings it home. The
// test only decides which keys to hold and where to tap, the way a player reads the screen.
// MAIN_ROAD_SHOTS=<folder> keeps a picture of each stop.
//
// The road passes through the real wrap-up popup (its Retreat takes the hero home) and the real
// start-dungeon popup (it names the run, and its Play starts the floor it was given).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "behaviour/decor/DecorFixture.h"
#include "support/RoadDriver.h"
#include "engine/ui/Text.h"
#include "foundation/util/AsyncRunner.h"
#include "hud/popups/dungeon/DungeonPopups.h"
#include "hud/popups/dungeon/KvuDungeonPopups.h"
#include "model/ground/KvDropUnit.h"
#include "presentation/decor/KvUnitDcGates.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace decortest {
namespace {

using kv::KvAreaKey;
using kv::KvVec;

class MainRoadTest : public lighttest::LightSceneTest {
protected:
  MainRoadTest() {
    kv::BeanContainer::Reset(herotest::HeroBeans());
    kv::RegisterBehaviourScenes();
    kv::RegisterDungeonPopupScenes();
    // Until the run is done, a wrap-up met on the way is answered with Stay.
    road.onTheWay = [this] {
      if (stayOnWrapUp_) StayIfWrappingUp();
    };
  }

  kv::KvuPopups* popups() { return road.popups(); }
  kv::KvHero* hero() { return world()->hero(); }

  void Shot(const std::string& name) {
    const char* dir = std::getenv("MAIN_ROAD_SHOTS");
    if (dir && *dir) runner.SavePng(std::string(dir) + "/" + name + ".png");
  }

  // Walking over the exit waypoint on the way wraps the run up early: a player not done yet stays.
  void StayIfWrappingUp() {
    if (!popups()) return;
    auto* wrapUp = popups()->GetPopup<kv::KvuWrapUpPopup>(kv::KvuPopupType::WrapUp);
    if (!wrapUp || !wrapUp->isShown()) return;
    runner.RunUntil([&] { return wrapUp->CanHide(); }, 60);
    road.Press("Stay", wrapUp);
    runner.Step(20);
  }

  void Road(bool throughFloor1);

  roadtest::RoadDriver road{runner};
  bool stayOnWrapUp_ = true;
};

// Through the tutorial and the village into act 1 floor 1 (both static areas, so every run is the same
// road); with throughFloor1 also clearing that floor and taking its gate to floor 2.
void MainRoadTest::Road(bool throughFloor1) {
  auto shot = [this](const std::string& name) { Shot(name); };
  // 1. Start-up lands in the tutorial dungeon.
  ASSERT_TRUE(road.InArea(KvAreaKey(1, 0))) << "a new game starts in the tutorial";
  Shot("1-tutorial");

  // 2. Its enemies fall to the hero's own attacks, hurting it on the way.
  road.KeepHeroAlive();
  ASSERT_TRUE(road.ClearEnemies(6000, shot)) << world()->area()->enemies.size() << " enemies left";
  EXPECT_GT(road.hurtFrames, 0) << "the enemies never struck back";
  Shot("2-tutorial-cleared");

  // 3. The chest: tapped, opened, its loot flies into the bag.
  kv::KvObject* chest = road.ObjectOf(251);
  ASSERT_NE(chest, nullptr);
  const int before = road.BagAmount(13);
  ASSERT_TRUE(road.TapAt(*chest)) << "the chest is the hero's target beside it; open popups " << road.OpenPopups()
                             << ", target " << (hero()->target ? hero()->target->code() : -1);
  ASSERT_TRUE(runner.RunUntil([&] { return kv::KvChestValue::From(chest->dao->value)->opened; }, 300));
  Shot("3-chest-open");
  ASSERT_TRUE(runner.RunUntil([&] { return road.BagAmount(13) >= before + 3; }, 600)) << "the drops reach the bag";

  // 4. The exit waypoint: the wrap-up popup, whose Retreat takes the hero home.
  stayOnWrapUp_ = false;
  auto* wrapUp = popups()->GetPopup<kv::KvuWrapUpPopup>(kv::KvuPopupType::WrapUp);
  ASSERT_NE(wrapUp, nullptr);
  kv::KvObject* exit = road.ObjectOf(223);
  ASSERT_NE(exit, nullptr);
  ASSERT_TRUE(road.TapAt(*exit));
  ASSERT_TRUE(runner.RunUntil([&] { return wrapUp->isShown() && wrapUp->CanHide(); }, 600))
      << "the run wraps up at the waypoint";
  EXPECT_TRUE(wrapUp->btnStay->activeSelf()) << "a cleared run may stay";
  Shot("4-wrap-up");
  road.Press("Retreat", wrapUp);
  ASSERT_TRUE(road.InArea(KvAreaKey::village));
  runner.Step(60);
  Shot("5-village");

  // 5. The village's stairs down open the start-dungeon popup with floor 1; it names the run, and Play
  // starts it.
  auto* startDungeon = popups()->GetPopup<kv::KvuStartDungeonPopup>(kv::KvuPopupType::StartDungeon);
  ASSERT_NE(startDungeon, nullptr);
  kv::KvObject* stairs = road.ObjectOf(221);
  ASSERT_NE(stairs, nullptr);
  ASSERT_TRUE(road.TapAt(*stairs));
  ASSERT_TRUE(runner.RunUntil([&] { return startDungeon->isShown(); }, 600));
  EXPECT_EQ(startDungeon->targetArea, KvAreaKey(1, 1));
  EXPECT_EQ(startDungeon->desc->text(), "Start your 1st dungeon run?");
  runner.Step(20);
  Shot("5b-start-dungeon");
  road.Press("Play", startDungeon);
  ASSERT_TRUE(road.InArea(KvAreaKey(1, 1)));
  EXPECT_FALSE(startDungeon->isShown()) << "the popup goes with the village";
  runner.Step(60);
  Shot("6-floor1");

  if (!throughFloor1) return;

  // 6. Floor 1 cleared; its gate to floor 2 opens and takes the hero down.
  ASSERT_TRUE(road.ClearEnemies(30000, shot)) << world()->area()->enemies.size() << " enemies left on floor 1";
  Shot("7-floor1-cleared");
  kv::KvObject* down = nullptr;
  for (auto& [no, o] : world()->area()->objects) {
    auto value = kv::KvGateValue::From(o->dao->value);
    if (o->rule->type == kv::KvObjectType::Gate && value && value->to && *value->to == KvAreaKey(1, 2)) down = o.get();
  }
  ASSERT_NE(down, nullptr) << "floor 1 has a gate to floor 2";
  ASSERT_TRUE(road.TapAt(*down));
  ASSERT_TRUE(road.InArea(KvAreaKey(1, 2), 1200));
  runner.Step(60);
  Shot("8-floor2");

  // 7. On floor 2 the hero is no longer kept alive and, worn down to its last life, falls to the floor's
  // enemies; the wrap-up after a death offers only Retreat, which brings it home alive.
  road.LetHeroFall();
  hero()->stats()->hpRate = 0.01f;
  auto* wrapUp2 = popups()->GetPopup<kv::KvuWrapUpPopup>(kv::KvuPopupType::WrapUp);
  for (int tries = 0; tries < 6 && !hero()->IsDead(); ++tries) {
    kv::KvEnemy* nearest = nullptr;
    for (auto& [no, e] : world()->area()->enemies)
      if (!nearest || e->pos().Subtract(hero()->pos()).Len() < nearest->pos().Subtract(hero()->pos()).Len()) nearest = e.get();
    if (nearest) road.WalkNear(nearest->pos(), 0.8f, 300);
    runner.RunUntil([&] { return hero()->IsDead(); }, 300);
  }
  ASSERT_TRUE(hero()->IsDead()) << "the floor's enemies strike the hero down";
  ASSERT_TRUE(runner.RunUntil([&] { return wrapUp2->isShown() && wrapUp2->CanHide(); }, 1200)) << "a death wraps the run up";
  EXPECT_FALSE(wrapUp2->btnStay->activeSelf()) << "after a death only Retreat is offered";
  Shot("9-wrap-up-dead");
  road.Press("Retreat", wrapUp2);
  ASSERT_TRUE(road.InArea(KvAreaKey::village, 1800));
  EXPECT_FALSE(hero()->IsDead()) << "the hero comes home alive";
  runner.Step(60);
  Shot("10-home-again");

  // 8. The game is started again through the intro: the world the scene's exit saved comes back as
  // the road left it.
  const int level = hero()->dao->level, exp = hero()->dao->exp;
  const int chest13 = road.ChestAmount(13);
  const size_t buildings = world()->area()->buildings.size();
  ASSERT_GT(chest13, 0) << "the tutorial's loot is in the chest";
  if (kv::UIPresenter* ui = kv::App::mainUI()) kv::AsyncRunner::RunAsync(ui->SwitchScene(kv::SceneType::Intro));
  bool leftWorld = false;
  ASSERT_TRUE(runner.RunUntil([&] {
    leftWorld = leftWorld || ActiveScene() != "World";
    return leftWorld && ActiveScene() == "World" && world() && world()->hero() && world()->area();
  }, 1800)) << "the game comes back to its world";
  ASSERT_TRUE(road.InArea(KvAreaKey::village, 900)) << "in the village it was saved in";
  EXPECT_EQ(hero()->dao->level, level);
  EXPECT_EQ(hero()->dao->exp, exp);
  EXPECT_EQ(road.ChestAmount(13), chest13);
  EXPECT_EQ(world()->area()->buildings.size(), buildings);
  runner.Step(120);
  Shot("11-started-again");
}

TEST_F(MainRoadTest, FromStartUpThroughTheTutorialAndTheVillageToFloorOne) { Road(false); }

// Floor 1 is laid out by the world's generator from the run's fixed seed, so every run meets the same floor.
TEST_F(MainRoadTest, FromStartUpThroughFloorOneToFloorTwo) { Road(true); }

}  // namespace
}  // namespace decortest
