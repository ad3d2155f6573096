// The authored quest and pet tables work through the services: every quest can be met and completed.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "foundation/math/KvUtil.h"
#include "model/quest/QuestFixture.h"
#include "support/AuthoredRules.h"

namespace kv {
namespace {

// Runs the services of the quest fixture on the shared authored tables, which are fetched once and
// not owned here.
class AuthoredQuestsTest : public ::testing::Test, public testing::QuestServices {
protected:
  static void SetUpTestSuite() {
    tables = kvtest::Authored().rules.get();
    loaded = kvtest::Authored().loaded;
  }
  static inline RuleService* tables = nullptr;
  static inline bool loaded = false;

  void SetUp() override {
    // A failure in SetUp keeps the test body from running, so the tests needn't check loaded
    // again.
    ASSERT_TRUE(loaded);
    // All three services switch together, so the codes a quest names are looked up in the same
    // tables as the quest.
    quests.ruleService.Set(tables);
    materials.ruleService.Set(tables);
    pets.ruleService.Set(tables);
  }

  // The NPC whose quest script gives the quest; 0 when none does.
  static int Giver(int code) {
    for (const auto& set : tables->scripts) {
      for (const auto& s : set.scripts) {
        // The first script that matches in code, type and unit type decides the giver.
        if (s.code == code && s.type == ScriptType::Quest && s.unitType == KvUnitType::Npc) return s.unitCode;
      }
    }
    return 0;
  }
};

TEST_F(AuthoredQuestsTest, EveryQuestCanBeMetAndCompleted) {
  ASSERT_FALSE(tables->quests.empty());
  for (const RuleQuest& row : tables->quests) {
    int npc = Giver(row.code);
    ASSERT_NE(npc, 0) << row.code;
    testing::FakeNpc giver(npc);
    auto quest = quests.AddNewQuest(giver, row.code);
    // Chest and pets carry over from row to row, so a quest must start unmet. Two rescue quests
    // for the same pet would fail here, because the first leaves it owned.
    EXPECT_FALSE(quests.IsSatisfied(*quest)) << row.code;
    // The else branch below treats whatever isn't Material as a rescue, so a further type needs
    // its own branch first.
    ASSERT_TRUE(row.type == KvQuestReqType::Material || row.type == KvQuestReqType::RescuePet) << row.code;
    if (row.type == KvQuestReqType::Material) {
      ASSERT_GT(row.v2Int(), 0) << row.code;
      // Exactly the requested amount, so the chest must be back at 0 once the quest is completed.
      materials.AddToChest(row.v1Int(), row.v2Int(), false);
    } else {
      ASSERT_TRUE(tables->pets.Contains(row.v1Int())) << row.code;
      // A record alone doesn't meet the request; the owner has to be 1.
      pets.NewPet(row.v1Int(), {})->owner = 1;
    }
    EXPECT_TRUE(quests.IsSatisfied(*quest)) << row.code;
    EXPECT_EQ(quests.GetInProgressNpcQuest(npc), quest) << row.code;
    quests.CompleteQuest(row.code);
    EXPECT_EQ(quest->state, KvQuestState::Complete) << row.code;
    if (row.type == KvQuestReqType::Material) {
      EXPECT_EQ(InChest(row.v1Int()), 0) << row.code;
    }
  }
  EXPECT_EQ(completed.size(), tables->quests.size());
}

TEST_F(AuthoredQuestsTest, EveryPetHasStatsAndTheFirstCanAttack) {
  ASSERT_TRUE(tables->pets.Contains(1));
  for (const RulePet& row : tables->pets) {
    pets.NewPet(row.code, {});
    pets.RefreshPetStat(row.code);
    EXPECT_FLOAT_EQ(pets.Get(row.code)->stats.totalLife, 100) << row.code;
  }
  const RulePet& first = *tables->pets.Find(1);
  // Only pet 1 is held to this, so the others may be unable to attack.
  EXPECT_GT(first.attack, 0);
  EXPECT_GT(KvUtil::ValueFor(first.attackSpeed), 0);
  EXPECT_GT(KvUtil::ValueFor(first.attackRange), 0);
}

}  // namespace
}  // namespace kv
