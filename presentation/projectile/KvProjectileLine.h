// The straight shot: flies from `from` along its direction at _speed for its life (or only to `to`),
// hits units of its target type through its trigger, ends at walls and at the ground, turns to the
// nearest unvisited unit within 3 units while ricochets remain (each turn weakening the shot by the
// ricochet reduce), and flies on through units when its attack pierces (each hit weakening it by
// the piercing reduce). The reductions change the shot's own copy of the attack only.
#pragma once
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/physics/ContactReceiver.h"
#include "model/combat/KvAttackCalculator.h"
#include "presentation/projectile/KvProjectile.h"

namespace engine {
class TrailRenderer;
}

namespace kv {

class KvPxEffect;

class KvProjectileLine : public KvProjectile, public engine::ContactReceiver {
public:
  static constexpr float kRicochetRange = 3;
  static constexpr float kEndDelay = 0.05f;

  float _speed = 6;
  engine::Transform* _trans = nullptr;
  KvPxEffect* _hitEffect = nullptr;
  std::vector<engine::Transform*> _autoAngleTargets;
  bool _flyOnlyToTarget = false;
  bool _neverDeathAfterHit = false;
  float _power = 0;

  std::optional<KvAttackCalculator> calculator;
  int ricochet = 0;
  std::unordered_set<KvUnitKey> visited;
  std::vector<engine::TrailRenderer*> trailRenderers;
  int hitCount = 0;

  float life() const override;
  float speed() const override { return _speed; }
  void Fire(KvUnit* owner, const KvAttack& attack, engine::Vec3 from, engine::Vec3 to) override;
  void OnHitGround() override { AttackStep(nullptr); }
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnGoingIntoPool() override;

  // A unit hit or a wall or ground contact (none).
  void AttackStep(KvUnit* unit);

protected:
  void Awake() override;

private:
  static engine::Routine Flight(engine::Weak<KvProjectileLine> self);
  void HitStep(KvUnit& unit);
  void FindNextTarget();
  void TurnAutoAngle();
  engine::Transform& flyer() const { return _trans ? *_trans : transform(); }

  bool ending_ = false;
  bool flying_ = false;
};

}  // namespace kv
