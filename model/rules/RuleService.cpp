/*
 * Loads the rule tables into in-memory indexes and answers lookups and recipe questions from them.
 * Initialize runs LoadLocalRules until it has succeeded once; that fills the indexes table by
 * table and ends with ReadyMaterialUsage, which works on the finished ones. Tables with one row
 * per key go through Plain, while tables with several rows per key are gathered into sets. An
 * unreadable required table or a repeated unique key ends the load with RuleLoadError. Lookups
 * hand out pointers and references into the indexes, which hold until the next load.
 */
#include "model/rules/RuleService.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <sstream>

namespace kv {

KV_BEAN(RuleService)

namespace {

std::string KeyText(int k) { return std::to_string(k); }
// std::to_string takes no scoped enum, so an enum key is shown by its number.
template <class E>
  requires std::is_enum_v<E>
std::string KeyText(E k) {
  return std::to_string(static_cast<int>(k));
}

// Logs before throwing, so the message is recorded even if the exception is caught elsewhere.
// Being noreturn, it can end a branch without a return value.
[[noreturn]] void Fail(const std::string& file, const std::string& message) {
  log::error(file, " ", message);
  throw RuleLoadError(file + " " + message);
}

template <class T>
std::vector<T> Load(RuleService& s, const std::string& file) {
  // An empty result means the table could not be read, which is fatal here. A table that must be
  // optional has to call LoadLocalRule itself, as the credits do.
  auto rows = s.LoadLocalRule<T>(file);
  if (!rows) throw RuleLoadError("Rule table " + file + " can not be read");
  return std::move(*rows);
}

template <class K, class V>
void AddRow(RuleIndex<K, V>& index, const K& key, const V& row, const std::string& file) {
  if (!index.Add(key, row)) Fail(file, "An item with the same key has already been added. Key: " + KeyText(key));
}

// A plain index of every row under keyOf(row).
template <class K, class V, class KeyOf>
void Plain(RuleService& s, RuleIndex<K, V>& index, const std::string& file, KeyOf keyOf) {
  // Emptied first, or a second load would meet its own earlier rows as duplicate keys. This also
  // ends any reference kept to the old rows.
  index = {};
  for (const V& row : Load<V>(s, file)) AddRow(index, keyOf(row), row, file);
}

}  // namespace

engine::Task<bool> RuleService::Initialize() {
  // The flag is set only after the load returns, so a load that throws leaves it false and a later
  // call starts over.
  if (!isReady) {
    LoadLocalRules();
    isReady = true;
  }
  co_return true;
}

void RuleService::LoadLocalRules() {
  // The loops below only ever raise these, so a reload has to begin at 0 or a higher value from
  // the earlier load would remain. An empty table leaves its maximum at 0.
  maxHeroLevel = maxPickaxeLevel = maxPlayerLevel = lastBdPage = 0;

  skills = {};
  for (const auto& row : Load<RuleSkill>(*this, "Skill")) {
    auto& set = skills.GetOrAdd(row.code, [](int code) { return RuleSkillSet(code); });
    // Tested ahead of AddSkill, which would throw std::invalid_argument; this way a repeated level
    // is logged and raised as RuleLoadError like the other duplicate keys.
    if (set.skills.count(row.level)) {
      Fail("Skill", "An item with the same key has already been added. Key: " + std::to_string(row.level));
    }
    set.AddSkill(row);
  }
  Plain(*this, heroStats, "HeroStat", [](const RuleHeroStat& r) { return r.code; });
  Plain(*this, heroModeStats, "HeroModeStat", [](const RuleHeroModeStat& r) { return r.mode; });
  Plain(*this, heroStatLvUps, "HeroStatLvUp", [](const RuleHeroStatLvUp& r) { return r.code; });
  Plain(*this, heroLevels, "HeroLevel", [](const RuleHeroLevel& r) { return r.level; });
  for (const auto& r : heroLevels) maxHeroLevel = std::max(maxHeroLevel, r.level);
  Plain(*this, enemies, "Enemy", [](const RuleEnemy& r) { return r.code; });
  Plain(*this, enemySkills, "EnemySkill", [](const RuleEnemySkill& r) { return r.code; });
  Plain(*this, enemyLevels, "EnemyLevel", [](const RuleEnemyLevel& r) { return r.level; });
  Plain(*this, pets, "Pet", [](const RulePet& r) { return r.code; });
  // Reads the EnemyLevel table a second time, now as pet level rows, so a change to that table
  // reaches both enemies and pets.
  Plain(*this, petLevels, "EnemyLevel", [](const RulePetLevel& r) { return r.level; });
  Plain(*this, objets, "Object", [](const RuleObject& r) { return r.code; });
  Plain(*this, objetAttacks, "ObjectAttack", [](const RuleObjectAttack& r) { return r.code; });
  Plain(*this, resources, "Resource", [](const RuleResource& r) { return r.code; });
  Plain(*this, npc, "Npc", [](const RuleNpc& r) { return r.code; });
  Plain(*this, materials, "Material", [](const RuleMaterial& r) { return r.code; });
  Plain(*this, items, "Item", [](const RuleItem& r) { return r.code; });
  Plain(*this, itemMagics, "ItemMagic", [](const RuleItemMagic& r) { return r.code; });
  Plain(*this, itemLevels, "ItemLevel", [](const RuleItemLevel& r) { return r.level; });
  Plain(*this, itemDrops, "ItemDrop", [](const RuleItemDrop& r) { return r.code; });
  Plain(*this, buildings, "Building", [](const RuleBuilding& r) { return r.code; });
  for (const auto& r : buildings) lastBdPage = std::max(lastBdPage, r.page);
  Plain(*this, artifacts, "Artifact", [](const RuleArtifact& r) { return r.code; });
  Plain(*this, acts, "Act", [](const RuleAct& r) { return r.act; });
  // Keyed by the integer code of the row's key, so lookups have to pass that code.
  Plain(*this, waypoints, "Waypoint", [](const RuleWaypoint& r) { return r.key().code(); });
  Plain(*this, players, "Player", [](const RulePlayer& r) { return r.code; });
  Plain(*this, variables, "Variable", [](const RuleVariable& r) { return r.key; });
  // Credits are optional: an unreadable table leaves the list empty.
  credits = LoadLocalRule<RuleCredit>("Credit").value_or(std::vector<RuleCredit>{});
  Plain(*this, pickaxes, "Pickaxe", [](const RulePickaxe& r) { return r.level; });
  for (const auto& r : pickaxes) maxPickaxeLevel = std::max(maxPickaxeLevel, r.level);

  resourceMaterials = {};
  for (const auto& row : Load<RuleResourceMaterial>(*this, "ResourceMaterial")) {
    // Rows of the same resource share one set and keep their table order; repeats are no error in
    // this kind of group.
    resourceMaterials.GetOrAdd(row.resource, [](int code) { return RuleResourceMaterialSet(code); })
        .materials.push_back(row);
  }
  scripts = {};
  for (const auto& row : Load<RuleScript>(*this, "Script")) {
    scripts.GetOrAdd(row.unitKey(), [](const KvUnitKey& k) { return RuleScriptSet(k); }).scripts.push_back(row);
  }
  Plain(*this, unlocks, "Unlock", [](const RuleUnlock& r) { return r.no; });
  buildingStatSets = {};
  for (const auto& row : Load<RuleBuildingStat>(*this, "BuildingStat")) {
    buildingStatSets.GetOrAdd(row.building, [](int code) { return RuleBuildingStatSet(code); }).stats.push_back(row);
  }
  buildingLevelUps = {};
  for (const auto& row : Load<RuleBuildingLevelUp>(*this, "BuildingLevelUp")) {
    auto& set = buildingLevelUps.GetOrAdd(row.code, [](int code) { return RuleBuildingLevelUpSet(code); });
    // emplace leaves the first row in place and reports false for a second row of the same level,
    // which ends the load.
    if (!set.levelUps.emplace(row.level, row).second) {
      Fail("BuildingLevelUp", "An item with the same key has already been added. Key: " + std::to_string(row.level));
    }
  }
  Plain(*this, playerExp, "PlayerExp", [](const RulePlayerExp& r) { return r.level; });
  for (const auto& r : playerExp) maxPlayerLevel = std::max(maxPlayerLevel, r.level);
  Plain(*this, potions, "Potion", [](const RulePotion& r) { return r.code; });
  Plain(*this, quests, "Quest", [](const RuleQuest& r) { return r.code; });
  areaEnemies = {};
  for (const auto& row : Load<RuleAreaEnemy>(*this, "AreaEnemy")) {
    // Add files the row by its formation, so the set holds the rows by group size and not as one
    // list.
    areaEnemies.GetOrAdd(row.key(), [](const KvAreaKey& k) { return RuleAreaEnemies(k); }).Add(row);
  }
  weatherStats = {};
  for (const auto& row : Load<RuleWeatherStat>(*this, "WeatherStat")) {
    weatherStats.GetOrAdd(row.type, [](KvWeatherType t) { return RuleWeatherStatSet(t); }).stats.push_back(row);
  }
  enemyStats = {};
  for (const auto& row : Load<RuleEnemyStat>(*this, "EnemyStat")) {
    enemyStats.GetOrAdd(row.code, [](int code) { return RuleEnemyStatSet(code); }).stats.push_back(row);
  }
  tubeSet = {};
  for (const auto& row : Load<RuleTube>(*this, "Tube")) {
    tubeSet.GetOrAdd(row.level, [](int level) { return RuleTubeSet(level); }).tubes.push_back(row);
  }

  // Has to follow the materials, buildings, pickaxes and building level-ups, since it reads all
  // four.
  ReadyMaterialUsage();
}

// Throws std::out_of_range for an unknown code as well as for a level the skill lacks.
const RuleSkill& RuleService::GetSkill(int code, int level) const { return skills.at(code).skills.at(level); }

// Scans the rows in table order, so the first match wins if several rows name the same type and
// code. Null means that no unlock row exists.
const RuleUnlock* RuleService::GetUnlockRule(KvResourceType type, int code) const {
  for (const auto& row : unlocks) {
    if (row.type == type && row.code == code) return &row;
  }
  return nullptr;
}

// Null stands for both an unknown building and a level without a row; callers can't tell the two
// apart.
const RuleBuildingLevelUp* RuleService::GetBuildingLevelUpRule(int building, int level) const {
  const auto* set = buildingLevelUps.Find(building);
  if (!set) return nullptr;
  auto it = set->levelUps.find(level);
  return it == set->levelUps.end() ? nullptr : &it->second;
}

const RuleVariable* RuleService::GetVariable(RuleVariableKey key) const {
  if (const auto* row = variables.Find(key)) return row;
  log::error("Can not found variable for ", EnumName(key));
  return nullptr;
}

// Answers sum + count * times, so 5, 3 and 4 give 17. Either step passing the int range throws,
// because a wrapped total would look like a valid amount. The code serves only the message.
int RuleService::CheckedAmount(int sum, int count, int times, int code) {
  int product = 0, total = 0;
  if (__builtin_mul_overflow(count, times, &product) || __builtin_add_overflow(sum, product, &total)) {
    throw RuleLoadError("Recipe amounts of material " + std::to_string(code) + " add up past " +
                        std::to_string(std::numeric_limits<int>::max()));
  }
  return total;
}

// Breaks count units of a material down to the materials at the ends of its recipe tree. If one
// unit takes 2 of A and 3 of B, both without a recipe, a count of 5 gives 10 of A and 15 of B.
std::map<int, int> RuleService::GetRawMat(int code, int count) const {
  std::map<int, int> out;
  std::vector<int> path;
  ExpandRaw(code, count, out, path);
  return out;
}

void RuleService::ExpandRaw(int code, int count, std::map<int, int>& out, std::vector<int>& path) const {
  // Code 0 is an unused ingredient slot, so the three calls below need no test of their own.
  if (code == 0) return;
  const RuleMaterial* m = materials.Find(code);
  if (!m) throw RuleLoadError("Recipe names material " + std::to_string(code) + ", which has no row");
  // The expansion ends at a material whose first slot is empty, and at 13 even when that row has a
  // recipe. The first slot decides alone: with mat1 at 0, the other two are not looked at.
  if (m->mat1 == 0 || code == 13) {
    // A new entry starts at 0, and a material reached through several branches adds up in the same
    // one.
    int& sum = out[code];
    sum = CheckedAmount(sum, count, 1, code);
    return;
  }
  // The data is meant to hold no cycle; one would otherwise recurse without end.
  if (std::find(path.begin(), path.end(), code) != path.end()) {
    std::string chain;
    for (int c : path) chain += std::to_string(c) + " > ";
    throw RuleLoadError("Material recipes form a cycle: " + chain + std::to_string(code));
  }
  // The path holds just the materials being expanded above this one. Without the pop at the end, a
  // material used by two separate ingredients would be taken for a cycle.
  path.push_back(code);
  // Amounts multiply on the way down: 2 units that each take 3 of a part, which in turn takes 4 of
  // a raw material, need 24 of it.
  ExpandRaw(m->mat1, CheckedAmount(0, count, m->mat1Count, m->mat1), out, path);
  ExpandRaw(m->mat2, CheckedAmount(0, count, m->mat2Count, m->mat2), out, path);
  ExpandRaw(m->mat3, CheckedAmount(0, count, m->mat3Count, m->mat3), out, path);
  path.pop_back();
}

// Works out how much of each raw material the buildings, pickaxes and building level-ups take in
// total. Amounts are first gathered per material as the rows name them, then the crafted ones are
// broken down into raw ones.
void RuleService::ReadyMaterialUsage() {
  std::map<int, int> usage;
  for (const auto& m : materials) {
    // Seeds the materials below code 60 with 0, so that one which no row uses is still found in
    // the lookups below.
    if (m.code < 60) usage[m.code] = 0;
  }
  std::vector<RuleBuilding> bd(buildings.begin(), buildings.end());
  std::vector<RulePickaxe> px(pickaxes.begin(), pickaxes.end());
  std::vector<RuleBuildingLevelUp> lv;
  for (const auto& set : buildingLevelUps) {
    for (const auto& [level, row] : set.levelUps) lv.push_back(row);
  }
  AddUsage(usage, bd);
  AddUsage(usage, px);
  AddUsage(usage, lv);

  matUsage.clear();
  // Starts each raw material at its direct amount. This has to finish before the next loop, which
  // adds only to entries that already exist.
  for (int raw : kRawMaterials) {
    auto it = usage.find(raw);
    if (it == usage.end()) throw RuleLoadError("Raw material " + std::to_string(raw) + " has no material row");
    matUsage[raw] = it->second;
  }
  for (const auto& m : materials) {
    if (m.mat1 == 0 || m.code >= 60) continue;
    // A crafted material needed 4 times that takes 2 of a raw one adds 8 to it. One with a usage
    // of 0 is expanded too and adds nothing, but a missing row or a cycle in its recipe still
    // stops the load. End materials outside the raw list are passed over.
    for (const auto& [code, amount] : GetRawMat(m.code, usage[m.code])) {
      if (auto it = matUsage.find(code); it != matUsage.end()) it->second = CheckedAmount(it->second, amount, 1, code);
    }
  }

  // Builds a debug text with a line for each raw material, its code and amount split by a tab, and
  // the grand total last.
  std::ostringstream text;
  int64_t sum = 0;  // five ints cannot overflow 64 bits
  for (int raw : kRawMaterials) {
    text << raw << '\t' << matUsage[raw] << '\n';
    sum += matUsage[raw];
  }
  text << sum;
  log::debug(text.str());
}

}  // namespace kv
