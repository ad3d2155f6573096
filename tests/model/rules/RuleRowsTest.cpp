/*
 * Checks how single table rows turn into rule structs: which cells are dropped, expanded or
 * combined while reading, and which texts are refused. Most tests pass a header and one line of
 * cells to Row, which sends them through the CSV and JSON converters, and then look at the derived
 * fields. The set and dialog tests fill their objects by hand, as do the variable checks. No
 * RuleService or resource folder is involved.
 */
#include <gtest/gtest.h>

#include "foundation/json/Csv.h"
#include "model/rules/RuleScriptRows.h"
#include "model/rules/RuleUnitRows.h"
#include "model/rules/RuleWorldRows.h"

namespace kv {
namespace {

// Rows read the way the rule service reads them: a one-row table through the converter.
template <class T>
T Row(const std::string& header, const std::string& cells) {
  std::vector<T> rows;
  std::string error;
  EXPECT_TRUE(FromJson(Csv2Json::ToJsonValue(header + "\n" + cells + "\n", '\t'), rows, error)) << error;
  EXPECT_EQ(rows.size(), 1u);
  // A failed read has already been reported above; returning a default row keeps the test from
  // indexing an empty vector.
  return rows.empty() ? T{} : rows[0];
}

TEST(RuleRows, CrowdControlIsBuiltOnlyWithAType) {
  // ccType 0 means no crowd control, so cc stays null although a duration of 3 is given.
  auto none = Row<RuleEnemy>("code\tccType\tccDuration\ts2\ts3", "1\t0\t3\t0\t12");
  EXPECT_EQ(none.cc, nullptr);
  EXPECT_EQ(none.s2, 0);
  EXPECT_EQ(none.s3, 12);
  auto slow = Row<RuleSkill>("code\tccType\tccEffect\tccFireRate\tccDuration\tccV1", "9\tSlow\tCold\t0.8\t0\t-0.5");
  ASSERT_NE(slow.cc, nullptr);
  EXPECT_EQ(slow.cc->type, KvCcType::Slow);
  EXPECT_EQ(slow.cc->effect, KvCcEffectType::Cold);
  EXPECT_FLOAT_EQ(slow.cc->fireRate, 0.8f);
  EXPECT_FLOAT_EQ(slow.cc->duration, 0.f);
  EXPECT_FLOAT_EQ(slow.cc->v1, -0.5f);
  // Enum columns take numbers as well as names: here 256 reads as Pet and 10 as Defense. GetStat
  // hands on the same cc object, so the pointers compare equal.
  auto stat = Row<RuleBuildingStat>("building\ttarget\tlevel\ttype\tminV\tmaxV\tccType", "1\t256\t2\t10\t3\t4\t5");
  KvStat line = stat.GetStat();
  EXPECT_EQ(line.type, KvStatType::Defense);
  EXPECT_EQ(line.magic, KvStatMagicType::None);
  EXPECT_EQ(line.cc, stat.cc);
  EXPECT_EQ(stat.target, KvUnitType::Pet);
}

TEST(RuleRows, RecipesKeepIngredientsWithACount) {
  // Ingredient 13 has count 0 and is dropped, so 21 moves up to index 0. A position in recipe
  // therefore does not tell which mat column it came from.
  auto b = Row<RuleBuilding>("code\tmat1\tmat1Count\tmat2\tmat2Count\tgateX\tgateY", "3\t13\t0\t21\t3\t0.5\t-1");
  ASSERT_EQ(b.recipe.size(), 1u);
  EXPECT_EQ(b.recipe[0].code, 21);
  EXPECT_EQ(b.recipe[0].amount, 3);
  EXPECT_FLOAT_EQ(b.gatePos.x, 0.5f);
  EXPECT_FLOAT_EQ(b.gatePos.y, -1.f);
  auto m = Row<RuleMaterial>("code\tmat1\tmat1Count\tmat2\tmat2Count\tmat3\tmat3Count", "22\t21\t2\t31\t1\t41\t3");
  ASSERT_EQ(m.recipe.size(), 3u);
  EXPECT_EQ(m.recipe[2].code, 41);
  EXPECT_EQ(m.recipe[2].amount, 3);
}

TEST(RuleRows, DerivedListsAndKeys) {
  // A group target adds its member types and stays in the set itself: Weapons gives five entries,
  // and 14 adds Ring.
  auto magic = Row<RuleItemMagic>("code\ttarget1\ttarget2", "1\tWeapons\t14");
  EXPECT_EQ(magic.targets, (std::set<KvItemType>{KvItemType::Weapons, KvItemType::Axe, KvItemType::Bow,
                                                  KvItemType::Sword, KvItemType::Staff, KvItemType::Ring}));
  auto armors = Row<RuleItemMagic>("code\ttarget1", "2\t6");
  EXPECT_EQ(armors.targets.size(), 5u);
  EXPECT_FALSE(armors.targets.count(KvItemType::Shield));

  // Letters become numbers from A = 1, with order and repeats kept. Blank text and a missing
  // column both give an empty tube.
  EXPECT_EQ(Row<RuleTube>("level\tno\tcolorKeys", "1\t0\tABCA").colors, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_TRUE(Row<RuleTube>("level\tno\tcolorKeys", "1\t1\t  ").colors.empty());
  EXPECT_TRUE(Row<RuleTube>("level\tno\tcolorKeys", "1\t2").colors.empty());

  // The 0 in code2 is skipped, and area 102 splits into 1 and 2.
  auto group = Row<RuleAreaEnemy>("area\tformation\tcode1\tcode2\tcode3\trate", "102\t3\t100\t0\t110\t5");
  EXPECT_EQ(group.codes, (std::vector<int>{100, 110}));
  EXPECT_EQ(group.key(), KvAreaKey(1, 2));
  // A row of formation 3 goes into neither list. GetEnemies gives null for 3, but for 2 it gives a
  // pointer even though that list is empty.
  RuleAreaEnemies enemies(group.key());
  enemies.Add(group);
  EXPECT_TRUE(enemies.size1.empty());
  EXPECT_TRUE(enemies.size2.empty());
  EXPECT_EQ(enemies.GetEnemies(3), nullptr);
  ASSERT_NE(enemies.GetEnemies(2), nullptr);

  auto unlock = Row<RuleUnlock>("no\tx\ty\trequired1\trequired2", "30\t2\t5\t0\t7");
  EXPECT_EQ(unlock.required, (std::vector<int>{7}));
  EXPECT_EQ(unlock.pos, KvVecInt(2, 5));

  EXPECT_EQ(Row<RuleWaypoint>("act\tlevel", "2\t3").key().code(), 203);
}

TEST(RuleRows, ScriptsQuestsAndVariables) {
  auto script = Row<RuleScript>("code\tunitType\tunitCode\tpriority\tcondition2Type\tcondition2Value",
                                "7\tNpc\t5\tHigh\tSceneStart\t1");
  // There is an entry for each of the three condition columns, unused ones with type None, so
  // condition2 is found at index 1.
  ASSERT_EQ(script.conditions.size(), 3u);
  EXPECT_EQ(script.conditions[0].type, ScriptConditionType::None);
  EXPECT_EQ(script.conditions[1].type, ScriptConditionType::SceneStart);
  EXPECT_EQ(script.conditions[1].valueInt(), 1);  // a digits cell read into a text column
  EXPECT_EQ(script.unitKey(), KvUnitKey(KvUnitType::Npc, 5));
  // The value is kept as text and converted only on request, so a wrong value throws when it is
  // asked for, not when it is stored.
  KvScriptCondition flag{ScriptConditionType::NoAreaFlag, "High"};
  EXPECT_EQ(flag.GetEnumValue<ScriptPriority>(), ScriptPriority::High);
  EXPECT_THROW(KvScriptCondition({ScriptConditionType::TalkCount, "x"}).valueInt(), std::invalid_argument);
  EXPECT_THROW(flag.GetEnumValue<KvWeatherType>(), std::invalid_argument);

  auto quest = Row<RuleQuest>("code\ttype\tv1\tv2", "40\t1\t21\t3");
  EXPECT_EQ(quest.type, KvQuestReqType::Material);
  EXPECT_EQ(quest.v1Int(), 21);
  EXPECT_EQ(quest.v2Int(), 3);

  RuleVariable v;
  v.value = "true";
  EXPECT_TRUE(v.GetBoolValue());
  v.value = "2.5";
  EXPECT_FLOAT_EQ(v.GetFloatValue(), 2.5f);
  // The whole text has to be an integer: "2.5" is refused, not cut to 2, and one bad part refuses
  // a whole list.
  EXPECT_THROW(v.GetIntValue(), std::invalid_argument);
  v.value = "3/x";
  EXPECT_THROW(v.GetIntListValue(), std::invalid_argument);
}

TEST(RuleRows, SkillSetsAndDialogWindows) {
  RuleSkillSet set(4);
  // Level 2 is added last, so maxLevel must be the highest level seen, not the latest. Adding a
  // level twice throws.
  for (int level : {1, 3, 2}) {
    RuleSkill s;
    s.code = 4;
    s.level = level;
    set.AddSkill(s);
  }
  EXPECT_EQ(set.maxLevel, 3);
  EXPECT_THROW(set.AddSkill(set.skills.at(2)), std::invalid_argument);

  RuleNpcDialogSet dialogs(5);
  // The fourth and fifth values are the hours from and to, with the end left out: 9 to 12 matches
  // hour 9 but not 12. 0 and 0 match at all hours tested, and 22 to 3 does not match 23. The last
  // entry belongs to event 2 and never shows up for event 1.
  dialogs.dialogs = {{1, 5, 1, 22, 3, "night"}, {2, 5, 1, 0, 0, "any"}, {3, 5, 1, 9, 12, "morning"},
                     {4, 5, 2, 0, 0, "other event"}};
  auto texts = [&](int hour) {
    std::vector<std::string> t;
    for (const auto& d : dialogs.GetDialog(1, hour)) t.push_back(d.text);
    return t;
  };
  EXPECT_EQ(texts(23), (std::vector<std::string>{"any"}));
  EXPECT_EQ(texts(9), (std::vector<std::string>{"any", "morning"}));
  EXPECT_EQ(texts(12), (std::vector<std::string>{"any"}));
}

}  // namespace
}  // namespace kv
