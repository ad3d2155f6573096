/*
 * Turns model calls into what the hero's body shows and does: orders become queued actions, state
 * changes become animations, hits become pushes. Boot binds one hero and one body to the pooled
 * actor and adds its handlers; OnGoingIntoPool undoes that binding, with Unsubscribe taking the
 * handlers off. Orders pass through PlayActions into the queue base, which calls back into
 * QueueMayRun and PlayQueued. Model callbacks often just record a wish in nextAnim or ccDirty, and
 * Update applies it on the next frame. Position normally flows from the transform to the model in
 * Update, while OnSetPosition pushes it the other way and takes the agent along.
 */
#include "behaviour/hero/KvHeroActor.h"

#include <algorithm>
#include <cmath>

#include "behaviour/hero/action/KvHaHandler.h"
#include "behaviour/hero/attach/KvHeroCircle.h"
#include "behaviour/hero/attach/KvHeroParts.h"
#include "behaviour/hero/attach/KvHeroTarget.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light2D.h"
#include "foundation/core/Log.h"
#include "foundation/scene/ease/Ease.h"
#include "foundation/scene/ease/EaseRunner.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/world/World.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/light/KvAreaLightBox.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/world/IWorldPresenter.h"
#include "presentation/world/KvIScriptPresenter.h"

namespace kv {

using engine::Color;

KvHeroActor::KvHeroActor() : ActorActionQueue(*this, {.runOnStart = true, .skipNull = false}) {}
KvHeroActor::~KvHeroActor() = default;

void KvHeroActor::Awake() {
  BeanContainer::LazyDI(this);
  nav = gameObject().GetComponent<engine::NavMeshAgent>();
  rbody = gameObject().GetComponent<engine::Rigidbody2D>();
  collider2D = gameObject().GetComponent<engine::CircleCollider2D>();
  actionHandler = std::make_unique<KvHaHandler>();
  ccPresenter = std::make_unique<KvCcEffectPresenter>();
  actions.clear();
  // Off until the frame after boot: the mesh may not be there, and the agent would snap the hero.
  if (nav) nav->setEnabled(false);
}

// Model coordinates are the transform's local x and y; Boot and OnSetPosition write the same local
// position, so the two must stay in step.
KvVec KvHeroActor::pos() const {
  const engine::Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
KvVecInt KvHeroActor::posInt() const {
  const KvVec p = pos();
  return {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.y))};
}

World* KvHeroActor::world() const {
  WorldService* service = worldService.get();
  return service ? service->world.get() : nullptr;
}

KvIScriptPresenter* KvHeroActor::scriptPresenter() const {
  WorldService* service = worldService.get();
  return service && service->presenters ? service->presenters->scriptPresenter() : nullptr;
}

KvUnitRadar* KvHeroActor::unitRadar() const { return core_ ? core_->radar : nullptr; }
KvIUnitRadar* KvHeroActor::radar() { return unitRadar(); }
KvIUnitActorCore* KvHeroActor::core() { return core_; }

// The type check guards the static_cast in the last line, which verifies nothing itself. A unit of
// another type leaves the actor unbooted.
void KvHeroActor::BootUnit(KvUnit& unit, KvUnitActorCore* body) {
  if (unit.type() != KvUnitType::Hero) {
    log::error("KvHeroActor boots only the hero, not ", EnumName(unit.type()));
    return;
  }
  Boot(static_cast<KvHero&>(unit), body);
}

