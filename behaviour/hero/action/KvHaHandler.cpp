/*
 * Keeps one handler object per action type and runs an action by looking up its handler and
 * awaiting that handler's routine. Queue actions and lone skills share the same path, and differ
 * only in whether they take over the animation events. Since handlers are reused from one action
 * to the next, whatever a handler stores in its fields outlasts the run that set it.
 */
#include "behaviour/hero/action/KvHaHandler.h"

#include "behaviour/hero/KvHeroActor.h"
#include "behaviour/hero/action/KvHaHandlers.h"
#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"

namespace kv {

namespace {

template <class H>
void Add(std::map<KvUnitActionType, std::unique_ptr<KvIHaHandler>>& table) {
  auto handler = std::make_unique<H>();
  const KvUnitActionType type = handler->type();
  // The handler names its own key, so registering a second one of the same type would replace and
  // destroy the first.
  table[type] = std::move(handler);
}

}  // namespace

// Attack2..Attack4 and Skill2..Skill4 have no hero handler.
KvHaHandler::KvHaHandler() {
  Add<KvHaWalkHandler>(handlers);
  Add<KvHaStopHandler>(handlers);
  Add<KvHaAttackHandler>(handlers);
  Add<KvHaPickaxeHandler>(handlers);
  Add<KvHaTalkHandler>(handlers);
  Add<KvHaJumpHandler>(handlers);
  Add<KvHaDoingHandler>(handlers);
  Add<KvHaEnterAreaHandler>(handlers);
  Add<KvHaPopupHandler>(handlers);
  Add<KvHaWrapUpHandler>(handlers);
  Add<KvHaHurtHandler>(handlers);
  Add<KvHaSkillHandler>(handlers);
  Add<KvHaCarryIdleHandler>(handlers);
  Add<KvHaWaitHandler>(handlers);
}

KvIHaHandler* KvHaHandler::Find(KvUnitActionType type) const {
  auto it = handlers.find(type);
  return it == handlers.end() ? nullptr : it->second.get();
}

engine::Routine KvHaHandler::PlayAction(KvHeroActor& actor, KvUnitActionPtr action) {
  return Play(actor, std::move(action), true);
}

engine::Routine KvHaHandler::PlaySkillAction(KvHeroActor& actor, KvUnitActionPtr action) {
  return Play(actor, std::move(action), false);
}

engine::Routine KvHaHandler::Play(KvHeroActor& actor, KvUnitActionPtr action, bool queue) {
  if (!action) co_return;
  KvIHaHandler* handler = Find(action->type);
  if (!handler) {
    // Without this reset, animation events would go on reaching the handler of the previous queue
    // action.
    if (queue) currentHandler = nullptr;
    log::error("no handler for ", EnumName(action->type));
    co_return;
  }
  if (queue) currentHandler = handler;
  if (actor.hero) actor.hero->OnActionStart(*action);
  co_await handler->Run(actor, action);
  // The hero is tested again because the routine may have been suspended for a long time in
  // between.
  if (actor.hero) actor.hero->OnActionDone(*action);
}

void KvHaHandler::OnAnimEvent(const std::string& key) {
  if (currentHandler) currentHandler->OnAnimEvent(key);
}

}  // namespace kv
