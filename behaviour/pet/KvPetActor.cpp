/*
 * Ties a pet's model to its pooled scene body. Boot links the two, and from then on Update copies
 * the body's position into the model and shows the latest animation and crowd control, while model
 * calls such as OnChangeState and OnSetPosition come back the other way. Actions pass through the
 * queue to the action handler, which exists from Boot until the return to the pool. Death starts a
 * delayed return, and OnGoingIntoPool undoes what Boot set up, so the actor can carry another pet.
 */
#include "behaviour/pet/KvPetActor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "behaviour/pet/KvPetHarness.h"
#include "behaviour/pet/action/KvPetActionHandler.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light2D.h"
#include "foundation/core/Log.h"
#include "foundation/math/KvUtil.h"
#include "foundation/scene/ease/EaseRunner.h"
#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"
#include "model/pet/KvPet.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/light/KvAreaLightBox.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

using engine::Color;

KvPetActor::KvPetActor()
    : ActorActionQueue(*this, {.runOnStart = true, .skipNull = true}),
      ccPresenter(std::make_unique<KvCcEffectPresenter>()) {}
KvPetActor::~KvPetActor() = default;

// Null when the pet has no actor or its actor is of another kind.
KvPetActor* KvPetActor::Of(const KvPet& p) { return dynamic_cast<KvPetActor*>(p.actor); }

// The pet's own light makes up for a dark area: opaque white gives strength 0, opaque mid grey
// (0.5 each) half of kLightStrength, and black the whole of it.
Color KvPetActor::PetLightFor(Color c) { return {1, 1, 1, kLightStrength * (1 - c.a * (c.r + c.g + c.b) / 3)}; }

void KvPetActor::Awake() {
  BeanContainer::LazyDI(this);
  nav = gameObject().GetComponent<engine::NavMeshAgent>();
  rbody = gameObject().GetComponent<engine::Rigidbody2D>();
  collider2D = gameObject().GetComponent<engine::CircleCollider2D>();
  actions.clear();
  // Until the frame after boot: the agent would snap the body to the mesh before it is placed.
  if (nav) nav->setEnabled(false);
}

void KvPetActor::OnGettingOutPool() {
  // The agent may have been left on by the last pet, so it is put off again until the new one is
  // placed.
  if (nav) nav->setEnabled(false);
}

KvUnit* KvPetActor::unit() const { return pet; }

KvVec KvPetActor::pos() const {
  const engine::Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

KvVecInt KvPetActor::posInt() const {
  const KvVec p = pos();
  // nearbyint rounds halves to the even neighbour under the default rounding mode.
  return {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.y))};
}

KvIUnitActorCore* KvPetActor::core() { return core_; }
KvIUnitRadar* KvPetActor::radar() { return core_ ? core_->radar : nullptr; }

void KvPetActor::BootUnit(KvUnit& u, KvUnitActorCore* body) {
  if (u.type() != KvUnitType::Pet) {
    log::error("KvPetActor boots only pets, not ", EnumName(u.type()));
    return;
  }
  Boot(static_cast<KvPet&>(u), body);
}

void KvPetActor::Boot(KvPet& p, KvUnitActorCore* body) {
  // A boot over a running one: its loop and its dispatcher go first.
  StopAction();
  // This has to come before core_ is overwritten, since it takes the handlers off the old core and
  // the old light box.
  Unsubscribe();
  pet = &p;
  core_ = body;
  ccDirty = true;
  SetBaseColor(Color::White(), 1);
  SetBaseTint({0, 0, 0, 1});

  transform().setLocalPosition({p.pos().x, p.pos().y, 0});
  // A start still pending from an earlier boot must not enable the agent ahead of this one.
  navOnRoutine.Stop();
  navOnRoutine = StartRoutine(NavOnNextFrame(WeakSelf<KvPetActor>()));

  if (core_) {
    core_->transform().setLocalPosition({0, 0, 0});
    core_->onAnimEvent.Add(this, [this](const std::string& key) { OnAnimEvent(key); });
    core_->Boot(&p);
  }
  // The model makes and boots the pet's behaviour here.
  p.SetActor(this);
  actionHandler = std::make_unique<KvPetActionHandler>(p);

  KvISharedRes* ws = p.ws();
  KvArea* area = ws ? ws->area() : nullptr;
  gameObject().setName(kNamePrefix + std::to_string(area ? area->key().code() : 0) + ":" + std::to_string(p.no()));
  if (rbody) rbody->setConstraints(engine::kFreezeRotation);
  if (collider2D) {
    collider2D->setIsTrigger(true);
    // A pet without a radius of its own still gets a trigger of 0.3.
    collider2D->setRadius(p.radius() > 0 ? p.radius() : 0.3f);
  }
  if (nav) nav->setAvoidancePriority(kAvoidance);

  WorldService* service = worldService.get();
  KvAreaPresenter* areaPresenter = service && service->presenters ? service->presenters->areaPresenter() : nullptr;
  lightBox_ = areaPresenter ? areaPresenter->lightBox : nullptr;
  SetLightColor(lightBox_ ? lightBox_->lightColor() : Color::White(), 0);
  if (lightBox_)
    lightBox_->onLightColor.Add(this, [this](Color c, float easing) {
      // An eased change needs a routine on this actor, so an inactive actor lets the change pass.
      if (gameObject().activeInHierarchy()) SetLightColor(c, easing);
    });

  if (harness) harness->Display(&p, ws ? ws->hero() : nullptr);
}

