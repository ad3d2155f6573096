/*
 * Ties a model object to its body in the scene and plays its queue of actions. Boot binds object,
 * body and handlers; from then on Update carries the wanted animation to the body and the
 * transform's position back to the model. OnGoingIntoPool undoes the binding, so the same actor
 * can be booted for another object. Boot also works on an actor still bound, as it first stops the
 * queue and leaves the old body.
 */
#include "behaviour/object/KvObjectActor.h"

#include <cmath>
#include <string>

#include "behaviour/object/KvObjectActionHandler.h"
#include "foundation/core/Log.h"
#include "model/area/KvArea.h"
#include "model/hero/KvHero.h"
#include "model/object/KvObject.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

using engine::Color;

KvObjectActor::KvObjectActor() : ActorActionQueue(*this, {.runOnStart = true, .skipNull = true}) {}
KvObjectActor::~KvObjectActor() = default;

void KvObjectActor::Awake() {
  BeanContainer::LazyDI(this);
  actions.clear();
}

KvUnit* KvObjectActor::unit() const { return obj; }
KvIUnitActorCore* KvObjectActor::core() { return core_; }

KvVec KvObjectActor::pos() const {
  const engine::Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

KvVecInt KvObjectActor::posInt() const {
  const KvVec p = pos();
  // nearbyint rounds halves to the even neighbour under the default rounding mode.
  return {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.y))};
}

engine::Transform* KvObjectActor::body() const { return core_ ? &core_->transform() : nullptr; }
KvUnitRadar* KvObjectActor::radar() const { return core_ ? core_->radar : nullptr; }

void KvObjectActor::BootUnit(KvUnit& u, KvUnitActorCore* body) {
  // Guards the static_cast below, which would be undefined for a unit of another type.
  if (u.type() != KvUnitType::Object) {
    log::error("KvObjectActor boots only objects, not ", EnumName(u.type()));
    return;
  }
  Boot(static_cast<KvObject&>(u), body);
}

void KvObjectActor::Boot(KvObject& object, KvUnitActorCore* body) {
  StopQueue();
  LeaveCore();
  obj = &object;
  keep_.reset();
  if (KvArea* area = object.ws() ? object.ws()->area() : nullptr) {
    // Shares ownership of the object, so it outlives its removal from the area while this actor is
    // bound. The pointer check matters: a different object listed under the same number must not
    // be kept in its place.
    auto it = area->objects.find(object.no());
    if (it != area->objects.end() && it->second.get() == &object) keep_ = it->second;
  }
  core_ = body;
  // The body can be destroyed before this actor, so LeaveCore unsubscribes through this weak
  // reference and not through core_.
  coreRef_ = body ? body->WeakSelf<KvUnitActorCore>() : engine::Weak<KvUnitActorCore>{};
  SetBaseColor(Color::White(), 1);
  SetBaseTint({0, 0, 0, 1});

  transform().setLocalPosition({object.pos().x, object.pos().y, 0});
  if (core_) {
    core_->transform().setLocalPosition({0, 0, 0});
    core_->onAnimEvent.Add(this, [this](const std::string& key) { OnAnimEvent(key); });
    core_->Boot(&object);
  }
  // The behaviour is built here, and hands its tree over at once.
  object.SetActor(this);
  gameObject().setName(kNamePrefix + std::to_string(object.no()));
  actionHandler = std::make_unique<KvUnitActionHandler>(object);
}

void KvObjectActor::LeaveCore() {
  if (KvUnitActorCore* c = coreRef_.Get()) c->onAnimEvent.RemoveAll(this);
  coreRef_.Reset();
}

