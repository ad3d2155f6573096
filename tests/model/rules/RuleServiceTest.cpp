/*
 * Runs RuleService on small tables written for each test, to fix what stops a load, what is only
 * logged, and what is worked out from the rows. A RuleFixture points the engine at a temporary
 * folder, Table writes a file there, and Load runs Initialize and hands back the error text.
 * Tables must be written before Load, because a service that has loaded does not read them again.
 * LogCapture has to be alive during the load to see its messages.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "tests/model/rules/RuleFixture.h"

namespace kv {
namespace {

using kvtest::LogCapture;
using kvtest::RuleFixture;

// Looks for a part of a message, so a case can name just the table and the start of the error.
bool HasMessage(const LogCapture& log, const std::string& text) {
  for (const auto& m : log.messages) {
    if (m.find(text) != std::string::npos) return true;
  }
  return false;
}

// Writing the Material table replaces the one from the fixture, so a test that does so has to
// repeat the five raw rows or the load fails. The header and the rows are separate so that a test
// can leave rows out or add its own.
const char* kMaterialHeader = "code\tcategory\tmat1\tmat1Count\tmat2\tmat2Count\tmat3\tmat3Count\n";
const char* kRaw = "13\t1\t0\t0\t0\t0\t0\t0\n21\t1\t0\t0\t0\t0\t0\t0\n31\t1\t0\t0\t0\t0\t0\t0\n"
                   "41\t1\t0\t0\t0\t0\t0\t0\n51\t1\t0\t0\t0\t0\t0\t0\n";

TEST(RuleService, MissingOrEmptyTablesAreLoggedAndLoadingGoesOn) {
  RuleFixture fx;
  // Npc is an empty file and Skill has no file at all; both are logged in the same way and neither
  // stops the load.
  fx.Table("Npc", "");
  fx.Table("Enemy", "code\tlife\n100\t50\n");
  LogCapture errors;
  RuleService rules;
  ASSERT_TRUE(fx.Load(rules));
  EXPECT_TRUE(rules.isReady);
  EXPECT_TRUE(HasMessage(errors, "No Rule for Skill"));
  EXPECT_TRUE(HasMessage(errors, "No Rule for Npc"));
  EXPECT_TRUE(rules.npc.empty());
  ASSERT_NE(rules.enemies.Find(100), nullptr);
  EXPECT_EQ(rules.enemies.at(100).life, 50);
  // Without a HeroLevel table the maximum stays 0.
  EXPECT_EQ(rules.maxHeroLevel, 0);
}

TEST(RuleService, BadTablesFailTheLoadWithTableAndError) {
  struct Case {
    const char* table;
    const char* text;
    const char* logged;
  };
  // The number in a message such as "[0].life" counts data rows from 0, without the header. A file
  // with only a comment line fails the load, unlike an empty file, which is just logged.
  const Case cases[] = {
      {"Enemy", "code\tlife\n100\t1\n100\t2\n", "Enemy An item with the same key has already been added. Key: 100"},
      {"Enemy", "code\tlife\n100\tlots\n", "Enemy [0].life: Can not read \"lots\""},
      {"Enemy", "code\tattackType\n100\tPhysical\n", "Enemy [0].attackType: Can not read \"Physical\" as KvStatType"},
      {"Enemy", "# only a comment\n", "Enemy Csv2Json"},
      {"Skill", "code\tlevel\n1\t1\n1\t1\n", "Skill An item with the same key"},
      {"BuildingLevelUp", "code\tlevel\n1\t2\n1\t2\n", "BuildingLevelUp An item with the same key"},
  };
  for (const auto& c : cases) {
    // Each case gets a new folder, so the bad table of one case cannot make the next one fail.
    RuleFixture fx;
    fx.Table(c.table, c.text);
    LogCapture errors;
    RuleService rules;
    std::string error;
    EXPECT_FALSE(fx.Load(rules, &error)) << c.text;
    EXPECT_FALSE(rules.isReady);
    EXPECT_TRUE(HasMessage(errors, c.logged)) << c.text << " -> " << (errors.messages.empty() ? "" : errors.messages.back());
    // Load fills error only when Initialize ends with an exception, so this tells a raised failure
    // from a plain false result.
    EXPECT_FALSE(error.empty());
  }
}

TEST(RuleService, UnreadableCreditsLeaveTheListEmpty) {
  RuleFixture fx;
  fx.Table("Credit", "type\tkey\n#\n");
  fx.Table("Credit", "type\tkey\tvalue\nMaybe\tk\tv\n");
  LogCapture errors;
  RuleService rules;
  // Credits are the exception among the bad tables: the same kind of unreadable enum cell in Enemy
  // stops the load, while here it is logged and the load succeeds.
  ASSERT_TRUE(fx.Load(rules));
  EXPECT_TRUE(rules.credits.empty());
  EXPECT_TRUE(HasMessage(errors, "Credit [0].type: Can not read"));
}

TEST(RuleService, MaximaAndTableOrder) {
  RuleFixture fx;
  // The highest values are deliberately not in the last row: level 3 comes before 2, and page 7
  // before 0. Maxima must come from comparing rows, while iteration keeps the order of the file.
  fx.Table("HeroLevel", "level\texp\n1\t0\n3\t50\n2\t20\n");
  fx.Table("Pickaxe", "level\tattack\n1\t1\n5\t9\n");
  fx.Table("PlayerExp", "level\texp\n1\t0\n2\t10\n");
  fx.Table("Building", "code\tpage\n1\t2\n2\t7\n3\t0\n");
  RuleService rules;
  ASSERT_TRUE(fx.Load(rules));
  EXPECT_EQ(rules.maxHeroLevel, 3);
  EXPECT_EQ(rules.maxPickaxeLevel, 5);
  EXPECT_EQ(rules.maxPlayerLevel, 2);
  EXPECT_EQ(rules.lastBdPage, 7);
  std::vector<int> order;
  for (const auto& row : rules.heroLevels) order.push_back(row.level);
  EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
}

TEST(RuleService, RawMaterialDemandAndExpansion) {
  RuleFixture fx;
  fx.Table("Material", std::string(kMaterialHeader) + kRaw +
                           "22\t0\t21\t2\t31\t1\t0\t0\n"   // 2 x 21 + 31
                           "23\t0\t22\t1\t0\t0\t41\t3\n"   // a third ingredient with its own count
                           "60\t0\t23\t1\t0\t0\t0\t0\n");  // 60 and above: no demand of its own
  // Demand starts from the Building, Pickaxe and BuildingLevelUp tables; a material's recipe
  // counts only when one of them asks for that material. Nothing here asks for 60, so 21 comes to
  // 15 and not to 17.
  fx.Table("Building", "code\tmat1\tmat1Count\tmat2\tmat2Count\n1\t22\t5\t21\t1\n2\t13\t4\t0\t0\n");
  fx.Table("Pickaxe", "level\tmat1\tmat1Count\n2\t23\t2\n");
  fx.Table("BuildingLevelUp", "code\tlevel\tmat1\tmat1Count\n1\t2\t51\t7\n");
  RuleService rules;
  ASSERT_TRUE(fx.Load(rules));
  // direct: 21 once, 13 four times, 51 seven times; 22 five times (10 x 21, 5 x 31);
  // 23 twice: 2 x 22 (4 x 21, 2 x 31) and 6 x 41.
  EXPECT_EQ(rules.matUsage, (std::map<int, int>{{13, 4}, {21, 15}, {31, 7}, {41, 6}, {51, 7}}));
  // Code 0 stands for an empty ingredient cell and expands to nothing.
  EXPECT_TRUE(rules.GetRawMat(0, 5).empty());
  // One 23 is one 22 plus three 41, and that 22 is two 21 plus one 31. The amount multiplies
  // through every step, so two of 60, each made of one 23, give double these counts.
  EXPECT_EQ(rules.GetRawMat(23, 1), (std::map<int, int>{{21, 2}, {31, 1}, {41, 3}}));
  EXPECT_EQ(rules.GetRawMat(60, 2), (std::map<int, int>{{21, 4}, {31, 2}, {41, 6}}));
}

TEST(RuleService, MaterialThirteenIsRawEvenWithARecipe) {
  RuleFixture fx;
  fx.Table("Material", std::string(kMaterialHeader) + "13\t1\t21\t2\t0\t0\t0\t0\n" +
                           "21\t1\t0\t0\t0\t0\t0\t0\n31\t1\t0\t0\t0\t0\t0\t0\n41\t1\t0\t0\t0\t0\t0\t0\n"
                           "51\t1\t0\t0\t0\t0\t0\t0\n");
  RuleService rules;
  ASSERT_TRUE(fx.Load(rules));
  // Expansion stops at 13 without looking at its recipe; following it would give twelve of 21
  // instead of six of 13.
  EXPECT_EQ(rules.GetRawMat(13, 6), (std::map<int, int>{{13, 6}}));
}

TEST(RuleService, BadRecipesFailTheLoad) {
  struct Case {
    const char* name;
    std::string material;
    std::string building;
    const char* error;
  };
  // Building recipes are checked for the code even when the count is 0, as with 33. Code 60 is
  // refused although it has a row. The table "code" with no rows keeps buildings out of the cases
  // that are about materials. In the last case each count fits an int and only the sum of
  // 4,000,000,000 does not.
  const Case cases[] = {
      {"building uses a code of 60 or more", std::string(kMaterialHeader) + kRaw + "60\t0\t0\t0\t0\t0\t0\t0\n",
       "code\tmat1\tmat1Count\n1\t60\t1\n", "Recipe names material 60"},
      {"building uses a code without a row", std::string(kMaterialHeader) + kRaw, "code\tmat2\tmat2Count\n1\t33\t0\n",
       "Recipe names material 33"},
      {"raw material missing", std::string(kMaterialHeader) + "13\t1\t0\t0\t0\t0\t0\t0\n", "code\n",
       "Raw material 21"},
      {"material recipe names no row", std::string(kMaterialHeader) + kRaw + "22\t0\t77\t1\t0\t0\t0\t0\n", "code\n",
       "material 77, which has no row"},
      {"recipe cycle", std::string(kMaterialHeader) + kRaw + "22\t0\t23\t1\t0\t0\t0\t0\n23\t0\t22\t1\t0\t0\t0\t0\n",
       "code\n", "cycle: 22 > 23 > 22"},
      // Counts were multiplied and added in int: 2 x 2,000,000,000 overflowed.
      {"recipe count overflows the expansion", std::string(kMaterialHeader) + kRaw + "22\t0\t21\t2000000000\t0\t0\t0\t0\n",
       "code\tmat1\tmat1Count\n1\t22\t2\n", "Recipe amounts of material 21 add up past 2147483647"},
      {"building counts overflow the demand", std::string(kMaterialHeader) + kRaw,
       "code\tmat1\tmat1Count\n1\t21\t2000000000\n2\t21\t2000000000\n", "Recipe amounts of material 21 add up past"},
  };
  for (const auto& c : cases) {
    RuleFixture fx;
    fx.Table("Material", c.material);
    fx.Table("Building", c.building);
    RuleService rules;
    std::string error;
    EXPECT_FALSE(fx.Load(rules, &error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

TEST(RuleService, LookupsAndSecondInitialize) {
  RuleFixture fx;
  // The levels are out of order, so the lookups below must go by level and not by position.
  fx.Table("Skill", "code\tlevel\ttype\tv1\n57\t1\tBonusLife\t0.3\n57\t3\t19\t0.5\n57\t2\t19\t0.4\n");
  // Unlocks 21 and 22 both lead to material 22, and GetUnlockRule gives the first in the table.
  // Requirements of 0 or below are dropped.
  fx.Table("Unlock", "no\ttype\tcode\trequired1\trequired2\n21\t1\t22\t0\t7\n22\tMaterial\t22\t-1\t0\n5\t5\t5\t0\t0\n");
  fx.Table("BuildingLevelUp", "code\tlevel\n1\t2\n1\t3\n");
  fx.Table("Variable", "key\tvalue\nInitDeck\t3/5/8\n");
  RuleService rules;
  ASSERT_TRUE(fx.Load(rules));
  EXPECT_EQ(rules.GetSkillMaxLevel(57), 3);
  EXPECT_FLOAT_EQ(rules.GetSkill(57, 2).v1, 0.4f);
  EXPECT_EQ(rules.GetSkill(57, 1).type, KvSkillType::BonusLife);
  // GetSkill throws for an unknown level, while the unlock, level-up and variable lookups return
  // null, so their callers have to check the result.
  EXPECT_THROW(rules.GetSkill(57, 4), std::out_of_range);
  ASSERT_NE(rules.GetUnlockRule(KvResourceType::Material, 22), nullptr);
  EXPECT_EQ(rules.GetUnlockRule(KvResourceType::Material, 22)->no, 21);
  EXPECT_EQ(rules.GetUnlockRule(KvResourceType::Skill, 22), nullptr);
  EXPECT_EQ(rules.unlocks.at(21).required, (std::vector<int>{7}));
  EXPECT_TRUE(rules.unlocks.at(22).required.empty());
  EXPECT_NE(rules.GetBuildingLevelUpRule(1, 3), nullptr);
  EXPECT_EQ(rules.GetBuildingLevelUpRule(1, 4), nullptr);
  EXPECT_EQ(rules.GetBuildingLevelUpRule(2, 2), nullptr);
  ASSERT_NE(rules.GetVariable(RuleVariableKey::InitDeck), nullptr);
  EXPECT_EQ(rules.GetVariable(RuleVariableKey::InitDeck)->GetIntListValue(), (std::vector<int>{3, 5, 8}));
  {
    // The capture starts only here, so the exact comparison sees nothing but the message of this
    // one lookup.
    LogCapture errors;
    EXPECT_EQ(rules.GetVariable(RuleVariableKey::None), nullptr);
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"Can not found variable for None"}));
  }
  // Loaded once: a changed table is not read again.
  fx.Table("Skill", "code\tlevel\n1\t1\n");
  // Writing the table cleared the resource cache, so it is the service itself that keeps the old
  // rows: Initialize succeeds again without reading.
  ASSERT_TRUE(fx.Load(rules));
  EXPECT_EQ(rules.skills.size(), 1u);
  EXPECT_TRUE(rules.skills.Contains(57));
}

}  // namespace
}  // namespace kv
