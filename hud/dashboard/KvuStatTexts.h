// Rich-text builders for the popups: stat lines of items, artifacts and buildings, the level numbers of
// a hero skill with what each grew since the level before, and the drop bonuses of a pickaxe level.
// Colours come from a palette (the scene's, or the HUD's own defaults); tags are written as
// <color="#rrggbb">...</color>.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/combat/KvStat.h"
#include "model/rules/RuleGameTypes.h"
#include "foundation/strings/StringBundleService.h"
#include "model/item/KvItemService.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvItemDAO;
class KvuColorPalette;
struct RuleSkill;

// The colours the texts use, as tag colours.
struct KvuStatColors {
  std::string magic = "#5B9BFF";
  std::string levelUp = "#6BE36B";
  // Item name colours by category (None, Normal, Magic, Rare, Unique, Set).
  std::string itemText[6] = {"#FFFFFF", "#FFFFFF", "#5B9BFF", "#FFD54A", "#D9923B", "#4CD964"};

  static KvuStatColors From(const KvuColorPalette& palette);
};

// Number forms shared by the writers.
struct KvuStatNumbers {
  // Nearest integer, halves to the even neighbour.
  static int Even(float v);
  // Nearest integer, halves away from zero.
  static int Away(float v);
  // v · 100 with two decimals, trailing zeros and point dropped: 0.155 -> "15.5", 0.2 -> "20".
  static std::string Percent(float v);
  static std::string OpenTag(const std::string& color) { return "<color=\"" + color + "\">"; }
};

class KvuCommonStatPresenter : public WiredObject {
public:
  LazyWired<StringBundleService> strings{this};
  LazyWired<KvItemService> itemService{this};

  const KvuColorPalette* palette = nullptr;
  std::string titlePrefix;
  std::string valuePrefix;

  std::string GetItemName(const KvItemDAO* item);
  std::string GetText(const KvItemDAO& item);
  std::string GetText(const std::vector<KvStat>& stats);

private:
  void Ready();
  std::string L(const std::string& key) const;
  void Integer(const KvStat& s, std::string& out) const;
  void Percent(const KvStat& s, std::string& out) const;

  bool ready_ = false;
  KvuStatColors colors_;
  std::map<KvStatType, std::function<void(const KvStat&, std::string&)>> handlers_;
};

class KvuSkillStatPresenter : public WiredObject {
public:
  LazyWired<StringBundleService> strings{this};
  LazyWired<RuleService> ruleService{this};

  const KvuColorPalette* palette = nullptr;

  std::string GetSkillName(int code, int level);
  std::string GetStatText(int code, int level, bool withDescription);

  // The value forms, by the shown row's level.
  std::string Integer(float from, float to) const;
  std::string PercentValue(float from, float to) const;
  std::string Float(float from, float to) const;

private:
  void Ready();
  std::string Line(const std::string& key, const std::vector<std::string>& values) const;
  void CircleLines(std::string& out, bool cold) const;

  bool ready_ = false;
  KvuStatColors colors_;
  const RuleSkill* rule_ = nullptr;
  const RuleSkill* rulePrev_ = nullptr;
  std::map<KvSkillType, std::function<void(std::string&)>> handlers_;
};

class KvuPickaxeStatPresenter : public WiredObject {
public:
  LazyWired<StringBundleService> strings{this};
  LazyWired<RuleService> ruleService{this};

  const KvuColorPalette* palette = nullptr;

  // Empty for a level without a row. Level 1 compares with itself: there is no level 0.
  std::string GetText(int level);

private:
  bool ready_ = false;
  KvuStatColors colors_;
};

}  // namespace kv
