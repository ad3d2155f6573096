/*
 * Ties one NPC model to a pooled scene object for as long as it is shown. Boot links the two,
 * takes the body, subscribes to script events and leaves the navigation agent to start a frame
 * later; OnGoingIntoPool undoes all of this in an order that matters. In between, the model's
 * calls set states, destinations and actions, while Update carries the pending animation to the
 * body and the transform's position back to the record.
 */
#include "behaviour/npc/KvNpcActor.h"

#include <cmath>
#include <string>

#include "behaviour/npc/KvNpcQuestAlert.h"
#include "behaviour/npc/KvNpcScriptOffer.h"
#include "behaviour/npc/action/KvNpcActionHandler.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "foundation/core/Log.h"
#include "foundation/math/KvUtil.h"
#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"
#include "model/npc/KvNpc.h"
#include "model/world/World.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

using engine::Color;

KvNpcActor::KvNpcActor() : ActorActionQueue(*this, {.runOnStart = true, .skipNull = true}) {}
KvNpcActor::~KvNpcActor() = default;

// Null when the NPC has no actor or one of another type.
KvNpcActor* KvNpcActor::Of(const KvNpc& n) { return dynamic_cast<KvNpcActor*>(n.actor); }

bool KvNpcActor::NeedTag(ScriptType type) {
  return type == ScriptType::Event || type == ScriptType::Quest || type == ScriptType::Scroll ||
         type == ScriptType::Book;
}

void KvNpcActor::Awake() {
  BeanContainer::LazyDI(this);
  nav = gameObject().GetComponent<engine::NavMeshAgent>();
  collider2D = gameObject().GetComponent<engine::CircleCollider2D>();
  actions.clear();
  if (nav) nav->setEnabled(false);
}

void KvNpcActor::OnGettingOutPool() {
  if (nav) nav->setEnabled(false);
}

KvUnit* KvNpcActor::unit() const { return npc; }

KvVec KvNpcActor::pos() const {
  const engine::Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

KvVecInt KvNpcActor::posInt() const {
  const KvVec p = pos();
  // Rounds to the nearest whole number, where a bare cast would cut towards zero: -0.6 gives -1,
  // not 0.
  return {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.y))};
}

KvIUnitActorCore* KvNpcActor::core() { return core_; }

void KvNpcActor::BootUnit(KvUnit& u, KvUnitActorCore* body) {
  // The static_cast below is valid only for this type.
  if (u.type() != KvUnitType::Npc) {
    log::error("KvNpcActor boots only NPCs, not ", EnumName(u.type()));
    return;
  }
  Boot(static_cast<KvNpc&>(u), body);
}

void KvNpcActor::Boot(KvNpc& n, KvUnitActorCore* body) {
  // The actor may still be booted. Its queue runs on the old actionHandler and Unsubscribe reads
  // the old core_, so both must be dealt with before those fields are replaced.
  StopAction();
  Unsubscribe();
  npc = &n;
  core_ = body;
  actionHandler = std::make_unique<KvNpcActionHandler>(n);
  SetBaseColor(Color::White(), 1);
  SetBaseTint({0, 0, 0, 1});

  transform().setLocalPosition({n.pos().x, n.pos().y, 0});
  navOnRoutine.Stop();
  navOnRoutine = StartRoutine(NavOnNextFrame(WeakSelf<KvNpcActor>()));

  if (core_) {
    core_->transform().setLocalPosition({0, 0, 0});
    // Subscribed before the body boots, so an event raised during its boot is not missed.
    core_->onAnimEvent.Add(this, [this](const std::string& key) {
      if (actionHandler) actionHandler->OnAnimEvent(key);
    });
    core_->Boot(&n);
  }
  gameObject().setName(kNamePrefix + std::to_string(n.code()));
  // The model makes and boots the NPC's behaviour here.
  n.SetActor(this);
  RefreshTag();
  // Has to follow SetActor, which makes the behaviour resumed here.
  if (n.ai) n.ai->Resume();

  if (KvISharedRes* ws = n.ws()) {
    subscribed_ = dynamic_cast<World*>(ws);
    KvEventBus& bus = ws->eventBus();
    bus.onScriptPlayStart.Add(this, [this](const RuleScript*) { RefreshTag(); });
    bus.onScriptPlayDone.Add(this, [this](const RuleScript*) { RefreshTag(); });
  }
}

