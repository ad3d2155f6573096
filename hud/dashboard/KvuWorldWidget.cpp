#include "hud/dashboard/KvuWorldWidget.h"

#include "model/world/WorldService.h"

namespace kv {

KvEventBus& KvuWorldWidget::BindWorld(World& w) {
  // Booted again, a widget subscribes once, not twice.
  if (world && WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = &w;
  BeanContainer::LazyDI(this);
  return w.eventBus();
}

void KvuWorldWidget::OnDestroy() {
  if (world && WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = nullptr;
}

}  // namespace kv
