// The rich-text builders of stats, skills and pickaxes, on a small string bundle and rule rows made
// here, with the HUD's default colours (magic #5B9BFF, level-up #6BE36B).
#include <gtest/gtest.h>

#include <memory>

#include "foundation/strings/StringBundleService.h"
#include "hud/dashboard/KvuStatTexts.h"
#include "model/item/KvItemDAO.h"
#include "model/rules/RuleCc.h"
#include "model/rules/RuleService.h"
#include "support/LogCapture.h"

namespace hudtest {
namespace {

using kv::KvStat;
using kv::KvStatMagicType;
using kv::KvStatType;

// Fills a string bundle and a rule service by hand, points three presenters at them and compares
// the rich text they build, character for character. The stat presenter works from the stat values
// passed in, while the skill and pickaxe presenters look up rows by code and level and compare a
// level with the one before. The expected texts are put together from the colour tags below, so a
// change to the default colours, the templates or the rule rows changes what the tests must
// expect.
const std::string M = "<color=\"#5B9BFF\">";
const std::string U = "<color=\"#6BE36B\">";
const std::string C = "</color>";

class StatTextsTest : public ::testing::Test {
protected:
  StatTextsTest() {
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {"stat.name.PhysicalAttack", "Attack"}, {"stat.name.PhysicalResist", "Resist"},
             {"stat.name.LifeBoost", "Life boost"}, {"stat.name.ColdAttack", "Cold"},
             {"stat.name.Potion", "Potion"}, {"stat.name.AttackBoostLessHp", "Fury"},
             {"stat.desc.Cold", "slows {1}% for {0}s"}, {"stat.desc.Chance", "({0}% chance)"},
             {"stat.desc.AttackBoostLessHp", "+{0}% at low life"}, {"mat.name.451", "Red potion"},
             {"item.7.name", "Bow"}, {"skill.3.name", "Ricochet"}, {"skill.3.desc", "Bounces."},
             {"skill.4.desc", "Slows."}, {"skill.13.desc", "Falls."}, {"skill.stat.ricochet", "{0} bounces"},
             {"skill.stat.ricochet.damageDown", "damage {0}"}, {"skill.stat.meteor", "every {0}s"},
             {"skill.stat.magic.damage", "magic {0}"}, {"px.stat.more.drop", "Drops"},
             {"px.stat.more.drop.rate", "Rate"}})
      strings.AddString(key, "en", text);
    // For Ricochet, v2 is the damage lost as a fraction and v3 the number of bounces, so 0.2 and 1
    // read as "-20%" and "1 bounces".
    AddSkill(3, 1, kv::KvSkillType::Ricochet, 0, 0.2f, 1, 0);
    AddSkill(3, 2, kv::KvSkillType::Ricochet, 0, 0.15f, 2, 0);
    AddSkill(4, 1, kv::KvSkillType::SlowEnemyArrow, 0, 0, 0, 0);
    // For Meteor, v1 is the magic damage as a factor, so 2 reads as 200%, and the last argument is
    // the cool-down in seconds. Levels 2 and 3 are equal on purpose: a level without growth must
    // show plain values.
    AddSkill(13, 1, kv::KvSkillType::Meteor, 1.5f, 0, 0, 5);
    AddSkill(13, 2, kv::KvSkillType::Meteor, 2, 0, 0, 5);
    AddSkill(13, 3, kv::KvSkillType::Meteor, 2, 0, 0, 5);
    AddSkill(13, 4, kv::KvSkillType::Meteor, 2.5f, 0, 0, 4.5f);
    // Level 2 raises only the rate and level 3 only the drop count, so each change can be seen
    // alone.
    AddPickaxe(1, 1, 10);
    AddPickaxe(2, 1, 15);
    AddPickaxe(3, 2, 15);
    stats.strings.Set(&strings);
    skills.strings.Set(&strings);
    skills.ruleService.Set(&rules);
    pickaxe.strings.Set(&strings);
    pickaxe.ruleService.Set(&rules);
  }

