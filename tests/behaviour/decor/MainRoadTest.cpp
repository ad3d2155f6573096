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

#include "engine/core/Application.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "behaviour/decor/DecorFixture.h"
#include "engine/core/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/util/AsyncRunner.h"
#include "foundation/util/Bec.h"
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

// Above the joystick's part of the 360 x 780 test screen: a tap there only taps.
constexpr engine::Vec2 kTapPoint{180, 160};

class MainRoadTest : public lighttest::LightSceneTest {
protected:
  MainRoadTest() {
    kv::BeanContainer::Reset(herotest::HeroBeans());
    kv::RegisterBehaviourScenes();
    kv::RegisterDungeonPopupScenes();
  }
  void TearDown() override {
    if (hook_ >= 0 && engine::Application::Current()) engine::Application::Current()->RemoveHook(hook_);
    ReleaseKeys();
    LightSceneTest::TearDown();
  }

  kv::WorldPresenter* presenter() {
    engine::GameObject* go = engine::GameObject::Find("World");
    return go ? go->GetComponent<kv::WorldPresenter>() : nullptr;
  }
  kv::KvuPopups* popups() {
    kv::KvuUIPresenter* ui = presenter() ? presenter()->parts.ui : nullptr;
    return ui ? ui->popups : nullptr;
  }
  kv::KvHero* hero() { return world()->hero(); }

  void Shot(const std::string& name) {
    const char* dir = std::getenv("MAIN_ROAD_SHOTS");
    if (dir && *dir) runner.SavePng(std::string(dir) + "/" + name + ".png");
  }

  bool InArea(KvAreaKey key, int frames = 900) {
    return runner.RunUntil(
        [&] {
          auto* hp = presenter() ? dynamic_cast<kv::KvHeroPresenter*>(presenter()->parts.heroPresenter) : nullptr;
          return world()->activeArea() == key && hp && !hp->movingArea && hero()->interaction;
        },
        frames);
  }

  // The keys held, as W, A, S and D.
  void HoldKeys(bool up, bool left, bool down, bool right) {
    const bool want[4] = {up, left, down, right};
    const int keys[4] = {'w', 'a', 's', 'd'};
    for (int i = 0; i < 4; ++i) {
      if (want[i] == held_[i]) continue;
      if (want[i]) engine::Input::FeedKeyDown(keys[i]);
      else engine::Input::FeedKeyUp(keys[i]);
      held_[i] = want[i];
    }
  }
  void ReleaseKeys() { HoldKeys(false, false, false, false); }

  // Walks with the keys toward the point along the floor (the way the player would pick), until the
  // hero is within reach of it.
  bool WalkNear(KvVec to, float reach, int maxFrames = 1800) {
    for (int f = 0; f < maxFrames; f += 4) {
      if (stayOnWrapUp_) StayIfWrappingUp();
      const KvVec h = hero()->pos();
      if (h.Subtract(to).Len() < reach) {
        ReleaseKeys();
        runner.Step(3);
        return true;
      }
      KvVec next = to;
      engine::NavMeshPath path;
      if (engine::NavMesh::CalculatePath({h.x, h.y}, {to.x, to.y}, -1, path) && path.corners.size() > 1) {
        for (const engine::Vec2& c : path.corners)
          if (KvVec{c.x, c.y}.Subtract(h).Len() > 0.3f) {
            next = {c.x, c.y};
            break;
          }
      }
      KvVec d = next.Subtract(h);
      // Stuck on a corner: a player sidesteps for a moment.
      if (f % 120 == 116 && h.Subtract(lastCheck_).Len() < 0.3f) d = {-d.y, d.x};
      if (f % 120 == 116) lastCheck_ = h;
      const float len = std::max(d.Len(), 1e-4f);
      const float k = 0.38f;
      HoldKeys(d.y / len > k, d.x / len < -k, d.y / len < -k, d.x / len > k);
      runner.Step(4);
    }
    ReleaseKeys();
    runner.Step(2);
    return false;
  }

