// The authored tables under resources/Rules load and agree with each other.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Resources.h"
#include "foundation/strings/StringBundleService.h"
#include "model/rules/RuleService.h"
#include "support/AuthoredRules.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

// The tests share one RuleService that the fixture does not own: the pointer comes from
// kvtest::Authored() and is set once, before the first test. A test must therefore only read the
// tables, since a change would be seen by the tests that run after it.
class ContentTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    rules = kvtest::Authored().rules.get();
    loaded = kvtest::Authored().loaded;
    loadErrors = kvtest::Authored().loadErrors;
  }
  static inline RuleService* rules = nullptr;
  static inline bool loaded = false;
  static inline std::vector<std::string> loadErrors;
};

TEST_F(ContentTest, EveryTableLoadsWithoutErrors) {
  ASSERT_TRUE(loaded);
  // The streamed part runs only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(loadErrors.empty()) << loadErrors.front();
  // An unreadable credits table does not fail the load but leaves the list empty, so a successful
  // load alone does not prove that there are credits.
  EXPECT_FALSE(rules->credits.empty());
}

TEST_F(ContentTest, CodesTheGameRequiresExist) {
  ASSERT_TRUE(loaded);
  for (int code : {13, 14, 21, 31, 41, 51, 52, 455, 451, 452}) EXPECT_TRUE(rules->materials.Contains(code)) << code;
  for (int code : {13, 21, 31, 41, 51}) EXPECT_LT(code, 60);
  ASSERT_TRUE(rules->items.Contains(151));
  auto weapon = rules->items.at(151).type;
  EXPECT_TRUE(weapon == KvItemType::Bow || weapon == KvItemType::Sword);
  for (int level = 1; level <= 8; ++level) EXPECT_TRUE(rules->itemLevels.Contains(level)) << level;
  for (int act : {0, 1, 99}) EXPECT_TRUE(rules->acts.Contains(act)) << act;
  EXPECT_TRUE(rules->players.Contains(1));
  EXPECT_TRUE(rules->itemDrops.Contains(1));
  EXPECT_TRUE(rules->heroStats.Contains(1));
  EXPECT_TRUE(rules->heroStatLvUps.Contains(1));
  EXPECT_TRUE(rules->heroModeStats.Contains(KvGameMode::Normal));
  EXPECT_TRUE(rules->heroModeStats.Contains(KvGameMode::Hard));
  for (int b : {8, 20}) EXPECT_TRUE(rules->buildings.Contains(b)) << b;
  // GetSkill throws for a level that the skill lacks, so this line checks that the row exists as
  // well as its type.
  EXPECT_EQ(rules->GetSkill(57, 1).type, KvSkillType::BonusLife);
  for (int r : {31, 201, 202, 222}) EXPECT_TRUE(rules->resources.Contains(r)) << r;
  EXPECT_TRUE(rules->enemies.Contains(200));
  for (int no : {1, 4, 18, 64}) EXPECT_TRUE(rules->unlocks.Contains(no)) << no;
  EXPECT_TRUE(rules->pets.Contains(1));
  ASSERT_TRUE(rules->tubeSet.Contains(1));
  // The scripts are searched in full because their order is not fixed. A script with the right
  // code counts only if its first condition is Manual.
  for (int code : {101, 102}) {
    bool found = false;
    for (const auto& s : rules->scripts.at(KvUnitKey(KvUnitType::Hero, 1)).scripts) {
      found |= s.code == code && s.condition1Type == ScriptConditionType::Manual;
    }
    EXPECT_TRUE(found) << code;
  }
}

