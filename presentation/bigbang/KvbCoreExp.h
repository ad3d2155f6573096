// The big-bang sequence: a core rises out of darkness, draws dust in, swells and pulses for four
// seconds, explodes, throws dust out and burns the picture white (about 8.25 s of game time).
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class KvbCoreDust;

class KvbCoreExp : public engine::Component, public WiredObject {
public:
  static constexpr const char* kExplosion = "Explosion";

  engine::SpriteRenderer* background = nullptr;
  engine::SpriteRenderer* core = nullptr;
  KvbCoreDust* dustPrefab = nullptr;
  engine::Animator* animator = nullptr;
  LazyWired<GoPooler> goPooler{this};

  engine::Routine Play();
  engine::Routine PlayParticles(float delay, float interval, int count, bool reverse);

protected:
  void Awake() override;

private:
  static engine::Routine Sequence(engine::Weak<KvbCoreExp> self);
  static engine::Routine Particles(engine::Weak<KvbCoreExp> self, float delay, float interval, int count, bool reverse);
  void SetCoreColor(float a);
};

}  // namespace kv
