/*
 * Creates resource records at full rule life and deletes those filed under dungeon areas when a
 * dungeon is readied.
 */
#include "model/resource/KvResourceService.h"

namespace kv {

KV_BEAN(KvResourceRepository)
KV_BEAN(KvResourceService)

KvResourceService::Ptr KvResourceService::NewResource(const KvAreaKey& area, int code, KvVec pos) {
  auto r = std::make_shared<KvResourceDAO>();
  r->no = repository->GetMaxPk() + 1;
  r->area = area;
  r->code = code;
  r->pos = pos;
  // An unknown code throws here, before Create, so no record is stored for it.
  r->hp = ruleService->resources.at(code).life;
  repository->Create(r);
  return r;
}

void KvResourceService::OnReadyDungeon() {
  for (const Ptr& r : repository->ReadAll()) {
    if (r->area.IsDungeon()) repository->Delete(r->no);
  }
}

}  // namespace kv
