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
  if (c <= kMargin) return false;
  return time.timestamp() - lastAttack >= c - kMargin;
}

bool KvObjectAttackCore::FireAttack() {
  if (me->IsDead() || !me->ws()) return false;
  const KvTime& time = me->ws()->time();
  if (!IsReadyToAttack(time)) return false;
  auto action = std::make_shared<KvUnitAction>();
  action->type = KvUnitActionType::Attack1;
  if (me->actor) me->actor->PlayAction(action);
  float now = time.timestamp();
  // On time: keep the exact cadence; late: count from now.
  if (now - lastAttack > cool() + time.deltaTime) {
    lastAttack = now;
  } else {
    lastAttack += cool();
  }
  return true;
}

KvObject::KvObject(std::shared_ptr<KvObjectDAO> dao_) : dao(std::move(dao_)) {
  if (BeanContainer::ready()) BeanContainer::LazyDI(this);
}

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
  ai = KvObjectAIFactory::GetAI(ruleAttack->ai);
  if (ai) ai->Boot(*this);
}

void KvObject::RemoveActor() {
  actor = nullptr;
  ai.reset();
}

engine::Vec3 KvObject::talkBoxPos() const {
  if (actor && actor->core()) return actor->core()->balloonAnchorPosition();
  return {dao->pos.x, dao->pos.y, 0};
}

KvVec KvObject::gatePos() const {
  if (actor && actor->core()) {
    engine::Vec3 p = actor->core()->gateAnchorPosition();
    return {p.x, p.y};
  }
  return dao->pos;
}

void KvObject::SetState(KvUnitState state) {
  if (state == state_) return;
  if (IsDead() && state != KvUnitState::Death) return;
  KvUnitState from = state_;
  state_ = state;
  if (actor) actor->OnChangeState(from, state);
}

void KvObject::SetPosition(KvVec p) {
  dao->pos = p;
  if (actor) actor->OnSetPosition(p);
}

void KvObject::OnTick(const KvTime& time) {
  if (IsDead()) return;
  if (ai) ai->OnTick(time);
}

void KvObject::OnTarget(KvHero* hero) {
  if (actor && hero) actor->OnTouch(*hero);
}

void KvObject::Kill() {
  dao->hp = 0;
  SetState(KvUnitState::Death);
  if (actor) actor->OnDead();
}

std::string KvObject::GetName() const {
  std::string key = "object." + std::to_string(dao->code) + ".name";
  return sb ? sb->Get(key) : key;
}

void KvObject::Attack(KvHero& hero, KvDamageSet& damages) { hero.Hit(damages); }

void KvObject::Attack(KvEnemy& enemy, KvDamageSet& damages) { enemy.Hit(damages); }

bool KvObject::FireAttack(KvUnitActionType) { return attackCore && attackCore->FireAttack(); }

}  // namespace kv