void KvHeroActor::Boot(KvHero& h, KvUnitActorCore* body) {
  // Has to come first: it finds the old handlers through core_, bus_ and lightBox_, which are
  // overwritten further down.
  Unsubscribe();
  hero = &h;
  core_ = body;
  ccDirty = true;
  SetBaseColor(Color::White(), 1);
  SetBaseTint({0, 0, 0, 1});
  SetBaseAnimSpeed(1);

  // The transform takes the model's position before the next Update copies the transform back;
  // otherwise the hero would land where the pooled actor last stood.
  transform().setLocalPosition({h.pos().x, h.pos().y, 0});
  navOnRoutine.Stop();
  navOnRoutine = StartRoutine(NavOnNextFrame(WeakSelf<KvHeroActor>()));

  if (core_) {
    core_->transform().setLocalPosition({0, 0, 0});
    // The handlers are in place before the body boots, so events it raises during that call are
    // delivered.
    core_->onAnimEvent.Add(this, [this](const std::string& key) { OnAnimEvent(key); });
    core_->onAnimStart.Add(this, [this](KvUnitAnimInfo* const& info) { OnAnimStart(info); });
    core_->Boot(&h);
  }
  h.SetActor(this);
  if (targetMarker) targetMarker->Boot(h);
  if (circle) circle->Boot(h);

  // A hero may be booted already dead. The body is then lifted at once, without the delay that Rip
  // gives a fresh death.
  if (anchor) anchor->setLocalPosition({0, h.IsDead() ? kHiddenBodyLift : 0.f, 0});
  if (rip) rip->Boot(h);

  WorldService* service = worldService.get();
  KvAreaPresenter* area = service && service->presenters ? service->presenters->areaPresenter() : nullptr;
  lightBox_ = area ? area->lightBox : nullptr;
  // Easing 0 sets the light immediately. Without a light box the area counts as white, which
  // leaves the hero's own light at alpha 0.
  SetLightColor(lightBox_ ? lightBox_->lightColor() : Color::White(), 0);
  if (lightBox_) lightBox_->onLightColor.Add(this, [this](Color c, float easing) { OnLightColor(c, easing); });

  if (KvUnitRadar* r = unitRadar(); r && h.rule) r->SetRange(h.rule->attackRange);

  if (KvISharedRes* ws = h.ws()) {
    bus_ = &ws->eventBus();
    bus_->onScriptPlayStart.Add(this, [this](const RuleScript* s) { OnScriptPlayStart(s); });
  }
  pickaxe = core_ ? core_->gameObject().GetComponentInChildren<KvHeroPickaxe>(true) : nullptr;
  if (pickaxe) pickaxe->Stop();
}

// Can be called repeatedly, since bus_ and lightBox_ are nulled once their handlers are gone.
// core_ stays set because OnGoingIntoPool still needs it to return the body.
void KvHeroActor::Unsubscribe() {
  if (core_) {
    core_->onAnimEvent.RemoveAll(this);
    core_->onAnimStart.RemoveAll(this);
  }
  if (bus_) bus_->onScriptPlayStart.RemoveAll(this);
  bus_ = nullptr;
  if (lightBox_) lightBox_->onLightColor.RemoveAll(this);
  lightBox_ = nullptr;
}

// The body is returned only after its handlers are off. StopQueue is called directly instead of
// StopAction, so this method does not itself fire onActionStop for the dropped action.
void KvHeroActor::OnGoingIntoPool() {
  Unsubscribe();
  if (core_ && goPooler) goPooler->Return(core_);
  core_ = nullptr;
  StopQueue();
  onActionStart.Clear();
  onActionDone.Clear();
  onActionStop.Clear();
  recoverNavUpdateRoutine.Stop();
  recoverNavUpdateRoutine = {};
  side = KvUnitFaceSide::None;
  nextAnim = KvUnitState::None;
  if (ccPresenter) ccPresenter->Clear();
  if (circle) circle->Clear();
  pickaxe = nullptr;
  // The model's link is cut only if it still points here; the hero may already have been given
  // another actor.
  if (hero && hero->actor == this) hero->SetActor(nullptr);
  hero = nullptr;
}

void KvHeroActor::OnDestroy() {
  Unsubscribe();
  if (hero && hero->actor == this) hero->SetActor(nullptr);
}

// The hero may have been released during the wait, so both actor and hero are looked up again. The
// agent is enabled first and then warped to the model's position, in case enabling it moved it.
engine::Routine KvHeroActor::NavOnNextFrame(engine::Weak<KvHeroActor> self) {
  co_await engine::WaitFrames{1};
  KvHeroActor* a = self.Get();
  if (!a || !a->hero) co_return;
  a->TurnNav(true);
  a->UpdateNavSpeed();
  if (a->nav) a->nav->Warp({a->hero->pos().x, a->hero->pos().y});
}

