// Creates and deletes enemy records; a new dungeon run drops every dungeon's enemies.
#pragma once
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/context/KvDataService.h"
#include "model/context/KvIWorldSource.h"
#include "model/enemy/KvEnemyDAO.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvEnemyService : public Bean, public KvDataService {
  KV_BEAN_CLASS(KvEnemyService)

public:
  using Ptr = std::shared_ptr<KvEnemyDAO>;

  AutoWired<KvEnemyRepository> repository{this};
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};

  // None, and nothing stored, in a shelter.
  Ptr NewEnemy(const KvAreaKey& area, int code, int level, float rewardRate, KvVec pos, bool boss);
  std::vector<Ptr> GetEnemies(const KvAreaKey& area) const { return repository->ReadAllIndex1(area.code()); }
  void Delete(int no) { repository->Delete(no); }
  void OnReadyDungeon() override;
  void OnStartArea(KvAreaKey) override {}
};

}  // namespace kv