TEST_F(ContentTest, ReferencesBetweenTablesResolve) {
  ASSERT_TRUE(loaded);
  for (const auto& e : rules->enemies) {
    // A skill slot holding 0 is empty; any other value must be the code of an enemySkills row.
    for (int s : {e.s1, e.s2, e.s3, e.s4}) EXPECT_TRUE(s == 0 || rules->enemySkills.Contains(s)) << e.code;
    // With the Spawn pattern, v2 is read as an enemy code, so a number that is valid for other
    // patterns can be a broken reference here.
    if (e.ai == KvEnemyAIPattern::Spawn) {
      EXPECT_TRUE(rules->enemies.Contains(static_cast<int>(e.v2))) << e.code;
    }
  }
  for (const auto& s : rules->enemySkills) {
    // For these two skill codes v1 holds an enemy code, so it must resolve like one.
    if (s.code == 22 || s.code == 36) {
      EXPECT_TRUE(rules->enemies.Contains(static_cast<int>(s.v1))) << s.code;
    }
  }
  for (const auto& group : rules->areaEnemies) {
    // Each group needs at least one size1 row, while size2 may stay empty.
    EXPECT_FALSE(group.size1.empty()) << group.key.code();
    for (const auto* list : {&group.size1, &group.size2}) {
      for (const auto& row : *list) {
        for (int c : row.codes) EXPECT_TRUE(rules->enemies.Contains(c)) << row.area << " " << c;
        // Zero cells are dropped when the row is read, so codes.size() counts real enemies. A row
        // of formation 2 with code1 100 and code2 0 has one code and fails.
        if (row.formation == 2) {
          EXPECT_GE(row.codes.size(), 2u);
        }
      }
    }
  }
  for (const auto& r : rules->resources) {
    // Resources from code 200 up need no resourceMaterials row. For the rest the row is asserted
    // first, because the next line reads it with at().
    if (r.code >= 200) continue;
    ASSERT_TRUE(rules->resourceMaterials.Contains(r.code)) << r.code;
    for (const auto& m : rules->resourceMaterials.at(r.code).materials) EXPECT_TRUE(rules->materials.Contains(m.material));
  }
  // An artifact is also a material under the same code. Both rows have to be added together, and
  // the material row must carry the Artifact category.
  for (const auto& a : rules->artifacts) {
    ASSERT_TRUE(rules->materials.Contains(a.code)) << a.code;
    EXPECT_EQ(rules->materials.at(a.code).category, KvResourceCategory::Artifact);
  }
  for (const auto& m : rules->materials) {
    if (m.category == KvResourceCategory::Potion) {
      EXPECT_TRUE(rules->potions.Contains(m.code)) << m.code;
    }
    // The meaning of v1 depends on the category: for a Scroll it is a building code, for a Book a
    // number from 1 to 3.
    if (m.category == KvResourceCategory::Scroll) {
      EXPECT_TRUE(rules->buildings.Contains(static_cast<int>(m.v1)));
    }
    if (m.category == KvResourceCategory::Book) {
      EXPECT_TRUE(m.v1 >= 1 && m.v1 <= 3) << m.code;
    }
    for (const auto& part : m.recipe) EXPECT_TRUE(rules->materials.Contains(part.code)) << m.code;
    // Items and materials share one range of codes, so a new row in either table needs a code that
    // the other does not use.
    EXPECT_FALSE(rules->items.Contains(m.code)) << "item and material share code " << m.code;
  }
  for (const auto& u : rules->unlocks) {
    for (int req : u.required) EXPECT_TRUE(rules->unlocks.Contains(req)) << u.no << " needs " << req;
    // A building's unlock takes the building's own code as its number. Other unlocks numbered up
    // to 20 must keep off those codes: a Material unlock numbered 5 fails if building 5 exists,
    // while one numbered 21 is not checked for this.
    if (u.type == KvResourceType::Building) {
      EXPECT_EQ(u.no, u.code);
      EXPECT_TRUE(rules->buildings.Contains(u.code));
    } else if (u.no <= 20) {
      EXPECT_FALSE(rules->buildings.Contains(u.no)) << "unlock " << u.no << " uses a building code";
    }
    if (u.type == KvResourceType::Material) {
      EXPECT_TRUE(rules->materials.Contains(u.code));
    }
    if (u.type == KvResourceType::Skill) {
      EXPECT_TRUE(rules->skills.Contains(u.code));
    }
  }
  // A quest can be handed out by any unit, so all script sets are searched for a script of type
  // Quest with the quest's code.
  for (const auto& q : rules->quests) {
    bool given = false;
    for (const auto& set : rules->scripts) {
      for (const auto& s : set.scripts) given |= s.code == q.code && s.type == ScriptType::Quest;
    }
    EXPECT_TRUE(given) << "quest " << q.code;
    if (q.type == KvQuestReqType::Material) {
      EXPECT_TRUE(rules->materials.Contains(q.v1Int()));
    }
  }
  for (const auto& n : rules->npc) EXPECT_TRUE(rules->scripts.Contains(KvUnitKey(KvUnitType::Npc, n.code))) << n.code;
}

