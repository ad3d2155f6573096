/*
 * Checks the service that creates pet records, finds them by code, rebuilds their stats and resets
 * them for a dungeon run. The records live in petRepo, and NewPet hands out the same shared record
 * that Get later returns, so a test can change a record through its pointer and see what the
 * service does to it.
 */
#include <gtest/gtest.h>

#include "model/pet/PetFixture.h"
#include "model/rules/RuleCc.h"

namespace kv {
namespace {

using testing::LogCapture;

class KvPetServiceTest : public ::testing::Test, public testing::PetServices {};

TEST_F(KvPetServiceTest, PetsAreNumberedByTheirCodeInAnyOrder) {
  // Code 3 is created before code 1, so numbering by a running counter would give 1 and 2 and
  // fail.
  auto three = pets.NewPet(3, {2, 5});
  auto one = pets.NewPet(1, {});
  EXPECT_EQ(three->no, 3);
  EXPECT_EQ(one->no, 1);
  EXPECT_EQ(pets.Get(3), three);
  EXPECT_EQ(pets.Get(1), one);
  EXPECT_EQ(pets.Get(2), nullptr);
  EXPECT_EQ(three->pos, (KvVec{2, 5}));
  EXPECT_EQ(three->level, 1);
  EXPECT_EQ(three->exp, 0);
  EXPECT_EQ(three->owner, 0);
  EXPECT_FLOAT_EQ(three->stats.tickDot, 0.5f);
}

TEST_F(KvPetServiceTest, ASecondRecordForACodeIsRefusedAndTheFirstKept) {
  auto first = pets.NewPet(3, {1, 1});
  first->owner = 1;
  first->exp = 40;
  LogCapture log;
  // The refused call returns the existing record, not null, and its new position is dropped along
  // with the request.
  EXPECT_EQ(pets.NewPet(3, {9, 9}), first);
  EXPECT_TRUE(log.Has("Pet 3 already has a record"));
  EXPECT_EQ(petRepo.ReadAll().size(), 1u);
  EXPECT_EQ(first->owner, 1);
  EXPECT_EQ(first->exp, 40);
}

TEST_F(KvPetServiceTest, TheTableRoundTripsThroughTheSaveList) {
  auto pet = pets.NewPet(3, {1.5f, 2});
  pet->level = 2;
  pet->exp = 7;
  pet->owner = 1;
  pets.NewPet(1, {});
  Json saved = petRepo.ExportJson();
  ASSERT_EQ(saved.size(), 2u);
  std::vector<std::string> members;
  for (const auto& [name, value] : saved[0].items()) members.push_back(name);
  // The member names and their order are part of the save format, so renaming or moving one fails
  // here.
  EXPECT_EQ(members, (std::vector<std::string>{"no", "code", "pos", "stats", "level", "exp", "owner"}));

  KvPetRepository reloaded;
  ASSERT_TRUE(reloaded.ImportJson(saved));
  // The service now reads a fresh repository, so the answers below can come only from the imported
  // list.
  pets.repository.Set(&reloaded);
  auto back = pets.Get(3);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->pos, (KvVec{1.5f, 2}));
  EXPECT_EQ(back->level, 2);
  EXPECT_EQ(back->exp, 7);
  EXPECT_EQ(back->owner, 1);
  EXPECT_NE(pets.Get(1), nullptr);
}

TEST_F(KvPetServiceTest, StatsAreTheRowsLinesFollowedByThePetBuildingLines) {
  auto cc = std::make_shared<RuleCc>();
  // A copy under a new code, which leaves row 1 as the other tests expect it.
  RulePet row = *rules.pets.Find(1);
  row.code = 6;
  row.cc = cc;
  ASSERT_TRUE(rules.pets.Add(6, row));
  buildings.lines = {KvStat(KvStatType::Defense, 3, 3), KvStat(KvStatType::PhysicalAttack, 2, 4)};
  auto pet = pets.NewPet(6, {});
  // Set away from 1 to show that a refresh puts the level back.
  pet->level = 5;

  pets.RefreshPetStat(6);
  EXPECT_EQ(pet->level, 1);
  EXPECT_EQ(buildings.asked, (std::vector<KvUnitType>{KvUnitType::Pet}));
  ASSERT_EQ(pet->stats.all.size(), 4u);
  EXPECT_EQ(pet->stats.all[0].type, KvStatType::Life);
  EXPECT_FLOAT_EQ(pet->stats.all[0].maxV, 100);
  EXPECT_EQ(pet->stats.all[1].type, KvStatType::PhysicalAttack);
  EXPECT_FLOAT_EQ(pet->stats.all[1].minV, 6);
  EXPECT_FLOAT_EQ(pet->stats.all[1].maxV, 6);
  EXPECT_EQ(pet->stats.all[1].cc, cc);
  EXPECT_EQ(pet->stats.all[2].type, KvStatType::Defense);
  EXPECT_FLOAT_EQ(pet->stats.totalLife, 100);
  // The row's 6 plus the average of the building's 2 to 4, which is 3, makes 9.
  EXPECT_FLOAT_EQ(pet->stats.GetAvgSum(KvStatType::PhysicalAttack), 9);

  buildings.asked.clear();
  // Without a record the refresh returns before it asks the buildings, and it doesn't create one.
  pets.RefreshPetStat(4);  // no record
  EXPECT_TRUE(buildings.asked.empty());
  EXPECT_EQ(pets.Get(4), nullptr);
}

TEST_F(KvPetServiceTest, ADungeonRunResetsThePetsTheHeroLists) {
  auto listed = pets.NewPet(1, {});
  auto also = pets.NewPet(3, {});
  auto other = pets.NewPet(5, {});
  for (auto* p : {listed.get(), also.get(), other.get()}) {
    p->level = 4;
    p->exp = 50;
  }
  // The code without a record stands in the middle, so pet 1 is reset only if the loop goes on
  // after the miss.
  hero->dao->pets = {3, 7, 1};  // 7 has no record
  pets.OnReadyDungeon();
  for (auto* p : {listed.get(), also.get()}) {
    EXPECT_EQ(p->level, 1) << p->code;
    EXPECT_EQ(p->exp, 0) << p->code;
  }
  EXPECT_EQ(other->level, 4);
  EXPECT_EQ(other->exp, 50);
  EXPECT_EQ(pets.Get(7), nullptr);
  EXPECT_EQ(petRepo.ReadAll().size(), 3u);

  world.heroModel = nullptr;  // no hero yet: nothing to reset, nothing breaks
  other->level = 2;
  pets.OnReadyDungeon();
  EXPECT_EQ(other->level, 2);
}

}  // namespace
}  // namespace kv
