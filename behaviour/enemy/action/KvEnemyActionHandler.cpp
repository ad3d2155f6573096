/*
 * Builds the table of handlers for one enemy and runs its actions through it. The constructor also
 * trims the enemy's own slot tables, so that the model offers only attacks and skills that have an
 * object behind them. PlayAction looks up the handler by type, brackets its routine with the
 * enemy's start and done calls, and leaves currentHandler set for the animation events.
 */
#include "behaviour/enemy/action/KvEnemyActionHandler.h"

#include "behaviour/enemy/action/KvEnemyActionHandlers.h"
#include "behaviour/enemy/attack/KvEmAttackFactory.h"
#include "behaviour/enemy/skill/KvEmSkillFactory.h"
#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"
#include "model/enemy/KvEnemy.h"

namespace kv {

namespace {

// A slot without a skill code makes no skill object.
std::unique_ptr<KvIWpAttack> SkillFor(KvEnemy& enemy, int code) {
  return code > 0 ? KvEmSkillFactory::NewSkill(enemy, code) : nullptr;
}

}  // namespace

KvEnemyActionHandler::KvEnemyActionHandler(KvEnemy& e) : enemy(&e) {
  handlers.emplace_back(KvUnitActionType::Walk, std::make_unique<KvEnemyActionWalkHandler>(e));
  handlers.emplace_back(KvUnitActionType::Stop, std::make_unique<KvEnemyActionStopHandler>(e));
  std::unique_ptr<KvIWpAttack> attack = KvEmAttackFactory::NewAttack(e);
  // A slot without an object is never fired: the behaviour moves on to what the enemy has.
  if (!attack) e.attackCores.erase(KvUnitActionType::Attack1);
  // Added even when the attack is null, so Find still returns a handler and the action starts and
  // ends normally.
  handlers.emplace_back(KvUnitActionType::Attack1, std::make_unique<KvEnemyActionAttackHandler>(std::move(attack)));
  const RuleEnemy* rule = e.rule;
  // An enemy without a rule counts as having four empty slots. With s1 = 7 and the rest 0, only
  // Skill1 can keep its entries.
  const int codes[] = {rule ? rule->s1 : 0, rule ? rule->s2 : 0, rule ? rule->s3 : 0, rule ? rule->s4 : 0};
  const KvUnitActionType slots[] = {KvUnitActionType::Skill1, KvUnitActionType::Skill2, KvUnitActionType::Skill3,
                                    KvUnitActionType::Skill4};
  for (int i = 0; i < 4; ++i) {
    std::unique_ptr<KvIWpAttack> skill = SkillFor(e, codes[i]);
    // Also true for a positive code for which the factory returns nothing.
    if (!skill) {
      e.attackCores.erase(slots[i]);
      e.skills.erase(slots[i]);
    }
    handlers.emplace_back(slots[i], std::make_unique<KvEnemyActionSkillHandler>(std::move(skill)));
  }
}

KvEnemyActionHandler::~KvEnemyActionHandler() = default;

KvIEnemyActionHandler* KvEnemyActionHandler::Find(KvUnitActionType type) const {
  for (const auto& [t, handler] : handlers)
    if (t == type) return handler.get();
  return nullptr;
}

engine::Routine KvEnemyActionHandler::PlayAction(KvUnitActionPtr action) {
  if (!action) co_return;
  KvIEnemyActionHandler* handler = Find(action->type);
  // Set before the routine starts, so that animation events raised during its first step already
  // reach the right handler.
  currentHandler = handler;
  if (!handler) {
    log::error("no handler for ", EnumName(action->type));
    co_return;
  }
  // After the wait only locals of the routine are used, the enemy pointer and the action, and no
  // member of this dispatcher.
  KvEnemy* e = enemy;
  e->OnActionStart(*action);
  engine::Routine run = handler->Run(action);
  co_await run;
  e->OnActionDone(*action);
}

void KvEnemyActionHandler::OnAnimEvent(const std::string& key) {
  if (currentHandler) currentHandler->OnAnimEvent(key);
}

void KvEnemyActionHandler::OnDead() {
  for (auto& [type, handler] : handlers) handler->OnDead();
}

void KvEnemyActionHandler::OnDamage(const KvDamageSet& damageSet) {
  for (auto& [type, handler] : handlers) handler->OnDamage(damageSet);
}

}  // namespace kv
