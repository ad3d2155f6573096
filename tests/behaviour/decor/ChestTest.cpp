// A chest on a cleared floor: the tap walks the real hero there, the chest opens once and drops its
// rewards, which pop, lie still for 0.8 s and then fly into the hero and land in the bag.
#include <gtest/gtest.h>

#include <set>

#include "behaviour/decor/DecorFixture.h"
#include "engine/anim/Animator.h"
#include "model/ground/KvDropUnit.h"
#include "presentation/decor/KvUnitDcObjects.h"
#include "presentation/ground/KvDropActor.h"

namespace decortest {
namespace {

using kv::KvVec;

constexpr int kMaterial = 21;

std::string ChestValue(int locked, int amount) {
  kv::KvChestValue v;
  v.locked = locked;
  v.rewards.push_back({kv::KvResourceType::Material, kMaterial, amount});
  return v.Serialize();
}

class ChestTest : public DecorSceneTest {
protected:
  void SetUp() override {
    DecorSceneTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(EnterFloor());
    KillEnemies();
    runner.Step(10);
  }
  int BagAmount(int code) {
    auto stack = materials()->GetAtBag(code);
    return stack ? stack->amount : 0;
  }
};

TEST_F(ChestTest, ATapWalksThereOpensOnceAndTheDropsFlyIntoTheBag) {
  const int before = BagAmount(kMaterial);
  kv::KvObject* chest = PlaceWith(251, Beside({2.5f, 0}), ChestValue(0, 3));
  ASSERT_NE(ActorOf(chest), nullptr);
  runner.Step(5);
  std::set<int> lying;  // the enemies' loot already on the floor
  for (auto& [no, d] : world()->area()->dropMaterials) lying.insert(no);

  // What a tap does with the chest as the hero's target.
  chest->OnTarget(hero());
  ASSERT_NE(actor()->currentAction, nullptr);
  EXPECT_EQ(actor()->currentAction->type, kv::KvUnitActionType::Walk);
  EXPECT_FLOAT_EQ(actor()->currentAction->range, 0.5f);
  // Tapped again while walking: the walk is replaced, the chest still opens once.
  runner.Step(3);
  chest->OnTarget(hero());

  auto* dc = DecoratorOf<kv::KvUnitDcChest>(chest);
  ASSERT_NE(dc, nullptr);
  ASSERT_TRUE(runner.RunUntil([&] { return dc->isOpening; }, 600)) << "the hero arrives and the chest opens";
  const KvVec aim = chest->gatePos().Add(hero()->pos().Subtract(chest->gatePos()).Normalize().Scalar(0.5f));
  EXPECT_LT(hero()->pos().Subtract(aim).Len(), 0.5f + 0.05f) << "within the walk's range of its point";
  ASSERT_TRUE(runner.RunUntil([&] { return !dc->isOpening; }, 120));
  auto value = kv::KvChestValue::From(chest->dao->value);
  ASSERT_TRUE(value);
  EXPECT_TRUE(value->opened);
  EXPECT_TRUE(value->rewards.empty());
  kv::KvArea& area = *world()->area();
  std::set<int> fresh;
  for (auto& [no, d] : area.dropMaterials)
    if (!lying.contains(no) && d->code() == kMaterial) fresh.insert(no);
  ASSERT_FALSE(fresh.empty()) << "the chest's rewards lie on the ground";
  for (int no : fresh) ASSERT_NE(dynamic_cast<kv::KvDropMaterialActor*>(area.dropMaterials.at(no)->actor), nullptr);

  // Fresh drops lie still for 0.8 s, even right beside the hero.
  runner.Step(40);
  EXPECT_EQ(BagAmount(kMaterial), before);
  for (int no : fresh) {
    ASSERT_TRUE(area.dropMaterials.contains(no));
    EXPECT_FALSE(area.dropMaterials.at(no)->IsDead());
  }

  ASSERT_TRUE(runner.RunUntil([&] { return BagAmount(kMaterial) >= before + 3; }, 240))
      << "the drops fly to the hero and the area puts them into the bag";
  runner.Step(2);
  for (int no : fresh) EXPECT_FALSE(area.dropMaterials.contains(no));

  // Touched again: the hero walks, nothing more drops.
  chest->OnTarget(hero());
  runner.Step(120);
  EXPECT_EQ(BagAmount(kMaterial), before + 3);
}

TEST_F(ChestTest, ALockedChestAwayFromTheVillageNeverOpensEvenWithTheKeyAtHome) {
  materials()->AddToChest(424, 1, false);
  kv::KvObject* chest = PlaceWith(253, Beside({2, 0}), ChestValue(424, 2));
  runner.Step(2);
  auto* dc = DecoratorOf<kv::KvUnitDcChest>(chest);
  ASSERT_NE(dc, nullptr);
  chest->OnTarget(hero());
  runner.Step(240);
  EXPECT_FALSE(dc->isOpening);
  EXPECT_FALSE(kv::KvChestValue::From(chest->dao->value)->opened);
  EXPECT_EQ(materials()->GetAtChest(424)->amount, 1) << "the key stays at home";
}

TEST(DiskTest, PathsGoThereAndBackWhenLooping) {
  kv::KvUnitDcDisk disk;
  disk.keyPoints = {{0, 0}, {1, 0}, {1, 1}};
  disk.easeType = kv::EaseType::linear;
  disk.OnBoot();
  ASSERT_EQ(disk.points.size(), 5u);
  EXPECT_EQ(disk.points[3].x, 1);
  EXPECT_EQ(disk.points[4].y, 0);
  EXPECT_NEAR(disk.PointAt(0.5f).x, 0.5f, 1e-5f);
  EXPECT_NEAR(disk.PointAt(2.5f).y, 0.5f, 1e-5f) << "third segment: from (1, 1) back down";
  disk.OnBoot();
  EXPECT_EQ(disk.points.size(), 5u) << "a reused body rebuilds the same path";
  disk.loop = false;
  disk.keyPoints = {{0, 0}, {2, 0}};
  disk.OnBoot();
  EXPECT_NEAR(disk.PointAt(1.5f).x, 1.0f, 1e-5f) << "A to B, then back to A at once";
  disk.keyPoints = {{3, 3}};
  disk.OnBoot();
  EXPECT_EQ(disk.PointAt(7).x, 3) << "fewer than two points never move";
}

}  // namespace
}  // namespace decortest
