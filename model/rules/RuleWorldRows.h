// Rule rows of the world and its economy: areas, buildings, items, materials, resources, progression,
// weather, puzzle boards, credits and free variables.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/math/KvUnitRatings.h"
#include "foundation/math/KvVec.h"
#include "model/area/KvAreaKey.h"
#include "model/combat/KvStatType.h"
#include "model/rules/RuleCc.h"
#include "model/rules/RuleEnums.h"
#include "model/rules/RuleGameTypes.h"
#include "model/unit/KvUnitType.h"

namespace kv {

// Recipe columns: up to three ingredients; mat1 = 0 means no recipe.
struct RuleWithRecipe {
  // RuleService::AddUsage reads these columns directly, not recipe, and skips a code of 0 or below
  // but not a count of 0. With mat1 = 21, mat1Count = 10, mat2 = 31, mat2Count = 0 it adds 10 to
  // the demand for 21 and 0 to that for 31, while recipe lists only 21. A positive code that is no
  // key of the usage map raises RuleLoadError even at count 0.
  int mat1 = 0, mat1Count = 0;
  int mat2 = 0, mat2Count = 0;
  int mat3 = 0, mat3Count = 0;
  // Not a column, hence absent from KV_RECORD; changing a mat or count field leaves it as it was
  // until it is rebuilt.
  std::vector<KvMaterialDAO> recipe;  // derived: the ingredients whose count is above 0

  void BuildRecipe();
  KV_RECORD(RuleWithRecipe, mat1, mat1Count, mat2, mat2Count, mat3, mat3Count)
};

struct RuleAct {
  int act = 0;
  int maxLevel = 0;
  KV_RECORD(RuleAct, act, maxLevel)
};

struct RuleWaypoint {
  int act = 0;
  int level = 0;
  // Joins two columns into the key, where RuleAreaEnemy::key() gets the same type from a single
  // int.
  KvAreaKey key() const { return KvAreaKey(act, level); }
  KV_RECORD(RuleWaypoint, act, level)
};

struct RuleAreaEnemy {
  int area = 0;
  int formation = 0;  // 1: one enemy kind, 2: a main kind and a second kind
  int code1 = 0, code2 = 0, code3 = 0, code4 = 0, code5 = 0, code6 = 0;
  int maxMainCount = 0;
  int rate = 0;
  // Gaps close up: code1 = 5, code2 = 0, code3 = 7 gives {5, 7}, so a position in this list does
  // not tell which column a code came from.
  std::vector<int> codes;  // derived: the non-zero codes in order

  KvAreaKey key() const { return KvAreaKey::From(area); }
  void OnAfterRead();
  KV_RECORD(RuleAreaEnemy, area, formation, code1, code2, code3, code4, code5, code6, maxMainCount, rate)
};

// The enemy groups of one area, by formation size.
struct RuleAreaEnemies {
  explicit RuleAreaEnemies(KvAreaKey key_ = {}) : key(key_) {}
  KvAreaKey key;
  // GetEnemies points at this list or size2 instead of copying, so its result must not outlive the
  // set. An area without rows of that size gives an empty list, not null; both cases need
  // handling.
  std::vector<RuleAreaEnemy> size1;
  std::vector<RuleAreaEnemy> size2;

  void Add(const RuleAreaEnemy& row);
  // size1 for 1, size2 for 2, null otherwise.
  const std::vector<RuleAreaEnemy>* GetEnemies(int count) const;
};

struct RuleBuilding : RuleWithRecipe {
  int code = 0;
  int area = 0;
  int width = 0, height = 0;
  int maxBuild = 0;
  int page = 0;
  float gateX = 0, gateY = 0;
  KvVec gatePos;  // derived

