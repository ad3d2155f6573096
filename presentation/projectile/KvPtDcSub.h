// Decorators that fire bursts of sub-projectiles from a projectile, one shot every
// fireDuration / subPrjCount seconds after readyTime: a fan (SubArc), a clockwise ring (SubCircle,
// repeating every `interval` while the parent flies), a spray around the aim point (SubMachineGun),
// a random scatter (SubScatter) and a row (SubSerial). A burst of fire type Dead starts when the
// parent ends and runs on the area's container, so it outlives the parent's return to the pool.
// Each shot is fired with the parent's owner (while it is still in the world) and the parent's copy
// of the attack, which each sub-projectile copies again.
#pragma once
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/math/KvVec.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/world/WorldService.h"
#include "presentation/projectile/KvPtDcDecorator.h"

namespace kv {

KV_ENUM(KvPtDcSubProjectileFireType, int, Boot = 0, Dead = 1)

// One shot of a pattern: where it starts and where it aims.
struct KvSubShot {
  engine::Vec3 start, aim;
};

class KvPtDcSubProjectile : public KvPtDcDecorator, public WiredObject {
public:
  KvProjectile* subPrjPrefab = nullptr;
  int subPrjCount = 4;
  float readyTime = 0.5f;
  float fireDuration = 1;
  KvProjectile* parent = nullptr;
  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};

  void Boot(KvProjectile& projectile) override;

  // The pattern from the parent's direction, from, to and owner as they stand (before the first
  // shot of a burst), then shot i from the anchor A.
  virtual void BeginPattern(const KvProjectile& parent) = 0;
  virtual KvSubShot Shot(int i, engine::Vec3 anchor) = 0;

protected:
  virtual KvPtDcSubProjectileFireType fireType() const { return KvPtDcSubProjectileFireType::Boot; }
  // Seconds from a burst's last shot to the next burst; below 0 for a single burst.
  virtual float repeatAfter() const { return -1; }
  void StartBurst(bool onContainer);
  static engine::Routine Burst(engine::Weak<KvPtDcSubProjectile> self, engine::Weak<KvProjectile> parent);
  void FireOne(KvProjectile& parent, const KvSubShot& shot);
};

class KvPtDcSubArc : public KvPtDcSubProjectile {
public:
  KvPtDcSubProjectileFireType _fireType = KvPtDcSubProjectileFireType::Boot;
  float arcAngle = 45;
  float angleOffset = 0;
  float distanceOffset = 0.25f;

  void Boot(KvProjectile& projectile) override;
  void OnDead() override;
  void BeginPattern(const KvProjectile& parent) override;
  KvSubShot Shot(int i, engine::Vec3 anchor) override;

protected:
  KvPtDcSubProjectileFireType fireType() const override { return _fireType; }

private:
  engine::Vec3 h_{};
  float length_ = 0, step_ = 0;
  bool valid_ = false;
};

class KvPtDcSubCircle : public KvPtDcSubProjectile {
public:
  KvPtDcSubProjectileFireType _fireType = KvPtDcSubProjectileFireType::Boot;
  float interval = 1.5f;
  float angleOffset = 0;
  float distanceOffset = 0.25f;

  void OnDead() override;
  void BeginPattern(const KvProjectile& parent) override;
  KvSubShot Shot(int i, engine::Vec3 anchor) override;

protected:
  KvPtDcSubProjectileFireType fireType() const override { return _fireType; }
  float repeatAfter() const override;

private:
  engine::Vec3 h_{};
  float length_ = 0, step_ = 0;
};

class KvPtDcSubMachineGun : public KvPtDcSubProjectile {
public:
  float noise = 1;
  KvPtDcSubMachineGun() { readyTime = 0; }
  void BeginPattern(const KvProjectile& parent) override;
  KvSubShot Shot(int i, engine::Vec3 anchor) override;

private:
  engine::Vec3 target_{};
  std::vector<KvVec> offsets_;
};

class KvPtDcSubScatter : public KvPtDcSubProjectile {
public:
  static constexpr float kRange = 5;
  float arc = 45;
  float distanceOffset = 0.25f;
  void BeginPattern(const KvProjectile& parent) override;
  KvSubShot Shot(int i, engine::Vec3 anchor) override;

private:
  engine::Vec3 h_{};
};

class KvPtDcSubSerial : public KvPtDcSubProjectile {
public:
  float angle = 0;
  float offset = 0.5f;
  float distance = 1;
  KvPtDcSubSerial() { readyTime = 0; }
  void BeginPattern(const KvProjectile& parent) override;
  KvSubShot Shot(int i, engine::Vec3 anchor) override;

private:
  engine::Vec3 h_{};
};

}  // namespace kv
