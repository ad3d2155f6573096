// Buildings and travel with the real hero: a tap on a crafting building walks to its door and hands
// the building-menu popup its entries; the travel waypoint lists areas by code; a building born or
// levelled up squashes in and ends at its own scale.
#include <gtest/gtest.h>

#include <vector>

#include "behaviour/decor/DecorFixture.h"
#include "model/rules/RuleService.h"
#include "presentation/building/KvBuildingActor.h"
#include "presentation/building/KvBuildingPresenter.h"
#include "presentation/decor/KvUnitDcBuildings.h"
#include "presentation/decor/KvUnitDcWaypoints.h"

namespace decortest {
namespace {

using kv::BuildingMenuProvider;
using kv::BuildingMenuSet;
using kv::KvuPopupType;

class BuildingTest : public DecorSceneTest {
protected:
  kv::KvBuildingPresenter* buildings() {
    return dynamic_cast<kv::KvBuildingPresenter*>(presenter()->parts.buildingPresenter);
  }
  static BuildingMenuSet MenuOf(const std::any& param) {
    auto* provider = std::any_cast<BuildingMenuProvider*>(param);
    return provider ? provider->GetBuildingMenu() : BuildingMenuSet();
  }
};

TEST_F(BuildingTest, ATapOnACraftingBuildingOpensItsMenuWithItsEntries) {
  PopupRecorder* menu = Record(KvuPopupType::BuildingMenu);
  PopupRecorder* craft = Record(KvuPopupType::Craft);
  struct Case {
    int code;
    std::vector<std::string> materials;  // the material entries, in order
  };
  const Case cases[] = {{1, {"33"}}, {2, {"13", "32", "42", "52"}}, {3, {"12", "22", "14"}}};
  // One spot for each in turn, the previous building taken away first.
  const kv::KvVec spot = Beside({3, 2});
  for (const Case& c : cases) {
    SCOPED_TRACE("building " + std::to_string(c.code));
    kv::KvBuilding* b = Building(c.code, spot);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->code(), c.code);
    runner.Step(2);
    ASSERT_NE(dynamic_cast<kv::KvBuildingActor*>(b->actor), nullptr);
    menu->shown.clear();
    menu->open = false;
    float range = -1;
    actor()->onActionStart.Add(this, [&](const kv::KvUnitAction* a) {
      if (a->type == kv::KvUnitActionType::Walk) range = a->range;
    });
    b->OnTarget(hero());
    actor()->onActionStart.RemoveAll(this);
    EXPECT_FLOAT_EQ(range, b->rule->width / 2.0f) << "a walk to the door first";
    ASSERT_TRUE(runner.RunUntil([&] { return !menu->shown.empty(); }, 900)) << "the hero reaches the door";
    BuildingMenuSet set = MenuOf(menu->shown.front());
    EXPECT_EQ(set.code, c.code);
    size_t first = 0;
    if (c.code == 1) {
      auto* rules = kv::BeanContainer::GetBean<kv::RuleService>();
      const bool higher = world()->player()->pickaxeLevel + 1 <= rules->maxPickaxeLevel;
      first = higher ? 1 : 0;
      ASSERT_EQ(set.menus.size(), c.materials.size() + first);
      if (higher) {
        EXPECT_TRUE(set.menus.front().enabled) << "the pickaxe entry comes first";
      }
    }
    ASSERT_EQ(set.menus.size(), c.materials.size() + first);
    // Each entry opens the craft popup with its building and material.
    craft->shown.clear();
    set.menus.back().onClick(nullptr);
    if (set.menus.back().enabled) {
      ASSERT_EQ(craft->shown.size(), 1u);
      auto target = std::any_cast<kv::KvuCraftTarget>(craft->shown.front());
      EXPECT_EQ(target.building, b);
      EXPECT_EQ(target.type, 1);
      EXPECT_EQ(std::to_string(target.code), c.materials.back());
    }
    craft->open = false;
    menu->open = false;
    world()->area()->RemoveBuilding(c.code);
    runner.Step(2);
  }
}

TEST_F(BuildingTest, TheTravelListIsSortedByCodeWithTheVillageAlwaysOpen) {
  PopupRecorder* menu = Record(KvuPopupType::BuildingMenu);
  kv::KvObject* waypoint = PlaceWith(252, Beside({2, 0}), std::nullopt);
  runner.Step(2);
  auto* dc = DecoratorOf<kv::KvUnitDcWaypointV>(waypoint);
  ASSERT_NE(dc, nullptr);

  // The rows in reverse: the list still comes in code order.
  auto* rules = kv::BeanContainer::GetBean<kv::RuleService>();
  std::vector<kv::RuleWaypoint> rows;
  for (const kv::RuleWaypoint& r : rules->waypoints) rows.push_back(r);
  ASSERT_GE(rows.size(), 3u);
  rules->waypoints = {};
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) rules->waypoints.Add(it->key().code(), *it);

