/*
 * Numbers and stores new enemy records, turns down shelters, and clears the dungeon enemies when a
 * new run is made ready.
 */
#include "model/enemy/KvEnemyService.h"

namespace kv {

KV_BEAN(KvEnemyRepository)
KV_BEAN(KvEnemyService)

KvEnemyService::Ptr KvEnemyService::NewEnemy(const KvAreaKey& area, int code, int level, float rewardRate, KvVec pos,
                                             bool boss) {
  if (area.IsShelter()) return nullptr;
  auto e = std::make_shared<KvEnemyDAO>();
  // One above the highest stored number, so the record must be stored before the next is numbered.
  e->no = repository->GetMaxPk() + 1;
  e->area = area;
  e->code = code;
  e->level = level;
  e->rewardRate = rewardRate;
  e->pos = pos;
  e->boss = boss;
  repository->Create(e);
  return e;
}

void KvEnemyService::OnReadyDungeon() {
  for (const Ptr& e : repository->ReadAll()) {
    if (e->area.IsDungeon()) repository->Delete(e->no);
  }
}

}  // namespace kv
