/*
 * Runs one placed object: it loads the rule rows, sets up the attack core and behaviour for
 * objects that attack, and times their attacks. Boot decides on the attack core and SetActor
 * creates the behaviour from the same attack row, so Boot comes first. On a tick the behaviour may
 * ask for FireAttack; the core then checks state and cool-down and sends the attack to the actor
 * as an action.
 */
#include "model/object/KvObject.h"

#include "foundation/core/Log.h"
#include "foundation/math/KvTime.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/object/KvObjectAI.h"
#include "model/unit/KvUnitAction.h"

namespace kv {

float KvObjectAttackCore::cool() const { return me->ruleAttack ? me->ruleAttack->cool : 0; }

bool KvObjectAttackCore::IsReadyToAttack(const KvTime& time) const {
  if (me->state() != KvUnitState::Idle) return false;
  float c = cool();
  // A missing attack row gives a cool of 0, which has to mean never ready, not always ready.
  if (c <= kMargin) return false;
  // With a cool of 2 and the last attack at 10, the object is ready from about 11.999; the margin
  // absorbs float rounding.
  return time.timestamp() - lastAttack >= c - kMargin;
}

bool KvObjectAttackCore::FireAttack() {
  if (me->IsDead() || !me->ws()) return false;
  const KvTime& time = me->ws()->time();
  if (!IsReadyToAttack(time)) return false;
  auto action = std::make_shared<KvUnitAction>();
  action->type = KvUnitActionType::Attack1;
  if (me->actor) me->actor->PlayAction(action);
  // With a cool of 2, the last attack at 10 and a tick of 0.1, firing at 12.05 records 12, so the
  // next attack is due at 14 and the delay does not add up. Firing at 12.5 is more than 2.1 after
  // the last one and records 12.5.
  float now = time.timestamp();
  // On time: keep the exact cadence; late: count from now.
  if (now - lastAttack > cool() + time.deltaTime) {
    lastAttack = now;
  } else {
    lastAttack += cool();
  }
  return true;
}

KvObject::KvObject(std::shared_ptr<KvObjectDAO> record) : KvRecordUnit(std::move(record)) { Wire(); }

KvObject::~KvObject() = default;

void KvObject::Boot(KvISharedRes& ws) {
  ws_ = &ws;
  state_ = KvUnitState::Idle;
  rule = ruleService ? ruleService->objets.Find(dao->code) : nullptr;
  if (!rule) log::error("No object rule for ", dao->code);
  ruleAttack = ruleService ? ruleService->objetAttacks.Find(dao->code) : nullptr;
  attackCore.reset();
  if (Attacks()) attackCore = std::make_unique<KvObjectAttackCore>(*this);
}

void KvObject::SetActor(KvIObjectActor* a) {
  actor = a;
  ai.reset();
  if (!Attacks()) return;
  // Attacks() has already ruled out a null ruleAttack.
  ai = KvObjectAIFactory::GetAI(ruleAttack->ai);
  if (ai) ai->Boot(*this);
}

void KvObject::RemoveActor() {
  actor = nullptr;
  ai.reset();
}

KvVec KvObject::gatePos() const {
  if (actor && actor->core()) {
    engine::Vec3 p = actor->core()->gateAnchorPosition();
    return {p.x, p.y};
  }
  return dao->pos;
}

void KvObject::OnTick(const KvTime& time) {
  if (IsDead()) return;
  if (ai) ai->OnTick(time);
}

void KvObject::OnTarget(KvHero* hero) {
  if (actor && hero) actor->OnTouch(*hero);
}

void KvObject::Kill() {
  // The hp goes first, so IsDead already holds when the state change and the actor's OnDead run.
  dao->hp = 0;
  SetState(KvUnitState::Death);
  if (actor) actor->OnDead();
}

void KvObject::Attack(KvHero& hero, KvDamageSet& damages) { hero.Hit(damages); }

void KvObject::Attack(KvEnemy& enemy, KvDamageSet& damages) { enemy.Hit(damages); }

bool KvObject::FireAttack(KvUnitActionType) { return attackCore && attackCore->FireAttack(); }

}  // namespace kv
