/*
 * Runs one placement from opening to payment: Construct opens the selector and hides the
 * dashboard, and the selector answers through OnSelect or OnCancel. The flag isShown ties the
 * steps together; each path that ends placement shows the dashboard key first and then calls Hide,
 * which itself leaves the dashboard alone. Boot must come first, since Construct returns at once
 * without a running world. Resource events redraw the marks while placement is open.
 */
#include "presentation/village/KvArchitect.h"

#include "model/area/KvArea.h"
#include "model/building/KvBuilding.h"
#include "model/world/World.h"
#include "presentation/village/KvArchitectSelector.h"
#include "presentation/world/IWorldPresenter.h"
#include "presentation/world/KvuUIPresenter.h"
#include "ui/alert/KvuAlerts.h"

namespace kv {

void KvArchitect::Boot(World& w) {
  BeanContainer::LazyDI(this);
  // The pointer still names the previous world here, so its handlers have to go before it is
  // replaced. Booting the same running world twice therefore still leaves one set of handlers.
  if (WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  if (!selector) selector = gameObject().GetComponent<KvArchitectSelector>();
  world = &w;
  IWorldPresenter* presenters = worldService ? worldService->presenters : nullptr;
  if (presenters && presenters->ui() && presenters->ui()->dashboard) dashboard = presenters->ui()->dashboard;
  isShown = false;
  if (selector) selector->Hide();
  KvEventBus& bus = w.eventBus();
  bus.onResourceBorn.Add(this, [this](KvResource* const&) { OnResourceBorn(); });
  bus.onResourceDead.Add(this, [this](KvResource* const&) { OnResourceDead(); });
  bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey& to, KvUnit* const&) { OnAreaStart(to); });
}

void KvArchitect::OnDestroy() {
  if (WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = nullptr;
}

void KvArchitect::Construct(int c) {
  if (!selector || !WorldService::IsRunningWorld(world) || !world->area()) return;
  // A second Construct while placing would hold the dashboard key twice.
  const bool wasShown = isShown;
  code = c;
  isShown = true;
  selector->Display(world->area(), code, [this](KvVec centre) { OnSelect(centre); }, [this] { OnCancel(); });
  if (!wasShown && dashboard) dashboard->Hide(kDashboardKey, kHideEasing);
}

void KvArchitect::Hide() {
  isShown = false;
  if (selector) selector->Hide();
}

void KvArchitect::OnSelect(KvVec centre) {
  // The selector keeps its rule and callbacks after it hides, so a late OK can still arrive;
  // isShown stops it from paying again.
  if (!isShown || !WorldService::IsRunningWorld(world) || !world->area() || !ruleService) return;
  const RuleBuilding* rule = ruleService->buildings.Find(code);
  if (!rule || !materialService || !buildingService) return;
  // Payment comes after the rule and service checks, so those exits cost nothing. When the chest
  // can't pay, placement stays open with the ghost where it was.
  if (!materialService->ReduceMaterialAtChest(rule->recipe)) return;
  KvArea* area = world->area();
  auto dao = buildingService->NewBuilding(area->key(), code, centre);
  if (dao) {
    auto building = std::make_shared<KvBuilding>(dao);
    building->Boot(*world);
    area->AddBuilding(building, true);
  }
  if (dashboard) dashboard->Show(kDashboardKey, kShowEasing);
  if (code == kArtifactHouse && artifactService && !artifactService->GetArtifacts().empty())
    StartRoutine(ArtifactNotice(WeakSelf<KvArchitect>()));
  Hide();
}

void KvArchitect::OnCancel() {
  if (!isShown) return;
  if (dashboard) dashboard->Show(kDashboardKey, kShowEasing);
  Hide();
}

KvuAlerts* KvArchitect::Alerts() const {
  IWorldPresenter* presenters = worldService ? worldService->presenters : nullptr;
  return presenters && presenters->ui() ? presenters->ui()->alerts : nullptr;
}

engine::Routine KvArchitect::ArtifactNotice(engine::Weak<KvArchitect> self) {
  co_await engine::WaitSeconds{kArtifactNoticeDelay};
  // The component may have been destroyed during the delay, so the weak handle is tested before
  // use. Nothing touches self after the second wait.
  if (!self) co_return;
  KvuAlerts* alerts = self->Alerts();
  if (!alerts || !self->sbService) co_return;
  engine::Routine wait = alerts->OpenAlertWait(KvuAlertType::System, self->sbService->Get("move.artifact.message"));
  co_await std::move(wait);
}

void KvArchitect::OnResourceBorn() {
  if (isShown && selector && selector->isShown) selector->Refresh();
}

void KvArchitect::OnResourceDead() {
  if (isShown && selector && selector->isShown) selector->Refresh();
}

// A dungeon start closes placement for good, and gives the dashboard its key back: nothing else
// would ever show it again.
void KvArchitect::OnAreaStart(const KvAreaKey& to) {
  if (!to.IsDungeon() || !isShown) return;
  if (dashboard) dashboard->Show(kDashboardKey, kShowEasing);
  Hide();
}

}  // namespace kv
