// Chooses or creates the world at start-up, has it booted by the world machine and announces the
// end of boot on a small bus of its own.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/events/EventBusTopic.h"
#include "foundation/time/TimeService.h"
#include "model/context/KvIWorldSource.h"
#include "model/history/KvHistoryService.h"
#include "model/history/KvIPlayedWorldSource.h"
#include "model/world/World.h"

namespace kv {

// The world scene's side (defined with the scene); set while a world scene runs.
class IWorldPresenter;

// The per-frame driver of the world (presentation implements it): boots the world with itself as
// the tick helper and then calls World::OnTick every frame.
class KvIWorldMachine {
public:
  virtual ~KvIWorldMachine() = default;
  virtual void Boot(World& world) = 0;
};

class WorldService : public Bean, public KvIWorldSource, public KvIPlayedWorldSource {
  KV_BEAN_CLASS(WorldService)

public:
  class EventBus {
  public:
    EventBusTopic<> onBoot;
    EventBusTopic<> onPostBoot;
  };

  AutoWired<WorldRepository> repository{this};
  AutoWired<TimeService> timeService{this};
  LazyWired<KvHistoryService> historyService{this};
  LazyWired<KvHeroService> heroService{this};
  LazyWired<std::vector<KvIWorldMachine*>> machines{this};

  std::unique_ptr<World> world;
  KvIWorldMachine* machine = nullptr;
  IWorldPresenter* presenters = nullptr;
  bool isGym = false;
  KvGameMode nextGameMode = KvGameMode::Normal;
  std::unique_ptr<EventBus> eventBus;

  engine::Task<bool> Initialize();
  void Boot(bool isGym);
  void PostBoot();
  // Whether world is the one the live world service runs. Scene objects ask before they touch a world
  // they kept: by then it may have been replaced by another boot, or the beans remade.
  static bool IsRunningWorld(const World* world);
  // Whether a wired service is still the live one: a service kept from before the beans were remade
  // is not. LiveWorld is its world then, else none.
  static bool IsLive(const WorldService* wired);
  static World* LiveWorld(const WorldService* wired);
  std::unique_ptr<World> NewWorld(const KvAreaKey& area);
  std::vector<std::shared_ptr<WorldDAO>> GetAll() const { return repository->ReadAll(); }

  KvISharedRes* sharedWorld() override { return world.get(); }
  std::optional<KvPlayedWorld> playedWorld() const override;
};

}  // namespace kv
