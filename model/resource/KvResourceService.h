// Creates and deletes resource records; a new dungeon run drops every dungeon's resources.
#pragma once
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/context/KvDataService.h"
#include "model/context/KvIWorldSource.h"
#include "model/resource/KvResourceDAO.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvResourceService : public Bean, public KvDataService {
  KV_BEAN_CLASS(KvResourceService)

public:
  using Ptr = std::shared_ptr<KvResourceDAO>;

  AutoWired<KvResourceRepository> repository{this};
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};

  // Starts at the rule row's life, without a value; the caller may store one afterwards. The row
  // must exist (std::out_of_range otherwise).
  Ptr NewResource(const KvAreaKey& area, int code, KvVec pos);
  std::vector<Ptr> GetResources(const KvAreaKey& area) const { return repository->ReadAllIndex1(area.code()); }
  // An unknown number is ignored.
  void Delete(int no) { repository->Delete(no); }
  void OnReadyDungeon() override;
  void OnStartArea(KvAreaKey) override {}
};

}  // namespace kv
