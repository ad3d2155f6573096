/*
 * Exercises the hero service on the hero record itself, without a hero model or an actor.
 * Experience leads to a level, a level to a skill point with candidates, and a chosen candidate to
 * new stats; areas and items feed the equipment slots. NewHero(1) creates the record that the
 * later calls work on, so it comes first in the tests that touch the hero. Listeners on the world
 * bus count the events the service sends along the way.
 */
#include <gtest/gtest.h>

#include "model/hero/HeroFixture.h"

namespace kv {
namespace {

using testing::HeroServices;
using testing::LogCapture;

class KvHeroServiceTest : public ::testing::Test, public HeroServices {
protected:
  int levelUps = 0, expUps = 0, statUpdates = 0;
  std::vector<int> equipped;
  void SetUp() override {
    world.bus.onHeroLevelUp.Add(this, [this] { ++levelUps; });
    world.bus.onHeroExpUp.Add(this, [this] { ++expUps; });
    world.bus.onHeroStatUpdated.Add(this, [this] { ++statUpdates; });
    world.bus.onItemEquip.Add(this, [this](KvItemDAO* item) { equipped.push_back(item->code); });
    // Four skills leave one spare when three candidates are drawn. All four give the same 5 life,
    // so the expected total does not depend on which are drawn.
    for (int code = 1; code <= 4; ++code) AddSkill(testing::SkillRow(code, 1, KvSkillType::HpBoost, 5));
  }
  // Reads the record anew on each call and dereferences it unchecked, so NewHero(1) must have run.
  KvHeroDAO& hero() { return *heroRepo.Read(1); }
};

TEST_F(KvHeroServiceTest, LevelFollowsTheFirstThresholdAboveTheExperience) {
  // The pairs sit on both sides of each threshold. For 25 the first threshold above is 60, that of
  // level 4, so the level is 3; beyond the last one the level stays at 4.
  const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {24, 2}, {25, 3}, {59, 3}, {60, 4}, {10000, 4}};
  for (auto [exp, level] : cases) EXPECT_EQ(heroes.CalculateLevel(exp), level) << "exp " << exp;
}

TEST_F(KvHeroServiceTest, NewHeroLifeGrowsWithLevel) {
  heroes.NewHero(1);
  EXPECT_FLOAT_EQ(hero().stats.totalLife, 100);
  EXPECT_EQ(hero().level, 1);
  // Written straight into the record, so the stats have to be refreshed by hand. Two levels above
  // the first add 2 x 10 to 100.
  hero().level = 3;
  heroes.RefreshHeroStat();
  EXPECT_FLOAT_EQ(hero().stats.totalLife, 120);
}

TEST_F(KvHeroServiceTest, TwoLevelsFromOneKillGiveOnePointAndThreeCandidates) {
  heroes.NewHero(1);
  // 30 passes the thresholds 10 and 25 at once and stays below 60. The jump counts as one level-up
  // event and one skill point.
  heroes.AddExp(1, 30);
  EXPECT_EQ(hero().level, 3);
  EXPECT_EQ(hero().remainSkill, 1);
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(expUps, 1);
  ASSERT_EQ(hero().newSkills.size(), 3u);
  // Within a level nothing more is granted.
  heroes.AddExp(1, 5);
  EXPECT_EQ(hero().remainSkill, 1);
  EXPECT_EQ(levelUps, 1);

  // Copied by value, because equipping the skill empties the candidate list.
  int chosen = hero().newSkills[1];
  // Spends the point and refreshes the stats: 100 base, 20 for level 3 and 5 from the skill make
  // 125.
  heroes.EquipSkill(chosen);
  EXPECT_EQ(hero().remainSkill, 0);
  EXPECT_EQ(hero().attachedSkills.at(chosen).level, 1);
  EXPECT_TRUE(hero().newSkills.empty());
  // The HpBoost skill now adds its life line.
  EXPECT_FLOAT_EQ(hero().stats.totalLife, 125);
}

TEST_F(KvHeroServiceTest, SkillOutsideTheCandidatesIsRefused) {
  heroes.NewHero(1);
  LogCapture logs;
  // Skill 2 has a rule row, but no level was gained and so no candidates were drawn; that alone
  // makes the service refuse it.
  heroes.EquipSkill(2);
  EXPECT_TRUE(logs.Has("this skill is not in the skill candidates"));
  EXPECT_TRUE(hero().attachedSkills.empty());
}

TEST_F(KvHeroServiceTest, DungeonStartGivesTheStartingWeaponOnce) {
  heroes.NewHero(1);
  heroes.OnStartArea(KvAreaKey::village);
  EXPECT_TRUE(hero().equips.empty());
  heroes.OnStartArea(KvAreaKey(1, 1));
  ASSERT_TRUE(hero().equips.contains(KvEquipSlotType::Weapon));
  auto weapon = items.Get(hero().equips.at(KvEquipSlotType::Weapon));
  ASSERT_TRUE(weapon);
  EXPECT_EQ(weapon->code, 151);
  EXPECT_EQ(weapon->dna, 50);
  EXPECT_EQ(equipped, std::vector<int>{151});
  EXPECT_GT(hero().stats.GetAvgSum(KvStatType::PhysicalAttack), 0);
  // The weapon slot is already filled, so a further area adds no second bow.
  heroes.OnStartArea(KvAreaKey(1, 2));
  EXPECT_EQ(items.GetAll().size(), 1u);
}

TEST_F(KvHeroServiceTest, EquippingOverAnItemDeletesTheOldOne) {
  heroes.NewHero(1);
  auto bow = items.AddItem(KvItemCategory::Normal, testing::kBow, 1, 50);
  auto sword = items.AddItem(KvItemCategory::Normal, testing::kSword, 1, 50);
  heroes.EquipItem(KvEquipSlotType::Weapon, *bow);
  heroes.EquipItem(KvEquipSlotType::Weapon, *sword);
  EXPECT_FALSE(items.Get(bow->no));
  EXPECT_EQ(hero().FindSlot(*sword), KvEquipSlotType::Weapon);
  EXPECT_EQ(hero().FindSlot(*bow), KvEquipSlotType::None);

  LogCapture logs;
  // An item can sit in one slot only. The sword is in the weapon slot, so the call is refused with
  // a log line and the shield slot stays empty.
  heroes.EquipItem(KvEquipSlotType::Shield, *sword);
  EXPECT_TRUE(logs.Has("Already equipped"));
  EXPECT_FALSE(hero().equips.contains(KvEquipSlotType::Shield));
}

TEST_F(KvHeroServiceTest, OnlyTheFirstPickaxeIsPutOn) {
  heroes.NewHero(1);
  // No EquipItem call is needed: adding the first pickaxe fills the slot. The second one is kept
  // as an item and replaces nothing.
  auto first = items.AddItem(KvItemCategory::Normal, testing::kPickaxe, 1, 50);
  auto second = items.AddItem(KvItemCategory::Normal, testing::kPickaxe, 1, 50);
  EXPECT_EQ(hero().equips.at(KvEquipSlotType::Pickaxe), first->no);
  EXPECT_TRUE(items.Get(second->no));
  EXPECT_FALSE(hero().IsEquipped(*second));
}

TEST_F(KvHeroServiceTest, ReadyDungeonResetsTheRunAndGrantsBonusSkillPoints) {
  heroes.NewHero(1);
  heroes.OnStartArea(KvAreaKey(1, 1));
  // Earns a skill point that the reset must drop. The bonus of 1.5 rounds to 2, and the old point
  // is not added to it.
  heroes.AddExp(1, 30);
  AddArtifact(7, KvArtifactCategory::Rune, KvStatType::BonusSkill, 1.5f);
  artifacts.NewArtifact(7);
  players.EquipArtifact(7);
  heroes.OnReadyDungeon();
  EXPECT_EQ(hero().level, 1);
  EXPECT_EQ(hero().exp, 0);
  EXPECT_TRUE(hero().equips.empty());
  // The reverse map from item to slot has to be emptied together with the slots, or the two would
  // disagree.
  EXPECT_TRUE(hero().equipsR.empty());
  EXPECT_EQ(hero().remainSkill, 2);  // 1.5 rounds away from zero
}

TEST_F(KvHeroServiceTest, RecordRoundTripRebuildsTheReverseIndex) {
  heroes.NewHero(1);
  hero().Equip(KvEquipSlotType::Armor, 9);
  hero().EquipSkill(3);
  // Taking the same skill again raises its level, and the skill count adds up levels: one skill at
  // level 2 counts as 2.
  hero().EquipSkill(3);
  KvHeroDAO copy;
  ASSERT_TRUE(FromJson(ToJson(hero()), copy));
  // The reverse map is not written to JSON, so reading has to rebuild it from the slots.
  EXPECT_EQ(copy.equipsR.at(9), KvEquipSlotType::Armor);
  EXPECT_EQ(copy.attachedSkills.at(3).level, 2);
  EXPECT_EQ(copy.GetSkillCount(), 2);
  EXPECT_FALSE(ToJson(hero()).contains("equipsR"));
}

}  // namespace
}  // namespace kv
