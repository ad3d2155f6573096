// Hero skills: the stat lines of passive skills, the codes the player may learn, and three random
// candidates at each level change.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "model/combat/KvStat.h"
#include "model/context/KvIWorldSource.h"
#include "model/rules/RuleService.h"
#include "model/skill/KvSkillKey.h"

namespace kv {

class KvPlayerService;

class KvSkillService : public Bean {
  KV_BEAN_CLASS(KvSkillService)

public:
  static constexpr size_t kCandidateCount = 3;
  using Calculator = std::function<std::vector<KvStat>(const RuleSkill&)>;

  AutoWired<KvPlayerService> playerService{this};
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};

  std::map<KvSkillType, Calculator> calculators;

  engine::Task<bool> Initialize();
  // Fills the calculators; Initialize calls it.
  void RegisterCalculators();
  // Empty for a type without a calculator or a key without a rule row.
  std::vector<KvStat> CalculateStats(const KvSkillKey& key) const;
  std::vector<int> GetAvailable() const;
  // Three distinct codes, or none when fewer than three can still be learnt.
  std::vector<int> NewSkillCandidates(const std::map<int, KvSkillKey>& heroSkills) const;
};

}  // namespace kv
