// One dust mote of the big-bang scene: flies in to the core from a random point (trail off) or out
// from it to 10 units away (trail on), then goes back to its pool. Its randomness is the engine's,
// never the world's.
#pragma once
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"

namespace engine {
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace kv {

class KvbCoreDust : public GoItem, public WiredObject {
public:
  static constexpr float kOutDistance = 10;

  LazyWired<GoPooler> goPooler{this};
  engine::SpriteRenderer* rd = nullptr;
  engine::TrailRenderer* trd = nullptr;

  void Play(bool reverse);

private:
  static engine::Routine Fly(engine::Weak<KvbCoreDust> self, engine::Vec3 to, float duration);
};

}  // namespace kv