void KvObjectActor::OnGoingIntoPool() {
  // The queue and both routines stop first, because they work on the object, body and handlers
  // released below.
  StopQueue();
  damageRoutine.Stop();
  damageRoutine = {};
  deathRoutine.Stop();
  deathRoutine = {};
  // Unsubscribes before the body goes back, or its next user's animation events would still reach
  // this actor.
  LeaveCore();
  if (core_ && goPooler) goPooler->Return(core_);
  core_ = nullptr;
  onActionStart.Clear();
  onActionDone.Clear();
  side = KvUnitFaceSide::None;
  nextAnim = KvUnitState::None;
  debugBT = nullptr;
  if (obj) {
    // Another actor may have taken over the object by now; its binding must be left alone.
    if (obj->actor == this) obj->RemoveActor();
    // Listeners find this actor by its object.
    if (KvISharedRes* ws = obj->ws()) ws->eventBus().onObjectActorReturn.Fire(obj);
  }
  obj = nullptr;
  // The handlers and the attack refer to the object: they go before it may.
  actionHandler.reset();
  keep_.reset();
}

void KvObjectActor::OnDestroy() {
  LeaveCore();
  if (obj && obj->actor == this) obj->RemoveActor();
  obj = nullptr;
}

void KvObjectActor::Update() {
  // State changes only note the animation, and it starts here. Of several changes between two
  // updates the last one wins: Idle followed by Attack1 plays just Attack1.
  if (nextAnim != KvUnitState::None) {
    if (core_) core_->SetAnimation(nextAnim, 0);
    nextAnim = KvUnitState::None;
  }
  // The transform is the source of the position; the model's copy is overwritten at each update.
  if (obj) obj->dao->pos = pos();
}

// ---- the action queue ----

void KvObjectActor::PlayAction(KvUnitActionPtr action) {
  std::vector<KvUnitActionPtr> list;
  list.push_back(std::move(action));
  PlayActions(std::move(list));
}

void KvObjectActor::PlayActions(std::vector<KvUnitActionPtr> list) {
  // An empty list is refused before StopQueue, so it doesn't interrupt the actions already
  // playing.
  if (list.empty() || !actionHandler || !obj) return;
  // The old queue must stop before its list is replaced under it.
  StopQueue();
  actions = std::move(list);
  obj->SetState(KvUnitState::Idle);
  StartQueue();
}

engine::Routine KvObjectActor::PlayQueued(const KvUnitActionPtr& action) {
  return actionHandler->PlayAction(*this, action);
}

// ---- state, events, hits ----

void KvObjectActor::OnChangeState(KvUnitState, KvUnitState to) { nextAnim = to; }

// Writes the transform, since a position set in the model alone would be lost at the next Update.
void KvObjectActor::OnSetPosition(KvVec p) { transform().setLocalPosition({p.x, p.y, 0}); }

void KvObjectActor::OnAnimEvent(const std::string& key) {
  if (actionHandler) actionHandler->OnAnimEvent(key);
}

void KvObjectActor::OnHit(const KvDamageSet&) {
  // A new hit restarts the effect, so two never run at once.
  damageRoutine.Stop();
  damageRoutine = StartRoutine(PlayDamageEffect(WeakSelf<KvUnitActor>()));
}

void KvObjectActor::OnTouch(KvHero& hero) {
  if (!obj || obj->IsDead() || !core_) return;
  core_->OnTouch(hero);
}

void KvObjectActor::OnDead() {
  // A repeated call while the delayed return is pending is ignored, so the actor isn't sent back
  // twice.
  if (deathRoutine.IsRunning()) return;
  if (actionHandler) actionHandler->OnDead();
  const float len = core_ ? core_->GetAnimLen(KvUnitState::Death) : 0;
  if (core_) core_->OnDead();
  // The actor stays for the length of the Death clip, or for 0 s without a body, before it returns
  // to the pool.
  if (goPooler) deathRoutine = StartRoutine(goPooler->ReturnWithDelay(this, len));
}

void KvObjectActor::AttackTo(KvHero& hero) {
  // Sets state and facing but queues nothing; the attack's routine is run by an Attack1 action
  // given to PlayAction.
  if (obj) obj->SetState(KvUnitState::Attack1);
  SetForward(hero.pos());
}

}  // namespace kv