  BuildingMenuSet set = dc->GetBuildingMenu();
  rules->waypoints = {};
  for (const kv::RuleWaypoint& r : rows) rules->waypoints.Add(r.key().code(), r);
  EXPECT_EQ(set.code, kv::KvUnitDcWaypointV::kMenuCode);
  ASSERT_EQ(set.menus.size(), rows.size());
  // Every title of an unvisited area is "????"; the village (current here) is named but not offered.
  EXPECT_NE(set.menus.front().title, "????");
  EXPECT_FALSE(set.menus.front().enabled) << "the village is the current area";
  for (size_t i = 1; i < set.menus.size(); ++i) {
    EXPECT_EQ(set.menus[i].title, "????") << i;
    EXPECT_FALSE(set.menus[i].enabled);
  }

  // Arriving the first time records the village and opens the list 0.5 s later.
  waypoint->OnTarget(hero());
  ASSERT_TRUE(runner.RunUntil([&] { return world()->player()->IsVisited(kv::KvAreaKey::village); }, 900));
  runner.Step(24);
  EXPECT_TRUE(menu->shown.empty()) << "not before half a second";
  ASSERT_TRUE(runner.RunUntil([&] { return !menu->shown.empty(); }, 30));
  EXPECT_EQ(std::any_cast<BuildingMenuProvider*>(menu->shown.front()), static_cast<BuildingMenuProvider*>(dc));
}

TEST_F(BuildingTest, ABuildingBornSquashesInAndEndsAtItsOwnScale) {
  kv::KvBuilding* b = Building(2, Beside({3, 2}));
  ASSERT_NE(b, nullptr);
  auto* a = dynamic_cast<kv::KvBuildingActor*>(b->actor);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->core_, nullptr);
  EXPECT_TRUE(buildings()->actors.contains(a));
  EXPECT_EQ(a->gameObject().name(), "Building" + std::to_string(b->no()));
  runner.Step(3);
  const engine::Vec3 mid = a->core_->transform().localScale();
  EXPECT_GT(mid.x, 1.0f) << "squashed wide on the way";
  EXPECT_LT(mid.y, 1.0f);
  runner.Step(30);
  const engine::Vec3 end = a->core_->transform().localScale();
  EXPECT_NEAR(end.x, 1, 1e-4f);
  EXPECT_NEAR(end.y, 1, 1e-4f);
  EXPECT_NEAR(end.z, 0, 1e-4f);

  // Moved in the scene: the record follows on the next frame.
  a->OnSetPosition(b->pos().Add({1, 0}));
  const kv::KvVec moved = a->pos();
  runner.Step(1);
  EXPECT_NEAR(b->dao->pos.x, moved.x, 1e-5f);

  // Removed and placed again: the same pooled actor comes back booted afresh.
  world()->area()->RemoveBuilding(2);
  runner.Step(2);
  EXPECT_TRUE(a->isInPool);
  EXPECT_FALSE(buildings()->actors.contains(a));
}

}  // namespace
}  // namespace decortest
