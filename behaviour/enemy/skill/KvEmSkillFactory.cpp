/*
 * Maps a skill code to a new attack object through one table of maker functions. Both NewSkill
 * overloads, HasSkill and Codes read that table, so a code counts as supported exactly when it has
 * a row there; the shorter overload only fills in the shared presenters. A code without a row
 * yields null, and a static set of enemy and skill pairs decides whether that miss is logged.
 */
#include "behaviour/enemy/skill/KvEmSkillFactory.h"

#include <functional>
#include <map>
#include <set>

#include "behaviour/enemy/attack/KvEmAttackUtil.h"
#include "behaviour/enemy/skill/KvEmSkills.h"
#include "foundation/core/Log.h"
#include "model/enemy/KvEnemy.h"

namespace kv {

namespace {

using Maker = std::function<std::unique_ptr<KvIWpAttack>(KvEnemy&, IWorldPresenter*)>;

template <class T>
Maker Make() {
  // Every T in the table needs a constructor taking exactly these two arguments; the caller owns
  // the result.
  return [](KvEnemy& e, IWorldPresenter* p) -> std::unique_ptr<KvIWpAttack> { return std::make_unique<T>(e, p); };
}

const std::map<int, Maker>& CodeTable() {
  // Built on the first call and then kept. A code listed twice would silently keep its first row,
  // as std::map ignores later duplicates.
  static const std::map<int, Maker> table = {
      {11, Make<KvEmSkill11>()},   {12, Make<KvEmSkill12>()},   {13, Make<KvEmSkill13>()},
      {21, Make<KvEmSkill21>()},   {22, Make<KvEmSkill22>()},   {26, Make<KvEmSkill26>()},
      {27, Make<KvEmSkill27>()},   {31, Make<KvEmSkill31>()},   {32, Make<KvEmSkill32>()},
      {33, Make<KvEmSkill33>()},   {36, Make<KvEmSkill36>()},   {37, Make<KvEmSkill37>()},
      {41, Make<KvEmSkill41>()},   {42, Make<KvEmSkill42>()},   {43, Make<KvEmSkill43>()},
      {44, Make<KvEmSkill44>()},   {501, Make<KvEmSkill501>()}, {502, Make<KvEmSkill502>()},
  };
  return table;
}

// Each enemy and skill pair is reported once: every actor boot of a bad row would repeat it.
std::set<std::pair<int, int>>& Reported() {
  static std::set<std::pair<int, int>> reported;
  return reported;
}

}  // namespace

std::unique_ptr<KvIWpAttack> KvEmSkillFactory::NewSkill(KvEnemy& enemy, int code) {
  return NewSkill(enemy, code, KvEmAttackUtil::Presenters());
}

std::unique_ptr<KvIWpAttack> KvEmSkillFactory::NewSkill(KvEnemy& enemy, int code, IWorldPresenter* presenters) {
  const auto& table = CodeTable();
  auto it = table.find(code);
  // insert gives true only for a new pair: enemy 300 asking twice for code 14 logs once, and enemy
  // 301 asking for 14 logs again.
  if (it == table.end()) {
    // The enemy's code, not the skill's: it tells which body lacks its skill.
    if (Reported().insert({enemy.code(), code}).second) log::error("No Skill for: ", enemy.code());
    return nullptr;
  }
  return it->second(enemy, presenters);
}

bool KvEmSkillFactory::HasSkill(int code) { return CodeTable().count(code) > 0; }

// Ascending, because the map iterates in key order: 11 comes first and 502 last.
std::vector<int> KvEmSkillFactory::Codes() {
  std::vector<int> out;
  for (const auto& [code, maker] : CodeTable()) out.push_back(code);
  return out;
}

void KvEmSkillFactory::ForgetReports() { Reported().clear(); }

}  // namespace kv
