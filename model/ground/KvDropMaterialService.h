// Materials lying on the ground: made from mined resources, rewards, removed buildings and work done.
#pragma once
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/context/KvDataService.h"
#include "model/context/KvIWorldSource.h"
#include "model/ground/KvDropRepository.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvDropMaterialService : public Bean, public KvDataService {
  KV_BEAN_CLASS(KvDropMaterialService)

public:
  using Ptr = std::shared_ptr<KvDropMaterialDAO>;

  AutoWired<KvDropMaterialRepository> repository{this};
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};

  // Stored and returned.
  Ptr NewMaterial(const KvAreaKey& area, int code, int amount, KvVec pos);
  // The material of a mined resource (by the resource's code), chosen by weight among its rows;
  // a resource without material rows raises std::out_of_range.
  Ptr NewMaterialFromResource(const KvAreaKey& area, int resourceCode, int amount, KvVec pos);
  std::vector<Ptr> GetDropMaterials(const KvAreaKey& area) const { return repository->ReadAllIndex1(area.code()); }
  void Delete(int no) { repository->Delete(no); }

  // Loot outside the shelters goes with the run.
  void OnReadyDungeon() override;
  void OnStartArea(KvAreaKey) override {}
};

}  // namespace kv
