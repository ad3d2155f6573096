/*
 * Checks the player service against in-memory repositories and hand-made rule rows: levelling,
 * paid unlocks, artifact slots, potion numbers, waypoints, saving and the pickaxe upgrade. Each
 * test adds the rules it needs, calls the service, then compares the stored player record with the
 * events the fixture collected from the world bus. Refused requests matter as much as granted
 * ones, so many checks show that a record or event list did not change.
 */
#include <gtest/gtest.h>

#include "model/hero/HeroFixture.h"

namespace kv {
namespace {

using testing::HeroServices;
using testing::LogCapture;

class KvPlayerServiceTest : public ::testing::Test, public HeroServices {
protected:
  int pointUpdates = 0;
  std::vector<int> unlocks, equippedArtifacts;
  // Listening starts before the test body runs, so the counters and lists hold the complete event
  // history of a test. They are never cleared, hence the before-and-after difference used in the
  // level test.
  void SetUp() override {
    world.bus.onUnlockPointUpdate.Add(this, [this] { ++pointUpdates; });
    world.bus.onUnlock.Add(this, [this](int no) { unlocks.push_back(no); });
    world.bus.onEquipArtifact.Add(this, [this](int code) { equippedArtifacts.push_back(code); });
  }
  // Looks the record up again on each call, so a check made after NewPlayer(2) reads what the
  // repository holds under 1 at that moment.
  KvPlayerDAO& player() { return *playerRepo.Read(1); }
  void ExpRows() {
    const std::pair<int, int> rows[] = {{2, 10}, {3, 30}, {4, 60}, {5, 100}};
    for (auto [level, exp] : rows) {
      RulePlayerExp r;
      r.level = level;
      r.exp = exp;
      rules.playerExp.Add(level, r);
    }
    rules.maxPlayerLevel = 5;
  }
};

TEST_F(KvPlayerServiceTest, NewPlayerTakesSizesAndLaterWorldsStartWithTwoUnlocks) {
  EXPECT_EQ(player().bagSize, 20);
  EXPECT_EQ(player().inventorySize, 30);
  EXPECT_EQ(player().remainUnlockPoint, 1);
  EXPECT_TRUE(player().unlocked.empty());
  players.NewPlayer(2);
  EXPECT_EQ(player().unlocked, (std::vector<int>{4, 18}));
}

TEST_F(KvPlayerServiceTest, PlayerLevelsStopBelowTheTopRow) {
  ExpRows();
  struct Case {
    int exp, level, points;
  };
  // Exp 50 reaches level 3, but 30 stops at 2, so a total equal to the row of level 3 is not
  // enough for it. With 1000 the player stops at 4 although level 5 has a row. Points grow by one
  // per level gained: 1 + 2 = 3 for the first case.
  for (Case c : {Case{50, 3, 3}, Case{30, 2, 2}, Case{1000, 4, 4}, Case{5, 1, 1}}) {
    player().level = 1;
    player().remainUnlockPoint = 1;
    player().exp = c.exp;
    int before = pointUpdates;
    players.RefreshPlayerExp();
    EXPECT_EQ(player().level, c.level) << "exp " << c.exp;
    EXPECT_EQ(player().remainUnlockPoint, c.points) << "exp " << c.exp;
    // A jump over several levels still fires one point update, and no gain fires none.
    EXPECT_EQ(pointUpdates - before, c.level > 1 ? 1 : 0);
  }
}

TEST_F(KvPlayerServiceTest, PaidUnlockSpendsOnePointOnlyForANewNumber) {
  RuleUnlock rule;
  rule.no = 7;
  players.PaidUnlock(rule);
  EXPECT_TRUE(player().IsUnlocked(7));
  EXPECT_EQ(player().remainUnlockPoint, 0);
  EXPECT_EQ(pointUpdates, 1);
  EXPECT_EQ(unlocks, std::vector<int>{7});

  // The point is given back so that the repeated unlock cannot be refused for lack of points; only
  // the duplicate number can explain the unchanged record and events.
  player().remainUnlockPoint = 1;
  LogCapture logs;
  players.PaidUnlock(rule);
  EXPECT_EQ(player().remainUnlockPoint, 1);
  EXPECT_EQ(pointUpdates, 1);
  EXPECT_EQ(unlocks, std::vector<int>{7});
  EXPECT_EQ(player().unlocked, std::vector<int>{7});

  player().remainUnlockPoint = 0;
  rule.no = 8;
  players.PaidUnlock(rule);
  EXPECT_TRUE(logs.Has("no remain unlock count"));
  EXPECT_FALSE(player().IsUnlocked(8));
}

TEST_F(KvPlayerServiceTest, RunesFillThreeSlotsOrFiveWithTheSlotUnlock) {
  // Unlock 30 governs the extra slots. The player does not hold it yet, so the first half runs
  // with three.
  AddUnlock(30, KvResourceType::ArtifactSlots, 0);
  for (int code = 1; code <= 6; ++code) {
    AddArtifact(code, KvArtifactCategory::Rune, KvStatType::Life, 1);
    artifacts.NewArtifact(code);
  }
  AddArtifact(9, KvArtifactCategory::Food, KvStatType::Life, 1);
  artifacts.NewArtifact(9);
  for (int code = 1; code <= 3; ++code) players.EquipArtifact(code);
  LogCapture logs;
  players.EquipArtifact(4);
  EXPECT_TRUE(logs.Has("no empty place 4"));
  EXPECT_EQ(players.GetRemainSlot(KvArtifactCategory::Rune), 0);
  // Categories count apart.
  players.EquipArtifact(9);
  // Rune slots are full here as well, yet the repeat is still reported as already attached.
  players.EquipArtifact(1);
  EXPECT_TRUE(logs.Has("already attached 1"));
  players.EquipArtifact(77);
  EXPECT_TRUE(logs.Has("no artifact 77"));

  player().AddUnlocked(30);
  players.EquipArtifact(4);
  players.EquipArtifact(5);
  // Rune 5 took the fifth and last slot, so 6 is turned away. The event list below shows that none
  // of the refused calls (4 at first, the second 1, 77 and 6) announced anything.
  players.EquipArtifact(6);
  EXPECT_EQ(equippedArtifacts, (std::vector<int>{1, 2, 3, 9, 4, 5}));
  players.DetachArtifact(2);
  EXPECT_EQ(player().artifacts, (std::vector<int>{1, 3, 9, 4, 5}));
}

TEST_F(KvPlayerServiceTest, PotionsAreNumberedAfterTheLastOne) {
  KvBattleBook book(3);
  RulePotion rule;
  rule.code = 2;
  rule.hpRate = 10;
  book.AddPotion(rule);
  EXPECT_EQ(book.potions.back().no, 1);
  book.AddPotion(rule);
  book.AddPotion(rule);
  // Leaves numbers 1 and 3. Numbering by size would give 3 again, a duplicate; counting on from
  // the last potion gives 4.
  book.potions.erase(book.potions.begin() + 1);
  EXPECT_EQ(book.AddPotion(rule).no, 4);
  EXPECT_EQ(book.potions.back().hpRate, 10);
}

TEST_F(KvPlayerServiceTest, RecordKeepsUnlocksAndWaypointsThroughTheSave) {
  players.AddWaypoint(KvAreaKey(1, 3));
  LogCapture logs;
  players.AddWaypoint(KvAreaKey(1, 3));
  player().AddUnlocked(5);
  player().AddUnlocked(5);
  EXPECT_TRUE(logs.Has("already unlocked"));
  EXPECT_EQ(player().waypoints.size(), 1u);
  player().battleBook = KvBattleBook(2);
  // A blank record, so whatever the checks find in it must have come through the JSON text.
  KvPlayerDAO copy;
  ASSERT_TRUE(FromJson(ToJson(player()), copy));
  EXPECT_TRUE(copy.IsVisited(KvAreaKey(1, 3)));
  EXPECT_TRUE(copy.IsUnlocked(5));
  ASSERT_TRUE(copy.battleBook);
  EXPECT_EQ(copy.battleBook->battleId, 2);
}

TEST_F(KvPlayerServiceTest, PickaxeUpgradeIsPaidAllOrNothing) {
  RuleMaterial m;
  m.code = 21;
  rules.materials.Add(21, m);
  RulePickaxe row;
  row.level = 2;
  row.mat1 = 21;
  row.mat1Count = 5;
  row.BuildRecipe();
  rules.pickaxes.Add(2, row);
  rules.maxPickaxeLevel = 2;
  int ups = 0;
  world.bus.onPickaxeLevelUp.Add(this, [&ups] { ++ups; });
  materials.AddToChest(21, 4, false);
  EXPECT_FALSE(players.ReqPickaxeLevelUp());
  EXPECT_EQ(player().pickaxeLevel, 1);
  // Brings the chest to exactly 5. The upgrade succeeds only because the refused attempt left the
  // first 4 untouched.
  materials.AddToChest(21, 1, false);
  EXPECT_TRUE(players.ReqPickaxeLevelUp());
  EXPECT_EQ(player().pickaxeLevel, 2);
  // Level 2 is the configured maximum, so a further request fails and the event count stays at
  // one.
  EXPECT_FALSE(players.ReqPickaxeLevelUp());
  EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace kv
