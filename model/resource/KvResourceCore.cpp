/*
 * Picks the death step of a resource by its code and carries out the bomb's, which puts an enemy
 * at the bomb's place after a short delay. GetCore chooses the step, OnDead schedules it, and
 * SpawnEnemy works out the level from the area that is current when it runs, not when the bomb
 * died.
 */
#include "model/resource/KvResourceCore.h"

#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/context/KvWorldTickHelper.h"
#include "model/enemy/KvEnemyLevel.h"
#include "model/resource/KvEnemySpawnHelper.h"
#include "model/resource/KvResource.h"

namespace kv {

std::unique_ptr<KvIResourceCore> KvResourceCoreFactory::GetCore(KvResource& resource) {
  if (IsBomb(resource.code())) return std::make_unique<KvResourceCoreBomb>(resource);
  return std::make_unique<KvResourceCoreCommon>();
}

int KvResourceCoreBomb::GetEnemyLevel(const KvArea& area, KvGameMode mode) {
  return KvEnemyLevelFor(area.profile ? area.profile->enemyLevel() : 0, area.key(), mode);
}

namespace {
// Runs after the delay, when the resource may already be gone: it needs only the world and the spot.
void SpawnEnemy(KvISharedRes& ws, KvVec pos) {
  KvArea* area = ws.area();
  if (!area) return;
  int level = KvResourceCoreBomb::GetEnemyLevel(*area, ws.mode());
  KvEnemySpawnHelper::Make(ws)->Spawn(KvResourceCoreBomb::kEnemyCode, level, 1, pos);
}
}  // namespace

void KvResourceCoreBomb::OnDead() {
  KvISharedRes* ws = resource->ws();
  if (!ws) return;
  KvVec pos = resource->pos();
  // The lambda copies the world pointer and the position and holds nothing of the resource.
  // Without a tick helper the enemy spawns at once.
  if (KvWorldTickHelper* ticks = ws->tickHelper()) {
    ticks->RunAfter(kDelay, [ws, pos] { SpawnEnemy(*ws, pos); });
  } else {
    SpawnEnemy(*ws, pos);
  }
}

}  // namespace kv
