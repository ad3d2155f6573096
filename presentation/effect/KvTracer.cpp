/*
 * Holds its target weakly, so when that object is gone the follower just stays where it last
 * stood.
 */
#include "presentation/effect/KvTracer.h"

namespace kv {

void KvTracer::Play(engine::Transform* follow) {
  target = follow ? follow->gameObject().WeakSelf() : engine::Weak<engine::GameObject>();
}

void KvTracer::Stop() { target.Reset(); }

void KvTracer::OnDisable() { Stop(); }

void KvTracer::LateUpdate() {
  if (engine::GameObject* t = target.Get()) transform().setLocalPosition(t->transform().position());
}

}  // namespace kv
