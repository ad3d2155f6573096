/*
 * Checks when an NPC takes up, re-checks and drops its quest, and when its actor is told. Quests
 * are filed through the quest service, their requests are met by putting materials in the chest,
 * and time is advanced with TickFor or a check is forced with RefreshQuest. The fake actor counts
 * the updates it receives.
 */
#include <gtest/gtest.h>

#include "model/npc/NpcFixture.h"

namespace kv::testing {
namespace {

class NpcQuestTest : public NpcTestBase {
protected:
  KvQuestService& quests() { return Get<KvQuestService>(); }
  KvMaterialService& materials() { return Get<KvMaterialService>(); }
};

TEST_F(NpcQuestTest, TheActorHearsOnlyWhenTheRequestTurnsMetOrUnmet) {
  auto npc = Booted(kFollower);
  quests().AddNewQuest(*npc, kFirstQuest);
  FakeNpcActor actor;
  npc->SetActor(&actor);
  TickFor(*npc, 1.5f);
  ASSERT_NE(npc->quest, nullptr);
  EXPECT_EQ(npc->quest->code, kFirstQuest);
  EXPECT_EQ(actor.questUpdates, 1);  // taken up
  EXPECT_FALSE(npc->questSatisfied);

  // Two of material 52 meet the first quest; taking one away further down makes it unmet again.
  materials().AddToChest(52, 2, false);
  TickFor(*npc, 1.1f);  // checked at most once a second, so within 1.1 s
  EXPECT_TRUE(npc->questSatisfied);
  EXPECT_EQ(actor.questUpdates, 2);
  TickFor(*npc, 3);
  EXPECT_EQ(actor.questUpdates, 2);  // the same answer tells nothing

  ASSERT_TRUE(materials().ReduceMaterialAtChest(52, 1));
  TickFor(*npc, 1.1f);
  EXPECT_FALSE(npc->questSatisfied);
  EXPECT_EQ(actor.questUpdates, 3);
}

TEST_F(NpcQuestTest, AHandedInQuestIsDroppedAtOnceAndTheNextOneTakenUpACheckLater) {
  auto npc = Booted(kFollower);
  quests().AddNewQuest(*npc, kFirstQuest);
  // Both quests are open, and the one added first is taken up first.
  quests().AddNewQuest(*npc, kSecondQuest);
  materials().AddToChest(52, 2, false);
  npc->RefreshQuest();  // picked up with no actor bound: nobody to tell
  FakeNpcActor actor;
  npc->SetActor(&actor);
  npc->RefreshQuest();
  ASSERT_NE(npc->quest, nullptr);
  EXPECT_EQ(npc->quest->code, kFirstQuest);
  EXPECT_TRUE(npc->questSatisfied);
  EXPECT_EQ(actor.questUpdates, 1);

  quests().CompleteQuest(kFirstQuest);
  npc->RefreshQuest();  // as the presenter does on the completion
  // The refresh drops the finished quest without picking the next one, so the actor gets one
  // update for the drop and another when the second quest arrives.
  EXPECT_EQ(npc->quest, nullptr);
  EXPECT_FALSE(npc->questSatisfied);
  EXPECT_EQ(actor.questUpdates, 2);

  TickFor(*npc, 1.1f);
  ASSERT_NE(npc->quest, nullptr);
  EXPECT_EQ(npc->quest->code, kSecondQuest);
  EXPECT_FALSE(npc->questSatisfied);
  EXPECT_EQ(actor.questUpdates, 3);
  TickFor(*npc, 2);
  EXPECT_EQ(actor.questUpdates, 3);
}

TEST_F(NpcQuestTest, QuestsAreCheckedOnlyWithAnActorBoundAndNoScriptPlaying) {
  auto npc = Booted(kFollower);
  quests().AddNewQuest(*npc, kFirstQuest);
  TickFor(*npc, 2);
  EXPECT_EQ(npc->quest, nullptr);  // no actor: no checks

  FakeNpcActor actor;
  npc->SetActor(&actor);
  world().scriptPlaying = true;
  TickFor(*npc, 2);
  EXPECT_EQ(npc->quest, nullptr);
  world().scriptPlaying = false;
  // A tenth of a second is enough: once the script ends, the NPC does not wait another full second
  // for its first check.
  TickFor(*npc, 0.1f);
  ASSERT_NE(npc->quest, nullptr);
  EXPECT_EQ(actor.questUpdates, 1);
}

TEST_F(NpcQuestTest, AnNpcWithoutBehaviourStillChecksItsQuests) {
  InstallBehaviours();
  auto npc = Booted(kStill);
  quests().AddNewQuest(*npc, kSecondQuest);
  FakeNpcActor actor;
  npc->SetActor(&actor);
  EXPECT_EQ(npc->ai, nullptr);
  // Eight of material 32 meet the second quest. The two updates stand for taking it up and for
  // finding it met.
  materials().AddToChest(32, 8, false);
  TickFor(*npc, 2.1f);
  EXPECT_TRUE(npc->questSatisfied);
  EXPECT_EQ(actor.questUpdates, 2);
}

TEST_F(NpcQuestTest, BootTakesUpTheOpenQuestSilently) {
  auto record = npcs().NewNpc(KvAreaKey::village, kFollower, {1, 1});
  // A throwaway model on the same record, needed because AddNewQuest takes an NPC. The quest is
  // thus on file before the tested model boots.
  KvNpc giver(record);
  quests().AddNewQuest(giver, kFirstQuest);
  auto npc = std::make_shared<KvNpc>(record);
  npc->Boot(world());
  ASSERT_NE(npc->quest, nullptr);
  EXPECT_EQ(npc->quest->owner, kFollower);
  EXPECT_EQ(Booted(kWanderer)->quest, nullptr);  // another NPC's quest is not its own
}

}  // namespace
}  // namespace kv::testing
