// The world machine: boots the world with itself as its tick helper and, from the frame after, calls
// World::OnTick once per frame from a routine on the scene object "WorldMachine". That object
// belongs to the scene it was made in, so the ticks and the pending delayed actions end with it.
//
// A bean (WorldService finds it through its KvIWorldMachine list); each Boot replaces the object
// and forgets the world before.
#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "model/context/KvWorldTickHelper.h"
#include "model/world/WorldService.h"

namespace kv {

class KvMachine : public Bean, public KvIWorldMachine, public KvWorldTickHelper {
  KV_BEAN_CLASS(KvMachine)

public:
  static constexpr const char* kContainerName = "WorldMachine";

  KvMachine() = default;

  void Boot(World& world) override;
  void RunAfter(float delay, std::function<void()> action) override;

  World* world() const { return world_; }
  // The scene object that hosts the routines; null before Boot and once its scene is gone.
  engine::GameObject* container() const { return container_.Get(); }

private:
  World* world_ = nullptr;
  engine::Weak<engine::GameObject> container_;
};

}  // namespace kv
