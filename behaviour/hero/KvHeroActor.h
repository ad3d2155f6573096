// The hero's body in the scene: the pooled actor that carries the hero's unit body (core), a
// navigation agent that walks it over the area's mesh, a 2D rigid body for knock-back, a circle
// collider, its own light and aura. It owns the hero's action queue: every request arrives as a list
// through PlayActions, and one action loop hands the actions one by one to the dispatcher. Each
// frame it copies its position back into the hero model and shows the last state change of the frame.
//
// Template: root with this component, NavMeshAgent, Rigidbody2D and CircleCollider2D; children
// "Anchor" (the body's parent, lifted out of sight while the hero is dead), "Light" and "Aura".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "behaviour/ActorActionQueue.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/events/EventBusTopic.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/strings/StringBundleService.h"
#include "model/hero/KvHero.h"
#include "model/hero/KvIHeroActor.h"
#include "model/player/KvPlayerService.h"
#include "model/world/WorldService.h"
#include "presentation/unit/KvCcEffectPresenter.h"
#include "presentation/unit/KvUnitActor.h"
#include "presentation/unit/KvUnitAnimInfo.h"

namespace engine {
class CircleCollider2D;
class Light2D;
class NavMeshAgent;
class Rigidbody2D;
}  // namespace engine

namespace kv {

class KvAreaLightBox;
class KvHaHandler;
class KvHeroCarry;
class KvHeroCircle;
class KvHeroLevelUp;
class KvHeroPickaxe;
class KvHeroRip;
class KvHeroTargetMarker;
class KvIScriptPresenter;
class KvUnitActorCore;
class KvUnitRadar;

class KvHeroActor : public KvUnitActor, public ActorActionQueue, public KvIHeroActor, public WiredObject {
public:
  // How long the knock-back recovery waits between agent warps, and the speed below which the agent
  // takes the position back.
  static constexpr float kRecoverStep = 0.05f;
  static constexpr float kRecoverSpeed = 2;
  static constexpr float kRipDelay = 1;
  static constexpr float kBackTalkDelay = 0.5f;
  // The body is moved this far up, out of sight, while the hero is dead.
  static constexpr float kHiddenBodyLift = 100;
  static constexpr float kHurtLock = 0.8f;

  // Template wiring.
  engine::Transform* anchor = nullptr;
  engine::Light2D* light = nullptr;
  engine::GameObject* aura = nullptr;
  KvHeroTargetMarker* targetMarker = nullptr;
  KvHeroRip* rip = nullptr;
  KvHeroLevelUp* levelUp = nullptr;
  KvHeroCarry* carry = nullptr;
  KvHeroCircle* circle = nullptr;
  // On the body: found at boot.
  KvHeroPickaxe* pickaxe = nullptr;

  LazyWired<WorldService> worldService{this};
  LazyWired<GoPooler> goPooler{this};
  LazyWired<StringBundleService> sb{this};
  LazyWired<KvPlayerService> playerService{this};

  KvHero* hero = nullptr;
  engine::NavMeshAgent* nav = nullptr;
  engine::Rigidbody2D* rbody = nullptr;
  engine::CircleCollider2D* collider2D = nullptr;
  // A running action the queue dropped before its end (stopped, replaced, a Hurt, a script start).
  EventBusTopic<const KvUnitAction*> onActionStop;
  EventBusTopic<KvUnitState, KvUnitState> onChangeState;
  engine::RoutineHandle damageRoutine, lightColorRoutine, ripRoutine, recoverNavUpdateRoutine,
      slipRoutine, navOnRoutine;
  KvUnitState nextAnim = KvUnitState::None;
  std::unique_ptr<KvHaHandler> actionHandler;
  std::unique_ptr<KvCcEffectPresenter> ccPresenter;
  bool ccDirty = false;

  KvHeroActor();
  ~KvHeroActor() override;

  void Boot(KvHero& hero, KvUnitActorCore* core);
  void BootUnit(KvUnit& unit, KvUnitActorCore* core) override;
  engine::Transform* bodyParent() override { return anchor ? anchor : &transform(); }

  // KvUnitActor
  KvUnitActorCore* core() const override { return core_; }
  KvUnit* unit() const override { return hero; }
  KvVec pos() const override;
  KvVecInt posInt() const;
  void SetForward(KvVec p) override { KvUnitActor::SetForward(p); }
  void SetFaceSide(KvUnitFaceSide s) override { KvUnitActor::SetFaceSide(s); }
  KvUnitFaceSide GetFaceSide() const override { return KvUnitActor::GetFaceSide(); }
  void LookAt(KvVec p) override { KvUnitActor::LookAt(p); }
  void OnGoingIntoPool() override;

  // KvIHeroActor
  KvIUnitRadar* radar() override;
  KvIUnitActorCore* core() override;
  void PlayAction(KvUnitActionPtr action) override;
  void PlayActions(std::vector<KvUnitActionPtr> list) override;
  void PlaySimpleTalk(const std::string& text) override;
  bool HasAction(KvUnitActionType type) const override;
  void OnChangeState(KvUnitState from, KvUnitState to) override;
  void OnHit(const KvDamageSet& damageSet) override;
  void OnDead() override;
  void OnBack() override;
  void OnSetTarget(KvUnit* unit) override;
  void OnSetPosition(KvVec pos) override;
  void OnCcRemoved(const std::vector<KvCc>& removed) override;
  void OnCcAttached(const KvCc& cc) override;
  void Refresh() override { UpdateNavSpeed(); }
  void TurnCollider(bool on) override;

  KvUnitRadar* unitRadar() const;
  void StopAction();
  void WalkTo(KvVec to);
  void SetNavDestination(KvVec to);
  void Slip(KvVec to);
  void TurnNav(bool on);
  bool navOn() const;
  void UpdateNavSpeed();
  void OnAnimEvent(const std::string& key);
  void OnAnimStart(KvUnitAnimInfo* info);
  void PlayPickaxeLevelUpBalloon();
  void PlayLevelUp();
  void ShowAura(bool show);
  void SetLightColor(engine::Color c, float easing);
  void OnLightColor(engine::Color c, float easing) { SetLightColor(c, easing); }
  // The light the hero carries under an area light: the darker the area, the stronger.
  static engine::Color HeroLightFor(engine::Color area);
  void Run(engine::Routine routine) { StartRoutine(std::move(routine)); }
  KvIScriptPresenter* scriptPresenter() const;
  World* world() const;

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  bool QueueMayRun() const override;
  void OnActionReplaced(const KvUnitAction& running) override { onActionStop.Fire(&running); }
  engine::Routine PlayQueued(const KvUnitActionPtr& action) override;
  static engine::Routine SkillRoutine(engine::Weak<KvHeroActor> self, KvUnitActionPtr action);
  static engine::Routine NavOnNextFrame(engine::Weak<KvHeroActor> self);
  static engine::Routine RecoverNav(engine::Weak<KvHeroActor> self);
  static engine::Routine SlipTo(engine::Weak<KvHeroActor> self, KvVec from, KvVec to, float duration);
  static engine::Routine EaseLight(engine::Weak<KvHeroActor> self, engine::Color from, engine::Color to,
                                   float duration);
  static engine::Routine Rip(engine::Weak<KvHeroActor> self);
  void OnScriptPlayStart(const RuleScript*) { StopAction(); }
  void RebuildCcDisplay();
  void Unsubscribe();

  KvEventBus* bus_ = nullptr;
  KvAreaLightBox* lightBox_ = nullptr;
};

}  // namespace kv