  // Stands near each enemy until the hero's own attacks have killed it.
  bool ClearEnemies(int maxFrames) {
    kv::KvArea* area = world()->area();
    int spent = 0;
    // One the hero could not get at is tried again after the others, from wherever it stands then.
    std::map<int, int> misses;
    while (!area->enemies.empty() && spent < maxFrames) {
      kv::KvEnemy* nearest = nullptr;
      auto cost = [&](kv::KvEnemy* e) { return e->pos().Subtract(hero()->pos()).Len() + 100.0f * misses[e->no()]; };
      for (auto& [no, e] : area->enemies)
        if (!nearest || cost(e.get()) < cost(nearest)) nearest = e.get();
      const int no = nearest->no();
      // Closer each time the shots do not get through (a wall's corner in the way).
      bool near = false, dead = false;
      // Then from each side in turn: something may stand between them.
      const kv::KvVec tries[] = {{0, 0}, {0, 0}, {0, 0}, {0, -1.8f}, {1.8f, 0}, {0, 1.8f}, {-1.8f, 0}};
      const float reaches[] = {3.0f, 1.6f, 0.9f, 0.6f, 0.6f, 0.6f, 0.6f};
      for (int t = 0; t < 7; ++t) {
        if (!area->enemies.contains(no)) break;
        near = WalkNear(area->enemies.at(no)->pos().Add(tries[t]), reaches[t], 600);
        dead = runner.RunUntil([&] { return !area->enemies.contains(no); }, 300);
        spent += 300;
        if (dead) break;
      }
      if (!dead && ++misses[no] < 3) continue;
      if (!dead) {
        const kv::KvVec at = area->enemies.contains(no) ? area->enemies.at(no)->pos() : kv::KvVec{};
        Shot("stuck-enemy");
        ADD_FAILURE() << "enemy " << no << " code " << nearest->code() << " at (" << at.x << ", " << at.y
                      << ") stands; the hero at (" << hero()->pos().x << ", " << hero()->pos().y << "), near " << near
                      << ", target " << (hero()->target ? hero()->target->no() : -1) << ", state "
                      << static_cast<int>(hero()->state()) << ", hp " << hero()->hp();
        return false;
      }
    }
    return area->enemies.empty();
  }

  kv::KvObject* ObjectOf(int code) {
    for (auto& [no, o] : world()->area()->objects)
      if (o->code() == code) return o.get();
    return nullptr;
  }

  // Walking over the exit waypoint on the way wraps the run up early: a player not done yet stays.
  void StayIfWrappingUp() {
    if (!popups()) return;
    auto* wrapUp = popups()->GetPopup<kv::KvuWrapUpPopup>(kv::KvuPopupType::WrapUp);
    if (!wrapUp || !wrapUp->isShown()) return;
    runner.RunUntil([&] { return wrapUp->CanHide(); }, 60);
    Press("Stay", wrapUp);
    runner.Step(20);
  }

  // Stands by the unit and taps, so the tap goes to the nearest touchable unit: this one.
  bool TapAt(kv::KvUnit& unit) {
    if (stayOnWrapUp_) StayIfWrappingUp();
    if (!WalkNear(unit.gatePos(), 0.9f)) return false;
    if (stayOnWrapUp_) StayIfWrappingUp();
    runner.Step(6);
    if (hero()->target != &unit) return false;
    runner.Tap(kTapPoint);
    runner.Step(2);
    return true;
  }

  // A press on a popup's button, past the shared debouncer (a player waits that long anyway).
  void Press(const char* name, kv::PopupBase* popup) {
    engine::Transform* t = popup->transform().Find(name);
    ASSERT_NE(t, nullptr) << name;
    kv::Bec::instance().Clear();
    t->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    runner.Step(2);
  }

  std::string OpenPopups() {
    std::string out;
    for (kv::IPopupPanel* p : popups()->opened)
      if (auto* b = dynamic_cast<kv::PopupBase*>(p)) out += std::string(kv::KvuPopupTypeName(static_cast<kv::KvuPopupType>(b->GetKey()))) + " ";
    return out;
  }

  int ChestAmount(int code) {
    auto* m = kv::BeanContainer::GetBean<kv::KvMaterialService>();
    auto stack = m ? m->GetAtChest(code) : nullptr;
    return stack ? stack->amount : 0;
  }
  int BagAmount(int code) {
    auto* m = kv::BeanContainer::GetBean<kv::KvMaterialService>();
    auto stack = m ? m->GetAtBag(code) : nullptr;
    return stack ? stack->amount : 0;
  }

