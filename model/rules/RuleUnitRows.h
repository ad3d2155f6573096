// Rule rows of units and fighting: hero, enemies, pets, NPCs, objects and hero skills.
// Members are the tables' columns, named and ordered as the tables name them.
#pragma once
#include <map>
#include <vector>

#include "foundation/math/KvUnitRatings.h"
#include "model/combat/KvStatType.h"
#include "model/rules/RuleCc.h"
#include "model/rules/RuleEnums.h"
#include "model/rules/RuleGameTypes.h"

namespace kv {

// Speed and ranges are plain floats here, while enemy and pet rows give them as KvWalkSpeed and
// KvAttackRange grades; a hero's value cannot be compared with theirs until the grade is turned
// into a number.
struct RuleHeroStat {
  int code = 0;
  float speed = 0;
  float attackRange = 0;
  float attackRangeBoss = 0;
  int maxSkillCount = 0;
  KV_RECORD(RuleHeroStat, code, speed, attackRange, attackRangeBoss, maxSkillCount)
};

struct RuleHeroStatLvUp {
  int code = 0;
  int life = 0;
  KV_RECORD(RuleHeroStatLvUp, code, life)
};

struct RuleHeroLevel {
  int level = 0;
  int exp = 0;
  KV_RECORD(RuleHeroLevel, level, exp)
};

// RuleService indexes these rows by KvGameMode instead of an int code, so two rows for one mode
// count as a duplicate key and fail the load.
struct RuleHeroModeStat {
  KvGameMode mode = KvGameMode::Normal;
  float life = 0;
  float damageScaler = 0;
  KV_RECORD(RuleHeroModeStat, mode, life, damageScaler)
};

struct RuleEnemy : RuleWithCc {
  int code = 0;
  int life = 0;
  KvWalkSpeed walkSpeed = KvWalkSpeed::None;
  float radius = 0;
  float mass = 0;
  KvEnemyAIPattern ai = KvEnemyAIPattern::Default;
  KvEnemyBodyType body = KvEnemyBodyType::Default;
  KvStatType attackType = KvStatType::None;
  int attack = 0;
  KvAttackRange attackRange = KvAttackRange::None;
  KvAttackSpeed attackSpeed = KvAttackSpeed::None;
  int defense = 0;
  float physicalResist = 0;
  float magicResist = 0;
  float itemDropBoost = 0;
  float magicItemDropBoost = 0;
  int exp = 0;
  int s1 = 0, s2 = 0, s3 = 0, s4 = 0;
  float v1 = 0, v2 = 0;

  // BuildCc comes from RuleWithCc and works on the row itself, so a row filled in code instead of
  // read from a table needs this call too.
  void OnAfterRead() { BuildCc(); }
  KV_RECORD_BASE(RuleEnemy, RuleWithCc, code, life, walkSpeed, radius, mass, ai, body, attackType, attack, attackRange,
                 attackSpeed, defense, physicalResist, magicResist, itemDropBoost, magicItemDropBoost, exp, s1, s2,
                 s3, s4, v1, v2)
};

struct RuleEnemyLevel {
  int level = 0;
  float lifeBoost = 0;
  float attackBoost = 0;
  float defenseBoost = 0;
  KV_RECORD(RuleEnemyLevel, level, lifeBoost, attackBoost, defenseBoost)
};

struct RuleEnemySkill : RuleWithCc {
  int code = 0;
  float coolTime = 0;
  KvAttackRange attackRange = KvAttackRange::None;
  KvStatType attackType = KvStatType::None;
  float minV = 0, maxV = 0;
  float v1 = 0, v2 = 0;

