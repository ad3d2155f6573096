// The four helpers the enemy attacks and skills share: a sound effect, one projectile from the
// enemy's body, one enemy created in the current area, and a free floor cell near the hero to jump to.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/math/KvVec.h"
#include "foundation/sound/SoundService.h"
#include "model/combat/KvStat.h"
#include "model/enemy/KvEnemyService.h"
#include "model/resource/KvEnemySpawnHelper.h"
#include "model/unit/KvUnitState.h"
#include "model/unit/KvUnitType.h"

namespace kv {

class IWorldPresenter;
class KvEnemy;
class KvISharedRes;

class KvEmSoundHelper : public WiredObject {
public:
  KvEmSoundHelper();
  void PlayFx(const std::string& name, bool loop, float volume, bool eco);

  LazyWired<SoundService> soundService{this};
};

class KvEmProjectileHelper {
public:
  KvEmProjectileHelper(KvEnemy& enemy, IWorldPresenter* presenters) : enemy(&enemy), presenters(presenters) {}

  // One shot from the projectile anchor at prjIndex toward toPos: the template of `code`, else the
  // skill projectile of a skill action's slot, else the enemy's own code (the agency falls back to 0).
  // Logs "no project found for: <enemy code>" and fires nothing when there is no template.
  void Fire(KvUnitActionType type, float rate, KvVec toPos, float power, const std::vector<KvStat>* addAttacks,
            int code);
  // The code of the template Fire asks the agency for.
  int ProjectileCode(KvUnitActionType type, int code) const;

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  int prjIndex = 0;
};

// Creates one enemy in the current area, only in the gym or while the area still has enemies.
class KvEmAttackWombHelper : public KvIEnemySpawnHelper, public WiredObject {
public:
  explicit KvEmAttackWombHelper(KvISharedRes* ws);
  void Spawn(int code, int level, float rewardRate, KvVec position) override;

  KvISharedRes* ws;
  LazyWired<KvEnemyService> enemyService{this};
};

class KvEmJumpHelper {
public:
  // A random free Room or Corridor cell in the ring minLen < d <= range around the hero's cell (drawn
  // from the shared default generator), or the hero's own cell when there is none.
  KvVec GetMovePos(KvEnemy& enemy, int range, int minLen) const;
};

}  // namespace kv