void KvHeroActor::Update() {
  // Resetting nextAnim to None makes each request play once instead of restarting the animation
  // every frame.
  if (nextAnim != KvUnitState::None) {
    if (core_) core_->SetAnimation(nextAnim, 0);
    nextAnim = KvUnitState::None;
  }
  if (hero) hero->pos(pos());
  // Several changes between two frames cost one rebuild. The speed is refreshed too, because the
  // stats it depends on may have changed with them.
  if (ccDirty) {
    RebuildCcDisplay();
    UpdateNavSpeed();
  }
}

// ---- the action queue ----

void KvHeroActor::PlayAction(KvUnitActionPtr action) {
  std::vector<KvUnitActionPtr> list;
  list.push_back(std::move(action));
  PlayActions(std::move(list));
}

// A refused order is dropped without any notice, so a caller that depends on it has to compare
// currentAction afterwards, as WalkIn does. The Hurt check holds even when nothing is running.
void KvHeroActor::PlayActions(std::vector<KvUnitActionPtr> list) {
  if (!hero) return;
  if (list.empty() && hero->IsDead()) return;
  if ((currentAction && currentAction->irrevocable) || hero->state() == KvUnitState::Hurt) return;
  // A lone Skill1 runs beside the queue: the running action and those waiting are left in place. A
  // list of two that contains Skill1 replaces the queue like any other.
  if (list.size() == 1 && list.front() && list.front()->type == KvUnitActionType::Skill1) {
    StartRoutine(SkillRoutine(WeakSelf<KvHeroActor>(), list.front()));
    return;
  }
  ReplaceQueue(std::move(list));
}

// The action is taken by value so that the coroutine frame shares ownership of it while the skill
// is suspended.
engine::Routine KvHeroActor::SkillRoutine(engine::Weak<KvHeroActor> self, KvUnitActionPtr action) {
  KvHeroActor* a = self.Get();
  if (!a) co_return;
  co_await a->actionHandler->PlaySkillAction(*a, action);
}

// Goes past the irrevocable and Hurt checks of PlayActions. Listeners are told only if something
// was running, and the local pointer keeps that action alive while they look at it.
void KvHeroActor::StopAction() {
  // The stopped action leaves no claim on the queue: an irrevocable one no longer refuses orders.
  if (KvUnitActionPtr stopped = StopQueue()) onActionStop.Fire(stopped.get());
}

bool KvHeroActor::QueueMayRun() const { return hero && !hero->IsDead(); }

engine::Routine KvHeroActor::PlayQueued(const KvUnitActionPtr& action) {
  return actionHandler->PlayAction(*this, action);
}

// Searches the actions list without consulting currentAction; null entries are passed over.
bool KvHeroActor::HasAction(KvUnitActionType type) const {
  return std::any_of(actions.begin(), actions.end(), [type](const KvUnitActionPtr& a) { return a && a->type == type; });
}

// ---- movement ----

bool KvHeroActor::navOn() const { return nav && nav->isActiveAndEnabled(); }

void KvHeroActor::TurnNav(bool on) {
  if (nav) nav->setEnabled(on);
}

// The agent keeps the number it is given, so this must run again whenever a factor changes. A rule
// speed of 3 with a boost of 1.5 gives 4.5.
void KvHeroActor::UpdateNavSpeed() {
  if (!nav || !hero || !hero->rule) return;
  nav->setSpeed(hero->rule->speed * hero->stats()->moveSpdBoost);
}

void KvHeroActor::WalkTo(KvVec to) {
  if (!hero || hero->IsDead()) return;
  // The state comes before the destination: OnChangeState with a state other than Walk sends the
  // agent to the hero's own position.
  hero->SetState(KvUnitState::Walk);
  SetForward(to);
  SetNavDestination(to);
}

// With the agent off the request is dropped, not remembered for later.
void KvHeroActor::SetNavDestination(KvVec to) {
  if (!navOn()) return;
  if (!nav->SetDestination({to.x, to.y})) log::error("The hero can not walk to (", to.x, ", ", to.y, ")");
}

// The agent is warped along with the transform; left behind, it would pull the hero back to its
// own position.
void KvHeroActor::OnSetPosition(KvVec p) {
  transform().setLocalPosition({p.x, p.y, 0});
  if (navOn()) nav->Warp({p.x, p.y});
}