  void AddSkill(int code, int level, kv::KvSkillType type, float v1, float v2, float v3, float cool) {
    kv::RuleSkill s;
    s.code = code;
    s.level = level;
    s.type = type;
    s.v1 = v1;
    s.v2 = v2;
    s.v3 = v3;
    s.cool = cool;
    // The first row of a code creates its set and later rows join it, which lets a presenter find
    // the level before.
    rules.skills.GetOrAdd(code, [](int c) { return kv::RuleSkillSet(c); }).AddSkill(s);
  }
  void AddPickaxe(int level, int moreDrop, int moreDropRate) {
    kv::RulePickaxe p;
    p.level = level;
    p.moreDrop = moreDrop;
    p.moreDropRate = moreDropRate;
    rules.pickaxes.Add(level, p);
  }

  // The presenters below point at these two, so they are declared first and destroyed last.
  kv::StringBundleService strings;
  kv::RuleService rules;
  kv::KvuCommonStatPresenter stats;
  kv::KvuSkillStatPresenter skills;
  kv::KvuPickaxeStatPresenter pickaxe;
};

TEST_F(StatTextsTest, StatLinesWriteEachTypesValueForm) {
  // The template "slows {1}% for {0}s" takes the duration as {0} and v1 as {1}, giving 30% for
  // 1.5s. The fireRate of 0.25 becomes the 25% chance.
  auto cold = std::make_shared<kv::RuleCc>();
  cold->duration = 1.5f;
  cold->v1 = 0.3f;
  cold->fireRate = 0.25f;
  struct Case {
    const char* name;
    KvStat stat;
    std::string text;
  };
  // Whole numbers round halves to even, so 2.5 and 3.5 give 2-4, while 3.4 and 2.6 both give 3 and
  // fold into one number. The low-life boost follows the same rule, 12.5 becoming 12, but a resist
  // keeps one decimal, as in 15.5%. The potion's 450.5 is a material code and must come out as
  // 451, which rounding to even would miss.
  const std::vector<Case> cases = {
      {"integer halves go to the even neighbour", {KvStatType::PhysicalAttack, 2.5f, 3.5f}, "Attack 2-4\n"},
      {"one integer when both ends agree", {KvStatType::PhysicalAttack, 3.4f, 2.6f}, "Attack 3\n"},
      {"a percent range", {KvStatType::PhysicalResist, 0.1f, 0.25f}, "Resist 10-25%\n"},
      {"a trimmed percent", {KvStatType::PhysicalResist, 0.155f, 0.155f}, "Resist 15.5%\n"},
      {"a type without a writer shows its name", {KvStatType::LifeBoost, 1, 2}, "Life boost \n"},
      {"magic colours name and value", {KvStatType::PhysicalAttack, 3, 3, KvStatMagicType::Magic},
       M + "Attack 3" + C + "\n"},
      {"magic-boosted colours the value", {KvStatType::PhysicalAttack, 3, 3, KvStatMagicType::MagicBoosted},
       "Attack " + M + "3" + C + "\n"},
      {"a cold attack", {KvStatType::ColdAttack, 4, 6, KvStatMagicType::None, cold},
       "Cold 4-6 slows 30% for 1.5s (25% chance)\n"},
      {"a potion names its material", {KvStatType::Potion, 450.5f, 450.5f}, "Potion Red potion\n"},
      {"the low-life boost", {KvStatType::AttackBoostLessHp, 0.125f, 0.125f}, "Fury +12% at low life\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(stats.GetText(std::vector<KvStat>{c.stat}), c.text) << c.name;

  // Set only after the table has run, because the prefixes stay on the presenter and would appear
  // in every line above.
  stats.titlePrefix = "- ";
  stats.valuePrefix = "+";
  EXPECT_EQ(stats.GetText(std::vector<KvStat>{{KvStatType::PhysicalResist, 0.2f, 0.2f}}), "- Resist +20%\n");
}

TEST_F(StatTextsTest, ItemNamesCarryBalancedTagsForEveryCategory) {
  EXPECT_EQ(stats.GetItemName(nullptr), "");
  kv::KvItemDAO item;
  item.code = 7;
  const kv::KvuStatColors colors;
  // Covers categories 0 to 5. The first two are written without a tag and the rest take the colour
  // at their own index in itemText.
  for (int category = 0; category <= 5; ++category) {
    item.category = static_cast<kv::KvItemCategory>(category);
    const std::string name = stats.GetItemName(&item);
    size_t opens = 0, closes = 0;
    // The search restarts one past the last hit; starting at the hit itself would find the same
    // tag forever.
    for (size_t at = name.find("<color="); at != std::string::npos; at = name.find("<color=", at + 1)) ++opens;
    for (size_t at = name.find(C); at != std::string::npos; at = name.find(C, at + 1)) ++closes;
    EXPECT_EQ(opens, closes) << "category " << category << ": " << name;
    const bool tinted = category >= 2;
    EXPECT_EQ(name, tinted ? "<color=\"" + colors.itemText[category] + "\">Bow" + C : "Bow") << category;
  }
}

TEST_F(StatTextsTest, SkillNumbersShowTheirGrowthFromTheSecondLevelOn) {
  // Growth is this level's value minus the one before. For Ricochet, going from -20% to -15% is
  // therefore written as +5%, and the bounces going from 1 to 2 as +1.
  EXPECT_EQ(skills.GetSkillName(3, 2), "Ricochet Lv.2");
  // Level 1: plain values; percent values are negated damage reductions.
  EXPECT_EQ(skills.GetStatText(3, 1, false), M + "1" + C + " bounces\ndamage " + M + "-20%" + C + "\n");
  // Level 2: one more bounce, five points less reduction.
  EXPECT_EQ(skills.GetStatText(3, 2, true), "Bounces.\n\n" + M + "2" + C + U + "(+1)" + C + " bounces\ndamage " + M +
                                                "-15%" + C + U + "(+5%)" + C + "\n");
  // Level 3 with the cool-down unchanged: the plain form; level 4 with 5.0 -> 4.5: the drop shown.
  EXPECT_EQ(skills.GetStatText(13, 3, false), "every " + M + "5.0" + C + "s\nmagic " + M + "200%" + C + "\n");
  // The cool-down falls from 5.0 to 4.5 and shows -0.5, while the damage rises from 2 to 2.5 and
  // shows +50%. A drop uses the same level-up colour as a rise.
  EXPECT_EQ(skills.GetStatText(13, 4, false),
            "every " + M + "4.5" + C + U + "(-0.5)" + C + "s\nmagic " + M + "250%" + C + U + "(+50%)" + C + "\n");
  // The last argument asks for the description, which is followed by an empty line even when no
  // numbers come after it.
  EXPECT_EQ(skills.GetStatText(4, 1, true), "Slows.\n\n") << "a skill type without a writer: the description only";
}

TEST_F(StatTextsTest, PickaxeTextsCompareWithTheLevelBeforeAndTheFirstWithItself) {
  // Compared with itself, level 1 has a growth of zero, and a zero growth is left out.
  EXPECT_EQ(pickaxe.GetText(1), "Drops " + M + "+1" + C + "\nRate " + M + "10%" + C + "\n");
  // 15 minus 10 gives the +5%, here in brackets outside the tag and in the magic colour, unlike
  // the skill texts. At level 3 the drop count rises from 1 to 2 and is written without a growth
  // note.
  EXPECT_EQ(pickaxe.GetText(2), "Drops " + M + "+1" + C + "\nRate " + M + "15%" + C + " (" + M + "+5%" + C + ")\n");
  EXPECT_EQ(pickaxe.GetText(3), "Drops " + M + "+2" + C + "\nRate " + M + "15%" + C + "\n");
  // Capturing starts here, so the list holds only what the lookup of the absent level 9 logs: one
  // message, along with an empty text.
  kvtest::LogCapture errors;
  EXPECT_EQ(pickaxe.GetText(9), "");
  EXPECT_EQ(errors.messages, std::vector<std::string>{"No pickaxe row for level 9"});
}

}  // namespace
}  // namespace hudtest
