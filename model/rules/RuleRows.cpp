/*
 * Turns the flat columns of rule rows into the derived fields that the game reads, and parses text
 * cells on demand. The OnAfterRead methods and the Build and Parse helpers clear their result
 * before filling it, so a second run does not double the entries. The value getters keep no parsed
 * copy: they work from the text on each call and throw std::invalid_argument when it does not fit.
 */
#include <charconv>
#include <stdexcept>

#include "foundation/json/JsonRecord.h"
#include "model/rules/RuleScriptRows.h"
#include "model/rules/RuleUnitRows.h"
#include "model/rules/RuleWorldRows.h"

namespace kv {

namespace {

// Parses into 64 bits first so that the range can be tested: "3000000000" fits there but is above
// INT32_MAX and throws instead of being cut.
int ParseInt32(const std::string& text) {
  std::string_view s = record_detail::Trim(text);
  int64_t v = 0;
  if (!record_detail::ParseInteger(s, v) || v < INT32_MIN || v > INT32_MAX) {
    throw std::invalid_argument("Input string '" + text + "' was not in a correct format.");
  }
  return static_cast<int>(v);
}

}  // namespace

void RuleWithCc::BuildCc() {
  if (ccType == KvCcType::None) {
    cc.reset();
    return;
  }
  // Makes a new object on each call, so a holder of the earlier pointer keeps the earlier values.
  cc = std::make_shared<RuleCc>(RuleCc{ccType, ccEffect, ccFireRate, ccDuration, ccV1, ccV2, ccV3});
}

void RuleSkillSet::AddSkill(const RuleSkill& skill) {
  // A repeated level throws before maxLevel is touched, and the first row stays.
  if (!skills.emplace(skill.level, skill).second) {
    throw std::invalid_argument("Skill " + std::to_string(code) + " has level " + std::to_string(skill.level) +
                                " twice");
  }
  maxLevel = std::max(maxLevel, skill.level);
}

void RuleWithRecipe::BuildRecipe() {
  recipe.clear();
  const std::pair<int, int> ingredients[] = {{mat1, mat1Count}, {mat2, mat2Count}, {mat3, mat3Count}};
  for (const auto& [code, count] : ingredients) {
    // The count alone decides whether a slot is used: counts 2, 0 and 1 give two entries, for mat1
    // and mat3. Two slots naming the same material stay separate entries.
    if (count <= 0) continue;
    KvMaterialDAO item;
    item.code = code;
    item.amount = count;
    recipe.push_back(item);
  }
}

void RuleAreaEnemy::OnAfterRead() {
  codes.clear();
  // Zero marks an empty slot, while repeats are kept in column order: 5, 0, 5, 7, 0, 0 gives 5, 5,
  // 7.
  for (int c : {code1, code2, code3, code4, code5, code6}) {
    if (c != 0) codes.push_back(c);
  }
}

void RuleAreaEnemies::Add(const RuleAreaEnemy& row) {
  if (row.formation == 1) {
    size1.push_back(row);
  } else if (row.formation == 2) {
    size2.push_back(row);
  }
}

// Points into this set, so the result lives no longer than the set does. A count of 1 or 2 without
// rows gives an empty list, not null, so callers have to handle both.
const std::vector<RuleAreaEnemy>* RuleAreaEnemies::GetEnemies(int count) const {
  if (count == 1) return &size1;
  if (count == 2) return &size2;
  return nullptr;
}

void RuleBuilding::OnAfterRead() {
  BuildRecipe();
  gatePos = KvVec(gateX, gateY);
}

KvStat RuleBuildingStat::GetStat() const { return KvStat(type, minV, maxV, KvStatMagicType::None, cc); }

void RuleItemMagic::OnAfterRead() {
  targets.clear();
  const KvItemType list[] = {target1, target2, target3, target4};
  for (KvItemType t : list) {
    // The two groups expand to their member kinds. Accessories goes through the default case and
    // is added as itself, and Shield is not part of what Armors adds.
    switch (t) {
      case KvItemType::None:
        break;
      case KvItemType::Weapons:
        targets.insert({KvItemType::Axe, KvItemType::Bow, KvItemType::Sword, KvItemType::Staff});
        break;
      case KvItemType::Armors:
        targets.insert({KvItemType::Armor, KvItemType::Boots, KvItemType::Gloves, KvItemType::Helmet});
        break;
      default:
        targets.insert(t);
    }
  }
  // Adds each named target itself, so a group stays beside its kinds: Weapons leaves Axe, Bow,
  // Sword, Staff and Weapons.
  for (KvItemType t : list) {
    if (t != KvItemType::None) targets.insert(t);
  }
  BuildCc();
}

void RuleUnlock::OnAfterRead() {
  pos = KvVecInt(x, y);
  required.clear();
  if (required1 > 0) required.push_back(required1);
  if (required2 > 0) required.push_back(required2);
}

KvStat RuleWeatherStat::ToStat() const { return KvStat(statType, minV, maxV, KvStatMagicType::Magic, nullptr); }

void RuleTube::ParseColorKeys() {
  colors.clear();
  if (record_detail::Trim(colorKeys).empty()) return;
  // Each letter becomes its character code less 64, so "AC" gives 1 and 3. The unsigned char keeps
  // bytes above 127 from turning negative.
  for (unsigned char c : colorKeys) colors.push_back(static_cast<int>(c) - 64);
}

int RuleVariable::GetIntValue() const { return ParseInt32(value); }

float RuleVariable::GetFloatValue() const {
  double d = 0;
  if (!record_detail::ParseFloating(record_detail::Trim(value), d)) {
    throw std::invalid_argument("Input string '" + value + "' was not in a correct format.");
  }
  return static_cast<float>(d);
}

bool RuleVariable::GetBoolValue() const {
  bool b = false;
  if (!record_detail::ParseBool(record_detail::Trim(value), b)) {
    throw std::invalid_argument("String '" + value + "' was not recognized as a valid Boolean.");
  }
  return b;
}

std::vector<int> RuleVariable::GetIntListValue() const {
  std::vector<int> list;
  size_t pos = 0;
  while (true) {
    // Splits at slashes: for "3/12" the first round takes "3" and moves pos to 2, and the second
    // finds no slash, takes "12" and ends. One bad piece makes the whole call throw.
    size_t slash = value.find('/', pos);
    list.push_back(ParseInt32(value.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos)));
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return list;
}

int KvScriptCondition::valueInt() const { return ParseInt32(value); }

void RuleScript::OnAfterRead() {
  conditions.clear();
  // The order follows the columns, so index 0 is condition1.
  conditions.push_back({condition1Type, condition1Value});
  conditions.push_back({condition2Type, condition2Value});
  conditions.push_back({condition3Type, condition3Value});
}

int RuleQuest::v1Int() const { return ParseInt32(v1); }
int RuleQuest::v2Int() const { return ParseInt32(v2); }
int ScriptLine::detailInt() const { return ParseInt32(detail); }

std::vector<RuleNpcDialog> RuleNpcDialogSet::GetDialog(int eventNo, int hour) const {
  std::vector<RuleNpcDialog> found;
  for (const auto& d : dialogs) {
    if (d.eventNo != eventNo) continue;
    // Hours 0 and 0 mean the whole day. Otherwise the end is excluded: 9 to 12 holds at 9 and 11
    // but not at 12.
    bool anyHour = d.hourFrom == 0 && d.hourTo == 0;
    if (anyHour || (d.hourFrom <= hour && hour < d.hourTo)) found.push_back(d);
  }
  return found;
}

}  // namespace kv