// Moves in a straight line at the agent's speed: 6 units at speed 3 take 2 seconds. With no agent,
// no speed or no distance it jumps at once, which also keeps the division from seeing zero.
void KvHeroActor::Slip(KvVec to) {
  slipRoutine.Stop();
  const KvVec from = pos();
  const float speed = nav ? nav->speed() : 0;
  const float distance = to.Subtract(from).Len();
  if (!(speed > 0) || distance <= 0) {
    OnSetPosition(to);
    return;
  }
  slipRoutine = StartRoutine(SlipTo(WeakSelf<KvHeroActor>(), from, to, distance / speed));
}

engine::Routine KvHeroActor::SlipTo(engine::Weak<KvHeroActor> self, KvVec from, KvVec to, float duration) {
  EaseRunner runner(EaseType::linear, duration);
  while (runner.IsPlaying()) {
    const float t = std::clamp(runner.Run(), 0.f, 1.f);
    KvHeroActor* a = self.Get();
    if (!a) co_return;
    a->OnSetPosition(KvVec::Lerp(from, to, t));
    co_await engine::WaitFrames{1};
  }
}

void KvHeroActor::TurnCollider(bool on) {
  if (collider2D) collider2D->setEnabled(on);
  if (core_) core_->TurnCollider(on);
}

// ---- state, animation, hits ----

void KvHeroActor::OnChangeState(KvUnitState from, KvUnitState to) {
  nextAnim = to;
  // Aiming the agent at the spot where the hero stands is what halts it when the state is no
  // longer Walk.
  if (to != KvUnitState::Walk) SetNavDestination(pos());
  onChangeState.Fire(from, to);
}

void KvHeroActor::OnAnimEvent(const std::string& key) {
  if (actionHandler) actionHandler->OnAnimEvent(key);
}

// Every start of an animation other than Mining also ends the pickaxe, so mining needs no separate
// end signal.
void KvHeroActor::OnAnimStart(KvUnitAnimInfo* info) {
  if (!pickaxe || !info) return;
  if (info->state == KvUnitState::Mining) pickaxe->Play(core_ ? core_->GetAnimSpeed() : 1, info->animLen);
  else pickaxe->Stop();
}

void KvHeroActor::OnHit(const KvDamageSet& set) {
  damageRoutine.Stop();
  damageRoutine = StartRoutine(PlayDamageEffect(WeakSelf<KvUnitActor>()));
  if (set.power > 0 && rbody) {
    // The agent has to let go of the transform, or it would overrule the push from the rigid body.
    if (nav) nav->setUpdatePosition(false);
    rbody->AddForce({set.direction.x * set.power, set.direction.y * set.power}, engine::ForceMode2D::Impulse);
    // A second hit during recovery adds its force, but the routine already running goes on and
    // covers both.
    if (!recoverNavUpdateRoutine.IsRunning())
      recoverNavUpdateRoutine = StartRoutine(RecoverNav(WeakSelf<KvHeroActor>()));
  }
  WorldService* service = worldService.get();
  if (KvCamera* cam = service && service->presenters ? service->presenters->mainCam() : nullptr)
    cam->PlayShake(set.shake);
}

// Waiting comes first so that the impulse can show in the velocity before it is tested. Each round
// warps the agent to where the push has carried the hero. At speed 5 the loop goes on; at 1.9 the
// agent gets the position back and the leftover velocity is cleared.
engine::Routine KvHeroActor::RecoverNav(engine::Weak<KvHeroActor> self) {
  while (true) {
    co_await engine::WaitSeconds{kRecoverStep};
    KvHeroActor* a = self.Get();
    if (!a) co_return;
    if (a->navOn()) a->nav->Warp({a->pos().x, a->pos().y});
    if (!a->rbody || a->rbody->velocity().Length() < kRecoverSpeed) {
      if (a->nav) a->nav->setUpdatePosition(true);
      if (a->rbody) a->rbody->setVelocity({0, 0});
      a->recoverNavUpdateRoutine = {};
      co_return;
    }
  }
}

void KvHeroActor::OnDead() {
  if (core_) core_->OnDead();
  ripRoutine.Stop();
  ripRoutine = StartRoutine(Rip(WeakSelf<KvHeroActor>()));
  // Must precede TurnNav(false), because SetNavDestination ignores an agent that is off.
  SetNavDestination(pos());
  TurnNav(false);
}

