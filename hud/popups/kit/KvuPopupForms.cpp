/*
 * Computes the popups' sort order, cell positions, sizes and number texts from plain values, with
 * no widgets and no stored state. Positions run right and down from a top left origin, so y is
 * zero or negative for valid indexes. The number texts build on one another: ToValue rounds and
 * shortens, AttackValue joins two of its results into a range, and HeroAttackValue sums and boosts
 * the stats before passing them on.
 */
#include "hud/popups/kit/KvuPopupForms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "foundation/json/JsonRecord.h"
#include "hud/dashboard/KvuStatTexts.h"

namespace kv::forms {

// The first key that differs decides: an unlocked row that can't be built still precedes a locked
// one, whatever their counts and pages. Returning 0 for equal rows is what lets the stable sort
// keep their order.
int CompareBuildings(const KvuBuildingSortKey& a, const KvuBuildingSortKey& b) {
  if (a.unlocked != b.unlocked) return a.unlocked ? -1 : 1;
  if (a.buildable != b.buildable) return a.buildable ? -1 : 1;
  if (a.built != b.built) return a.built < b.built ? -1 : 1;
  if (a.page != b.page) return a.page < b.page ? -1 : 1;
  return 0;
}

std::vector<int> SortBuildings(std::vector<KvuBuildingSortKey> rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const KvuBuildingSortKey& a, const KvuBuildingSortKey& b) { return CompareBuildings(a, b) < 0; });
  std::vector<int> codes;
  for (const auto& r : rows) codes.push_back(r.code);
  return codes;
}

// Even indexes go left and odd ones right; index 5 lands at (125, -560).
engine::Vec2 BuildingCellPos(int index) {
  return {index % 2 == 0 ? -125.f : 125.f, -280.f * static_cast<float>(index / 2)};
}

// Takes the number of cells, two to a line: 5 cells make 3 lines, 3 * 280 - 20 = 820.
float BuildingListHeight(int rows) { return static_cast<float>((rows + 1) / 2) * 280 - 20; }

float BuildingMenuHeight(int entries) { return static_cast<float>(std::max(4, entries)) * 110 + 40; }

std::string MaterialNeedText(int need, int have, bool showInChest) {
  const std::string x = "x" + std::to_string(need);
  if (!showInChest) return x;
  if (have < need) return x + "<color=red>(" + std::to_string(have) + ")</color>";
  return x + "<color='#00000088'>(" + std::to_string(have) + ")</color>";
}

int ChestGridRows(int stacks, int minRows, int cols) {
  // Guards the division below. Otherwise the rows are rounded up: 23 stacks in 5 columns need (23
  // + 4) / 5 = 5.
  if (cols <= 0) return std::max(0, minRows);
  return std::max(minRows, (stacks + cols - 1) / cols);
}

engine::Vec2 ChestCellPos(int index, int cols) {
  if (cols <= 0) return {};
  return {100.f * static_cast<float>(index % cols), -110.f * static_cast<float>(index / cols)};
}

// Up to five stacks keep the width at 490; six give 590.
float CollectedWidth(int stacks) { return std::max(490.f, 100.f * static_cast<float>(stacks) - 10); }

float MaterialInfoHeight(float descriptionHeight) { return std::max(360.f, descriptionHeight + 240); }

namespace {

std::string Grouped(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains, never in front: 1234567 becomes
    // 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

bool ApproximatelyEqual(float a, float b) {
  // The tolerance is a millionth of the larger value. The tiny floor is needed for two zeros,
  // whose difference of 0 would not be less than a tolerance of 0.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8);
  return std::fabs(b - a) < tolerance;
}

}  // namespace

std::string ToValue(float v) {
  const long long n = std::llround(v);
  // Negative values all leave here, so -1234 reads -1,234 and is not shortened.
  if (n < 1000) return Grouped(n);
  long long thousands = n / 1000;
  // Tenths of 9.5 and more round up to a whole thousand: 1960 reads 2.0, never 1.10.
  long long tenths = static_cast<long long>(std::nearbyint(static_cast<double>(n % 1000) / 100.0));
  if (tenths >= 10) {
    ++thousands;
    tenths = 0;
  }
  // Tests the rounded input, not the carried thousands: 99960 still shows a decimal, 100.0, while
  // 100000 reads 100.
  if (n > 99999) return std::to_string(thousands);
  return std::to_string(thousands) + "." + std::to_string(tenths);
}

std::string AttackValue(float minV, float maxV) {
  if (ApproximatelyEqual(minV, maxV)) return ToValue(minV);
  return ToValue(minV) + "-" + ToValue(maxV);
}

std::string PercentValue(const KvStat& sum) {
  if (sum.minV == 0) return {};
  const std::string a = KvuStatNumbers::Percent(sum.minV), b = KvuStatNumbers::Percent(sum.maxV);
  // Compares the finished texts, so two values that format alike show once even if the floats
  // differ.
  if (a == b) return a + "%";
  return a + "-" + b + "%";
}

float ItemBodyHeight(float statBoxHeight) { return std::max(130.f, statBoxHeight + 100); }

// Rounds up to full rows of five: 30 artifacts still fit the six rows, 31 need a seventh.
int ArtifactRows(int count) { return std::max(6, (count + 4) / 5); }

// The order here and in HeroPercentLines is the order in which HeroStatLines adds the lines.
std::vector<KvStatType> HeroAttackLines() {
  return {KvStatType::PhysicalAttack, KvStatType::FireAttack, KvStatType::ColdAttack, KvStatType::PoisonAttack};
}

std::vector<KvStatType> HeroPercentLines() {
  return {KvStatType::LifeStolenPerHit, KvStatType::CoolReduction, KvStatType::WalkBoost,
          KvStatType::DropBonus,        KvStatType::PhysicalResist, KvStatType::MagicResist,
          KvStatType::MagicDurationReduction};
}

// The key contains the enum constant's name, so renaming a constant also needs its text key
// renamed.
std::string StatNameKey(KvStatType type) { return "stat.name." + EnumName(type); }

std::string HeroAttackValue(const KvStats& stats, KvStatType type, bool* present) {
  const std::vector<KvStat> all = stats.GetAll(type);
  // Tells a missing stat from one that sums to 0: the caller leaves out the first and shows the
  // second as 0.
  if (present) *present = !all.empty();
  float lo = 0, hi = 0;
  for (const KvStat& s : all) {
    lo += s.minV;
    hi += s.maxV;
  }
  // The boost is a fraction applied to both ends after summing: 10-20 plus 5-5 with a boost of 0.2
  // gives 18-30.
  const float boost = 1 + stats.GetAvgSum(KvStatType::UnitAttackBoost);
  return AttackValue(lo * boost, hi * boost);
}

}  // namespace kv::forms