void KvPetActor::Unsubscribe() {
  if (core_) core_->onAnimEvent.RemoveAll(this);
  if (lightBox_) lightBox_->onLightColor.RemoveAll(this);
  lightBox_ = nullptr;
}

void KvPetActor::OnGoingIntoPool() {
  // The order matters: the handlers are removed while core_ still points to the body, and only
  // then is the body returned to its own pool and forgotten.
  Unsubscribe();
  if (core_ && goPooler) goPooler->Return(core_);
  core_ = nullptr;
  StopAction();
  onActionStart.Clear();
  onActionDone.Clear();
  damageRoutine.Stop();
  lightColorRoutine.Stop();
  navOnRoutine.Stop();
  returnRoutine.Stop();
  side = KvUnitFaceSide::None;
  nextAnim = KvUnitState::None;
  debugBT = nullptr;
  if (harness) harness->Display(nullptr, nullptr);
  if (pet) {
    KvPet* p = pet;
    // The return is announced while the pet is still linked to this actor, so listeners can find
    // the one from the other.
    if (KvISharedRes* ws = p->ws()) ws->eventBus().onPetActorReturn.Fire(p);
    // The link is cut only if it is still this actor's, so a pet that already has another actor
    // keeps it.
    if (p->actor == this) p->RemoveActor();
  }
  if (ccPresenter) ccPresenter->Clear();
  // The handlers and the attack refer to the pet: they go while it is still there.
  actionHandler.reset();
  pet = nullptr;
}

void KvPetActor::OnDestroy() {
  Unsubscribe();
  if (pet && pet->actor == this) pet->RemoveActor();
  pet = nullptr;
}

engine::Routine KvPetActor::NavOnNextFrame(engine::Weak<KvPetActor> self) {
  co_await engine::WaitFrames{1};
  KvPetActor* a = self.Get();
  // Within the frame waited, the actor may have been destroyed or returned to the pool, which
  // leaves no pet to place.
  if (!a || !a->pet || !a->nav) co_return;
  a->nav->setEnabled(true);
  // Once enabled, the agent is set on the model's position, so that it starts from where the pet
  // stands.
  a->nav->Warp({a->pet->pos().x, a->pet->pos().y});
  a->UpdateNavSpeed();
}

void KvPetActor::Update() {
  if (!pet) return;
  // Only the last state set since the previous update is shown: Walk followed by Attack1 in one
  // frame plays just Attack1.
  if (nextAnim != KvUnitState::None) {
    if (core_) core_->SetAnimation(nextAnim, 0);
    nextAnim = KvUnitState::None;
  }
  // Here the body leads and the model follows. A position written to the record alone is lost at
  // the next update; OnSetPosition moves the body as well.
  pet->dao->pos = pos();
  // Several changes of crowd control in one frame cost a single rebuild. The speed is set again
  // too, because it depends on the same stats.
  if (ccDirty) {
    RebuildCcDisplay();
    UpdateNavSpeed();
  }
}

// ---- the action queue ----

void KvPetActor::PlayAction(KvUnitActionPtr action) {
  std::vector<KvUnitActionPtr> list;
  list.push_back(std::move(action));
  PlayActions(std::move(list));
}

void KvPetActor::PlayActions(std::vector<KvUnitActionPtr> list) {
  if (!pet) return;
  if (list.empty() && pet->IsDead()) return;
  // During an irrevocable action or while hurt, the whole new list is dropped, not kept for later.
  if ((currentAction && currentAction->irrevocable) || pet->state() == KvUnitState::Hurt) return;
  // An empty list only cancels what the pet was doing.
  ReplaceQueue(std::move(list));
}

void KvPetActor::StopAction() { StopQueue(); }

// PlayQueued uses the handler without a check of its own, so this condition must hold whenever an
// action is played.
bool KvPetActor::QueueMayRun() const { return pet && !pet->IsDead() && actionHandler; }

engine::Routine KvPetActor::PlayQueued(const KvUnitActionPtr& action) { return actionHandler->PlayAction(action); }

void KvPetActor::OnAnimEvent(const std::string& key) {
  if (actionHandler) actionHandler->OnAnimEvent(key);
}

// ---- movement ----

bool KvPetActor::navOn() const { return nav && nav->isActiveAndEnabled(); }

void KvPetActor::TurnNav(bool on) {
  if (nav) nav->setEnabled(on);
}

