#include "presentation/world/KvuUIPresenter.h"

#include "model/world/WorldService.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/popup/KvuPopups.h"

namespace kv {

void KvuUIPresenter::Boot(World& w) {
  world = &w;
  KvEventBus& bus = w.eventBus();
  if (auto* part = dynamic_cast<KvIWorldPartPresenter*>(dashboard)) part->Boot(w);
  if (popups) {
    popups->Boot(dashboard, w.hero() && w.hero()->IsDead());
    bus.onAreaTearDown.Add(popups, [p = popups](const KvAreaKey&) { p->OnAreaTearDown(); });
    bus.onHeroDead.Add(popups, [p = popups] { p->OnHeroDead(); });
  }
  if (alerts) bus.onAreaTearDown.Add(alerts, [a = alerts](const KvAreaKey&) { a->OnAreaTearDown(); });
  if (gaugePresenter) gaugePresenter->Boot(w);
}

void KvuUIPresenter::OnDestroy() {
  // The registries go with this scene; the world stays with its service (or is gone with it).
  if (!WorldService::IsRunningWorld(world)) return;
  if (popups) world->eventBus().RemoveAll(popups);
  if (alerts) world->eventBus().RemoveAll(alerts);
}

}  // namespace kv
