/*
 * Boot ties a pooled actor to one enemy and one core, and OnGoingIntoPool undoes that. In between,
 * model callbacks such as OnChangeState, OnHit and OnCcAttached mostly set flags or start
 * routines, and Update applies pending animation and crowd control once a frame. Position flows
 * from the scene to the record in Update, and the other way only in Boot, NavOnNextFrame and
 * OnSetPosition. The agent and the rigid body both move the object, so knock-back takes the agent
 * off the position until RecoverNav hands it back. Routines and delayed calls hold weak references
 * and check them after waiting.
 */
#include "behaviour/enemy/KvEnemyActor.h"

#include <cmath>
#include <string>

#include "behaviour/enemy/action/KvEnemyActionHandler.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvUtil.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/world/World.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/effect/KvEffectFactory.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

using engine::Color;

namespace {

// The area's own reference to the enemy, so the actor can keep it alive while it shows it.
std::shared_ptr<KvEnemy> AreaRef(KvEnemy& enemy) {
  KvISharedRes* ws = enemy.ws();
  KvArea* area = ws ? ws->area() : nullptr;
  if (!area) return nullptr;
  // The pointer is compared as well as the number, so another enemy stored under the same number
  // is not taken. A killed enemy may already have moved to deadBodies; if it is in neither place
  // the result is null and the actor holds no reference.
  if (auto it = area->enemies.find(enemy.no()); it != area->enemies.end() && it->second.get() == &enemy)
    return it->second;
  for (const auto& body : area->deadBodies)
    if (body.get() == &enemy) return body;
  return nullptr;
}

bool IsBody(const KvEnemy& enemy, KvEnemyBodyType type) { return enemy.rule && enemy.rule->body == type; }

}  // namespace

KvEnemyActor::KvEnemyActor()
    : ActorActionQueue(*this, {.runOnStart = false, .skipNull = false}),
      ccPresenter(std::make_unique<KvCcEffectPresenter>()) {}
KvEnemyActor::~KvEnemyActor() = default;

// The cast gives null both for an enemy without an actor and for one shown by another actor type.
KvEnemyActor* KvEnemyActor::Of(const KvEnemy& e) { return dynamic_cast<KvEnemyActor*>(e.actor); }

void KvEnemyActor::Awake() {
  BeanContainer::LazyDI(this);
  nav = gameObject().GetComponent<engine::NavMeshAgent>();
  rbody = gameObject().GetComponent<engine::Rigidbody2D>();
  collider2D = gameObject().GetComponent<engine::CircleCollider2D>();
  collisionRadar = gameObject().GetComponent<KvUnitCollisionRadar>();
  actions.clear();
  // Until the frame after boot: the agent would snap the body to the mesh before it is placed.
  if (nav) nav->setEnabled(false);
}

void KvEnemyActor::OnGettingOutPool() {
  // The previous use may have left the agent on, and Awake does not run again for a reused copy.
  if (nav) nav->setEnabled(false);
}

KvVec KvEnemyActor::pos() const {
  const engine::Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

KvVecInt KvEnemyActor::posInt() const {
  const KvVec p = pos();
  // In the default rounding mode halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
  return {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.y))};
}

KvUnitRadar* KvEnemyActor::unitRadar() const { return core_ ? core_->radar : nullptr; }
KvIUnitRadar* KvEnemyActor::radar() { return unitRadar(); }
KvIUnitActorCore* KvEnemyActor::core() { return core_; }

bool KvEnemyActor::IsBoss() const { return enemy && enemy->dao->boss; }

void KvEnemyActor::BootUnit(KvUnit& unit, KvUnitActorCore* body) {
  // This check is what makes the static_cast below valid.
  if (unit.type() != KvUnitType::Enemy) {
    log::error("KvEnemyActor boots only enemies, not ", EnumName(unit.type()));
    return;
  }
  Boot(static_cast<KvEnemy&>(unit), body);
}

