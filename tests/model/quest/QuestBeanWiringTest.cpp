/*
 * Builds a bean container from rows, lets it connect the quest, reward and pet services, and
 * compares the resulting pointers with the beans it hands out. It then plays one material quest
 * from reward to completion, because matching pointers alone would not show that the handlers were
 * registered.
 */
#include <gtest/gtest.h>

#include "model/combat/ServiceDoubles.h"
#include "model/quest/KvQuestService.h"

namespace kv {
namespace {

// Turns the world double into a bean, so the container can put it into the services' list of world
// sources.
class WorldHolderBean : public Bean, public testing::FakeWorldSource {};

// Takes the RuleService name in the rows below. The constructor adds the one quest row, as
// Initialize loads nothing: quest 41 asks 2 of material 31.
class QuestRules : public RuleService {
public:
  engine::Task<bool> Initialize() { co_return true; }
  QuestRules() {
    RuleQuest q;
    q.code = 41;
    q.type = KvQuestReqType::Material;
    q.v1 = "31";
    q.v2 = "2";
    quests.Add(41, q);
  }
};

// The field names and types must find the beans by name, and Initialize must register the handlers.
TEST(QuestBeanWiringTest, QuestRewardAndPetBeansAreWiredByName) {
  BeanContainer::Reset({
      BeanRowOf<WorldHolderBean>(BeanKind::Service),
      {BeanKind::Service, "RuleService", MakeBeanDef<QuestRules>()},
      BeanRowOf<KvArtifactService>(BeanKind::Service),
      BeanRowOf<KvMaterialService>(BeanKind::Service),
      BeanRowOf<KvPlayerService>(BeanKind::Service),
      BeanRowOf<KvPetService>(BeanKind::Service),
      BeanRowOf<KvQuestService>(BeanKind::Service),
      BeanRowOf<KvRewardService>(BeanKind::Service),
      BeanRowOf<KvArtifactRepository>(BeanKind::Repository),
      BeanRowOf<KvChestMaterialRepository>(BeanKind::Repository),
      BeanRowOf<KvBagMaterialRepository>(BeanKind::Repository),
      BeanRowOf<KvPlayerRepository>(BeanKind::Repository),
      BeanRowOf<KvPetRepository>(BeanKind::Repository),
      BeanRowOf<KvQuestRepository>(BeanKind::Repository),
  });
  ASSERT_TRUE(BeanContainer::Initialize().Result());
  auto* quests = BeanContainer::GetBean<KvQuestService>();
  auto* rewards = BeanContainer::GetBean<KvRewardService>();
  auto* pets = BeanContainer::GetBean<KvPetService>();
  auto* holder = BeanContainer::GetBean<WorldHolderBean>();
  ASSERT_TRUE(quests && rewards && pets && holder);
  EXPECT_EQ(quests->repository.get(), BeanContainer::GetBean<KvQuestRepository>());
  EXPECT_EQ(quests->rewardService.get(), rewards);
  EXPECT_EQ(quests->petService.get(), pets);
  EXPECT_EQ(quests->playerService.get(), BeanContainer::GetBean<KvPlayerService>());
  EXPECT_EQ(pets->repository.get(), BeanContainer::GetBean<KvPetRepository>());
  EXPECT_EQ(pets->ruleService.get(), BeanContainer::GetBean<RuleService>());
  // The world sources are a list, and the holder is the one bean here that provides a world.
  ASSERT_EQ(rewards->worldService.size(), 1u);

  int completed = 0;
  holder->world.bus.onNpcQuestComplete.Add(&completed, [&completed](KvQuestDAO*) { ++completed; });
  KvReward reward;
  reward.type = KvRewardType::Material;
  reward.code = 31;
  reward.amount = 2;
  // Puts 2 of material 31 in the chest, just what quest 41 asks, by way of the Material handler.
  rewards->ReceiveReward(reward, false);
  testing::FakeUnit npc(KvUnitType::Npc, 1);
  quests->AddNewQuest(npc, 41);
  quests->CompleteQuest(41);
  EXPECT_EQ(completed, 1);
  auto left = BeanContainer::GetBean<KvMaterialService>()->GetAtChest(31);
  // 2 received minus 2 handed in leaves 0, whether the stack is gone or stays with amount 0.
  EXPECT_EQ(left ? left->amount : 0, 0);
  // The bus belongs to the holder bean, so the listener goes before Reset drops the container.
  holder->world.bus.RemoveAll(&completed);
  BeanContainer::Reset();
}

}  // namespace
}  // namespace kv