void KvNpcActor::Unsubscribe() {
  if (core_) core_->onAnimEvent.RemoveAll(this);
  // subscribed_ is a raw pointer, so its bus is touched only while the service still reports that
  // world as running.
  if (subscribed_ && WorldService::IsRunningWorld(subscribed_)) {
    subscribed_->eventBus().onScriptPlayStart.RemoveAll(this);
    subscribed_->eventBus().onScriptPlayDone.RemoveAll(this);
  }
  subscribed_ = nullptr;
}

void KvNpcActor::OnGoingIntoPool() {
  // Comes first because it needs core_ to take the animation handler off the body, which goes back
  // to the pool separately on the next line.
  Unsubscribe();
  if (core_ && goPooler) goPooler->Return(core_);
  core_ = nullptr;
  StopAction();
  onActionStart.Clear();
  onActionDone.Clear();
  damageRoutine.Stop();
  navOnRoutine.Stop();
  returnRoutine.Stop();
  side = KvUnitFaceSide::None;
  // A state left pending here would play on the next NPC that uses this actor.
  nextAnim = KvUnitState::None;
  debugBT = nullptr;
  if (nav) nav->setEnabled(false);
  if (questAlert) questAlert->Hide();
  if (npc) {
    KvNpc* n = npc;
    // Fired while npc is still set and linked. KvNpcPresenter answers by erasing its entry for
    // this NPC.
    if (KvISharedRes* ws = n->ws()) ws->eventBus().onNpcActorReturn.Fire(n);
    // The NPC may have been given another actor by now, and that link must stay.
    if (n->actor == this) n->RemoveActor();
  }
  // Only after StopAction above, since the queued routines come from this handler.
  actionHandler.reset();
  npc = nullptr;
}

void KvNpcActor::OnDestroy() {
  Unsubscribe();
  if (npc && npc->actor == this) npc->RemoveActor();
  npc = nullptr;
}

engine::Routine KvNpcActor::NavOnNextFrame(engine::Weak<KvNpcActor> self) {
  co_await engine::WaitFrames{1};
  KvNpcActor* a = self.Get();
  // npc is null if the actor went back to the pool during the wait.
  if (!a || !a->npc || !a->nav) co_return;
  a->nav->setEnabled(true);
  // Reads the model's position now, not at Boot: OnSetPosition does not warp an agent that is
  // still off, so a move made in the waited frame is picked up here.
  a->nav->Warp({a->npc->pos().x, a->npc->pos().y});
  a->UpdateNavSpeed();
}

void KvNpcActor::Update() {
  if (!npc) return;
  // OnChangeState only notes the state. If Walk and then Attack1 arrive between two updates, only
  // Attack1 is played.
  if (nextAnim != KvUnitState::None) {
    if (core_) core_->SetAnimation(nextAnim, 0);
    nextAnim = KvUnitState::None;
  }
  npc->dao->pos = pos();
}

// ---- the action queue ----

void KvNpcActor::PlayAction(KvUnitActionPtr action) {
  std::vector<KvUnitActionPtr> list;
  list.push_back(std::move(action));
  PlayActions(std::move(list));
}

void KvNpcActor::PlayActions(std::vector<KvUnitActionPtr> list) {
  if (!npc || list.empty()) return;
  // A refused list is dropped, not kept for later. An accepted one replaces the queue instead of
  // joining its end.
  if ((currentAction && currentAction->irrevocable) || npc->state() == KvUnitState::Hurt) return;
  ReplaceQueue(std::move(list));
}

void KvNpcActor::StopAction() { StopQueue(); }

// Relies on actionHandler being set, which QueueMayRun requires.
engine::Routine KvNpcActor::PlayQueued(const KvUnitActionPtr& action) { return actionHandler->PlayAction(action); }

// ---- movement ----

