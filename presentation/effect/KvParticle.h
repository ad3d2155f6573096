// A pooled particle system: played from empty, stopped (live particles finish), and given back by
// its user after a delay of game time.
#pragma once
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"

namespace engine {
class ParticleSystem;
}

namespace kv {

class KvParticle : public GoItem, public WiredObject {
 public:
  LazyWired<GoPooler> goPooler{this};
  // The system on this object when left unset.
  engine::ParticleSystem* particle = nullptr;

  void Play();
  void Stop();
  void Return(float delay);

 protected:
  void Awake() override;

 private:
  static engine::Routine ReturnAfter(engine::Weak<KvParticle> self, float delay);

  engine::RoutineHandle returnRoutine_;
};

}  // namespace kv
