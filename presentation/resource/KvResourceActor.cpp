/*
 * Ties one resource to a pooled actor and its body from Boot until the pool takes the actor back.
 * A state change is only parked in nextAnim and reaches the body in Update, which also copies the
 * actor's scene position into the resource's record. The body reports finished clips through
 * onAnimDone, which sets a living resource back to Idle. OnGoingIntoPool and OnDestroy undo these
 * ties, so the resource pointer is null between two uses.
 */
#include "presentation/resource/KvResourceActor.h"

#include <cmath>
#include <string>

#include "foundation/core/Log.h"
#include "model/area/KvArea.h"
#include "foundation/events/KvEventBus.h"
#include "model/resource/KvResource.h"
#include "presentation/building/KvBuildingActor.h"
#include "presentation/decor/KvDcSupport.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

void KvResourceActor::Awake() { BeanContainer::LazyDI(this); }

KvUnit* KvResourceActor::unit() const { return resource; }
KvIUnitActorCore* KvResourceActor::core() { return core_; }

KvVec KvResourceActor::pos() const {
  const engine::Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

KvVecInt KvResourceActor::posInt() const {
  const KvVec p = pos();
  // Rounds instead of cutting off: -0.6 becomes -1, where a bare cast would give 0. In the default
  // rounding mode halves go to the even number, so 2.5 gives 2 and 3.5 gives 4.
  return {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.y))};
}

void KvResourceActor::BootUnit(KvUnit& u, KvUnitActorCore* body) {
  if (u.type() != KvUnitType::Resource) {
    log::error("KvResourceActor boots only resources, not ", EnumName(u.type()));
    return;
  }
  Boot(static_cast<KvResource&>(u), body);
}

void KvResourceActor::Boot(KvResource& r, KvUnitActorCore* body) {
  // Drops the listener on the body of an earlier Boot, so that an actor booted twice does not hear
  // two bodies.
  LeaveCore();
  resource = &r;
  keep_.reset();
  if (KvArea* area = r.ws() ? r.ws()->area() : nullptr) {
    auto it = area->resources.find(r.no());
    // Shares ownership only if the area holds this very object under its number; for another
    // object with the same number keep_ stays empty.
    if (it != area->resources.end() && it->second.get() == &r) keep_ = it->second;
  }
  core_ = body;
  doingDead = false;
  SetBaseColor(engine::Color::White(), 1);
  SetBaseTint({0, 0, 0, 1});
  // A born animation stopped on the way into the pool can leave the anchor below full size.
  if (anchor) anchor->setLocalScale({1, 1, 1});
  transform().setLocalPosition({r.pos().x, r.pos().y, 0});
  if (core_) {
    coreRef_ = core_->WeakSelf<KvUnitActorCore>();
    core_->onAnimDone.Add(this, [this](KvUnitAnimInfo* info) { OnAnimDone(info); });
    core_->transform().setLocalPosition({0, 0, 0});
    core_->Boot(&r);
  }
  r.SetActor(this);
  gameObject().setName(kNamePrefix + std::to_string(r.no()));
}

void KvResourceActor::OnAnimDone(KvUnitAnimInfo*) {
  if (resource && !resource->IsDead()) resource->SetState(KvUnitState::Idle);
}

void KvResourceActor::Update() {
  // Only the last state set since the previous Update is played: Hurt followed by Death within one
  // frame starts Death alone. None means that nothing waits.
  if (nextAnim != KvUnitState::None) {
    if (core_) core_->SetAnimation(nextAnim, 0);
    nextAnim = KvUnitState::None;
  }
  if (resource) resource->dao->pos = pos();
}

void KvResourceActor::OnSetPosition(KvVec p) { transform().setLocalPosition({p.x, p.y, 0}); }

void KvResourceActor::OnHit(const KvDamageSet&) {
  damageRoutine.Stop();
  damageRoutine = StartRoutine(PlayDamageEffect(WeakSelf<KvUnitActor>()));
  dc::Shake(0.8f, 0.05f, 1);
}

void KvResourceActor::OnDead() {
  // A second message would schedule a second return to the pool.
  if (doingDead) {
    log::error("duplicated dead message");
    return;
  }
  doingDead = true;
  const float delay = core_ ? core_->GetAnimLen(KvUnitState::Death) : 0;
  // Scheduled before the body check, so an actor without a body goes back too, with a delay of 0.
  if (goPooler) returnRoutine = StartRoutine(goPooler->ReturnWithDelay(this, delay));
  if (!core_) return;
  core_->OnDead();
  if (core_->deadEffect() != KvEffectType::None && core_->bodyAnchor)
    dc::PlayEffect(core_->deadEffect(), core_->bodyAnchor->position());
}

void KvResourceActor::PlayBornAnim() {
  StartRoutine(PlayDamageEffect(WeakSelf<KvUnitActor>()));
  if (!anchor) return;
  anchor->setLocalScale({0.5f, 0.5f, 0.5f});
  bornRoutine.Stop();
  bornRoutine = StartRoutine(KvBuildingActor::BornSteps(WeakSelf<engine::Component>(), anchor));
}

void KvResourceActor::LeaveCore() {
  // Goes through the weak reference because the body may be destroyed before the actor, which
  // would leave core_ dangling.
  if (KvUnitActorCore* c = coreRef_.Get()) c->onAnimDone.RemoveAll(this);
  coreRef_.Reset();
}

void KvResourceActor::OnGoingIntoPool() {
  damageRoutine.Stop();
  bornRoutine.Stop();
  LeaveCore();
  if (core_ && goPooler) goPooler->Return(core_);
  core_ = nullptr;
  nextAnim = KvUnitState::None;
  if (resource) {
    // Unhooks only itself; the resource may already name another actor.
    if (resource->actor == this) resource->RemoveActor();
    // Fired while this actor still holds the resource, since KvResourcePresenter::OnActorReturn
    // finds the actor by that pointer. keep_ is released last, so the resource outlives the
    // handlers.
    if (KvISharedRes* ws = resource->ws()) ws->eventBus().onResourceActorReturn.Fire(resource);
  }
  resource = nullptr;
  keep_.reset();
}

void KvResourceActor::OnDestroy() {
  LeaveCore();
  if (resource && resource->actor == this) resource->RemoveActor();
  resource = nullptr;
}

}  // namespace kv
