// Spawning an enemy into the current area from a unit's step (the bomb resource). The behaviour code
// replaces the helper through SetMaker; until then the model's own helper does the spawn.
#pragma once
#include <functional>
#include <memory>

#include "foundation/core/BeanContainer.h"
#include "foundation/math/KvVec.h"

namespace kv {

class KvISharedRes;
class KvEnemyService;

class KvIEnemySpawnHelper {
public:
  virtual ~KvIEnemySpawnHelper() = default;
  virtual void Spawn(int code, int level, float rewardRate, KvVec pos) = 0;
};

using KvEnemySpawnHelperMaker = std::function<std::unique_ptr<KvIEnemySpawnHelper>(KvISharedRes&)>;

// Only in a gym or while the current area still has living enemies: a new non-boss enemy record of
// the current area, booted and added with its birth event. Otherwise nothing.
class KvEnemySpawnHelper : public KvIEnemySpawnHelper, public WiredObject {
public:
  explicit KvEnemySpawnHelper(KvISharedRes& ws);
  void Spawn(int code, int level, float rewardRate, KvVec pos) override;

  // The helper of the game; none restores the model's own.
  static void SetMaker(KvEnemySpawnHelperMaker maker);
  static std::unique_ptr<KvIEnemySpawnHelper> Make(KvISharedRes& ws);

  LazyWired<KvEnemyService> enemyService{this};

private:
  KvISharedRes& ws_;
};

}  // namespace kv
