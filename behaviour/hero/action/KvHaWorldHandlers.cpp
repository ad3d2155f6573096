// The handlers that act on the world and the interface: changing area, popups and the wrap-up.
#include "behaviour/hero/KvHeroActor.h"
#include "behaviour/hero/action/KvHaHandlers.h"
#include "foundation/json/JsonRecord.h"
#include "model/area/KvArea.h"
#include "model/world/World.h"
#include "presentation/world/IWorldPresenter.h"
#include "presentation/world/KvuUIPresenter.h"
#include "ui/popup/KvuPopups.h"

namespace kv {

namespace {

// Null when the service, the presenters, the interface or its popups are absent; callers then open
// nothing.
KvuPopups* PopupsOf(KvHeroActor& actor) {
  WorldService* service = actor.worldService.get();
  KvuUIPresenter* ui = service && service->presenters ? service->presenters->ui() : nullptr;
  return ui ? ui->popups : nullptr;
}

}  // namespace

KvHaEnterAreaHandler::KvHaEnterAreaHandler() { BeanContainer::LazyDI(this); }

engine::Routine KvHaEnterAreaHandler::Run(KvHeroActor& actor, KvUnitActionPtr action) {
  World* world = actor.world();
  KvArea* area = world ? world->area() : nullptr;
  if (!world || !area) co_return;
  const KvAreaKey to = KvAreaKey::From(action->param1);
  KvEnterAreaError error = KvEnterAreaError::None;
  // With param2 at 2 the area isn't asked at all and the hero stays. At 0 the area's answer
  // decides. At 1, for example, both branches are skipped, the error stays None and the area
  // changes without a check.
  if (action->param2 == 2) error = KvEnterAreaError::Locked;
  else if (action->param2 == 0) error = area->CanEnterArea(to);
  if (error == KvEnterAreaError::None) {
    // Returns straight after the change, so the area pointer fetched above is not used again.
    world->ChangeArea({to, KvAreaEntranceMethod::Gate});
    co_return;
  }
  // The text's key is the prefix plus the error's enum name, so each error that can be returned
  // needs its own string.
  actor.PlaySimpleTalk(sb ? sb->Get("enter.area.error." + EnumName(error)) : "");
}

engine::Routine KvHaPopupHandler::Run(KvHeroActor& actor, KvUnitActionPtr action) {
  if (KvuPopups* popups = PopupsOf(actor)) popups->OpenPopup(static_cast<KvuPopupType>(action->param1), std::any(0));
  co_return;
}

KvHaWrapUpHandler::KvHaWrapUpHandler() { BeanContainer::LazyDI(this); }

engine::Routine KvHaWrapUpHandler::Run(KvHeroActor& actor, KvUnitActionPtr) {
  World* world = actor.world();
  KvArea* area = world ? world->area() : nullptr;
  if (!world || !area) co_return;
  // With even one entry left in the enemies list, the battle is not evaluated and no popup opens;
  // the hero only says a line. Otherwise the evaluation runs before the popup opens, and it runs
  // even when there are no popups to show.
  if (area->enemies.empty()) {
    world->EvaluateBattle();
    if (KvuPopups* popups = PopupsOf(actor)) popups->OpenPopup(KvuPopupType::WrapUp, std::any(0));
  } else {
    actor.PlaySimpleTalk(sb ? sb->Get("enter.area.error.ClearEnemyFirst") : "");
  }
  co_return;
}

}  // namespace kv