void KvEnemyActor::Boot(KvEnemy& e, KvUnitActorCore* body) {
  // A boot over a running one: its loop and its dispatcher go first.
  StopAction();
  // Must run before core_ is replaced, because it removes the listener from the core it finds
  // there.
  Unsubscribe();
  enemy = &e;
  hold_ = AreaRef(e);
  core_ = body;
  ccDirty = true;
  doingDead = false;
  SetBaseColor(Color::White(), 1);
  SetBaseTint({0, 0, 0, 1});

  transform().setLocalPosition({e.pos().x, e.pos().y, 0});
  // A dead enemy, or one whose core has another move mode, keeps its agent off and its body fully
  // frozen below.
  const bool canMove = core_ && core_->moveMode() == KvUnitMoveMode::Normal && !e.IsDead();
  // An earlier boot's pending routine would otherwise switch the agent by its old canMove value.
  navOnRoutine.Stop();
  navOnRoutine = StartRoutine(NavOnNextFrame(WeakSelf<KvEnemyActor>(), canMove));
  const bool fly = IsBody(e, KvEnemyBodyType::Fly);
  if (nav) nav->setAgentTypeID(fly ? kFlyAgentType : 0);

  if (core_) {
    core_->transform().setLocalPosition({0, 0, 0});
    core_->onAnimEvent.Add(this, [this](const std::string& key) { OnAnimEvent(key); });
    core_->Boot(&e);
  }
  e.SetActor(this);

  if (collisionRadar) collisionRadar->Boot();
  // The radar is remembered so that Unsubscribe can remove the listener from this same object
  // without going through the core.
  radar_ = unitRadar();
  if (radar_) radar_->SetRange(kRadarRange);
  // Replaces the handler of an earlier boot, which is why the action loop was stopped at the top.
  actionHandler = std::make_unique<KvEnemyActionHandler>(e);

  gameObject().setName("Enemy" + std::to_string(e.dao->area.code()) + ":" + std::to_string(e.no()));
  if (radar_) radar_->onUnitEnter.Add(this, [this](KvUnit* const& u) { OnRadarEnter(u); });

  const float radius = e.rule ? e.rule->radius : 0.5f;
  if (rbody) {
    rbody->setConstraints(canMove ? engine::kFreezeRotation : engine::kFreezeAll);
    if (e.rule) rbody->setMass(e.rule->mass);
  }
  if (collider2D) {
    collider2D->setRadius(radius);
    // Lifts the circle in proportion to its size: radius 0.5 puts its centre 0.35 above the
    // object's origin.
    collider2D->setOffset({0, radius * kColliderLift});
  }

  if (KvISharedRes* ws = e.ws()) {
    bus_ = &ws->eventBus();
    bus_->onScriptPlayStart.Add(this, [this](const RuleScript* s) { OnScriptPlayStart(s); });
  }

  if (nav) {
    // Flyers may also cross Sea areas; walkers are kept to Walkable and Deck.
    nav->setAreaMask(fly ? engine::NavMesh::AreaMask({"Walkable", "Deck", "Sea"})
                         : engine::NavMesh::AreaMask({"Walkable", "Deck"}));
    nav->setAvoidancePriority(IsBoss() ? kBossAvoidance : kAvoidance);
  }
  gameObject().setLayer(fly ? kFlyLayer : 0);
  TurnCollider(true);

  // An enemy already dead when shown gets the death pose and no colliders, without going through
  // OnDead, so no effect, fade or return to the pool is started.
  if (e.IsDead()) {
    EmptyCc();
    if (core_) core_->SetAnimation(KvUnitState::Death, 1);
    MakeDeadBody(0);
  } else if (!IsBoss() && core_ && core_->HasOverrideAnim(KvUnitState::Birth)) {
    StartRoutine(Birth(WeakSelf<KvEnemyActor>()));
  }
}

// The stored pointers are cleared after use, so a second call does not remove from an old radar or
// bus. The listener on the core is found through core_, which callers must not have cleared yet.
void KvEnemyActor::Unsubscribe() {
  if (core_) core_->onAnimEvent.RemoveAll(this);
  if (radar_) radar_->onUnitEnter.RemoveAll(this);
  radar_ = nullptr;
  if (bus_) bus_->onScriptPlayStart.RemoveAll(this);
  bus_ = nullptr;
}

