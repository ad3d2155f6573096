/*
 * Numbers, stores and clears object records; unlike NPC records, several can share one code.
 */
#include "model/object/KvObjectService.h"

namespace kv {

KV_BEAN(KvObjectRepository)
KV_BEAN(KvObjectService)

KvObjectService::Ptr KvObjectService::NewObject(const KvAreaKey& area, int code, KvVec pos) {
  auto o = std::make_shared<KvObjectDAO>();
  // One past the highest number keeps the key unique: with 3 and 7 stored, the new object gets 8.
  o->no = repository->GetMaxPk() + 1;
  o->area = area;
  o->code = code;
  o->pos = pos;
  repository->Create(o);
  return o;
}

void KvObjectService::OnReadyDungeon() {
  for (const Ptr& o : repository->ReadAll()) {
    if (o->area.IsDungeon()) repository->Delete(o->no);
  }
}

}  // namespace kv
