/*
 * Passes an object's actions to their handler, and animation events and death to the handler
 * chosen last. Attack1 is the one type registered; its handler wraps the attack made by the
 * factory. That attack may be null, and then each call on the handler does nothing.
 */
#include "behaviour/object/KvObjectActionHandler.h"

#include "behaviour/object/KvObAttackFactory.h"
#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"

namespace kv {

KvObjectActionAttackHandler::KvObjectActionAttackHandler(KvObject& object)
    : attackHandler(KvObAttackFactory::NewAttack(object)) {}

engine::Routine KvObjectActionAttackHandler::Run(KvObjectActor&, KvUnitActionPtr action) {
  if (!attackHandler) co_return;
  engine::Routine run = attackHandler->Run(std::move(action));
  co_await run;
}

void KvObjectActionAttackHandler::OnAnimEvent(const std::string& key) {
  if (attackHandler) attackHandler->OnAnimEvent(key);
}

void KvObjectActionAttackHandler::OnDead() {
  if (attackHandler) attackHandler->OnDead();
}

KvUnitActionHandler::KvUnitActionHandler(KvObject& object) {
  handlers[KvUnitActionType::Attack1] = std::make_unique<KvObjectActionAttackHandler>(object);
}

engine::Routine KvUnitActionHandler::PlayAction(KvObjectActor& actor, KvUnitActionPtr action) {
  if (!action) co_return;
  auto it = handlers.find(action->type);
  if (it == handlers.end()) {
    currentHandler = nullptr;
    log::error("no handler for ", EnumName(action->type));
    co_return;
  }
  // Set before the run so that events raised during it find their receiver. It stays set
  // afterwards, so OnDead also reaches an attack whose action has already ended.
  currentHandler = it->second.get();
  engine::Routine run = currentHandler->Run(actor, std::move(action));
  co_await run;
}

void KvUnitActionHandler::OnAnimEvent(const std::string& key) {
  if (currentHandler) currentHandler->OnAnimEvent(key);
}

void KvUnitActionHandler::OnDead() {
  // Before the first action there is no handler to tell.
  if (currentHandler) currentHandler->OnDead();
}

}  // namespace kv