void KvNpcActor::WalkTo(KvVec to) {
  if (!npc) return;
  npc->SetState(KvUnitState::Walk);
  SetForward(to);
  if (nav && nav->isActiveAndEnabled()) nav->SetDestination({to.x, to.y});
}

bool KvNpcActor::AgentAtPathEnd(KvVec to) const {
  if (!nav || !nav->isActiveAndEnabled() || !nav->hasPath()) return false;
  const engine::Vec2 d = nav->destination();
  const float dx = d.x - to.x, dy = d.y - to.y;
  // Compares squares, so no root is needed. For a goal of (5, 5), a destination of (5.6, 5.6)
  // gives 0.72 and counts as the same goal; (6, 6) gives 2 and belongs to another walk.
  if (dx * dx + dy * dy > kProjectionSlack * kProjectionSlack) return false;
  const engine::Vec2 v = nav->velocity();
  // Both tests are needed: an agent just setting off is slow but far away, and one passing through
  // is near but fast. With 0.4 left and a velocity of (0.03, 0.03), the squared speed 0.0018 is
  // under 0.0025 and the walk has ended.
  return nav->remainingDistance() < kPathEndSlack && v.x * v.x + v.y * v.y < kPathEndSpeed * kPathEndSpeed;
}

void KvNpcActor::AttackTo(KvEnemy& enemy) {
  if (!npc) return;
  npc->SetState(KvUnitState::Attack1);
  SetForward(enemy.pos());
}

void KvNpcActor::OnSetPosition(KvVec p) {
  transform().setLocalPosition({p.x, p.y, 0});
  if (nav && nav->isActiveAndEnabled() && npc) nav->Warp({npc->pos().x, npc->pos().y});
}

void KvNpcActor::OnChangeState(KvUnitState, KvUnitState to) {
  nextAnim = to;
  // Making its own position the destination halts the agent; otherwise it would go on towards the
  // last walk's goal during, say, an attack.
  if (to != KvUnitState::Walk && nav && nav->isActiveAndEnabled()) nav->SetDestination({pos().x, pos().y});
}

void KvNpcActor::UpdateNavSpeed() {
  if (!nav || !npc || !npc->rule) return;
  nav->setSpeed(KvUtil::ValueFor(npc->rule->walkSpeed));
}

void KvNpcActor::TurnCollider(bool on) {
  if (collider2D) collider2D->setEnabled(on);
  if (core_) core_->TurnCollider(on);
}

// ---- hits and death ----

void KvNpcActor::OnHit() {
  // A new hit restarts the effect, so two never run at once.
  damageRoutine.Stop();
  damageRoutine = StartRoutine(PlayDamageEffect(WeakSelf<KvUnitActor>()));
}

void KvNpcActor::OnDead() {
  // A repeated death call must not restart the delay.
  if (returnRoutine.IsRunning()) return;
  // The actor stays for the length of the death animation, or for no time when it has no body.
  const float len = core_ ? core_->GetAnimLen(KvUnitState::Death) : 0;
  if (nav) nav->setEnabled(false);
  if (core_) core_->OnDead();
  if (goPooler) returnRoutine = StartRoutine(goPooler->ReturnWithDelay(this, len));
}

void KvNpcActor::ReturnActor() {
  if (goPooler) goPooler->Return(this);
}

// ---- the quest alert ----

void KvNpcActor::RefreshTag() {
  if (!questAlert) return;
  KvISharedRes* ws = npc ? npc->ws() : nullptr;
  // The script start and done events call this again, so the alert disappears during a script and
  // returns after it.
  if (!npc || !ws || ws->isScriptPlaying()) {
    questAlert->Hide();
    return;
  }
  // A quest in progress outranks any script on offer.
  if (npc->quest && npc->quest->state == KvQuestState::InProgress) {
    questAlert->Show(npc->questSatisfied ? KvNpcQuestAlert::Type::QuestClear : KvNpcQuestAlert::Type::Quest);
    return;
  }
  const std::optional<ScriptType> offer = KvNpcScriptOffer::Get(*npc);
  if (offer && NeedTag(*offer)) questAlert->Show(KvNpcQuestAlert::Type::Ready);
  else questAlert->Hide();
}

}  // namespace kv
