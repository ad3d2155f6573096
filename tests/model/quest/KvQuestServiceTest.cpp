/*
 * Checks how quests are opened, judged, completed and saved. AddNewQuest records the NPC and the
 * time, IsSatisfied compares the quest's rule with the chest or the pet records, and CompleteQuest
 * takes the materials, stamps the time and fires the event collected in completed. Completing
 * depends on the judgement, so tests fill the chest or set a pet's owner first. The returned quest
 * is the shared record, so its state can be read after each call.
 */
#include <gtest/gtest.h>

#include "model/quest/QuestFixture.h"

namespace kv {
namespace {

using testing::FakeNpc;
using testing::LogCapture;

// The tests lean on a few fixture codes: quest 41 asks for 5 of material 31, 42 for pet 3, 43 has
// no request that can be checked, and 99 has no row.
class KvQuestServiceTest : public ::testing::Test, public testing::QuestServices {};

TEST_F(KvQuestServiceTest, OpeningRecordsTheNpcAndTheTruncatedClock) {
  world.clock.SetPlayTime(12.7f);
  FakeNpc npc(5);
  auto quest = quests.AddNewQuest(npc, 41);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quests.GetQuest(41), quest);
  EXPECT_EQ(quest->owner, 5);
  EXPECT_EQ(quest->state, KvQuestState::InProgress);
  // The clock stands at 12.7 and the record keeps whole seconds, cut off and not rounded to 13.
  EXPECT_EQ(quest->openAt, 12);
  EXPECT_EQ(quest->doneAt, 0);
}

TEST_F(KvQuestServiceTest, ReopeningKeepsTheFirstRecord) {
  FakeNpc npc(5);
  auto first = quests.AddNewQuest(npc, 41);
  materials.AddToChest(31, 5, false);
  quests.CompleteQuest(41);
  LogCapture log;
  FakeNpc other(2);
  // Asked for by another NPC and already complete, the quest still keeps its first owner and its
  // state.
  EXPECT_EQ(quests.AddNewQuest(other, 41), first);
  EXPECT_EQ(first->state, KvQuestState::Complete);
  EXPECT_EQ(first->owner, 5);
  EXPECT_TRUE(log.Has("Quest 41 is already opened"));
}

TEST_F(KvQuestServiceTest, AnNpcAnswersItsOpenQuestOnly) {
  FakeNpc npc(5), other(2);
  materials.AddToChest(31, 5, false);
  quests.AddNewQuest(npc, 41);
  quests.CompleteQuest(41);
  EXPECT_EQ(quests.GetInProgressNpcQuest(5), nullptr);
  // NPC 5 now has quest 41 complete and 43 open, so the lookup has to pass over the finished one.
  quests.AddNewQuest(npc, 43);
  quests.AddNewQuest(other, 42);

  auto open = quests.GetInProgressNpcQuest(5);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->code, 43);
  ASSERT_NE(quests.GetInProgressNpcQuest(2), nullptr);
  EXPECT_EQ(quests.GetInProgressNpcQuest(2)->code, 42);
  EXPECT_EQ(quests.GetInProgressNpcQuest(9), nullptr);
}

TEST_F(KvQuestServiceTest, MaterialQuestNeedsTheWholeAmountInTheChest) {
  struct Case {
    int inChest;  // -1: no stack at all
    bool satisfied;
  };
  // The limit lies between 4 and 5, and a surplus such as 9 is fine.
  const Case cases[] = {{-1, false}, {0, false}, {4, false}, {5, true}, {9, true}};
  FakeNpc npc(5);
  auto quest = quests.AddNewQuest(npc, 41);
  for (const Case& c : cases) {
    // Emptied for each case; otherwise the amounts would add up.
    chest.Clear();
    if (c.inChest >= 0) materials.AddToChest(31, c.inChest, false);
    EXPECT_EQ(quests.IsSatisfied(*quest), c.satisfied) << c.inChest;
  }
}

