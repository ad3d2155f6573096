/*
 * Checks the history service on the real bean container, with a small world holder as its source
 * of world, player and play time. Play, clear and death counts go into per-area records and are
 * summed by act or overall; action history is recorded and announced on the world bus. A summary
 * combines those totals with the world's facts and the player record, so it needs both to exist.
 */
#include <gtest/gtest.h>

#include "model/history/KvHistoryService.h"
#include "model/history/WorldDoubles.h"

namespace kv {
namespace {

class HistoryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Uses the game's own bean table, and the size check stops the test at once if one of the four
    // names is not found there.
    auto rows = testing::GameRows(
        {"KvHistoryService", "KvActionHistoryRepository", "KvPlayHistoryRepository", "KvPlaySummaryRepository"});
    ASSERT_EQ(rows.size(), 4u);
    // The holder implements both world source interfaces, so the history service can get its world
    // from it once the container is initialized.
    rows.push_back(BeanRowOf<testing::WorldHolder>(BeanKind::Service));
    BeanContainer::Reset(rows);
    ASSERT_TRUE(BeanContainer::Initialize().Result());
    history = BeanContainer::GetBean<KvHistoryService>();
    holder = BeanContainer::GetBean<testing::WorldHolder>();
    ASSERT_NE(history, nullptr);
  }
  // The container is shared through static calls, so it is emptied for the next test. The history
  // and holder pointers must not be used after this.
  void TearDown() override { BeanContainer::Reset(); }

  KvHistoryService* history = nullptr;
  testing::WorldHolder* holder = nullptr;
};

TEST_F(HistoryTest, PlayCountsAddUpPerAreaPerActAndOverall) {
  for (int i = 0; i < 3; ++i) history->AddPlayHistory({2, 1});
  history->AddPlayHistory({2, 2});
  history->AddPlayHistory({3, 1});
  history->AddPlayHistory(KvAreaKey::village);

  EXPECT_EQ(history->GetPlayedLevel({2, 1}), 3);
  EXPECT_EQ(history->GetPlayLevel(2), 4);
  EXPECT_EQ(history->GetPlayLevel(3), 1);
  // Act 0 asks for the overall sum: 3 + 1 in act 2, 1 in act 3 and 1 in the village make 6.
  EXPECT_EQ(history->GetPlayLevel(0), 6);
  EXPECT_EQ(history->GetTotalPlayLevel(), 6);
  // An area that was never entered counts as zero instead of failing.
  EXPECT_EQ(history->GetPlayedLevel({4, 1}), 0);
}

TEST_F(HistoryTest, ClearsAndDeathsCountOnlyInAreasEntered) {
  // Without an earlier play record these two calls are dropped and create none, which is why the
  // null check and the zero total follow.
  history->AddClearHistory({2, 1});
  history->AddDeathHistory({2, 1});
  EXPECT_EQ(history->GetPlayHistory({2, 1}), nullptr);
  EXPECT_EQ(history->GetTotalClearLevel(), 0);

  history->AddPlayHistory({2, 1});
  history->AddPlayHistory({3, 2});
  // Adding the plays may have marked the table already, so the flag is cleared to show that the
  // clear itself sets it.
  history->playHistoryRepository->dirty = false;
  history->AddClearHistory({2, 1});
  EXPECT_TRUE(history->playHistoryRepository->dirty);  // changed in place, so the table is marked
  history->AddClearHistory({3, 2});
  history->AddDeathHistory({3, 2});
  history->AddDeathHistory({3, 2});

  EXPECT_EQ(history->GetClearedLevel({2, 1}), 1);
  EXPECT_EQ(history->GetClearLevel(3), 1);
  EXPECT_EQ(history->GetClearLevel(0), 2);
  // Both deaths belong to area 3-2; the one reported before 2-1 was entered left no trace.
  EXPECT_EQ(history->GetTotalDeathCount(), 2);
}

