// Decorators that add looks to a projectile: a warning mark where it will land (Alert), animator
// states (Anim), a fade that ends with its life (FadeOut), a trailing particle (Particle) and a
// delayed effect at one of its parts (PxEffect).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/world/WorldService.h"
#include "presentation/projectile/KvPtDcDecorator.h"

namespace engine {
// Only pointers to these two types appear below, so forward declarations are enough; code that
// follows the pointers has to include the real headers.
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class KvParticle;
class KvPxEffect;
class KvTracer;

class KvPtDcAlert : public KvPtDcDecorator, public WiredObject {
public:
  KvPxEffect* prefab = nullptr;
  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};
  void Boot(KvProjectile& projectile) override;
};

class KvPtDcAnim : public KvPtDcDecorator {
public:
  std::vector<engine::Animator*> animators;
  std::string state = "Play";
  void Boot(KvProjectile& projectile) override;
};

class KvPtDcFadeOut : public KvPtDcDecorator {
public:
  float duration = 0;
  engine::SpriteRenderer* sprite = nullptr;
  engine::Color baseColor = engine::Color::White();
  void Boot(KvProjectile& projectile) override;

protected:
  void Awake() override;

private:
  // Static with a weak self, so the coroutine frame holds no raw this that could dangle if the
  // decorator is destroyed during a wait. The two times are passed by value, so the frame owns its
  // copies.
  static engine::Routine Fade(engine::Weak<KvPtDcFadeOut> self, float wait, float duration);
  // A member rather than a local, so a fade started by one call can still be reached by a later
  // call on the same pooled object.
  engine::RoutineHandle fade_;
};

class KvPtDcParticle : public KvPtDcDecorator, public WiredObject {
public:
  KvParticle* prefab = nullptr;
  engine::Transform* target = nullptr;
  float fireAt = 0;
  float returnDelay = 0.5f;
  bool lifeSync = false;
  KvProjectile* projectile = nullptr;
  GoItemRef<KvParticle> particle;
  KvTracer* tracer = nullptr;
  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};

  void Boot(KvProjectile& projectile) override;
  void OnDead() override;

private:
  // Both references are weak because the decorator and the bucket can each go while the routine
  // waits; whatever is fetched from them has to be fetched and checked again after a wait.
  static engine::Routine Emit(engine::Weak<KvPtDcParticle> self, engine::Weak<engine::GameObject> bucket, float at);
};

class KvPtDcPxEffect : public KvPtDcDecorator, public WiredObject {
public:
  KvPxEffect* prefab = nullptr;
  engine::Transform* target = nullptr;
  float fireAt = 0;
  KvProjectile* projectile = nullptr;
  KvPxEffect* particle = nullptr;
  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};

  void Boot(KvProjectile& projectile) override;

private:
  // Takes the same weak pair as KvPtDcParticle::Emit, and the same rule holds: no raw pointer may
  // be carried across a wait.
  static engine::Routine Show(engine::Weak<KvPtDcPxEffect> self, engine::Weak<engine::GameObject> bucket, float at);
};

}  // namespace kv
