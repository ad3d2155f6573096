// The world on the game's own beans and authored profiles: a new game boots into the tutorial, then
// the hero changes through the village, the shelter, the gym and every dungeon floor, each area built
// from its profile with its units in the model's tables and nothing logged as an error.
#include <gtest/gtest.h>

#include "GameWorldFixture.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

using AreaWorldTourTest = testing::GameWorldTest;

TEST_F(AreaWorldTourTest, ANewGameStartsInTheTutorialAndEveryAreaBuildsFromItsProfile) {
  kvtest::LogCapture errors;
  service->Boot(false);
  ASSERT_EQ(world().activeArea(), (KvAreaKey{1, 0}));
  ASSERT_NE(world().area(), nullptr);
  EXPECT_FALSE(world().area()->enemies.empty()) << "the tutorial has its first fights";
  EXPECT_FALSE(world().area()->objects.empty()) << "the tutorial has its waypoint";

  std::vector<KvAreaKey> tour = {KvAreaKey::village, {0, 2}, {99, 1}};
  for (int act = 1; act <= 4; ++act) {
    const RuleAct* rule = BeanContainer::GetBean<RuleService>()->acts.Find(act);
    ASSERT_TRUE(rule) << act;
    for (int level = 1; level <= rule->maxLevel; ++level) tour.push_back({act, level});
  }
  tour.push_back(KvAreaKey::village);
  for (const KvAreaKey& key : tour) {
    world().ChangeArea({key, KvAreaEntranceMethod::Gate});
    Run(0.3f);
    ASSERT_EQ(world().activeArea(), key) << "fell back from " << key.ToString();
    KvArea& area = *world().area();
    const auto& bp = area.dao->bp;
    EXPECT_GT(bp.width, 0) << key.ToString();
    EXPECT_EQ(bp.map.size(), static_cast<size_t>(bp.height)) << key.ToString();
    EXPECT_FALSE(bp.rooms.empty()) << key.ToString();
    if (key.IsDungeon() && !key.IsGym()) {
      EXPECT_FALSE(area.enemies.empty()) << key.ToString() << " has no enemies";
      EXPECT_FALSE(area.objects.empty()) << key.ToString() << " has no gates";
    }
    if (key.IsVillage()) {
      EXPECT_FALSE(area.npcs.empty());
    }
  }
  for (const std::string& e : errors.messages) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

int FloorCells(const KvBluePrint& bp) {
  int n = 0;
  for (const auto& row : bp.map)
    for (const BpTile& t : row) n += t.type == BpTileType::Room;
  return n;
}

TEST_F(AreaWorldTourTest, AnOpenedLandJoinsTheVillageAndStaysAfterARebuild) {
  kvtest::LogCapture errors;
  service->Boot(false);
  world().ChangeArea({KvAreaKey::village, KvAreaEntranceMethod::Gate});
  Run(0.3f);
  ASSERT_EQ(world().activeArea(), KvAreaKey::village);
  auto& areas = *BeanContainer::GetBean<KvAreaService>();
  const int before = FloorCells(areas.GetArea(KvAreaKey::village)->bp);
  const size_t rooms = areas.GetArea(KvAreaKey::village)->bp.rooms.size();
  areas.ExpandArea(KvAreaKey::village, 2);
  const KvBluePrint& bp = areas.GetArea(KvAreaKey::village)->bp;
  EXPECT_GT(FloorCells(bp), before);
  EXPECT_EQ(bp.rooms.size(), rooms + 1);
  EXPECT_EQ(bp.rooms.back().no, 2);
  EXPECT_EQ(bp.rooms.back().deco, "VillageLand2");

  // The village grid is not saved: a visit rebuilds it from the profile and its opened lands.
  world().ChangeArea({{0, 2}, KvAreaEntranceMethod::Gate});
  Run(0.3f);
  world().ChangeArea({KvAreaKey::village, KvAreaEntranceMethod::Gate});
  Run(0.3f);
  EXPECT_EQ(FloorCells(world().area()->dao->bp), FloorCells(bp));
  for (const std::string& e : errors.messages) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace kv