  void Road(bool throughFloor1);

  // The enemies fight back, and a level-1 hero walked up to them one at a time falls before the last
  // of them: the road keeps its life full and counts the frames it was hurt in.
  void KeepHeroAlive() {
    hook_ = engine::Application::Current()->AddEarlyUpdateHook(0, [this] {
      kv::KvHero* h = world() ? hero() : nullptr;
      if (!h || h->IsDead()) return;
      if (h->stats()->hpRate < 1) ++hurtFrames_;
      h->stats()->hpRate = 1;
    });
  }
  int hook_ = -1;
  int hurtFrames_ = 0;

  bool held_[4] = {false, false, false, false};
  // Until the run is done, a wrap-up met on the way is answered with Stay.
  bool stayOnWrapUp_ = true;
  KvVec lastCheck_;
};

// Through the tutorial and the village into act 1 floor 1 (both static areas, so every run is the same
// road); with throughFloor1 also clearing that floor and taking its gate to floor 2.
void MainRoadTest::Road(bool throughFloor1) {
  // 1. Start-up lands in the tutorial dungeon.
  ASSERT_TRUE(InArea(KvAreaKey(1, 0))) << "a new game starts in the tutorial";
  Shot("1-tutorial");

  // 2. Its enemies fall to the hero's own attacks, hurting it on the way.
  KeepHeroAlive();
  ASSERT_TRUE(ClearEnemies(6000)) << world()->area()->enemies.size() << " enemies left";
  EXPECT_GT(hurtFrames_, 0) << "the enemies never struck back";
  Shot("2-tutorial-cleared");

  // 3. The chest: tapped, opened, its loot flies into the bag.
  kv::KvObject* chest = ObjectOf(251);
  ASSERT_NE(chest, nullptr);
  const int before = BagAmount(13);
  ASSERT_TRUE(TapAt(*chest)) << "the chest is the hero's target beside it; open popups " << OpenPopups()
                             << ", target " << (hero()->target ? hero()->target->code() : -1);
  ASSERT_TRUE(runner.RunUntil([&] { return kv::KvChestValue::From(chest->dao->value)->opened; }, 300));
  Shot("3-chest-open");
  ASSERT_TRUE(runner.RunUntil([&] { return BagAmount(13) >= before + 3; }, 600)) << "the drops reach the bag";

  // 4. The exit waypoint: the wrap-up popup, whose Retreat takes the hero home.
  stayOnWrapUp_ = false;
  auto* wrapUp = popups()->GetPopup<kv::KvuWrapUpPopup>(kv::KvuPopupType::WrapUp);
  ASSERT_NE(wrapUp, nullptr);
  kv::KvObject* exit = ObjectOf(223);
  ASSERT_NE(exit, nullptr);
  ASSERT_TRUE(TapAt(*exit));
  ASSERT_TRUE(runner.RunUntil([&] { return wrapUp->isShown() && wrapUp->CanHide(); }, 600))
      << "the run wraps up at the waypoint";
  EXPECT_TRUE(wrapUp->btnStay->activeSelf()) << "a cleared run may stay";
  Shot("4-wrap-up");
  Press("Retreat", wrapUp);
  ASSERT_TRUE(InArea(KvAreaKey::village));
  runner.Step(60);
  Shot("5-village");

  // 5. The village's stairs down open the start-dungeon popup with floor 1; it names the run, and Play
  // starts it.
  auto* startDungeon = popups()->GetPopup<kv::KvuStartDungeonPopup>(kv::KvuPopupType::StartDungeon);
  ASSERT_NE(startDungeon, nullptr);
  kv::KvObject* stairs = ObjectOf(221);
  ASSERT_NE(stairs, nullptr);
  ASSERT_TRUE(TapAt(*stairs));
  ASSERT_TRUE(runner.RunUntil([&] { return startDungeon->isShown(); }, 600));
  EXPECT_EQ(startDungeon->targetArea, KvAreaKey(1, 1));
  EXPECT_EQ(startDungeon->desc->text(), "Start your 1st dungeon run?");
  runner.Step(20);
  Shot("5b-start-dungeon");
  Press("Play", startDungeon);
  ASSERT_TRUE(InArea(KvAreaKey(1, 1)));
  EXPECT_FALSE(startDungeon->isShown()) << "the popup goes with the village";
  runner.Step(60);
  Shot("6-floor1");

  if (!throughFloor1) return;

  // 6. Floor 1 cleared; its gate to floor 2 opens and takes the hero down.
  ASSERT_TRUE(ClearEnemies(30000)) << world()->area()->enemies.size() << " enemies left on floor 1";
  Shot("7-floor1-cleared");
  kv::KvObject* down = nullptr;
  for (auto& [no, o] : world()->area()->objects) {
    auto value = kv::KvGateValue::From(o->dao->value);
    if (o->rule->type == kv::KvObjectType::Gate && value && value->to && *value->to == KvAreaKey(1, 2)) down = o.get();
  }
  ASSERT_NE(down, nullptr) << "floor 1 has a gate to floor 2";
  ASSERT_TRUE(TapAt(*down));
  ASSERT_TRUE(InArea(KvAreaKey(1, 2), 1200));
  runner.Step(60);
  Shot("8-floor2");

  // 7. On floor 2 the hero is no longer kept alive and, worn down to its last life, falls to the floor's
  // enemies; the wrap-up after a death offers only Retreat, which brings it home alive.
  engine::Application::Current()->RemoveHook(hook_);
  hook_ = -1;
  hero()->stats()->hpRate = 0.01f;
  auto* wrapUp2 = popups()->GetPopup<kv::KvuWrapUpPopup>(kv::KvuPopupType::WrapUp);
  for (int tries = 0; tries < 6 && !hero()->IsDead(); ++tries) {
    kv::KvEnemy* nearest = nullptr;
    for (auto& [no, e] : world()->area()->enemies)
      if (!nearest || e->pos().Subtract(hero()->pos()).Len() < nearest->pos().Subtract(hero()->pos()).Len()) nearest = e.get();
    if (nearest) WalkNear(nearest->pos(), 0.8f, 300);
    runner.RunUntil([&] { return hero()->IsDead(); }, 300);
  }
  ASSERT_TRUE(hero()->IsDead()) << "the floor's enemies strike the hero down";
  ASSERT_TRUE(runner.RunUntil([&] { return wrapUp2->isShown() && wrapUp2->CanHide(); }, 1200)) << "a death wraps the run up";
  EXPECT_FALSE(wrapUp2->btnStay->activeSelf()) << "after a death only Retreat is offered";
  Shot("9-wrap-up-dead");
  Press("Retreat", wrapUp2);
  ASSERT_TRUE(InArea(KvAreaKey::village, 1800));
  EXPECT_FALSE(hero()->IsDead()) << "the hero comes home alive";
  runner.Step(60);
  Shot("10-home-again");

  // 8. The game is started again through the intro: the world the scene's exit saved comes back as
  // the road left it.
  const int level = hero()->dao->level, exp = hero()->dao->exp;
  const int chest13 = ChestAmount(13);
  const size_t buildings = world()->area()->buildings.size();
  ASSERT_GT(chest13, 0) << "the tutorial's loot is in the chest";
  if (kv::UIPresenter* ui = kv::App::mainUI()) kv::AsyncRunner::RunAsync(ui->SwitchScene(kv::SceneType::Intro));
  bool leftWorld = false;
  ASSERT_TRUE(runner.RunUntil([&] {
    leftWorld = leftWorld || ActiveScene() != "World";
    return leftWorld && ActiveScene() == "World" && world() && world()->hero() && world()->area();
  }, 1800)) << "the game comes back to its world";
  ASSERT_TRUE(InArea(KvAreaKey::village, 900)) << "in the village it was saved in";
  EXPECT_EQ(hero()->dao->level, level);
  EXPECT_EQ(hero()->dao->exp, exp);
  EXPECT_EQ(ChestAmount(13), chest13);
  EXPECT_EQ(world()->area()->buildings.size(), buildings);
  runner.Step(120);
  Shot("11-started-again");
}

TEST_F(MainRoadTest, FromStartUpThroughTheTutorialAndTheVillageToFloorOne) { Road(false); }

// Floor 1 is laid out by the world's generator from the run's fixed seed, so every run meets the same floor.
TEST_F(MainRoadTest, FromStartUpThroughFloorOneToFloorTwo) { Road(true); }

}  // namespace
}  // namespace decortest
