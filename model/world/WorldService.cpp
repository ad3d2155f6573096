#include "model/world/WorldService.h"

#include <algorithm>

namespace kv {

KV_BEAN(WorldService)

engine::Task<bool> WorldService::Initialize() {
  eventBus = std::make_unique<EventBus>();
  co_return true;
}

void WorldService::Boot(bool isGym_) {
  // The machine and the history are beans of later kinds: wired when the world is first needed.
  BeanContainer::LazyDI(this);
  isGym = isGym_;
  // The old world's units leave its bus before the new world exists.
  world.reset();
  if (isGym) {
    world = NewWorld({99, 1});
  } else {
    auto all = repository->ReadAll();
    if (all.empty()) {
      world = NewWorld({1, 1});
    } else {
      std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return static_cast<int32_t>(static_cast<uint32_t>(b->lastPlay) - static_cast<uint32_t>(a->lastPlay)) < 0;
      });
      world = std::make_unique<World>(all.front());
    }
  }
  if (heroService) heroService->OnWorldBoot(*world);
  machine = machines.empty() ? nullptr : machines[0];
  if (machine) {
    machine->Boot(*world);
  } else {
    world->Boot(nullptr);  // headless: the caller ticks the world
  }
  if (eventBus) eventBus->onBoot.Fire();
}

bool WorldService::IsRunningWorld(const World* world) {
  WorldService* ws = world ? BeanContainer::GetBean<WorldService>() : nullptr;
  return ws && ws->world.get() == world;
}

bool WorldService::IsLive(const WorldService* wired) {
  return wired && wired == BeanContainer::GetBean<WorldService>();
}

World* WorldService::LiveWorld(const WorldService* wired) { return IsLive(wired) ? wired->world.get() : nullptr; }

void WorldService::PostBoot() {
  if (eventBus) eventBus->onPostBoot.Fire();
}

std::unique_ptr<World> WorldService::NewWorld(const KvAreaKey& area) {
  // One above every number in use, so an old world's summary is never overwritten.
  int highest = 0;
  for (const auto& w : repository->ReadAll()) highest = std::max(highest, w->no);
  if (historyService) {
    for (const auto& s : historyService->GetSummaries()) highest = std::max(highest, s->no);
  }
  auto dao = std::make_shared<WorldDAO>();
  dao->no = highest + 1;
  dao->mode = nextGameMode;
  dao->lastPlay = timeService ? timeService->GetServerUnixTime() : 0;
  dao->activeArea = area;
  dao->version = 1;
  repository->Create(dao);
  return std::make_unique<World>(dao);
}

std::optional<KvPlayedWorld> WorldService::playedWorld() const {
  if (!world) return std::nullopt;
  return KvPlayedWorld{world->dao->no, world->dao->mode, world->dao->realPlayTime};
}

}  // namespace kv
