// The authored resource, pickaxe and building tables agree with each other and with what the
// models look up at run time.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "model/resource/KvResourceCore.h"
#include "model/rules/RuleService.h"
#include "support/AuthoredRules.h"

namespace kv {
namespace {

// Shares one loaded set of authored rules among the tests of this suite. The pointer is borrowed
// from the loader, so tests should read the tables and not change them.
class UnitContentTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    rules = kvtest::Authored().rules.get();
    loaded = kvtest::Authored().loaded;
  }
  static inline RuleService* rules = nullptr;
  static inline bool loaded = false;
};

TEST_F(UnitContentTest, MinedResourcesDropKnownMaterialsAndBombsHaveTheirEnemy) {
  // Stops here when loading failed, since the loops below would run over incomplete tables.
  ASSERT_TRUE(loaded);
  bool bomb = false, rock = false;
  for (const RuleResource& r : rules->resources) {
    EXPECT_GT(r.life, 0) << r.code;
    if (KvResourceCoreFactory::IsBomb(r.code)) bomb = true;
    // Codes from 200 up, such as the bombs 202 and 222, are not held to the yield check that
    // follows.
    if (r.code >= 200) continue;
    rock = true;
    // The yield picks one of these rows by weight: a mined resource without any would fail.
    const RuleResourceMaterialSet* set = rules->resourceMaterials.Find(r.code);
    ASSERT_NE(set, nullptr) << r.code;
    int total = 0;
    for (const RuleResourceMaterial& m : set->materials) {
      EXPECT_TRUE(rules->materials.Contains(m.material)) << r.code << " -> " << m.material;
      total += m.rate;
    }
    // Rows whose weights are all 0 would leave nothing to pick from.
    EXPECT_GT(total, 0) << r.code;
  }
  // Without these flags, a table with no bomb or no mined resource would pass unnoticed.
  EXPECT_TRUE(bomb);
  EXPECT_TRUE(rock);
  EXPECT_TRUE(rules->enemies.Contains(KvResourceCoreBomb::kEnemyCode));
}

TEST_F(UnitContentTest, EveryPickaxeLevelFromOneHasARow) {
  ASSERT_TRUE(loaded);
  ASSERT_GE(rules->maxPickaxeLevel, 1);
  // Walks every level up to the maximum, so a gap such as 1, 2, 4 fails at 3.
  for (int level = 1; level <= rules->maxPickaxeLevel; ++level) {
    ASSERT_TRUE(rules->pickaxes.Contains(level)) << level;
    EXPECT_GE(rules->pickaxes.at(level).moreDrop, 0);
  }
}

TEST_F(UnitContentTest, BuildingsHaveFootprintsRecipesAndTheirLevelUpsAndStatsNameThem) {
  ASSERT_TRUE(loaded);
  int levelled = 0;
  for (const RuleBuilding& b : rules->buildings) {
    EXPECT_GT(b.width, 0) << b.code;
    EXPECT_GT(b.height, 0) << b.code;
    EXPECT_FALSE(b.recipe.empty()) << b.code;
    // A building counts as levelled when it has a row for level 2, the first step up.
    if (rules->GetBuildingLevelUpRule(b.code, 2)) ++levelled;
  }
  EXPECT_GT(levelled, 0);
  // The reverse direction: level-up and stat sets must name a building that exists.
  for (const RuleBuildingLevelUpSet& set : rules->buildingLevelUps) {
    EXPECT_TRUE(rules->buildings.Contains(set.building)) << set.building;
    for (const auto& [level, row] : set.levelUps) EXPECT_FALSE(row.recipe.empty()) << set.building << "@" << level;
  }
  for (const RuleBuildingStatSet& set : rules->buildingStatSets) {
    EXPECT_TRUE(rules->buildings.Contains(set.building)) << set.building;
    for (const RuleBuildingStat& s : set.stats) {
      // Building stats may target heroes or pets and no other unit type.
      EXPECT_TRUE(s.target == KvUnitType::Hero || s.target == KvUnitType::Pet) << s.no;
      EXPECT_GE(s.level, 1) << s.no;
    }
  }
}

}  // namespace
}  // namespace kv
