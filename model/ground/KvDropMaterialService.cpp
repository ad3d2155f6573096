/*
 * Stores materials lying on the ground, either given outright or drawn from a mined resource's
 * weighted rows, and deletes those outside act 0 when a new run is made ready.
 */
#include "model/ground/KvDropMaterialService.h"

#include "foundation/math/KvRandomUtil.h"

namespace kv {

KV_BEAN(KvDropMaterialService)

KvDropMaterialService::Ptr KvDropMaterialService::NewMaterial(const KvAreaKey& area, int code, int amount, KvVec pos) {
  auto dao = std::make_shared<KvDropMaterialDAO>();
  // Create below follows at once, so the next call finds this number taken.
  dao->no = repository->GetMaxPk() + 1;
  dao->area = area;
  dao->code = code;
  dao->amount = amount;
  dao->pos = pos;
  repository->Create(dao);
  return dao;
}

KvDropMaterialService::Ptr KvDropMaterialService::NewMaterialFromResource(const KvAreaKey& area, int resourceCode,
                                                                         int amount, KvVec pos) {
  const RuleResourceMaterialSet& set = ruleService->resourceMaterials.at(resourceCode);
  const RuleResourceMaterial& row = KvRandomUtil::Next(set.materials, nullptr);
  // The drawn row settles only the material; the amount stays the caller's.
  return NewMaterial(area, row.material, amount, pos);
}

void KvDropMaterialService::OnReadyDungeon() {
  for (const Ptr& dao : repository->ReadAll()) {
    if (dao->area.act != 0) repository->Delete(dao->no);
  }
}

}  // namespace kv
