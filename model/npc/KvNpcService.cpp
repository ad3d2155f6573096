/*
 * Keeps the NPC records in the repository, one per code, and re-files a record when its area
 * changes.
 */
#include "model/npc/KvNpcService.h"

namespace kv {

KV_BEAN(KvNpcRepository)
KV_BEAN(KvNpcService)

KvNpcService::Ptr KvNpcService::NewNpc(const KvAreaKey& area, int code, KvVec pos) {
  auto npc = std::make_shared<KvNpcDAO>();
  npc->no = code;
  npc->area = area;
  npc->code = code;
  npc->pos = pos;
  repository->Create(npc);
  return npc;
}

void KvNpcService::ChangeArea(const Ptr& dao, const KvAreaKey& area) {
  if (!dao) return;
  // The index key comes from the area, so the record leaves while its old area is still set and
  // returns under the new one.
  repository->Delete(dao->no);
  dao->area = area;
  repository->Create(dao);
}

void KvNpcService::OnReadyDungeon() {
  for (const Ptr& npc : repository->ReadAll()) {
    if (npc->area.IsDungeon()) repository->Delete(npc->no);
  }
}

}  // namespace kv
