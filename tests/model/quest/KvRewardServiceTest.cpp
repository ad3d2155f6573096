/*
 * Feeds single rewards to the reward service and checks what reaches the chest and the artifact
 * store, and whether the received event is announced. The fixture listens on the world bus and
 * keeps what it hears, so the tests read its lists and counters after each call.
 */
#include <gtest/gtest.h>

#include "model/quest/QuestFixture.h"

namespace kv {
namespace {

using testing::LogCapture;

class KvRewardServiceTest : public ::testing::Test, public testing::QuestServices {
protected:
  static KvReward Reward(KvRewardType type, int code, int amount) {
    KvReward r;
    r.type = type;
    r.code = code;
    r.amount = amount;
    return r;
  }
};

TEST_F(KvRewardServiceTest, MaterialGoesToTheChestAndTheEventOnlyWhenAsked) {
  KvReward reward = Reward(KvRewardType::Material, 31, 3);
  rewards.ReceiveReward(reward, false);
  EXPECT_EQ(InChest(31), 3);
  EXPECT_EQ(materialUpdates, 1);
  EXPECT_TRUE(received.empty());

  rewards.ReceiveReward(reward, true);
  EXPECT_EQ(InChest(31), 6);
  ASSERT_EQ(received.size(), 1u);
  // Listeners get the caller's own object, not a copy, so its address must match.
  EXPECT_EQ(received[0], &reward);
}

TEST_F(KvRewardServiceTest, ArtifactIsGrantedUnlessItsCodeIsZero) {
  KvReward none = Reward(KvRewardType::Artifact, 0, 1);
  rewards.ReceiveReward(none, true);
  EXPECT_TRUE(artifacts.GetArtifacts().empty());

  KvReward one = Reward(KvRewardType::Artifact, 12, 1);
  rewards.ReceiveReward(one, true);
  ASSERT_NE(artifacts.GetArtifact(12), nullptr);
  EXPECT_EQ(artifacts.GetArtifacts().size(), 1u);
  // Both calls are announced, even the first, whose code 0 granted nothing.
  EXPECT_EQ(received.size(), 2u);
}

TEST_F(KvRewardServiceTest, KindsWithoutAHandlerAreLoggedAndGrantNothing) {
  for (KvRewardType type : {KvRewardType::None, KvRewardType::Gem, KvRewardType::Exp, KvRewardType::Skill,
                            KvRewardType::Pickaxe, KvRewardType::BuildingLvUp}) {
    // A fresh capture for each kind, so a line logged for an earlier kind cannot satisfy this
    // check.
    LogCapture log;
    KvReward reward = Reward(type, 31, 3);
    rewards.ReceiveReward(reward, true);
    EXPECT_TRUE(log.Has("No reward handler for " + EnumName(type))) << EnumName(type);
  }
  EXPECT_EQ(InChest(31), 0);
  EXPECT_TRUE(artifacts.GetArtifacts().empty());
  // Although the event was asked for each time, a reward without a handler is not announced.
  EXPECT_TRUE(received.empty());
}

TEST_F(KvRewardServiceTest, ACloneIsIndependent) {
  KvReward reward = Reward(KvRewardType::Material, 31, 3);
  KvReward copy = reward.Clone();
  copy.amount = 10;
  EXPECT_EQ(reward.amount, 3);
  EXPECT_EQ(copy.type, KvRewardType::Material);
  EXPECT_EQ(copy.code, 31);
  EXPECT_EQ(ToJsonText(reward), R"({"type":3,"code":31,"amount":3})");
}

}  // namespace
}  // namespace kv
