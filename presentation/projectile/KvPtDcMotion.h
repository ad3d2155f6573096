// Decorators that move a projectile's visual parts while its root flies straight: an endless bounce
// of a part (Bounce), an arc over the ground path (Parabola), a side-to-side swing (Wave) and a
// shot sinking to the ground that then calls the projectile's OnHitGround (YAxis).
#pragma once
#include "engine/core/Routine.h"
#include "presentation/projectile/KvPtDcDecorator.h"

namespace kv {

class KvPtDcBounce : public KvPtDcDecorator {
public:
  float duration = 0.5f;
  engine::Transform* target = nullptr;
  engine::Vec2 originPos{};

  void Boot(KvProjectile& projectile) override;

protected:
  void Awake() override;

private:
  static engine::Routine Loop(engine::Weak<KvPtDcBounce> self);
  engine::RoutineHandle loop_;
};

class KvPtDcParabola : public KvPtDcDecorator {
public:
  engine::Transform* core = nullptr;
  float theta = 30;
  engine::Transform* autoRotate = nullptr;
  float speed = 0, a = 0, b = 0, c = 0;
  float baseRotScale = 1;
  KvProjectile* projectile = nullptr;

  void Boot(KvProjectile& projectile) override;
  // a and b of y = a x^2 + b x + c through (0, c), (d / 2, d / 2 x sin theta) and (d, 0).
  static void Coefficients(float c, float thetaDegrees, float d, float& a, float& b);
  float HeightAt(float x) const { return a * x * x + b * x + c; }

protected:
  void Awake() override;

private:
  static engine::Routine Arc(engine::Weak<KvPtDcParabola> self, engine::Weak<KvProjectile> prj);
  engine::RoutineHandle arc_;
};

class KvPtDcWave : public KvPtDcDecorator {
public:
  float distance = 1;
  float interval = 1;
  engine::Transform* anchor = nullptr;
  KvProjectile* projectile = nullptr;

  void Boot(KvProjectile& projectile) override;

private:
  static engine::Routine Swing(engine::Weak<KvPtDcWave> self, engine::Vec3 side);
  engine::RoutineHandle swing_;
};

class KvPtDcYAxis : public KvPtDcDecorator {
public:
  engine::Transform* core = nullptr;
  float targetHeight = 0.4f;
  KvProjectile* projectile = nullptr;
  float speed = 0, a = 0, b = 0;
  bool done = false;

  void Boot(KvProjectile& projectile) override;
  // The slope that takes a shot from height b to targetHeight over the distance.
  static float Slope(float b, float targetHeight, float distance);

protected:
  void Awake() override;

private:
  static engine::Routine Sink(engine::Weak<KvPtDcYAxis> self, engine::Weak<KvProjectile> prj);
  engine::RoutineHandle sink_;
};

}  // namespace kv
