// The telegraphed area strike: placed at `to` (or `from`), it shows its warning effect, strikes
// fireAt seconds after the firing (sound, shakes, hit effects, trigger on for radarDuration, which
// also hits units already standing inside) and returns after its life. Walls are ignored.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/json/JsonRecord.h"
#include "model/combat/KvAttackCalculator.h"
#include "presentation/projectile/KvProjectile.h"

namespace kv {

class KvPxEffectAnimator;

KV_ENUM(KvProjectileHitAreaStarting, int, To = 0, From = 1)

class KvProjectileHitArea : public KvProjectile {
public:
  static constexpr float kStrikeDrop = 0.05f;

  float fireAt = 0.5f;
  float radarDuration = 0.2f;
  float power = 0;
  engine::GameObject* radar = nullptr;
  KvPxEffectAnimator* prjEffect = nullptr;
  std::vector<KvPxEffectAnimator*> hitEffects;
  KvCamShake fireShake = KvCamShake::None;
  KvProjectileHitAreaStarting staring = KvProjectileHitAreaStarting::To;
  std::optional<KvAttackCalculator> calculator;
  engine::Weak<engine::GameObject> traceActor;

  void Fire(KvUnit* owner, const KvAttack& attack, engine::Vec3 from, engine::Vec3 to) override;
  void SetTraceTarget(engine::Transform* target);
  void OnTriggerContact(engine::Collider2D& other) override;
  void OnGoingIntoPool() override;

protected:
  void Awake() override;
  void LateUpdate() override;

private:
  static engine::Routine Run(engine::Weak<KvProjectileHitArea> self);
  void Strike();
  void SetTrigger(bool on);
};

}  // namespace kv