engine::Routine KvHeroActor::Rip(engine::Weak<KvHeroActor> self) {
  co_await engine::WaitSeconds{kRipDelay};
  KvHeroActor* a = self.Get();
  if (!a) co_return;
  if (a->anchor) a->anchor->setLocalPosition({0, kHiddenBodyLift, 0});
  if (a->rip) a->rip->PlayAppear();
}

void KvHeroActor::OnBack() {
  if (core_) core_->OnBack();
  // A Rip still waiting would otherwise lift the body of a hero who is already back.
  ripRoutine.Stop();
  if (anchor) anchor->setLocalPosition({0, 0, 0});
  if (rip) rip->Hide();
  SceneObjectExtensions::RunAfter(this, kBackTalkDelay, [self = WeakSelf<KvHeroActor>()] {
    if (self && self->sb) self->PlaySimpleTalk(self->sb->Get("hero.back.dialog"));
  });
}

void KvHeroActor::OnSetTarget(KvUnit* unit) {
  if (targetMarker) targetMarker->SetTarget(unit);
}

// Hurt ends even an irrevocable action, as StopAction does not ask. Other types only mark the
// display for a rebuild.
void KvHeroActor::OnCcAttached(const KvCc& cc) {
  if (cc.type == KvCcType::Hurt) {
    nextAnim = KvUnitState::Hurt;
    StopAction();
  }
  ccDirty = true;
}

void KvHeroActor::OnCcRemoved(const std::vector<KvCc>&) { ccDirty = true; }

// Adds one effect per entry, so two entries with the same effect appear twice in the list. With no
// hero the list is empty and the display is just cleared.
void KvHeroActor::RebuildCcDisplay() {
  std::vector<KvCcEffectType> effects;
  if (hero) {
    for (const auto& [type, list] : hero->stats()->ccs)
      for (const KvCc& cc : list) effects.push_back(cc.effect);
  }
  if (ccPresenter) {
    ccPresenter->Clear();
    ccPresenter->Display(*this, effects);
  }
  ccDirty = false;
}

// ---- talk, aura, light ----

void KvHeroActor::PlaySimpleTalk(const std::string& text) {
  if (KvIScriptPresenter* scripts = scriptPresenter()) scripts->PlaySimpleMonolog(text);
  else log::info("The hero says: ", text);
}

void KvHeroActor::PlayPickaxeLevelUpBalloon() {
  if (sb) PlaySimpleTalk(sb->Get("hero.pickaxe.lv.up"));
}

void KvHeroActor::PlayLevelUp() {
  if (levelUp) levelUp->Play();
}

void KvHeroActor::ShowAura(bool show) {
  if (aura) aura->SetActive(show);
}

// Opaque black gives alpha 0.4, opaque mid grey (0.5 each) 0.2 and opaque white 0. The area's
// alpha scales its brightness, so a fully transparent colour counts as dark.
Color KvHeroActor::HeroLightFor(Color c) {
  return {1, 1, 1, 0.4f * (1 - c.a * (c.r + c.g + c.b) / 3)};
}

void KvHeroActor::SetLightColor(Color c, float easing) {
  // The running fade is stopped first so that two never write the same light. The new one starts
  // from the current colour, so an interrupted fade continues without a jump.
  lightColorRoutine.Stop();
  lightColorRoutine = {};
  if (!light) return;
  const Color target = HeroLightFor(c);
  if (easing > 0) lightColorRoutine = StartRoutine(EaseLight(WeakSelf<KvHeroActor>(), light->color, target, easing));
  else light->color = target;
}

engine::Routine KvHeroActor::EaseLight(engine::Weak<KvHeroActor> self, Color from, Color to, float duration) {
  EaseRunner runner(EaseType::easeInOutQuad, duration);
  while (runner.IsPlaying()) {
    const float t = std::clamp(runner.Run(), 0.f, 1.f);
    KvHeroActor* a = self.Get();
    if (!a || !a->light) co_return;
    a->light->color = {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                       from.a + (to.a - from.a) * t};
    co_await engine::WaitFrames{1};
  }
}

}  // namespace kv
