// Creates, lists and deletes object records; a new dungeon run drops every dungeon's objects.
#pragma once
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/context/KvDataService.h"
#include "model/context/KvIWorldSource.h"
#include "model/object/KvObjectDAO.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvObjectService : public Bean, public KvDataService {
  KV_BEAN_CLASS(KvObjectService)

public:
  using Ptr = std::shared_ptr<KvObjectDAO>;

  AutoWired<KvObjectRepository> repository{this};
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};

  // Stored and returned with full hp and no value text; the caller stores the value afterwards.
  Ptr NewObject(const KvAreaKey& area, int code, KvVec pos);
  std::vector<Ptr> GetObjects(const KvAreaKey& area) const { return repository->ReadAllIndex1(area.code()); }
  // An unknown number is ignored.
  void Delete(int no) { repository->Delete(no); }
  int GetHp(int) const { return static_cast<int>(KvObjectDAO::kFullHp); }
  void OnReadyDungeon() override;
  void OnStartArea(KvAreaKey) override {}
};

}  // namespace kv