TEST_F(ContentTest, ProgressionTablesAreWhole) {
  ASSERT_TRUE(loaded);
  // Rows come in table order, so this checks their order as well as gaps: levels 1, 3, 2 fail at
  // the second row. Starting lastExp at -1 lets level 1 pass with exp 0. After that exp must rise
  // strictly, so 0, 20, 20 fails at level 3.
  auto checkLevels = [](const auto& index, const char* name) {
    int expected = 1, lastExp = -1;
    for (const auto& row : index) {
      EXPECT_EQ(row.level, expected++) << name;
      EXPECT_GT(row.exp, lastExp) << name;
      if (row.level == 1) {
        EXPECT_EQ(row.exp, 0) << name;
      }
      lastExp = row.exp;
    }
  };
  checkLevels(rules->heroLevels, "HeroLevel");
  checkLevels(rules->playerExp, "PlayerExp");
  for (const auto& set : rules->skills) {
    // maxLevel is the highest level added, not the number of rows, so counting up to it finds
    // holes. A skill with levels 1 and 3 has maxLevel 3 and fails at 2.
    for (int level = 1; level <= set.maxLevel; ++level) EXPECT_TRUE(set.skills.count(level)) << set.code;
  }
  for (KvItemType type : {KvItemType::Bow, KvItemType::Armor, KvItemType::Shield, KvItemType::Boots, KvItemType::Gloves,
                          KvItemType::Amulet, KvItemType::Ring}) {
    for (int level = 1; level <= 8; ++level) {
      bool any = false;
      // Both ends of an item's drop range count. Ranges may overlap, but together they must leave
      // no level from 1 to 8 without an item of this type.
      for (const auto& item : rules->items) any |= item.type == type && item.dropLvFrom <= level && level <= item.dropLvTo;
      EXPECT_TRUE(any) << EnumName(type) << " at drop level " << level;
    }
    std::set<KvStatType> stats;
    for (const auto& m : rules->itemMagics) {
      // targets already holds the single types behind a group such as Weapons, so a magic aimed at
      // the group counts for Bow too. Two magics with the same statType count once.
      if (m.targets.count(type)) stats.insert(m.statType);
    }
    EXPECT_GE(stats.size(), 6u) << EnumName(type);
  }
  // Pieces are added up over all tubes of set 1: a tube with the colours 1, 2, 3, 1 adds two to
  // colour 1, and an empty tube adds nothing. Each colour that appears must come to exactly four.
  std::map<int, int> colours;
  for (const auto& tube : rules->tubeSet.at(1).tubes) {
    EXPECT_LE(tube.colors.size(), 4u);
    for (int c : tube.colors) ++colours[c];
  }
  for (const auto& [colour, count] : colours) EXPECT_EQ(count, 4) << colour;
  // matUsage holds the demand after recipes are broken down to raw materials, so a raw material
  // that is used only inside another material still counts.
  for (int raw : RuleService::kRawMaterials) EXPECT_GT(rules->matUsage.at(raw), 0) << raw;
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Missing keys are gathered over all tables and checked once at the end, so one run reports how
// many are missing and names the first. Only the "en" text is required. The test loads its own
// rules and strings and clears the resource cache before doing so.
TEST(ContentNames, EveryAuthoredThingHasItsNames) {
  engine::Resources::ClearCache();
  RuleService rules;
  ASSERT_TRUE(rules.Initialize().Result());
  StringBundleService sb;
  ASSERT_TRUE(sb.Initialize().Result());
  std::vector<std::string> missing;
  auto need = [&](const std::string& key) {
    if (!sb.bundleSet.count(key) || !sb.bundleSet.at(key).count("en")) missing.push_back(key);
  };
  auto code = [](auto c) { return std::to_string(c); };
  for (const auto& r : rules.enemies) {
    // Enemies are named under two key patterns, and a new enemy needs both.
    need("enemy." + code(r.code) + ".name");
    need("enemy.name." + code(r.code));
  }
  for (const auto& r : rules.materials) {
    need("mat.name." + code(r.code));
    need("mat.desc." + code(r.code));
  }
  for (const auto& r : rules.items) need("item." + code(r.code) + ".name");
  for (const auto& r : rules.artifacts) need("artifact.name." + code(r.code));
  for (const auto& r : rules.buildings) {
    need("bd.name." + code(r.code));
    need("bd.desc." + code(r.code));
    need("building." + code(r.code) + ".name");
  }
  for (const auto& r : rules.skills) {
    need("skill." + code(r.code) + ".name");
    need("skill." + code(r.code) + ".desc");
  }
  for (const auto& r : rules.npc) need("npc." + code(r.code) + ".name");
  for (const auto& r : rules.pets) need("pet." + code(r.code) + ".name");
  for (const auto& r : rules.resources) need("resource." + code(r.code) + ".name");
  for (const auto& r : rules.pickaxes) {
    // A pickaxe of level 1 needs no name; names are required from level 2.
    if (r.level > 1) need("px.name." + code(r.level));
  }
  // The key's code is act times 100 plus level, so act 2, level 3 needs "waypoint.name.203".
  for (const auto& r : rules.waypoints) need("waypoint.name." + code(r.key().code()));
  for (const auto& r : rules.acts) {
    // Acts 0 and 99 must exist in the table, but they need no name.
    if (r.act >= 1 && r.act < 99) need("act.name." + code(r.act));
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

}  // namespace
}  // namespace kv