void KvEnemyActor::OnGoingIntoPool() {
  Unsubscribe();
  if (core_ && goPooler) goPooler->Return(core_);
  core_ = nullptr;
  // Stopped while the handler still exists, since the running action was started by it; the
  // handler is reset further down.
  StopAction();
  // Listeners were added for this enemy and would otherwise hear the actions of the next one.
  onActionStart.Clear();
  onActionDone.Clear();
  damageRoutine.Stop();
  recoverRoutine.Stop();
  side = KvUnitFaceSide::None;
  nextAnim = KvUnitState::None;
  debugBT = nullptr;
  if (enemy) {
    // Fired while the enemy is still set and held, so listeners receive a live record.
    if (KvISharedRes* ws = enemy->ws()) ws->eventBus().onEnemyActorReturn.Fire(enemy);
    // The enemy may already be shown by another actor, whose link must stay.
    if (enemy->actor == this) enemy->RemoveActor();
  }
  if (ccPresenter) ccPresenter->Clear();
  actionHandler.reset();
  enemy = nullptr;
  // Comes last because it may drop the final reference to the enemy, which the lines above still
  // use.
  hold_.reset();
}

void KvEnemyActor::OnDestroy() {
  Unsubscribe();
  if (enemy && enemy->actor == this) enemy->RemoveActor();
  enemy = nullptr;
  hold_.reset();
}

engine::Routine KvEnemyActor::NavOnNextFrame(engine::Weak<KvEnemyActor> self, bool canMove) {
  co_await engine::WaitFrames{1};
  KvEnemyActor* a = self.Get();
  // During the frame the actor may have been destroyed or returned to its pool, which clears
  // enemy.
  if (!a || !a->enemy || !a->nav) co_return;
  a->nav->setEnabled(canMove);
  if (!canMove) co_return;
  // Places the agent on the enemy's recorded position only after it is enabled.
  a->nav->Warp({a->enemy->pos().x, a->enemy->pos().y});
  a->UpdateNavSpeed();
}

engine::Routine KvEnemyActor::Birth(engine::Weak<KvEnemyActor> self) {
  KvEnemyActor* a = self.Get();
  if (!a || !a->enemy || a->enemy->dao->isBorn) co_return;
  // Written to the record before the wait, so a later boot of the same enemy does not play its
  // birth again.
  a->enemy->dao->isBorn = true;
  if (a->core_) a->core_->TurnCollider(false);
  a->enemy->SetState(KvUnitState::Birth);
  const float length = a->core_ ? a->core_->GetAnimLen(KvUnitState::Birth) : 0;
  if (a->core_) a->core_->SetAnimation(KvUnitState::Birth, 0);
  co_await engine::WaitSeconds{length};
  // Fetched again because the actor may be gone after the wait; the old pointer must not be
  // reused.
  a = self.Get();
  if (!a || !a->enemy) co_return;
  a->enemy->SetState(KvUnitState::Idle);
  // Born dead (killed during its birth): the body keeps its collider off.
  if (a->core_ && !a->enemy->IsDead()) a->core_->TurnCollider(true);
}

void KvEnemyActor::Update() {
  if (!enemy) return;
  if (nextAnim != KvUnitState::None) {
    if (core_) core_->SetAnimation(nextAnim, 0);
    nextAnim = KvUnitState::None;
  }
  enemy->pos(pos());
  // Crowd control can alter the speed boost as well as the effects, so both are refreshed
  // together, at most once a frame however many changes came in.
  if (ccDirty) {
    RebuildCcDisplay();
    UpdateNavSpeed();
  }
}

// ---- the action queue ----

void KvEnemyActor::PlayAction(KvUnitActionPtr action) {
  std::vector<KvUnitActionPtr> list;
  list.push_back(std::move(action));
  PlayActions(std::move(list));
}

void KvEnemyActor::PlayActions(std::vector<KvUnitActionPtr> list) {
  if (list.empty() || !enemy) return;
  // The new list is dropped without notice while an irrevocable action runs or the enemy is in the
  // Hurt state. StopAction has no such guard.
  if ((currentAction && currentAction->irrevocable) || enemy->state() == KvUnitState::Hurt) return;
  ReplaceQueue(std::move(list));
}

void KvEnemyActor::StopAction() { StopQueue(); }

// The handler is not tested here: QueueMayRun ends the loop before this call when there is none.
engine::Routine KvEnemyActor::PlayQueued(const KvUnitActionPtr& action) { return actionHandler->PlayAction(action); }

void KvEnemyActor::OnAnimEvent(const std::string& key) {
  if (actionHandler) actionHandler->OnAnimEvent(key);
}

