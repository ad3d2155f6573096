#include "presentation/ui/KvuHistoryActive.h"

#include "ui/app/App.h"

namespace kv {

void KvuHistoryActive::Awake() {
  if (!App::ready()) return;
  BeanContainer::LazyDI(this);
  wired_ = true;
}

void KvuHistoryActive::Start() {
  if (!wired_ || !worldService || !worldService->eventBus) return;
  subscribedService_ = worldService->eventBus.get();
  subscribedService_->onPostBoot.Add(this, &KvuHistoryActive::OnPostBoot);
}

void KvuHistoryActive::OnEnable() {
  if (wired_) Refresh();
}

void KvuHistoryActive::OnPostBoot() {
  Refresh();
  World* world = worldService ? worldService->world.get() : nullptr;
  if (!world || world == subscribedWorld_) return;
  Unsubscribe();
  subscribedWorld_ = world;
  world->eventBus().onActionHistory.Add(this, [this](KvActionHistoryType) { Refresh(); });
}

void KvuHistoryActive::Refresh() {
  if (!target || !historyService) return;
  target->SetActive(!historyService->HasActionHistory(type));
}

WorldService* KvuHistoryActive::LiveService() const {
  // The beans may be gone (or made anew) by the time the scene ends.
  WorldService* ws = worldService ? BeanContainer::GetBean<WorldService>() : nullptr;
  return ws == worldService.get() ? ws : nullptr;
}

void KvuHistoryActive::Unsubscribe() {
  // Only from the world still running: an earlier one is gone with its bus.
  if (WorldService::IsRunningWorld(subscribedWorld_)) subscribedWorld_->eventBus().RemoveAll(this);
  subscribedWorld_ = nullptr;
}

void KvuHistoryActive::OnDestroy() {
  Unsubscribe();
  WorldService* ws = LiveService();
  if (subscribedService_ && ws && ws->eventBus.get() == subscribedService_) subscribedService_->onPostBoot.RemoveAll(this);
}

}  // namespace kv
