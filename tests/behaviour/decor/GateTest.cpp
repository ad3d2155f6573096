// Passages with the real hero: a floor's gate opens with the last enemy's death and takes the hero on,
// a locked gate says which key it wants and opens with it shown (not spent), a used portal closes,
// and the land switch opens a land of the village.
#include <gtest/gtest.h>

#include <algorithm>

#include "behaviour/decor/DecorFixture.h"
#include "foundation/strings/StringBundleService.h"
#include "model/area/KvAreaService.h"
#include "presentation/decor/KvUnitDcGates.h"

namespace decortest {
namespace {

using kv::KvAreaKey;

// Gates, portals and a switch are placed beside the hero with a serialized value, touched through
// OnTarget, and the runner is stepped until decorator, action queue or active area shows the
// result. GateTo builds that value for the two gate tests; the portal test fills its own kind. The
// floor tests call EnterFloor first, and those that need the enemies out of the way call
// KillEnemies before placing anything. Waits are counted in frames, 60 to the second.
std::string GateTo(KvAreaKey to, int key = 0) {
  kv::KvGateValue v;
  v.to = to;
  v.keyRequired = key;
  return v.Serialize();
}

std::string Text(const std::string& key) { return kv::BeanContainer::GetBean<kv::StringBundleService>()->Get(key); }

class GateTest : public DecorSceneTest {};

TEST_F(GateTest, AFloorGateOpensWithTheLastEnemysDeathAndTakesTheHeroOn) {
  ASSERT_TRUE(EnterFloor());
  kv::KvArea* area = world()->area();
  // One enemy has to stay alive after at least one kill; with a single enemy the loop below would
  // do nothing and the "still closed" check would prove little.
  ASSERT_GE(area->enemies.size(), 2u) << "the floor needs enemies for this test";
  kv::KvObject* gate = PlaceWith(224, Beside({2, 0}), GateTo({1, 2}));
  runner.Step(2);
  auto* dc = DecoratorOf<kv::KvUnitDcGate>(gate);
  ASSERT_NE(dc, nullptr);
  EXPECT_FALSE(dc->isOpen);
  EXPECT_TRUE(dc->lockObject->activeSelf());
  EXPECT_FALSE(dc->effect->activeSelf());

  // All but the last: still closed.
  while (area->enemies.size() > 1) {
    area->enemies.begin()->second->Kill();
    // Waits until the killed enemy has left the map, seen by a living one at its front, or until
    // one enemy remains. With three: A is killed, B comes to the front, B is killed, the size is 1
    // and the loop ends.
    runner.RunUntil([&] { return area->enemies.size() <= 1 || !area->enemies.begin()->second->IsDead(); }, 60);
  }
  runner.Step(2);
  EXPECT_FALSE(dc->isOpen);
  area->enemies.begin()->second->Kill();
  // Waits for the map to empty, not just for IsDead, and then checks the gate without another
  // step: it has to be open by the time the last enemy is gone.
  ASSERT_TRUE(runner.RunUntil([&] { return area->enemies.empty(); }, 60));
  EXPECT_TRUE(dc->isOpen) << "refreshed by the last enemy's death";
  EXPECT_FALSE(dc->lockObject->activeSelf());
  EXPECT_TRUE(dc->effect->activeSelf());

  // Starts as Walk, which the handler never writes, so the check at the end also proves that the
  // handler's own expectations ran.
  kv::KvUnitActionType queued = kv::KvUnitActionType::Walk;
  actor()->onActionStart.Add(this, [&](const kv::KvUnitAction* a) {
    if (a->type == kv::KvUnitActionType::EnterArea) {
      queued = a->type;
      // Area (1, 2) travels in the action as one number, 102.
      EXPECT_EQ(a->param1, 102);
      EXPECT_TRUE(a->irrevocable);
      EXPECT_EQ(a->target, gate->key());
    }
  });
  gate->OnTarget(hero());
  ASSERT_TRUE(runner.RunUntil([&] { return world()->activeArea() == KvAreaKey(1, 2); }, 900));
  EXPECT_EQ(queued, kv::KvUnitActionType::EnterArea);
}

TEST_F(GateTest, ALockedGateNamesItsKeyThenOpensWithTheKeyShownNotSpent) {
  ASSERT_TRUE(EnterFloor());
  // With the floor cleared, the key is all that keeps this gate shut.
  KillEnemies();
  kv::KvObject* gate = PlaceWith(238, Beside({2, 0}), GateTo({1, 2}, 424));
  runner.Step(2);
  auto* dc = DecoratorOf<kv::KvUnitDcLockedGate>(gate);
  ASSERT_NE(dc, nullptr);

  // Emptied so that front() is what the gate made the hero say.
  scripts.monologues.clear();
  gate->OnTarget(hero());
  ASSERT_TRUE(runner.RunUntil([&] { return !scripts.monologues.empty(); }, 600));
  const std::string want = kv::BeanContainer::GetBean<kv::StringBundleService>()->Get(
      "enter.area.error.NeedKey", kv::BeanContainer::GetBean<kv::StringBundleService>()->GetWithEeGa("mat.name.424"));
  EXPECT_EQ(scripts.monologues.front(), want);
  EXPECT_EQ(world()->activeArea(), KvAreaKey(1, 1));

  materials()->AddToBag(424, 1, false);
  gate->OnTarget(hero());
  ASSERT_TRUE(runner.RunUntil([&] { return dc->isOpening; }, 600)) << "the key is held up";
  EXPECT_TRUE(runner.RunUntil([&] { return world()->activeArea() == KvAreaKey(1, 2); }, 600));
  // Guards the read of amount below. Exactly one key was added, so an amount of 1 means that
  // opening took none.
  ASSERT_NE(materials()->GetAtBag(424), nullptr);
  EXPECT_EQ(materials()->GetAtBag(424)->amount, 1);
}

TEST_F(GateTest, APortalThatWasTheLastGateUsedDiesAfterBootOthersStay) {
  ASSERT_TRUE(EnterFloor());
  KillEnemies();
  auto portalValue = [](kv::KvPortalCloseType type) {
    kv::KvPortalValue v;
    v.to = KvAreaKey(0, 1);
    v.closeType = type;
    return v.Serialize();
  };
  // The callback makes this portal the world's last gate during placement; needDeath is expected
  // below without a single frame stepped.
  kv::KvObject* used = PlaceWith(231, Beside({2, 1}), portalValue(kv::KvPortalCloseType::Used),
                                 [&](kv::KvObject* o) { world()->lastGate = o; });
  kv::KvObject* kept = PlaceWith(231, Beside({-2, 1}), portalValue(kv::KvPortalCloseType::None));
  auto* dc = DecoratorOf<kv::KvUnitDcPortal>(used);
  ASSERT_NE(dc, nullptr);
  EXPECT_TRUE(dc->needDeath);
  EXPECT_FALSE(used->IsDead()) << "0.1 s later, not at once";
  used->OnTarget(hero());
  EXPECT_EQ(actor()->currentAction, nullptr) << "a closing portal ignores touches";
  // Eight frames are about 0.13 s, just past the delay of 0.1 s, which is six frames.
  runner.Step(8);
  EXPECT_TRUE(used->IsDead());
  EXPECT_FALSE(kept->IsDead());
  world()->lastGate = nullptr;

  kept->OnTarget(hero());
  EXPECT_TRUE(runner.RunUntil([&] { return world()->activeArea() == KvAreaKey::village; }, 1800))
      << "the other portal takes the hero home";
}

TEST_F(GateTest, TheLandSwitchOpensItsLandOnceAndHoldsTheHeroMeanwhile) {
  kv::KvObject* sw = PlaceWith(101, Beside({2, 0}), std::string(R"({"act":3})"));
  runner.Step(2);
  auto* dc = DecoratorOf<kv::KvUnitDcSwitch>(sw);
  ASSERT_NE(dc, nullptr);
  // Without this the wait below could pass at once on a land that was already open.
  ASSERT_FALSE(kv::KvUnitDcSwitch::Unlocked(3));
  scripts.monologues.clear();
  sw->OnTarget(hero());
  ASSERT_TRUE(runner.RunUntil([&] { return kv::KvUnitDcSwitch::Unlocked(3); }, 600));
  // Checked in the frame the land unlocks: the hero is let go only afterwards.
  EXPECT_TRUE(heroPresenter()->hold);
  auto village = kv::BeanContainer::GetBean<kv::KvAreaService>()->GetArea(KvAreaKey::village);
  // Counts instead of searching, so that a land entered twice fails too.
  EXPECT_EQ(std::count(village->unlocked.begin(), village->unlocked.end(), 3), 1);
  ASSERT_TRUE(runner.RunUntil([&] { return !heroPresenter()->hold; }, 120));
  EXPECT_NE(std::find(scripts.monologues.begin(), scripts.monologues.end(), Text("land.open.3")),
            scripts.monologues.end());

  // Touched again: already open, nothing changes.
  sw->OnTarget(hero());
  runner.Step(120);
  EXPECT_FALSE(heroPresenter()->hold);
  village = kv::BeanContainer::GetBean<kv::KvAreaService>()->GetArea(KvAreaKey::village);
  EXPECT_EQ(std::count(village->unlocked.begin(), village->unlocked.end(), 3), 1);
}

}  // namespace
}  // namespace decortest
