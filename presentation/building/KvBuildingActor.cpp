/*
 * Ties a pooled actor to one building at a time. Boot binds the building, its body and the
 * position; Update then plays the pending animation and writes the scene position back to the
 * record, while work, touch and death calls are passed on to the body. OnGoingIntoPool undoes the
 * binding, so the same actor can be booted again for another building.
 */
#include "presentation/building/KvBuildingActor.h"

#include <cmath>
#include <string>

#include "foundation/core/Log.h"
#include "model/area/KvArea.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "model/building/KvBuilding.h"
#include "presentation/decor/KvDcSupport.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

void KvBuildingActor::Awake() { BeanContainer::LazyDI(this); }

KvUnit* KvBuildingActor::unit() const { return building; }
KvIUnitActorCore* KvBuildingActor::core() { return core_; }

KvVec KvBuildingActor::pos() const {
  const engine::Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

// Halves round to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
KvVecInt KvBuildingActor::posInt() const {
  const KvVec p = pos();
  return {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.y))};
}

void KvBuildingActor::BootUnit(KvUnit& u, KvUnitActorCore* body) {
  // The type test is what makes the static_cast below valid.
  if (u.type() != KvUnitType::Building) {
    log::error("KvBuildingActor boots only buildings, not ", EnumName(u.type()));
    return;
  }
  Boot(static_cast<KvBuilding&>(u), body);
}

void KvBuildingActor::Boot(KvBuilding& b, KvUnitActorCore* body) {
  building = &b;
  keep_.reset();
  if (KvArea* area = b.ws() ? b.ws()->area() : nullptr) {
    // Ownership is shared only if the area holds this very object under its number. Otherwise
    // keep_ stays empty and the actor has just the raw pointer, so the building must outlive it.
    auto it = area->buildings.find(b.no());
    if (it != area->buildings.end() && it->second.get() == &b) keep_ = it->second;
  }
  core_ = body;
  SetBaseColor(engine::Color::White(), 1);
  SetBaseTint({0, 0, 0, 1});
  transform().setLocalPosition({b.pos().x, b.pos().y, 0});
  if (core_) {
    core_->transform().setLocalPosition({0, 0, 0});
    core_->Boot(&b);
  }
  b.SetActor(this);
  gameObject().setName(kNamePrefix + std::to_string(b.no()));
}

void KvBuildingActor::Update() {
  // Of several state changes between two updates only the last is played; None means nothing is
  // pending.
  if (nextAnim != KvUnitState::None) {
    if (core_) core_->SetAnimation(nextAnim, 0);
    nextAnim = KvUnitState::None;
  }
  if (building) building->dao->pos = pos();
}

void KvBuildingActor::OnSetPosition(KvVec p) { transform().setLocalPosition({p.x, p.y, 0}); }

void KvBuildingActor::OnWorkStart(KvBuildingWork& work) {
  if (core_) core_->OnWorkStart(work);
}

void KvBuildingActor::OnWorkDone(KvBuildingWork& work) {
  if (core_) core_->OnWorkDone(work);
}

void KvBuildingActor::OnTouch(KvHero& hero) {
  if (core_) core_->OnTouch(hero);
}

void KvBuildingActor::OnHit(const KvDamage&) {
  // A new hit restarts the flash instead of running a second one over it.
  damageRoutine.Stop();
  damageRoutine = StartRoutine(PlayDamageEffect(WeakSelf<KvUnitActor>()));
  dc::Shake(0.8f, 0.1f, 1);
}

void KvBuildingActor::OnDead() {
  // Held in a local because OnGoingIntoPool sets core_ to null.
  KvUnitActorCore* body = core_;
  if (goPooler) goPooler->Return(this);
  if (body) body->OnDead();
}

void KvBuildingActor::PlayBornAnim() {
  if (!core_) return;
  bornRoutine.Stop();
  bornRoutine = StartRoutine(BornSteps(WeakSelf<engine::Component>(), &core_->transform()));
}

// Both host and node are looked up again before each step, so losing either ends the animation.
// The four steps take 0.2 s in total and finish at scale (1, 1).
engine::Routine KvBuildingActor::BornSteps(engine::Weak<engine::Component> host, engine::Transform* node) {
  engine::Weak<engine::GameObject> target = node ? node->gameObject().WeakSelf() : engine::Weak<engine::GameObject>{};
  bool first = true;
  for (const ScaleStep& step : kBornSteps) {
    engine::Component* h = host.Get();
    engine::GameObject* go = target.Get();
    if (!h || !go) co_return;
    const float z = first ? 0 : go->transform().localScale().z;
    first = false;
    engine::Routine ease = TweenExtensions::ScaleTo(&go->transform(), EaseType::easeOutQuad, step.seconds, {step.x, step.y, z});
    co_await ease;
  }
}

// The order matters: the event fires while building is still set, because KvBuildingPresenter
// finds the actor to forget by that field. keep_ goes last, since it may be the final owner of the
// building the handlers are given.
void KvBuildingActor::OnGoingIntoPool() {
  damageRoutine.Stop();
  bornRoutine.Stop();
  if (core_ && goPooler) goPooler->Return(core_);
  core_ = nullptr;
  nextAnim = KvUnitState::None;
  if (building) {
    // A building that has meanwhile been given another actor keeps that one.
    if (building->actor == this) building->RemoveActor();
    if (KvISharedRes* ws = building->ws()) ws->eventBus().onBuildingActorReturn.Fire(building);
  }
  building = nullptr;
  keep_.reset();
}

void KvBuildingActor::OnDestroy() {
  if (building && building->actor == this) building->RemoveActor();
  building = nullptr;
}

}  // namespace kv
