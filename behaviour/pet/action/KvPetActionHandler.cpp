/*
 * Takes an action from lookup to end: the handler is found by type, the pet hears the start, the
 * handler's routine is awaited, and the pet hears the end. Animation events go to the handler
 * looked up last, a death to every handler.
 */
#include "behaviour/pet/action/KvPetActionHandler.h"

#include "behaviour/pet/action/KvPetActionHandlers.h"
#include "behaviour/pet/attack/KvPetAttackFactory.h"
#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"
#include "model/pet/KvPet.h"

namespace kv {

KvPetActionHandler::KvPetActionHandler(KvPet& p) : pet(&p) {
  handlers.emplace_back(KvUnitActionType::Walk, std::make_unique<KvPetActionWalkHandler>(p));
  handlers.emplace_back(KvUnitActionType::Stop, std::make_unique<KvPetActionStopHandler>(p));
  handlers.emplace_back(KvUnitActionType::Attack1,
                        std::make_unique<KvPetActionAttackHandler>(KvPetAttackFactory::NewAttack(p)));
}

KvPetActionHandler::~KvPetActionHandler() = default;

KvIPetActionHandler* KvPetActionHandler::Find(KvUnitActionType type) const {
  for (const auto& [t, handler] : handlers)
    if (t == type) return handler.get();
  return nullptr;
}

engine::Routine KvPetActionHandler::PlayAction(KvUnitActionPtr action) {
  if (!action) co_return;
  KvIPetActionHandler* handler = Find(action->type);
  // Stored even when null, so after an action without a handler, animation events are dropped
  // instead of reaching the previous one.
  currentHandler = handler;
  if (!handler) {
    log::error("no handler for ", EnumName(action->type));
    co_return;
  }
  KvPet* p = pet;
  p->OnActionStart(*action);
  engine::Routine run = handler->Run(action);
  co_await run;
  // Reached only once the handler's routine has ended; a walk still polling is not done.
  p->OnActionDone(*action);
}

void KvPetActionHandler::OnAnimEvent(const std::string& key) {
  if (currentHandler) currentHandler->OnAnimEvent(key);
}

void KvPetActionHandler::OnDead() {
  for (auto& [type, handler] : handlers) handler->OnDead();
}

}  // namespace kv