  void OnAfterRead();
  KV_RECORD_BASE(RuleBuilding, RuleWithRecipe, code, area, width, height, maxBuild, page, gateX, gateY)
};

struct RuleBuildingLevelUp : RuleWithRecipe {
  int code = 0;
  // Going from level 1 to 2 is therefore priced by the row with level 2.
  int level = 0;  // the level reached
  void OnAfterRead() { BuildRecipe(); }
  KV_RECORD_BASE(RuleBuildingLevelUp, RuleWithRecipe, code, level)
};

struct RuleBuildingLevelUpSet {
  explicit RuleBuildingLevelUpSet(int building_ = 0) : building(building_) {}
  int building = 0;
  // Look a level up with find or at: operator[] would insert an empty row, whose mat1 of 0 reads
  // as no recipe.
  std::map<int, RuleBuildingLevelUp> levelUps;
};

struct RuleBuildingStat : RuleWithCc {
  int no = 0;
  int building = 0;
  KvUnitType target = KvUnitType::None;
  int level = 0;
  KvStatType type = KvStatType::None;
  float minV = 0, maxV = 0;

  KvStat GetStat() const;
  void OnAfterRead() { BuildCc(); }
  KV_RECORD_BASE(RuleBuildingStat, RuleWithCc, no, building, target, level, type, minV, maxV)
};

struct RuleBuildingStatSet {
  explicit RuleBuildingStatSet(int building_ = 0) : building(building_) {}
  int building = 0;
  std::vector<RuleBuildingStat> stats;
};

struct RuleItem {
  int code = 0;
  KvItemType type = KvItemType::None;
  KvAttackSpeed attackSpeed = KvAttackSpeed::None;
  int dropLvFrom = 0, dropLvTo = 0;
  float v1 = 0, v2 = 0, v3 = 0, v4 = 0;
  float power = 0;
  KV_RECORD(RuleItem, code, type, attackSpeed, dropLvFrom, dropLvTo, v1, v2, v3, v4, power)
};

struct RuleItemDrop {
  int code = 0;
  float itemDropRate = 0;
  float magicRate = 0;
  float rareRate = 0;
  float uniqueRate = 0;
  KV_RECORD(RuleItemDrop, code, itemDropRate, magicRate, rareRate, uniqueRate)
};

struct RuleItemLevel {
  int level = 0;
  float boost = 0;
  KV_RECORD(RuleItemLevel, level, boost)
};

struct RuleItemMagic : RuleWithCc {
  int code = 0;
  KvStatType statType = KvStatType::None;
  float v1 = 0, v2 = 0, v3 = 0, v4 = 0, v5 = 0;
  KvItemType target1 = KvItemType::None, target2 = KvItemType::None, target3 = KvItemType::None,
             target4 = KvItemType::None;
  // A set, so a type covered both by a group and by a column of its own appears once. Test an
  // item's type against this and not against target1 to target4, which may hold a group.
  std::set<KvItemType> targets;  // derived: the targets with the groups expanded

  void OnAfterRead();
  KV_RECORD_BASE(RuleItemMagic, RuleWithCc, code, statType, v1, v2, v3, v4, v5, target1, target2, target3, target4)
};

// An ingredient can have a recipe itself, and RuleService::GetRawMat follows these down to raw
// materials. If 52 took 4 of 51 and 51 had no recipe, GetRawMat(52, 3) would give {51: 12}. A
// material must not lead back to itself, or the load fails.
struct RuleMaterial : RuleWithRecipe {
  int code = 0;
  int craftDuration = 0;
  KvResourceCategory category = KvResourceCategory::None;
  KvMaterialDeco deco = KvMaterialDeco::None;
  float v1 = 0, v2 = 0;

