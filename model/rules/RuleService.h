// The rule tables: every "Rules/<Table>" text resource read once per process into indexes of rows,
// plus a few derived values (highest levels, raw-material demand). Read-only after start-up.
//
//   const RuleEnemy* e = rules->enemies.Find(code);          // rows in table order when enumerated
//   const RuleSkill& s = rules->GetSkill(57, 1);
//   auto raw = rules->GetRawMat(52, 3);                       // {raw code: amount}
//
// A missing or empty table is logged ("No Rule for " + name) and stays empty; a malformed one, a
// duplicate key, a recipe naming an unknown material, a recipe cycle or recipe amounts adding up past int
// fail the load (Initialize ends with the error), except "Credit", whose list is then left empty.
#pragma once
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/files/PersistenceUtil.h"
#include "foundation/json/Csv.h"
#include "model/rules/RuleIndex.h"
#include "model/rules/RuleScriptRows.h"
#include "model/rules/RuleUnitRows.h"
#include "model/rules/RuleWorldRows.h"

namespace kv {

class RuleLoadError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class RuleService : public Bean {
  KV_BEAN_CLASS(RuleService)

public:
  RuleService() = default;

  engine::Task<bool> Initialize();
  // Raises RuleLoadError when a table cannot be used.
  void LoadLocalRules();

  // The rows of "Rules/" + file; empty (logged) when the text is missing, none (logged) when unreadable.
  template <class T>
  std::optional<std::vector<T>> LoadLocalRule(const std::string& file) {
    std::string text = PersistenceUtil::LoadTextResource("Rules/" + file);
    if (text.empty()) {
      log::error("No Rule for ", file);
      return std::vector<T>{};
    }
    std::vector<T> rows;
    std::string error;
    try {
      if (FromJson(Csv2Json::ToJsonValue(text, '\t'), rows, error)) return rows;
    } catch (const std::exception& e) {
      error = e.what();
    }
    log::error(file, " ", error);
    return std::nullopt;
  }

  // The skill row of that code and level; a missing code or level raises std::out_of_range.
  const RuleSkill& GetSkill(int code, int level) const;
  template <class Key>
    requires requires(const Key& k) {
      k.code;
      k.level;
    }
  const RuleSkill& GetSkill(const Key& key) const {
    return GetSkill(key.code, key.level);
  }
  int GetSkillMaxLevel(int code) const { return skills.at(code).maxLevel; }
  // The first unlock row, in table order, of that type and code; null when none.
  const RuleUnlock* GetUnlockRule(KvResourceType type, int code) const;
  const RuleBuildingLevelUp* GetBuildingLevelUpRule(int building, int level) const;
  // Logs "Can not found variable for <member>" and answers null when the key has no row.
  const RuleVariable* GetVariable(RuleVariableKey key) const;
  // What count units of the material cost in raw materials (material 13 and recipe-less ones are raw).
  std::map<int, int> GetRawMat(int code, int count) const;
  template <class Row>
  static void AddUsage(std::map<int, int>& usage, const std::vector<Row>& rows);
  void ReadyMaterialUsage();

  RuleIndex<int, RuleSkillSet> skills;
  RuleIndex<int, RuleHeroStat> heroStats;
  RuleIndex<KvGameMode, RuleHeroModeStat> heroModeStats;
  RuleIndex<int, RuleHeroStatLvUp> heroStatLvUps;
  RuleIndex<int, RuleHeroLevel> heroLevels;
  RuleIndex<int, RuleEnemy> enemies;
  RuleIndex<int, RuleEnemySkill> enemySkills;
  RuleIndex<int, RuleEnemyLevel> enemyLevels;
  RuleIndex<int, RuleEnemyStatSet> enemyStats;
  RuleIndex<KvAreaKey, RuleAreaEnemies> areaEnemies;
  RuleIndex<int, RulePet> pets;
  RuleIndex<int, RulePetLevel> petLevels;
  RuleIndex<int, RuleObject> objets;
  RuleIndex<int, RuleObjectAttack> objetAttacks;
  RuleIndex<int, RuleResource> resources;
  RuleIndex<int, RuleNpc> npc;
  RuleIndex<int, RuleMaterial> materials;
  RuleIndex<int, RuleResourceMaterialSet> resourceMaterials;
  RuleIndex<int, RuleItem> items;
  RuleIndex<int, RuleItemMagic> itemMagics;
  RuleIndex<int, RuleItemLevel> itemLevels;
  RuleIndex<int, RuleItemDrop> itemDrops;
  RuleIndex<int, RuleBuilding> buildings;
  RuleIndex<int, RuleBuildingStatSet> buildingStatSets;
  RuleIndex<int, RuleBuildingLevelUpSet> buildingLevelUps;
  RuleIndex<int, RuleAct> acts;
  RuleIndex<int, RuleWaypoint> waypoints;
  RuleIndex<int, RulePlayer> players;
  RuleIndex<int, RulePickaxe> pickaxes;
  RuleIndex<int, RuleArtifact> artifacts;
  RuleIndex<int, RuleUnlock> unlocks;
  RuleIndex<int, RulePlayerExp> playerExp;
  RuleIndex<int, RulePotion> potions;
  RuleIndex<int, RuleQuest> quests;
  std::vector<RuleCredit> credits;
  RuleIndex<KvUnitKey, RuleScriptSet> scripts;
  RuleIndex<RuleVariableKey, RuleVariable> variables;
  RuleIndex<KvWeatherType, RuleWeatherStatSet> weatherStats;
  RuleIndex<int, RuleTubeSet> tubeSet;

  std::map<int, int> matUsage;  // raw-material code (13, 21, 31, 41, 51) to demand
  int maxHeroLevel = 0;
  int maxPickaxeLevel = 0;
  int maxPlayerLevel = 0;
  int lastBdPage = 0;
  bool isReady = false;

  static constexpr int kRawMaterials[] = {13, 21, 31, 41, 51};

  // sum + count * times; a total past int (a mistyped count in a table) raises RuleLoadError.
  static int CheckedAmount(int sum, int count, int times, int code);

private:
  void ExpandRaw(int code, int count, std::map<int, int>& out, std::vector<int>& path) const;
};

template <class Row>
void RuleService::AddUsage(std::map<int, int>& usage, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    const std::pair<int, int> ingredients[] = {{row.mat1, row.mat1Count}, {row.mat2, row.mat2Count},
                                               {row.mat3, row.mat3Count}};
    for (const auto& [code, count] : ingredients) {
      if (code <= 0) continue;
      auto it = usage.find(code);
      if (it == usage.end()) {
        throw RuleLoadError("Recipe names material " + std::to_string(code) + ", which is no raw material below 60");
      }
      it->second = CheckedAmount(it->second, count, 1, code);
    }
  }
}

}  // namespace kv
