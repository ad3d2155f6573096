// Every authored area, built by the game's own beans and painted through the painter's entry point:
// each floor cell gets a floor tile, the rock along every floor gets a wall, cliffs get their ground,
// and nothing is logged as an error.
#include <gtest/gtest.h>

#include "PaintFixture.h"
#include "areagen/world/GameWorldFixture.h"
#include "model/history/KvHistoryService.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

// Boots the game service, moves the world through a tour of area keys, paints each built blueprint
// and counts the cells whose expected tile is absent. The layers and the painter are members of
// the fixture, so within a test each Paint runs on layers that already hold the area before it.
// The second test paints one area twice, before and after an Ending action is recorded, and
// compares the music.
class AuthoredAreasPaintTest : public testing::GameWorldTest {
protected:
  kvtest::Layers layers;
  KvAreaPainter* painter = layers.Painter();
};

// Reads the full 3 x 3 block with no range check, so callers must stay off the outermost ring; the
// loops below run from 1 to size - 2 for that reason.
bool TouchesFloor(const KvBluePrint& bp, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (bp.map[static_cast<size_t>(y + dy)][static_cast<size_t>(x + dx)].code > 0) return true;
  return false;
}

int Count(const engine::Tilemap& map, const std::string& sprite) {
  int n = 0;
  map.ForEachTile([&](engine::Vec3Int, const engine::TileData& d) { n += d.sprite && d.sprite->name == sprite; });
  return n;
}

TEST_F(AuthoredAreasPaintTest, EveryAreaIsPaintedWhole) {
  kvtest::LogCapture errors;
  service->Boot(false);
  std::vector<KvAreaKey> tour = {{1, 0}, KvAreaKey::village, {0, 2}, {99, 1}};
  for (int act = 1; act <= 4; ++act) {
    const RuleAct* rule = BeanContainer::GetBean<RuleService>()->acts.Find(act);
    ASSERT_TRUE(rule) << act;
    for (int level = 1; level <= rule->maxLevel; ++level) tour.push_back({act, level});
  }
  for (const KvAreaKey& key : tour) {
    SCOPED_TRACE(key.ToString());
    // Boot leaves an area active, and a key equal to it is painted as it stands. Otherwise the
    // change needs the Run to take effect before the key is asserted.
    if (world().activeArea() != key) {
      world().ChangeArea({key, KvAreaEntranceMethod::Gate});
      Run(0.3f);
    }
    ASSERT_EQ(world().activeArea(), key);
    KvArea& area = *world().area();
    painter->Paint(area);
    const KvBluePrint& bp = area.dao->bp;
    // These count failures, not cells seen, so each must end at 0.
    int bare = 0, open = 0, cliffs = 0;
    for (int y = 1; y < bp.height - 1; ++y) {
      for (int x = 1; x < bp.width - 1; ++x) {
        const BpTile& t = bp.map[static_cast<size_t>(y)][static_cast<size_t>(x)];
        if (t.code > 0 && !layers.floor->HasTile({x, y, 0})) ++bare;
        // Rock with only rock around it may stay without a wall tile and is not counted.
        if (t.code == 0 && t.group == 1 && TouchesFloor(bp, x, y) && !layers.wall->HasTile({x, y, 0})) ++open;
        if (t.code == 0 && (t.group == 11 || t.group == 12) && !layers.floor->HasTile({x, y, 0})) ++cliffs;
      }
    }
    EXPECT_EQ(bare, 0) << "floor cells without a floor tile";
    EXPECT_EQ(open, 0) << "rock along the floor without a wall";
    EXPECT_EQ(cliffs, 0) << "cliff cells without ground";
    if (key.IsVillage()) {
      EXPECT_GT(Count(*layers.billboard, "sign_0"), 0) << "the main room's sign posts";
      EXPECT_GT(layers.bluff->tileCount(), 0u) << "the sea";
    }
    if (key == KvAreaKey{1, 3}) {
      EXPECT_EQ(Count(*layers.billboard, "pillar_0"), 4);
    }
  }
  // Each message becomes a failure of its own. A failed ASSERT above leaves the test first, and
  // then none are listed.
  for (const std::string& e : errors.messages) ADD_FAILURE() << e;
}

TEST_F(AuthoredAreasPaintTest, TheEndingSetsTheMusicOfEveryArea) {
  service->Boot(false);
  painter->Paint(*world().area());
  const std::string own = painter->GetBgm();
  EXPECT_NE(own, KvAreaPainter::kEndingBgm);
  BeanContainer::GetBean<KvHistoryService>()->AddActionHistory(KvActionHistoryType::Ending);
  // GetBgm is read after a Paint, so the area is painted again once the history has changed.
  painter->Paint(*world().area());
  EXPECT_EQ(painter->GetBgm(), "Bgm/chillout");
}

}  // namespace
}  // namespace kv
