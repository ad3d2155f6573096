/*
 * Derives stats from skill rules and draws the skills offered to a hero. Initialize fills a map
 * from skill type to function, which CalculateStats needs before it can answer with stats. Offers
 * start from the unlocked codes, drop those at their maximum level, and are shuffled before the
 * cut.
 */
#include "model/skill/KvSkillService.h"

#include <set>

#include "foundation/core/Log.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/player/KvPlayerService.h"

namespace kv {

KV_BEAN(KvSkillService)

namespace {
std::vector<KvStat> Line(KvStatType type, float v) { return {KvStat(type, v, v)}; }
}  // namespace

engine::Task<bool> KvSkillService::Initialize() {
  RegisterCalculators();
  co_return true;
}

void KvSkillService::RegisterCalculators() {
  calculators.clear();
  // Repeater flips the sign of v2, so 0.2 becomes a CoolReduction of -0.2, while AttackSpeedUp
  // passes v1 on unchanged.
  calculators[KvSkillType::Repeater] = [](const RuleSkill& r) { return Line(KvStatType::CoolReduction, -r.v2); };
  calculators[KvSkillType::HpBoost] = [](const RuleSkill& r) { return Line(KvStatType::Life, r.v1); };
  calculators[KvSkillType::UnitAttackBoost] = [](const RuleSkill& r) {
    return Line(KvStatType::UnitAttackBoost, r.v1);
  };
  calculators[KvSkillType::AttackSpeedUp] = [](const RuleSkill& r) { return Line(KvStatType::CoolReduction, r.v1); };
}

std::vector<KvStat> KvSkillService::CalculateStats(const KvSkillKey& key) const {
  const RuleSkill* rule = nullptr;
  try {
    // Only a missing row is absorbed here; other exceptions reach the caller.
    rule = &ruleService->GetSkill(key);
  } catch (const std::out_of_range&) {
    log::error("No skill rule for ", key.code, " level ", key.level);
    return {};
  }
  auto it = calculators.find(rule->type);
  if (it == calculators.end()) return {};
  return it->second(*rule);
}

std::vector<int> KvSkillService::GetAvailable() const {
  std::map<int, int> needed;  // skill code -> unlock number
  for (const RuleUnlock& row : ruleService->unlocks) {
    // emplace keeps the first unlock row of a code and ignores later ones.
    if (row.type == KvResourceType::Skill) needed.emplace(row.code, row.no);
  }
  auto player = playerService ? playerService->GetPlayer() : nullptr;
  std::vector<int> codes;
  std::set<int> seen;
  for (const RuleSkillSet& set : ruleService->skills) {
    // Several rows may carry one code: 5, 5, 8 yields 5, 8 in rule order.
    if (seen.contains(set.code)) continue;
    auto need = needed.find(set.code);
    // A code without an unlock row is open to everyone; one with a row stays closed while there is
    // no player.
    bool ok = need == needed.end() || (player && player->IsUnlocked(need->second));
    if (ok) {
      codes.push_back(set.code);
      seen.insert(set.code);
    }
  }
  return codes;
}

std::vector<int> KvSkillService::NewSkillCandidates(const std::map<int, KvSkillKey>& heroSkills) const {
  std::vector<int> candidates;
  for (int code : GetAvailable()) {
    auto it = heroSkills.find(code);
    // An unlearnt skill counts as level 0. With a maximum of 3, level 2 still qualifies and level
    // 3 does not.
    int level = it == heroSkills.end() ? 0 : it->second.level;
    if (level < ruleService->GetSkillMaxLevel(code)) candidates.push_back(code);
  }
  SceneObjectExtensions::Shuffle(candidates);
  // Exactly three left must still be offered, or the last skills could never be learnt.
  if (candidates.size() < kCandidateCount) return {};
  candidates.resize(kCandidateCount);
  return candidates;
}

}  // namespace kv