TEST_F(HistoryTest, ActionHistoryIsRecordedAndAnnouncedOnce) {
  std::vector<KvActionHistoryType> fired;
  holder->world.bus.onActionHistory.Add(this, [&fired](KvActionHistoryType t) { fired.push_back(t); });
  history->AddActionHistory(KvActionHistoryType::Build);
  history->AddActionHistory(KvActionHistoryType::Build);
  EXPECT_TRUE(history->HasActionHistory(KvActionHistoryType::Build));
  EXPECT_FALSE(history->HasActionHistory(KvActionHistoryType::Ending));
  EXPECT_EQ(fired, std::vector<KvActionHistoryType>{KvActionHistoryType::Build});

  holder->running = false;  // no world: still recorded, nothing to announce on
  history->AddActionHistory(KvActionHistoryType::Ending);
  EXPECT_TRUE(history->HasActionHistory(KvActionHistoryType::Ending));
}

TEST_F(HistoryTest, SummaryIsTakenFromTheWorldAndReplacesTheOlderOne) {
  history->AddPlayHistory({2, 1});
  history->AddClearHistory({2, 1});
  history->AddDeathHistory({2, 1});
  // The summary's kill count is read from the player's exp, so 17 here reappears as killCount
  // below.
  holder->world.playerRecord->exp = 17;

  auto first = history->Summary();
  ASSERT_NE(first, nullptr);
  // The play time of 125.9 s is cut to 125, not rounded. The clear and death counts are the
  // history's overall totals.
  EXPECT_EQ(ToJsonText(*first),
            R"({"pk":3,"no":3,"mode":1,"playTime":125,"killCount":17,"clearLevel":1,"deathCount":1})");

  holder->world.playerRecord->exp = 20;
  holder->facts.realPlayTime = 200.2;
  // The world number is still 3, and it serves as the record's key, so this summary overwrites the
  // first instead of adding a second.
  history->Summary();
  auto all = history->GetSummaries();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->killCount, 20);
  EXPECT_EQ(all[0]->playTime, 200);

  history->RemoveSummary(3);
  EXPECT_TRUE(history->GetSummaries().empty());
}

TEST_F(HistoryTest, NoSummaryWithoutWorldOrPlayer) {
  holder->world.playerRecord.reset();
  EXPECT_EQ(history->Summary(), nullptr);
  // The player is restored before the world is stopped, so each missing part is tested alone.
  // Neither attempt may leave a stored summary behind.
  holder->world.playerRecord = KvPlayerDAO{};
  holder->running = false;
  EXPECT_EQ(history->Summary(), nullptr);
  EXPECT_TRUE(history->GetSummaries().empty());
}

TEST(PlayHistoryRecordTest, OlderMemberNamesCarryOver) {
  struct Case {
    const char* text;
    int play, clear;
  };
  // The older playLevel and clearLevel values are used only where the newer member is zero or
  // absent: play 0 with playLevel 5 reads as 5, but play 3 beats it. With neither clear name
  // present the count is 0.
  for (const Case& c : {Case{R"({"key":{"act":2,"level":1},"play":0,"playLevel":5,"clearLevel":2})", 5, 2},
                        Case{R"({"key":{"act":2,"level":1},"play":3,"clear":1,"playLevel":5,"clearLevel":2})", 3, 1},
                        Case{R"({"key":{"act":2,"level":1},"play":4})", 4, 0}}) {
    KvPlayHistoryDAO dao;
    std::string error;
    ASSERT_TRUE(FromJsonText(c.text, dao, error)) << error;
    EXPECT_EQ(dao.play, c.play) << c.text;
    EXPECT_EQ(dao.clear, c.clear) << c.text;
    // The key is derived from the area: act 2, level 1 gives 201.
    EXPECT_EQ(dao.pk(), 201);
  }
  KvPlayHistoryDAO fresh;
  fresh.key = {2, 1};
  fresh.play = 1;
  // The older names are still written, but as zeros, so they cannot override the newer counts when
  // the text is read back.
  EXPECT_EQ(ToJsonText(fresh), R"({"key":{"act":2,"level":1},"play":1,"clear":0,"death":0,"playLevel":0,"clearLevel":0})");
  KvActionHistoryDAO action;
  action.type = KvActionHistoryType::BasicTutorial5;
  // The type is saved as its number, so reordering the enum would change the meaning of existing
  // saves.
  EXPECT_EQ(ToJsonText(action), R"({"type":4})");
}

}  // namespace
}  // namespace kv
