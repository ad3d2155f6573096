// An enemy's body in the scene: the pooled actor that carries the enemy's unit body (core), a
// navigation agent that walks it over the area's mesh, a 2D rigid body that takes knock-back, a
// circle collider and a collision radar. It mirrors the enemy model: it runs the enemy's action
// queue through the action dispatcher, shows the last state change of each frame, copies its
// position into the record, shows crowd control, flashes on hits, plays birth and death, and goes
// back to its pool (a body that does not decay stays where it fell until its area goes).
//
// The actor holds its enemy alive while it shows it: the area lets go of a killed enemy on the tick
// that finds it dead, while the death clip and the fade still play.
//
// Template: root with this component, NavMeshAgent, Rigidbody2D, CircleCollider2D and
// KvUnitCollisionRadar; child "Anchor", the body's parent.
#pragma once
#include <memory>
#include <vector>

#include "behaviour/ActorActionQueue.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/enemy/KvEnemy.h"
#include "model/enemy/KvIEnemyActor.h"
#include "model/world/WorldService.h"
#include "presentation/unit/KvCcEffectPresenter.h"
#include "presentation/unit/KvUnitActor.h"

namespace engine {
class CircleCollider2D;
class NavMeshAgent;
class Rigidbody2D;
namespace bt {
class BehaviorTree;
}
}  // namespace engine

namespace kv {

class KvEnemyActionHandler;
class KvUnitActorCore;
class KvUnitCollisionRadar;
class KvUnitRadar;
struct RuleScript;

class KvEnemyActor : public KvUnitActor, public ActorActionQueue, public KvIEnemyActor, public WiredObject {
public:
  static constexpr float kRadarRange = 4.5f;
  // Knock-back recovery: how often the agent is put back under the body, and the speed below which
  // it drives the body again.
  static constexpr float kRecoverStep = 0.05f;
  static constexpr float kRecoverSpeed = 2;
  static constexpr float kBossKnockBack = 0.25f;
  static constexpr float kReturnEasing = 0.3f;
  static constexpr float kColliderLift = 0.7f;
  static constexpr int kBossAvoidance = 30;
  static constexpr int kAvoidance = 50;
  static constexpr int kFlyLayer = 11;
  static constexpr int kFlyAgentType = 1;

  // Template wiring.
  engine::Transform* anchor = nullptr;

  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};

  // Kept for inspection only; the enemy's behaviour owns it.
  engine::bt::BehaviorTree* debugBT = nullptr;
  KvEnemy* enemy = nullptr;
  engine::NavMeshAgent* nav = nullptr;
  KvUnitCollisionRadar* collisionRadar = nullptr;
  engine::Rigidbody2D* rbody = nullptr;
  engine::CircleCollider2D* collider2D = nullptr;
  engine::RoutineHandle damageRoutine, recoverRoutine, navOnRoutine;
  std::unique_ptr<KvEnemyActionHandler> actionHandler;
  // Played by the next per-frame update; None: nothing pending.
  KvUnitState nextAnim = KvUnitState::None;
  std::unique_ptr<KvCcEffectPresenter> ccPresenter;
  bool ccDirty = false;
  bool doingDead = false;
  float returnEasingDuration = kReturnEasing;

  KvEnemyActor();
  ~KvEnemyActor() override;

  // The actor showing the enemy, or none.
  static KvEnemyActor* Of(const KvEnemy& enemy);

  void Boot(KvEnemy& enemy, KvUnitActorCore* core);
  void BootUnit(KvUnit& unit, KvUnitActorCore* core) override;
  engine::Transform* bodyParent() override { return anchor ? anchor : &transform(); }

  // KvUnitActor
  KvUnitActorCore* core() const override { return core_; }
  KvUnit* unit() const override { return enemy; }
  KvVec pos() const override;
  KvVecInt posInt() const;
  void SetForward(KvVec p) override { KvUnitActor::SetForward(p); }
  void SetFaceSide(KvUnitFaceSide s) override { KvUnitActor::SetFaceSide(s); }
  KvUnitFaceSide GetFaceSide() const override { return KvUnitActor::GetFaceSide(); }
  void LookAt(KvVec p) override { KvUnitActor::LookAt(p); }
  void OnGettingOutPool() override;
  void OnGoingIntoPool() override;

  // KvIEnemyActor
  KvIUnitActorCore* core() override;
  KvIUnitRadar* radar() override;
  void OnChangeState(KvUnitState from, KvUnitState to) override;
  void OnHit(const KvDamageSet& damageSet) override;
  void OnDead() override;
  void OnSetPosition(KvVec pos) override;
  void OnCcAttached(const KvCc& cc) override;
  void OnCcRemoved(const std::vector<KvCc>& removed) override;
  void PlayAction(KvUnitActionPtr action) override;
  void PlayActions(std::vector<KvUnitActionPtr> list) override;

  engine::GameObject* body() { return &gameObject(); }
  KvUnitRadar* unitRadar() const;
  void AssignDebugBT(engine::bt::BehaviorTree* tree) { debugBT = tree; }
  void StopAction();
  // The Walk state, facing `to` and the agent's destination; nothing for a dead enemy.
  void WalkTo(KvVec to);
  // The state and facing the hero; nothing for a dead enemy.
  void AttackTo(KvUnit& hero, KvUnitState state);
  void SetReturnEasingDuration(float seconds) { returnEasingDuration = seconds; }
  void TurnCollider(bool on);
  // The death clean-up; force also sends a body that does not decay back to its pool.
  void Clear(bool force);
  bool navOn() const;
  void UpdateNavSpeed();

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  bool QueueMayRun() const override { return actionHandler != nullptr; }
  engine::Routine PlayQueued(const KvUnitActionPtr& action) override;
  static engine::Routine NavOnNextFrame(engine::Weak<KvEnemyActor> self, bool canMove);
  static engine::Routine Birth(engine::Weak<KvEnemyActor> self);
  static engine::Routine RecoverNav(engine::Weak<KvEnemyActor> self);
  void OnAnimEvent(const std::string& key);
  void OnRadarEnter(KvUnit* unit);
  void OnScriptPlayStart(const RuleScript*) { StopAction(); }
  // Both colliders off and the agent off, after delay seconds.
  void MakeDeadBody(float delay);
  void EmptyCc();
  void RebuildCcDisplay();
  float DeathLength() const;
  bool IsBoss() const;
  void Unsubscribe();

  KvEventBus* bus_ = nullptr;
  KvUnitRadar* radar_ = nullptr;
  std::shared_ptr<KvEnemy> hold_;
};

}  // namespace kv