void KvPetActor::TurnCollider(bool on) {
  // The actor's own collider and the body's are switched together.
  if (collider2D) collider2D->setEnabled(on);
  if (core_) core_->TurnCollider(on);
}

void KvPetActor::UpdateNavSpeed() {
  if (!nav || !pet || !pet->rule) return;
  // The rule's walk speed is scaled by the boost in the stats: 3 with a boost of 1.2 gives 3.6.
  nav->setSpeed(KvUtil::ValueFor(pet->rule->walkSpeed) * pet->dao->stats.moveSpdBoost);
}

void KvPetActor::WalkTo(KvVec to) {
  if (!pet) return;
  // The state and the facing change even when the agent is off; only the journey itself needs it.
  pet->SetState(KvUnitState::Walk);
  SetForward(to);
  if (navOn()) nav->SetDestination({to.x, to.y});
}

void KvPetActor::AttackTo(KvEnemy& enemy) {
  if (!pet) return;
  pet->SetState(KvUnitState::Attack1);
  SetForward(enemy.pos());
}

void KvPetActor::OnSetPosition(KvVec p) {
  transform().setLocalPosition({p.x, p.y, 0});
  // The agent keeps a position of its own and has to be moved along with the body.
  if (navOn()) nav->Warp({p.x, p.y});
}

// ---- state, hits, crowd control ----

void KvPetActor::OnChangeState(KvUnitState, KvUnitState to) {
  nextAnim = to;
  // Leaving Walk makes the present spot the destination, which ends a walk still under way.
  if (to != KvUnitState::Walk && navOn()) nav->SetDestination({pos().x, pos().y});
}

void KvPetActor::OnHit(const KvDamageSet&) {
  // A new hit starts the effect afresh, so two of them never run on the body at once.
  damageRoutine.Stop();
  damageRoutine = StartRoutine(PlayDamageEffect(WeakSelf<KvUnitActor>()));
  WorldService* service = worldService.get();
  if (KvCamera* cam = service && service->presenters ? service->presenters->mainCam() : nullptr)
    cam->PlayShake(kShakeMagnitude, kShakeDuration, 1);
}

void KvPetActor::OnCcAttached(const KvCc& cc) {
  if (cc.type == KvCcType::Hurt) {
    nextAnim = KvUnitState::Hurt;
    // The queue is stopped directly, so a hurt ends even an irrevocable action, which PlayActions
    // would have protected.
    StopAction();
  }
  ccDirty = true;
}

void KvPetActor::OnCcRemoved(const std::vector<KvCc>&) { ccDirty = true; }

void KvPetActor::RebuildCcDisplay() {
  std::vector<KvCcEffectType> effects;
  if (pet) {
    for (const auto& [type, list] : pet->dao->stats.ccs)
      for (const KvCc& cc : list) effects.push_back(cc.effect);
  }
  if (ccPresenter) {
    // The old effects go first, or each rebuild would add to them. With no pet the list is empty
    // and the display is just cleared.
    ccPresenter->Clear();
    ccPresenter->Display(*this, effects);
  }
  ccDirty = false;
}

// ---- death ----

void KvPetActor::OnDead() { Clear(); }

void KvPetActor::Clear() {
  // A second death call during the wait changes nothing, so the clip and the return are started
  // once.
  if (returnRoutine.IsRunning()) return;
  const float len = core_ ? core_->GetAnimLen(KvUnitState::Death) : 0;
  if (nav) nav->setEnabled(false);
  if (core_) core_->OnDead();
  if (actionHandler) actionHandler->OnDead();
  // The body stays for the length of its death clip plus kReturnDelay; without a core the length
  // is 0 and only the delay remains.
  if (goPooler) returnRoutine = StartRoutine(goPooler->ReturnWithDelay(this, len + kReturnDelay));
}

// ---- light ----

void KvPetActor::SetLightColor(Color c, float easing) {
  // An easing still running would go on writing its own colour over the new one.
  lightColorRoutine.Stop();
  lightColorRoutine = {};
  if (!light) return;
  const Color target = PetLightFor(c);
  // Easing starts from the light's present colour, so a change that interrupts another goes on
  // without a jump.
  if (easing > 0) lightColorRoutine = StartRoutine(EaseLight(WeakSelf<KvPetActor>(), light->color, target, easing));
  else light->color = target;
}

engine::Routine KvPetActor::EaseLight(engine::Weak<KvPetActor> self, Color from, Color to, float duration) {
  EaseRunner runner(EaseType::easeInOutQuad, duration);
  while (runner.IsPlaying()) {
    const float t = std::clamp(runner.Run(), 0.f, 1.f);
    // The actor is looked up again after each frame's wait, as it may be gone by then.
    KvPetActor* a = self.Get();
    if (!a || !a->light) co_return;
    // Each channel moves in a straight line over t: alpha from 0.2 to 0.6 stands at 0.4 when t is
    // 0.5.
    a->light->color = {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                       from.a + (to.a - from.a) * t};
    co_await engine::WaitFrames{1};
  }
}

}  // namespace kv
