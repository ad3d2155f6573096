/*
 * Make asks the registered maker for a helper and falls back to this class when there is no maker
 * or it returns null. Spawn then creates a record, wraps it in a unit and puts it in the current
 * area.
 */
#include "model/resource/KvEnemySpawnHelper.h"

#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"
#include "model/enemy/KvEnemyService.h"

namespace kv {

namespace {
KvEnemySpawnHelperMaker& Maker() {
  // Built on first use, so SetMaker works even when called during static initialization.
  static KvEnemySpawnHelperMaker maker;
  return maker;
}
}  // namespace

KvEnemySpawnHelper::KvEnemySpawnHelper(KvISharedRes& ws) : ws_(ws) {
  // A helper made before the container is ready is not wired here, which is why Spawn tests
  // enemyService.
  if (BeanContainer::ready()) BeanContainer::LazyDI(this);
}

void KvEnemySpawnHelper::SetMaker(KvEnemySpawnHelperMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<KvIEnemySpawnHelper> KvEnemySpawnHelper::Make(KvISharedRes& ws) {
  if (Maker()) {
    if (auto helper = Maker()(ws)) return helper;
  }
  return std::make_unique<KvEnemySpawnHelper>(ws);
}

void KvEnemySpawnHelper::Spawn(int code, int level, float rewardRate, KvVec pos) {
  KvArea* area = ws_.area();
  if (!area || !enemyService) return;
  if (!area->key().IsGym() && area->AliveEnemyCount() == 0) return;
  auto record = enemyService->NewEnemy(area->key(), code, level, rewardRate, pos, false);
  if (!record) return;
  auto enemy = std::make_shared<KvEnemy>(record);
  // The enemy is tied to its world before the area receives it and announces the birth.
  enemy->Boot(ws_);
  area->AddEnemy(enemy, true);
}

}  // namespace kv
