// The arithmetic of the building, bag, hero and artifact popups, kept apart from their widgets so the
// orderings, grid sizes and number texts can be checked on their own: where each cell goes, how tall a
// list grows, how a stat reads.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "model/combat/KvStats.h"

namespace kv {

// What the building list sorts a row by.
struct KvuBuildingSortKey {
  int code = 0;
  bool unlocked = false;
  bool buildable = false;
  int built = 0;
  int page = 0;
};

// One line of the hero's stat box.
struct KvuStatValue {
  std::string name;
  std::string value;
  bool operator==(const KvuStatValue&) const = default;
};

namespace forms {

// Negative puts a first: unlocked, then buildable, then fewer built, then the smaller page.
int CompareBuildings(const KvuBuildingSortKey& a, const KvuBuildingSortKey& b);
// The codes in list order (stable for rows alike in every key).
std::vector<int> SortBuildings(std::vector<KvuBuildingSortKey> rows);
// Two columns 250 apart, rows 280 apart.
engine::Vec2 BuildingCellPos(int index);
float BuildingListHeight(int rows);
// Never shorter than four entries.
float BuildingMenuHeight(int entries);
// The count of a recipe cell: the need, and what the chest has (red when short).
std::string MaterialNeedText(int need, int have, bool showInChest);

int ChestGridRows(int stacks, int minRows, int cols);
engine::Vec2 ChestCellPos(int index, int cols);
// The bag strip's content width for n stacks.
float CollectedWidth(int stacks);
float MaterialInfoHeight(float descriptionHeight);

// 999 -> "999", 1234 -> "1.2", 123456 -> "123"; the tenths carry into the thousands (1960 -> "2.0").
std::string ToValue(float v);
// "a" or "a-b"; b only when the two differ beyond float noise.
std::string AttackValue(float minV, float maxV);
// "15%" or "10.5-20%"; empty when the minimum is 0 (the line is left out).
std::string PercentValue(const KvStat& sum);
// The thirteen-line table of the hero screen; name(key) localises.
template <class Localise>
std::vector<KvuStatValue> HeroStatLines(const KvStats& stats, Localise&& name);
float ItemBodyHeight(float statBoxHeight);

// Artifact inventory: at least six rows of five.
int ArtifactRows(int count);

}  // namespace forms

// ---- template body

namespace forms {

std::vector<KvStatType> HeroAttackLines();
std::vector<KvStatType> HeroPercentLines();
std::string StatNameKey(KvStatType type);
std::string HeroAttackValue(const KvStats& stats, KvStatType type, bool* present);

template <class Localise>
std::vector<KvuStatValue> HeroStatLines(const KvStats& stats, Localise&& name) {
  std::vector<KvuStatValue> lines;
  lines.push_back({name("stat.name.Life"), ToValue(stats.totalLife)});
  lines.push_back({name(StatNameKey(KvStatType::Defense)), ToValue(stats.GetAvgSum(KvStatType::Defense))});
  for (KvStatType t : HeroAttackLines()) {
    bool present = false;
    std::string v = HeroAttackValue(stats, t, &present);
    if (present) lines.push_back({name(StatNameKey(t)), v});
  }
  for (KvStatType t : HeroPercentLines()) {
    std::string v = PercentValue(stats.GetSum(t));
    if (!v.empty()) lines.push_back({name(StatNameKey(t)), v});
  }
  return lines;
}

}  // namespace forms

}  // namespace kv
