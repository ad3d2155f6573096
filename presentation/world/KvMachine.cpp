#include "presentation/world/KvMachine.h"

#include "engine/core/Time.h"
#include "foundation/core/Log.h"
#include "foundation/scene/util/GoContainer.h"

namespace kv {

KV_BEAN(KvMachine)

namespace {

// Stops once the world service holds another world (or none): the old world may be gone.
bool StillRunning(World* world) {
  auto* service = BeanContainer::GetBean<WorldService>();
  return !service || service->world.get() == world;
}

engine::Routine Tick(World* world) {
  co_await engine::WaitFrames{1};  // the first tick comes on the frame after Boot
  while (StillRunning(world)) {
    world->OnTick(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
    co_await engine::WaitFrames{1};
  }
}

engine::Routine Later(float delay, std::function<void()> action) {
  co_await engine::WaitSeconds{delay};
  action();
}

}  // namespace

void KvMachine::Boot(World& world) {
  if (engine::GameObject* old = container_.Get()) engine::DestroyImmediate(old);
  world_ = &world;
  // The object first: the world may ask for a delayed action while it boots.
  GoContainer* host = GoContainer::New(kContainerName);
  container_ = host->gameObject().WeakSelf();
  world.Boot(this);
  host->StartRoutine(Tick(world_));
}

void KvMachine::RunAfter(float delay, std::function<void()> action) {
  if (!action) return;
  if (delay <= 0) {
    action();
    return;
  }
  engine::GameObject* go = container_.Get();
  auto* host = go ? go->GetComponent<GoContainer>() : nullptr;
  if (!host) {
    log::error("No world machine for a delayed action");
    return;
  }
  host->StartRoutine(Later(delay, std::move(action)));
}

}  // namespace kv
