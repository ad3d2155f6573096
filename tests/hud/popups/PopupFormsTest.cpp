// The arithmetic of the village popups: the building list's order and layout, recipe counts, the store
// grids, the hero's number texts and stat table, the artifact rows.
#include <gtest/gtest.h>

#include "hud/popups/kit/KvuPopupForms.h"

namespace popuptest {
namespace {

using kv::KvStat;
using kv::KvStats;
using kv::KvStatType;
using kv::KvuBuildingSortKey;
namespace forms = kv::forms;

// Feeds plain values to the free functions of kv::forms and compares order, sizes and texts with
// exact results, so no scene is started. Most cases sit in small tables whose row is named in the
// failure message. The number texts build on each other: ToValue is pinned first, then the attack
// and percent forms, then the hero's stat table that shows all of them together. The anonymous
// namespace is closed once in the middle, because the printer for KvuStatValue has to live in
// namespace kv.
TEST(BuildingOrder, UnlockedThenBuildableThenFewerBuiltThenPage) {
  struct Case {
    const char* what;
    KvuBuildingSortKey a, b;
    int sign;
  };
  const Case cases[] = {
      {"a locked row after an unlocked one whatever its cost or page", {1, false, true, 0, 1}, {2, true, false, 3, 9}, 1},
      {"buildable first", {1, true, true, 2, 5}, {2, true, false, 0, 1}, -1},
      {"fewer built first", {1, true, false, 1, 1}, {2, true, false, 0, 5}, 1},
      {"alike: the smaller page", {1, true, true, 0, 3}, {2, true, true, 0, 2}, 1},
      {"alike in every key", {1, true, true, 0, 2}, {2, true, true, 0, 2}, 0},
  };
  for (const Case& c : cases) {
    // Just the sign counts, so the comparison may return any positive or negative number.
    const int r = forms::CompareBuildings(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.what;
    // Swapping the arguments must flip the sign. A comparison that said "before" both ways would
    // give a sort no consistent order.
    const int back = forms::CompareBuildings(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.what << " (swapped)";
  }
  // A whole list: locked rows sink to the end, ties keep table order.
  const std::vector<int> codes = forms::SortBuildings({{4, false, false, 0, 2},
                                                       {1, true, false, 1, 1},
                                                       {2, true, true, 0, 1},
                                                       {3, true, true, 0, 1},
                                                       {8, false, true, 0, 1},
                                                       {5, true, true, 0, 2}});
  // 2, 3 and 5 are unlocked, buildable and unbuilt; 2 and 3 tie on page 1 and keep their input
  // order, and 5 follows from page 2. 1 is unlocked but not buildable. Among the locked rows 8
  // precedes 4, being buildable and on the smaller page.
  EXPECT_EQ(codes, (std::vector<int>{2, 3, 5, 1, 8, 4}));
}

TEST(BuildingLayout, TwoColumnsAndTheListHeight) {
  EXPECT_EQ(forms::BuildingCellPos(0), (engine::Vec2{-125, 0}));
  EXPECT_EQ(forms::BuildingCellPos(1), (engine::Vec2{125, 0}));
  // Index 4 is row 4 / 2 = 2 in the left column, so y is -2 * 280 = -560.
  EXPECT_EQ(forms::BuildingCellPos(4), (engine::Vec2{-125, -560}));
  EXPECT_EQ(forms::BuildingCellPos(5), (engine::Vec2{125, -560}));
  // An empty list is not clamped to 0: 0 rows * 280 - 20 leaves -20.
  EXPECT_FLOAT_EQ(forms::BuildingListHeight(0), -20);
  EXPECT_FLOAT_EQ(forms::BuildingListHeight(1), 260);
  // Seven entries need four rows, the last one half filled.
  EXPECT_FLOAT_EQ(forms::BuildingListHeight(7), 4 * 280 - 20);
  // A menu is never shorter than four entries.
  EXPECT_FLOAT_EQ(forms::BuildingMenuHeight(2), 40 + 4 * 110);
  EXPECT_FLOAT_EQ(forms::BuildingMenuHeight(4), 40 + 4 * 110);
  EXPECT_FLOAT_EQ(forms::BuildingMenuHeight(6), 40 + 6 * 110);
}

TEST(RecipeCell, NeedAndWhatTheChestHas) {
  // The bracket holds what the chest has, and it turns red when that is less than the need.
  EXPECT_EQ(forms::MaterialNeedText(5, 3, true), "x5<color=red>(3)</color>");
  EXPECT_EQ(forms::MaterialNeedText(5, 7, true), "x5<color='#00000088'>(7)</color>");
  // Having exactly the needed amount counts as enough.
  EXPECT_EQ(forms::MaterialNeedText(5, 5, true), "x5<color='#00000088'>(5)</color>");
  // With the last argument false the bracket is dropped, even though 0 would be too few.
  EXPECT_EQ(forms::MaterialNeedText(5, 0, false), "x5");
}

TEST(StoreGrids, ChestRowsStripWidthAndInfoHeight) {
  struct Case {
    int stacks, minRows, cols, rows;
  };
  // Rows are stacks / columns rounded up, but never below the minimum: 13 stacks in 4 columns need
  // 4 rows, 12 need 3, 41 in 5 columns need 9, and an empty chest still gets its 3.
  for (const Case& c : {Case{5, 3, 4, 3}, Case{13, 3, 4, 4}, Case{12, 3, 4, 3}, Case{0, 3, 4, 3}, Case{41, 8, 5, 9}})
    EXPECT_EQ(forms::ChestGridRows(c.stacks, c.minRows, c.cols), c.rows) << c.stacks << " stacks, " << c.cols << " columns";
  EXPECT_EQ(forms::ChestCellPos(0, 4), (engine::Vec2{0, 0}));
  // Index 6 in 4 columns is row 1, column 2: x = 2 * 100, y = -1 * 110.
  EXPECT_EQ(forms::ChestCellPos(6, 4), (engine::Vec2{200, -110}));
  EXPECT_FLOAT_EQ(forms::CollectedWidth(0), 490);
  // Up to three entries share the minimum width; six are wider.
  EXPECT_FLOAT_EQ(forms::CollectedWidth(3), 490);
  EXPECT_FLOAT_EQ(forms::CollectedWidth(6), 590);
  EXPECT_FLOAT_EQ(forms::MaterialInfoHeight(50), 360);
  EXPECT_FLOAT_EQ(forms::MaterialInfoHeight(200), 440);
}

TEST(ToValue, ThousandsWithOneTenthAndTheCarry) {
  struct Case {
    float v;
    const char* text;
  };
  // Below 1000 the value is rounded to a whole number, and 999.6 becomes 1000 and so takes the
  // thousands form. From 100000 on the tenth is dropped. Halves go to the even tenth: 1250 is 12.5
  // tenths and gives 1.2, 1350 is 13.5 and gives 1.4. Negative values are not shortened.
  const Case cases[] = {
      {0, "0"},         {999.4f, "999"},  {999.6f, "1.0"},   {1234, "1.2"},     {1250, "1.2"},  {1350, "1.4"},
      {12345, "12.3"},  {100000, "100"},  {123456, "123"},   {-5, "-5"},        {-1234, "-1,234"},
      // Tenths that round to ten carry into the thousands.
      {1960, "2.0"},    {1950, "2.0"},    {1949, "1.9"},     {9999, "10.0"},    {99960, "100.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(forms::ToValue(c.v), c.text) << c.v;
}

TEST(StatValues, AttackAndPercentForms) {
  EXPECT_EQ(forms::AttackValue(10, 10), "10");
  // The two ends differ by the smallest float step, yet must show as one number and not as
  // "10-10".
  EXPECT_EQ(forms::AttackValue(10, 10.000001f), "10");
  EXPECT_EQ(forms::AttackValue(10, 14), "10-14");
  // Each end is shortened on its own before the two are joined.
  EXPECT_EQ(forms::AttackValue(1200, 1500), "1.2-1.5");
  EXPECT_EQ(forms::PercentValue(KvStat(KvStatType::WalkBoost, 0.15f, 0.15f)), "15%");
  // A tenth appears just where it is needed, and the percent sign stands once, after the upper
  // end.
  EXPECT_EQ(forms::PercentValue(KvStat(KvStatType::WalkBoost, 0.105f, 0.2f)), "10.5-20%");
  EXPECT_EQ(forms::PercentValue(KvStat(KvStatType::WalkBoost, 0, 0.2f)), "") << "a zero minimum drops the line";
}

// Takes the place of the translation lookup, so the expected names below are the raw keys.
std::string Key(const std::string& key) { return key; }

}  // namespace
}  // namespace popuptest

namespace kv {
// gtest finds this by argument-dependent lookup, hence namespace kv. Without it a failed
// comparison of stat lines would print raw bytes.
void PrintTo(const KvuStatValue& v, std::ostream* os) { *os << v.name << "=" << v.value; }
}  // namespace kv

namespace popuptest {
namespace {

TEST(HeroStatLines, OrderPresenceAndBoost) {
  KvStats stats;
  stats.Refresh({KvStat(KvStatType::Defense, 4, 6), KvStat(KvStatType::PhysicalAttack, 10, 20),
                 KvStat(KvStatType::PhysicalAttack, 2, 2), KvStat(KvStatType::UnitAttackBoost, 0.5f, 0.5f),
                 KvStat(KvStatType::LightningAttack, 5, 5), KvStat(KvStatType::WalkBoost, 0.1f, 0.1f),
                 KvStat(KvStatType::FireAttack, 3, 3), KvStat(KvStatType::MagicResist, 0.2f, 0.25f),
                 KvStat(KvStatType::DropBonus, 0, 0.3f)});
  stats.totalLife = 1234;
  const std::vector<kv::KvuStatValue> lines = forms::HeroStatLines(stats, Key);
  // Physical attack: (10 + 2) to (20 + 2) is 12 to 22, times 1.5 for the boost gives 18-33. Fire:
  // 3 * 1.5 = 4.5 shows as 5. Defence 4 to 6 shows its middle, 5.
  const std::vector<kv::KvuStatValue> want = {
      {"stat.name.Life", "1.2"},
      {"stat.name.Defense", "5"},
      // Attacks summed over their lines and raised by the unit attack boost.
      {"stat.name.PhysicalAttack", "18-33"},
      {"stat.name.FireAttack", "5"},
      // No cold or poison line without such a stat; lightning never has one; drop bonus with a zero
      // minimum is left out.
      {"stat.name.WalkBoost", "10%"},
      {"stat.name.MagicResist", "20-25%"},
  };
  EXPECT_EQ(lines, want);

  KvStats bare;
  bare.totalLife = 80;
  const auto minimal = forms::HeroStatLines(bare, Key);
  // Must stop the test on failure, since the next line indexes the second entry.
  ASSERT_EQ(minimal.size(), 2u) << "life and defence always show";
  EXPECT_EQ(minimal[1].value, "0");
}

TEST(ArtifactRows, AtLeastSixRowsOfFive) {
  EXPECT_EQ(forms::ArtifactRows(0), 6);
  EXPECT_EQ(forms::ArtifactRows(3), 6);
  EXPECT_EQ(forms::ArtifactRows(30), 6);
  // 33 artifacts in rows of five need seven rows; 30 fill the minimum of six exactly.
  EXPECT_EQ(forms::ArtifactRows(33), 7);
  EXPECT_FLOAT_EQ(forms::ItemBodyHeight(10), 130);
  EXPECT_FLOAT_EQ(forms::ItemBodyHeight(60), 160);
}

}  // namespace
}  // namespace popuptest
