// What the enemy attacks share beyond their bases: the hero they aim at, the enemy's actor and body,
// the attack description built from the enemy's stats, hit effects placed at the hero, camera
// shakes, and delayed calls that outlive neither the enemy's record nor the attack object.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/math/KvVec.h"
#include "model/combat/KvAttack.h"
#include "model/combat/KvDamage.h"
#include "model/combat/KvStat.h"
#include "model/unit/KvUnitState.h"
#include "presentation/effect/KvEffectType.h"

namespace kv {

class IWorldPresenter;
class KvEnemy;
class KvEnemyActor;
class KvHero;
class KvUnitActorCore;

class KvEmAttackUtil {
public:
  // Enemy attacks take the hero's body as this wide, whatever its rule says.
  static constexpr float kHeroRadius = 0.5f;
  static constexpr float kSoundVolume = 0.5f;

  static IWorldPresenter* Presenters();
  // The world's hero; none when there is none or it is dead.
  static KvHero* LiveHero(KvEnemy& enemy);
  static KvHero* Hero(KvEnemy& enemy);
  static KvEnemyActor* Actor(KvEnemy& enemy);
  static KvUnitActorCore* Core(KvEnemy& enemy);
  // The record the area holds, so that a delayed call can still read the enemy after the area lets go.
  static std::shared_ptr<KvEnemy> Hold(KvEnemy& enemy);

  // The enemy's attack lines (plus extras), cool from its attack-speed rating, boost 1 + average
  // UnitAttackBoost.
  static KvAttack AttackOf(KvEnemy& enemy, float rate, float power, const std::vector<KvStat>& extra = {});
  static float RangeValue(const KvEnemy& enemy);
  static float WalkSpeedValue(const KvEnemy& enemy);
  // Centre distance minus both radii (the hero's taken as kHeroRadius).
  static float EdgeDistance(KvEnemy& enemy, KvHero& hero);
  // The hero's body anchor, else its position.
  static KvVec HeroBodyPos(KvHero& hero);
  // The body's spawn anchor, else the enemy's position.
  static KvVec SpawnPos(KvEnemy& enemy);

  // A pooled effect under the area's enemy bucket at `at`, faced Right when `fromX` < `at.x`.
  static void PlayEffect(KvEffectType type, KvVec at, float fromX) {
    PlayEffect(type, at, fromX < at.x ? KvUnitFaceSide::Right : KvUnitFaceSide::Left);
  }
  static void PlayEffect(KvEffectType type, KvVec at, KvUnitFaceSide side);
  static void Shake(KvCamShake shake);
  static void PlayFx(const std::string& name);

  // Ends after the state's clip at the enemy's attack speed (at once without a body).
  static engine::Routine WaitForAnimDone(KvEnemy* enemy, KvUnitState state, float rate);
  // The clip length in plain seconds (0 without a body or clip).
  static float AnimLen(KvEnemy& enemy, KvUnitState state);
  // The world machine's delayed call; at once without one.
  static void RunAfter(KvEnemy& enemy, float delay, std::function<void()> action);
};

// A token an attack object holds so that its delayed calls can tell whether it still exists.
using KvEmAlive = std::shared_ptr<const bool>;
using KvEmAliveRef = std::weak_ptr<const bool>;

}  // namespace kv