  void OnAfterRead() { BuildRecipe(); }
  KV_RECORD_BASE(RuleMaterial, RuleWithRecipe, code, craftDuration, category, deco, v1, v2)
};

struct RuleResource {
  int code = 0;
  int life = 0;
  int minPickaxe = 0;
  float v1 = 0, v2 = 0;
  KV_RECORD(RuleResource, code, life, minPickaxe, v1, v2)
};

struct RuleResourceMaterial {
  int no = 0;
  int resource = 0;
  int material = 0;
  int rate = 0;
  KV_RECORD(RuleResourceMaterial, no, resource, material, rate)
};

struct RuleResourceMaterialSet {
  explicit RuleResourceMaterialSet(int code_ = 0) : code(code_) {}
  int code = 0;
  std::vector<RuleResourceMaterial> materials;
};

struct RulePickaxe : RuleWithRecipe {
  int level = 0;
  int attack = 0;
  int moreDrop = 0;
  int moreDropRate = 0;
  void OnAfterRead() { BuildRecipe(); }
  KV_RECORD_BASE(RulePickaxe, RuleWithRecipe, level, attack, moreDrop, moreDropRate)
};

struct RulePotion {
  int code = 0;
  int hpRate = 0;
  KV_RECORD(RulePotion, code, hpRate)
};

struct RulePlayer {
  int code = 0;
  int inventorySize = 0;
  int bagSize = 0;
  KV_RECORD(RulePlayer, code, inventorySize, bagSize)
};

struct RulePlayerExp {
  int level = 0;
  int exp = 0;
  KV_RECORD(RulePlayerExp, level, exp)
};

struct RuleArtifact : RuleWithCc {
  int code = 0;
  KvArtifactCategory category = KvArtifactCategory::None;
  KvStatType type = KvStatType::None;
  float minV = 0, maxV = 0;
  void OnAfterRead() { BuildCc(); }
  KV_RECORD_BASE(RuleArtifact, RuleWithCc, code, category, type, minV, maxV)
};

// Where type and code repeat, GetUnlockRule answers with the first row in table order, so moving
// rows can change its result.
struct RuleUnlock {
  int no = 0;
  KvResourceType type = KvResourceType::None;
  int code = 0;
  int x = 0, y = 0;
  int required1 = 0, required2 = 0;
  int page = 0;
  int visible = 0;
  // required1 = 0 with required2 = 12 gives {12}, and both at 0 leave it empty, so check the size
  // before indexing.
  std::vector<int> required;  // derived: the positive required1 and required2
  KvVecInt pos;               // derived: (x, y)

  void OnAfterRead();
  KV_RECORD(RuleUnlock, no, type, code, x, y, required1, required2, page, visible)
};

struct RuleWeatherStat {
  KvWeatherType type = KvWeatherType::Normal;
  KvStatType statType = KvStatType::None;
  float minV = 0, maxV = 0;
  KvStat ToStat() const;
  KV_RECORD(RuleWeatherStat, type, statType, minV, maxV)
};

struct RuleWeatherStatSet {
  explicit RuleWeatherStatSet(KvWeatherType type = KvWeatherType::Normal) : weatherType(type) {}
  KvWeatherType weatherType = KvWeatherType::Normal;
  std::vector<RuleWeatherStat> stats;
};

struct RuleTube {
  int level = 0;
  int no = 0;
  std::string colorKeys;
  // "ACB" becomes {1, 3, 2}; assigning colorKeys afterwards needs another ParseColorKeys.
  std::vector<int> colors;  // derived: "A" is 1, "B" 2, ...

  void OnAfterRead() { ParseColorKeys(); }
  void ParseColorKeys();
  KV_RECORD(RuleTube, level, no, colorKeys)
};

struct RuleTubeSet {
  explicit RuleTubeSet(int level_ = 0) : level(level_) {}
  int level = 0;
  std::vector<RuleTube> tubes;
};

// Kept in a plain vector without an index, so key may repeat.
struct RuleCredit {
  KvCreditType type = KvCreditType::Dev;
  std::string key;
  std::string value;
  std::string url;
  KV_RECORD(RuleCredit, type, key, value, url)
};

struct RuleVariable {
  RuleVariableKey key = RuleVariableKey::None;
  // Kept as text because the type depends on which getter the caller picks; a mistyped value
  // therefore surfaces at that call, not when the row is read.
  std::string value;

  // Text that does not read as the asked type raises std::invalid_argument.
  int GetIntValue() const;
  float GetFloatValue() const;
  bool GetBoolValue() const;
  std::vector<int> GetIntListValue() const;
  KV_RECORD(RuleVariable, key, value)
};

}  // namespace kv
