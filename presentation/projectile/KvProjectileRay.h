// The beam: from the owner's projectile anchor towards the aim point, the owner turned to face it,
// faded in over 0.1 s, held 0.2 s, faded out over 0.1 s, then back to the pool. Every unit of its
// target type entering the beam meanwhile is hit once per entry. Walls are ignored.
#pragma once
#include <optional>

#include "engine/core/Routine.h"
#include "model/combat/KvAttackCalculator.h"
#include "presentation/projectile/KvProjectile.h"

namespace engine {
class SpriteRenderer;
}

namespace kv {

class KvPxEffect;

class KvProjectileRay : public KvProjectile {
public:
  static constexpr float kFade = 0.1f;
  static constexpr float kHold = 0.2f;

  engine::Transform* anchor = nullptr;
  engine::SpriteRenderer* rayRenderer = nullptr;
  KvPxEffect* hitEffect = nullptr;
  engine::Color color{1, 235.f / 255.f, 4.f / 255.f, 1};
  std::optional<KvAttackCalculator> calculator;

  void Fire(KvUnit* owner, const KvAttack& attack, engine::Vec3 from, engine::Vec3 to) override;
  void OnTriggerContact(engine::Collider2D& other) override;
  void OnGoingIntoPool() override;

protected:
  void Awake() override;

private:
  static engine::Routine Beam(engine::Weak<KvProjectileRay> self);
  void ShowAlpha(float a);
};

}  // namespace kv