  void OnAfterRead() { BuildCc(); }
  KV_RECORD_BASE(RuleEnemySkill, RuleWithCc, code, coolTime, attackRange, attackType, minV, maxV, v1, v2)
};

struct RuleEnemyStat {
  int no = 0;
  int code = 0;
  KvStatType statType = KvStatType::None;
  float v1 = 0, v2 = 0;
  KV_RECORD(RuleEnemyStat, no, code, statType, v1, v2)
};

// An index takes a key only once, so the stat rows of an enemy are gathered here and
// RuleService::enemyStats holds one set per code.
struct RuleEnemyStatSet {
  explicit RuleEnemyStatSet(int code_ = 0) : code(code_) {}
  int code = 0;
  // A plain list: unlike the level map in RuleSkillSet, it can hold two rows with the same
  // statType.
  std::vector<RuleEnemyStat> stats;
};

struct RulePet : RuleWithCc {
  int code = 0;
  KvWalkSpeed walkSpeed = KvWalkSpeed::None;
  float radius = 0;
  KvStatType attackType = KvStatType::None;
  int attack = 0;
  KvAttackRange attackRange = KvAttackRange::None;
  KvAttackSpeed attackSpeed = KvAttackSpeed::None;

  void OnAfterRead() { BuildCc(); }
  KV_RECORD_BASE(RulePet, RuleWithCc, code, walkSpeed, radius, attackType, attack, attackRange, attackSpeed)
};

// Read from the enemy-level table.
struct RulePetLevel {
  // Both fields are also columns of RuleEnemyLevel, so a change to level or attackBoost in that
  // table reaches pets and enemies alike.
  int level = 0;
  float attackBoost = 0;
  KV_RECORD(RulePetLevel, level, attackBoost)
};

struct RuleNpc {
  int code = 0;
  KvNpcAIPattern ai = KvNpcAIPattern::None;
  KvWalkSpeed walkSpeed = KvWalkSpeed::None;
  KV_RECORD(RuleNpc, code, ai, walkSpeed)
};

struct RuleObject {
  int code = 0;
  KvObjectType type = KvObjectType::None;
  int width = 0, height = 0;
  int hpLv1 = 0;
  int p1 = 0;  // a portal's destination area code
  int p2 = 0;
  KV_RECORD(RuleObject, code, type, width, height, hpLv1, p1, p2)
};

// attack is a float here but an int in RuleEnemy and RulePet, so code shared between them must not
// narrow it.
struct RuleObjectAttack : RuleWithCc {
  int code = 0;
  KvObjectAIPattern ai = KvObjectAIPattern::None;
  KvStatType attackType = KvStatType::None;
  float attack = 0;
  KvAttackRange attackRange = KvAttackRange::None;
  float cool = 0;
  float v1 = 0, v2 = 0;

  void OnAfterRead() { BuildCc(); }
  KV_RECORD_BASE(RuleObjectAttack, RuleWithCc, code, ai, attackType, attack, attackRange, cool, v1, v2)
};

// A row is identified by code and level together: GetSkill(57, 1) needs the set of 57 and, within
// it, level 1, and raises std::out_of_range if either is missing.
struct RuleSkill : RuleWithCc {
  int code = 0;
  int level = 0;
  KvSkillType type = KvSkillType::None;
  float v1 = 0, v2 = 0, v3 = 0;
  float cool = 0;
  float duration = 0;

  void OnAfterRead() { BuildCc(); }
  KV_RECORD_BASE(RuleSkill, RuleWithCc, code, level, type, v1, v2, v3, cool, duration)
};

// The levels of one skill.
struct RuleSkillSet {
  explicit RuleSkillSet(int code_ = 0) : code(code_) {}
  int code = 0;
  // GetSkillMaxLevel hands this out as it stands, without looking at the map, so it has to be kept
  // in step with skills.
  int maxLevel = 0;
  // Keyed by level, so enumeration runs from the lowest level up, and a reference to one row stays
  // valid while other levels are added.
  std::map<int, RuleSkill> skills;

  // A level already present raises std::invalid_argument.
  void AddSkill(const RuleSkill& skill);
};

}  // namespace kv