// ---- movement ----

bool KvEnemyActor::navOn() const { return nav && nav->isActiveAndEnabled(); }

void KvEnemyActor::UpdateNavSpeed() {
  if (!nav || !enemy || !enemy->rule) return;
  // The boost is a factor: a base speed of 3 with a boost of 0.5 gives 1.5.
  nav->setSpeed(KvUtil::ValueFor(enemy->rule->walkSpeed) * enemy->dao->stats.moveSpdBoost);
}

void KvEnemyActor::WalkTo(KvVec to) {
  if (!enemy || enemy->IsDead()) return;
  enemy->SetState(KvUnitState::Walk);
  SetForward(to);
  // With the agent off, the enemy still takes the Walk state and turns, but gets no destination.
  if (navOn()) nav->SetDestination({to.x, to.y});
}

void KvEnemyActor::AttackTo(KvUnit& hero, KvUnitState state) {
  if (!enemy || enemy->IsDead()) return;
  enemy->SetState(state);
  SetForward(hero.pos());
}

void KvEnemyActor::OnSetPosition(KvVec p) {
  transform().setLocalPosition({p.x, p.y, 0});
  // The agent is moved along with the object, so that it does not carry on from the old place.
  if (navOn()) nav->Warp({p.x, p.y});
}

void KvEnemyActor::TurnCollider(bool on) {
  if (collider2D) collider2D->setEnabled(on);
  if (core_) core_->TurnCollider(on);
}

void KvEnemyActor::OnRadarEnter(KvUnit* unit) {
  if (enemy && unit && unit->type() == KvUnitType::Hero) enemy->SetFoundHero(true);
}

// ---- state, hits, crowd control ----

void KvEnemyActor::OnChangeState(KvUnitState, KvUnitState to) {
  // Only stored here. If Walk and then Hurt arrive before the next Update, Hurt alone is shown.
  nextAnim = to;
  // Sending the agent to where it already stands ends the walk that was under way.
  if (to != KvUnitState::Walk && navOn()) nav->SetDestination({pos().x, pos().y});
}

void KvEnemyActor::OnHit(const KvDamageSet& set) {
  // A new hit restarts the flash instead of running a second one beside it.
  damageRoutine.Stop();
  damageRoutine = StartRoutine(PlayDamageEffect(WeakSelf<KvUnitActor>()));
  WorldService* service = worldService.get();
  if (KvCamera* cam = service && service->presenters ? service->presenters->mainCam() : nullptr)
    cam->PlayShake(set.shake);
  if (actionHandler) actionHandler->OnDamage(set);
  if (set.power > 0 && rbody) {
    // The agent stops writing the position, so the impulse can move the body; RecoverNav turns
    // this on again.
    if (nav) nav->setUpdatePosition(false);
    // A boss takes a quarter of the push: power 8 becomes 2.
    const float power = set.power * (IsBoss() ? kBossKnockBack : 1);
    rbody->AddForce({set.direction.x * power, set.direction.y * power}, engine::ForceMode2D::Impulse);
    // A second hit during recovery starts the wait afresh, leaving one recovery loop running.
    recoverRoutine.Stop();
    recoverRoutine = StartRoutine(RecoverNav(WeakSelf<KvEnemyActor>()));
  }
}

engine::Routine KvEnemyActor::RecoverNav(engine::Weak<KvEnemyActor> self) {
  while (true) {
    // Waiting before the first speed test gives the impulse time to act; tested at once, the body
    // could still look slow and recovery would end too early.
    co_await engine::WaitSeconds{kRecoverStep};
    KvEnemyActor* a = self.Get();
    if (!a) co_return;
    if (a->navOn()) a->nav->Warp({a->pos().x, a->pos().y});
    if (!a->rbody || a->rbody->velocity().Length() < kRecoverSpeed) {
      // The agent was just warped under the body, so handing the position back causes no jump. The
      // remaining velocity is then cleared so that the body does not drift against the agent.
      if (a->nav) a->nav->setUpdatePosition(true);
      if (a->rbody) a->rbody->setVelocity({0, 0});
      co_return;
    }
  }
}

