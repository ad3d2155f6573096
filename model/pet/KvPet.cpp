/*
 * Runs the pet: a tick goes to the behaviour, then the target search, then the stats, and what the
 * stats report is passed on to the state and the actor. Crowd control comes in through AddCc and
 * waits in `attached` until a tick shows it. Boot binds the world before it builds the attack
 * core, whose constructor takes the hero and the event bus from there. SetActor comes after Boot,
 * so that the behaviour boots on a pet with its rule and attack core in place.
 */
#include "model/pet/KvPet.h"

#include "foundation/core/Log.h"
#include "foundation/math/KvTime.h"
#include "foundation/math/KvUtil.h"
#include "model/context/KvISharedRes.h"
#include "model/unit/KvUnitAction.h"

namespace kv {

namespace {
KvPetAIMaker& AIMaker() {
  static KvPetAIMaker maker;
  return maker;
}
}  // namespace

KvPet::KvPet(std::shared_ptr<KvPetDAO> record) : KvRecordUnit(std::move(record)) { Wire(); }

KvPet::~KvPet() = default;

void KvPet::SetAIMaker(KvPetAIMaker maker) { AIMaker() = std::move(maker); }

void KvPet::Boot(KvISharedRes& ws) {
  ws_ = &ws;
  rule = ruleService ? ruleService->pets.Find(dao->code) : nullptr;
  if (!rule) log::error("No pet rule for ", dao->code);
  state_ = KvUnitState::Idle;
  attackCore = std::make_unique<KvPetAttackCore>(*this);
  attached.clear();
}

void KvPet::SetActor(KvIPetActor* a) {
  actor = a;
  ai.reset();
  if (a && AIMaker()) ai = AIMaker()(kHarnessLength);
  if (ai) ai->Boot(*this);
}

void KvPet::RemoveActor() {
  actor = nullptr;
  ai.reset();
}

float KvPet::attackRange() const { return rule ? KvUtil::ValueFor(rule->attackRange) : 0; }

void KvPet::WalkTo(KvVec to) {
  KvVec delta = to.Subtract(dao->pos);
  // A walk to the spot where the pet already stands has no direction to normalize, so the zero
  // vector is used.
  direction_ = KvUtil::Approximately(delta.Len2(), 0) ? KvVec{} : delta.Normalize();
  auto walk = std::make_shared<KvUnitAction>();
  walk->type = KvUnitActionType::Walk;
  walk->to = to;
  PlayAction(walk);
}

void KvPet::SetState(KvUnitState state) {
  // An unchanged or refused state ends here, so the target is dropped only on a real change into
  // Run.
  if (state == state_ || !ChangeState(state)) return;
  if (state == KvUnitState::Run && attackCore) attackCore->Clear();
}

void KvPet::SetPosition(KvVec p) {
  if (!actor) return;
  dao->pos = p;
  actor->OnSetPosition(p);
  // A walk still under way would carry the pet off from its new place towards the old goal, so it
  // is stopped.
  actor->StopAction();
  SetState(KvUnitState::Idle);
}

void KvPet::Kill() {
  dao->stats.Kill();
  if (actor) actor->OnDead();
}

void KvPet::AddCc(const KvCc& cc) {
  // Entries the stats refuse are not queued, so the actor does not show an effect the pet does not
  // have.
  if (dao->stats.AddCc(cc)) attached.push_back(cc);
}

void KvPet::OnActionStart(const KvUnitAction& action) {
  if (attackCore) attackCore->OnActionStart(action);
}

void KvPet::OnTick(const KvTime& time) {
  if (IsDead()) {
    log::error("pet dead");
    return;
  }
  if (!actor || !ws_ || ws_->isScriptPlaying()) return;
  if (ai) ai->OnTick(time);
  if (attackCore) attackCore->FindNearestTarget(time);
  // The removed entries and the damage over time read below are results of the stats, so this call
  // has to come before them.
  dao->stats.OnTick(time);
  if (!attached.empty()) OnCcAttached();
  // OnCcRemoved uses the actor without a test of its own and relies on this one.
  if (actor && !dao->stats.removed.empty()) OnCcRemoved();
  if (!dao->stats.dotDamages.empty()) CcHit(dao->stats.dotDamages);
}

void KvPet::OnCcAttached() {
  if (actor) {
    for (const KvCc& cc : attached) actor->OnCcAttached(cc);
  }
  attached.clear();
  if (dao->stats.HasCc(KvCcType::Hurt)) SetState(KvUnitState::Hurt);
}

void KvPet::OnCcRemoved() {
  actor->OnCcRemoved(dao->stats.removed);
  // Unlike an enemy, a pet leaves Hurt only when its Hurt entry expires.
  if (!dao->stats.HasCc(KvCcType::Hurt) && state_ == KvUnitState::Hurt) SetState(KvUnitState::Idle);
}

void KvPet::CcHit(const std::vector<KvDamage>& damages) {
  if (IsDead()) return;
  for (const KvDamage& d : damages) dao->stats.ReduceHp(d.amount);
  if (actor) {
    KvDamageSet set;
    set.damages = damages;
    actor->OnHit(set);
  }
  // Together with the test at the top, this announces the death once on this path, on the tick
  // whose damage takes the last hp.
  if (IsDead()) {
    SetState(KvUnitState::Death);
    if (actor) actor->OnDead();
  }
}

}  // namespace kv