TEST_F(KvQuestServiceTest, CompletingTakesTheAmountOnceAndFiresOnce) {
  world.clock.SetPlayTime(30.9f);
  FakeNpc npc(5);
  auto quest = quests.AddNewQuest(npc, 41);
  materials.AddToChest(31, 5, false);

  quests.CompleteQuest(41);
  EXPECT_EQ(InChest(31), 0);
  EXPECT_EQ(quest->state, KvQuestState::Complete);
  EXPECT_EQ(quest->doneAt, 30);
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0], quest.get());
  EXPECT_FALSE(quests.IsSatisfied(*quest));

  // The chest could pay again and the clock has moved on, so the unchanged amount, time and event
  // count show that the finished state stops the second completion.
  materials.AddToChest(31, 5, false);
  world.clock.SetPlayTime(50);
  quests.CompleteQuest(41);
  EXPECT_EQ(InChest(31), 5);
  EXPECT_EQ(quest->doneAt, 30);
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(KvQuestServiceTest, AShortChestLeavesTheQuestOpen) {
  FakeNpc npc(5);
  auto quest = quests.AddNewQuest(npc, 41);
  materials.AddToChest(31, 4, false);
  quests.CompleteQuest(41);
  // Nothing is taken in part: 4 of the 5 stay where they are.
  EXPECT_EQ(InChest(31), 4);
  EXPECT_EQ(quest->state, KvQuestState::InProgress);
  EXPECT_TRUE(completed.empty());
  EXPECT_EQ(quests.GetInProgressNpcQuest(5), quest);

  quests.CompleteQuest(77);  // never opened
  EXPECT_TRUE(completed.empty());
}

TEST_F(KvQuestServiceTest, RescueNeedsThePetOwnedByTheHero) {
  FakeNpc npc(4);
  auto quest = quests.AddNewQuest(npc, 42);
  EXPECT_FALSE(quests.IsSatisfied(*quest));
  // A new record has owner 0, so having the pet in the table isn't enough.
  auto pet = pets.NewPet(3, {});
  EXPECT_FALSE(quests.IsSatisfied(*quest));
  pet->owner = 1;
  EXPECT_TRUE(quests.IsSatisfied(*quest));

  // Enough to pay for quest 41, to show that completing a rescue takes nothing from the chest.
  materials.AddToChest(31, 5, false);
  quests.CompleteQuest(42);
  EXPECT_EQ(quest->state, KvQuestState::Complete);
  EXPECT_EQ(InChest(31), 5);
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(KvQuestServiceTest, QuestsWithoutACheckableRequestAreNeverSatisfied) {
  FakeNpc npc(5);
  auto none = quests.AddNewQuest(npc, 43);
  // Opening succeeds even without a row for the code; the gap shows only when the quest is judged.
  auto unknown = quests.AddNewQuest(npc, 99);
  LogCapture log;
  EXPECT_FALSE(quests.IsSatisfied(*none));
  EXPECT_TRUE(log.Has("Need request type check logic:None"));
  EXPECT_FALSE(quests.IsSatisfied(*unknown));
  EXPECT_TRUE(log.Has("No quest rule for 99"));
  // An empty pointer is answered with false and not dereferenced.
  EXPECT_FALSE(quests.IsSatisfied(KvQuestService::Ptr{}));

  // A row whose amount is not a number is a data fault, not a crash.
  AddQuest(44, KvQuestReqType::Material, "31", "five");
  auto broken = quests.AddNewQuest(npc, 44);
  // 9 would cover a request for 5, so the refusal comes from the amount that can't be read as a
  // number.
  materials.AddToChest(31, 9, false);
  EXPECT_FALSE(quests.IsSatisfied(*broken));
  quests.CompleteQuest(44);
  EXPECT_EQ(broken->state, KvQuestState::InProgress);
  EXPECT_EQ(InChest(31), 9);
}

TEST_F(KvQuestServiceTest, TheTableRoundTripsThroughTheSaveList) {
  FakeNpc npc(5), other(2);
  world.clock.SetPlayTime(7);
  quests.AddNewQuest(npc, 41);
  quests.AddNewQuest(other, 42);
  materials.AddToChest(31, 5, false);
  // A second time, so that openAt and doneAt can't be mistaken for each other in the saved text.
  world.clock.SetPlayTime(9);
  quests.CompleteQuest(41);

  Json saved = questRepo.ExportJson();
  // The exact text ties down the member order and the numbers saved for the states: 1 for in
  // progress, 2 for complete.
  EXPECT_EQ(saved.dump(),
            R"([{"code":41,"owner":5,"state":2,"openAt":7,"doneAt":9},)"
            R"({"code":42,"owner":2,"state":1,"openAt":7,"doneAt":0}])");
  KvQuestRepository reloaded;
  ASSERT_TRUE(reloaded.ImportJson(saved));
  quests.repository.Set(&reloaded);
  // The finished state survived the reload, so NPC 5 has no open quest.
  EXPECT_EQ(quests.GetInProgressNpcQuest(5), nullptr);
  ASSERT_NE(quests.GetInProgressNpcQuest(2), nullptr);
  EXPECT_EQ(quests.GetInProgressNpcQuest(2)->code, 42);
  EXPECT_EQ(quests.GetQuest(41)->doneAt, 9);
}

}  // namespace
}  // namespace kv