void KvEnemyActor::OnCcAttached(const KvCc& cc) {
  // Hurt breaks off the queue, except in a skill state, where the action goes on.
  if (cc.type == KvCcType::Hurt && enemy && !KvUtil::IsSkillState(enemy->state())) StopAction();
  ccDirty = true;
}

void KvEnemyActor::OnCcRemoved(const std::vector<KvCc>&) { ccDirty = true; }

void KvEnemyActor::RebuildCcDisplay() {
  std::vector<KvCcEffectType> effects;
  if (enemy) {
    for (const auto& [type, list] : enemy->dao->stats.ccs)
      for (const KvCc& cc : list) effects.push_back(cc.effect);
  }
  if (ccPresenter) {
    // Cleared first, so the display is rebuilt from the record and effects that have ended
    // disappear.
    ccPresenter->Clear();
    ccPresenter->Display(*this, effects);
  }
  ccDirty = false;
}

void KvEnemyActor::EmptyCc() {
  if (!enemy) return;
  KvStats& stats = enemy->dao->stats;
  stats.ccs.clear();
  stats.removed.clear();
  // Recalculated after the lists are emptied, so slowing effects no longer count; ccDirty then
  // makes Update pass the speed to the agent.
  stats.CalculateSpeed();
  ccDirty = true;
}

// ---- death ----

float KvEnemyActor::DeathLength() const { return core_ ? core_->GetAnimLen(KvUnitState::Death) : 0; }

void KvEnemyActor::OnDead() {
  Clear(false);
  if (!enemy) return;
  // The effect needs both a type and a body anchor, and is played at the anchor's position at this
  // moment.
  if (core_ && core_->deadEffect() != KvEffectType::None && core_->bodyAnchor) {
    WorldService* service = worldService.get();
    KvUnitFactory* units = service && service->presenters ? service->presenters->unitFactory() : nullptr;
    if (KvEffectFactory* effects = units ? units->effectFactory() : nullptr)
      effects->PlayEffect(core_->deadEffect(), core_->bodyAnchor->position());
  }
  const float d = DeathLength();
  // This body type stays on the ground, so its colliders go off once the death clip has ended.
  if (IsBody(*enemy, KvEnemyBodyType::Incorruptible)) MakeDeadBody(d);
  // Crowd control stays visible through the death clip. The display is rebuilt directly here
  // instead of waiting for Update.
  SceneObjectExtensions::RunAfter(this, d, [self = WeakSelf<KvEnemyActor>()] {
    if (!self) return;
    self->EmptyCc();
    self->RebuildCcDisplay();
  });
}

void KvEnemyActor::Clear(bool force) {
  // Boot resets the flag, so the clean-up runs once per boot.
  if (doingDead) {
    log::error("duplicated dead message");
    return;
  }
  doingDead = true;
  if (nav) nav->setEnabled(false);
  if (core_) core_->OnDead();
  if (actionHandler) actionHandler->OnDead();
  if (!enemy) return;
  const bool gym = enemy->dao->area.IsGym();
  // Outside the gym an incorruptible body stops here unless forced; in the gym it fades and
  // returns like the others.
  if (!force && IsBody(*enemy, KvEnemyBodyType::Incorruptible) && !gym) return;
  const float d = DeathLength();
  if (returnEasingDuration > 0) {
    // Copied now, so changing returnEasingDuration later does not alter a fade already planned.
    const float easing = returnEasingDuration;
    SceneObjectExtensions::RunAfter(this, d, [self = WeakSelf<KvEnemyActor>(), easing] {
      if (self) self->StartRoutine(SetOpacity(self.Get()->WeakSelf<KvUnitActor>(), EaseType::easeOutQuad, easing, 0));
    });
  }
  // The return waits for clip and fade: a clip of 1.2 seconds with the default 0.3 fades from 1.2
  // and goes back at 1.5.
  if (goPooler) StartRoutine(goPooler->ReturnWithDelay(this, d + returnEasingDuration));
}

void KvEnemyActor::MakeDeadBody(float delay) {
  // The weak reference lets the delayed call do nothing if the actor is destroyed first.
  SceneObjectExtensions::RunAfter(this, delay, [self = WeakSelf<KvEnemyActor>()] {
    if (!self) return;
    self->TurnCollider(false);
    if (self->nav) self->nav->setEnabled(false);
  });
}

}  // namespace kv
