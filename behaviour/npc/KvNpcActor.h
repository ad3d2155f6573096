// An NPC's body in the scene: the pooled actor that carries the NPC's unit body (core) under its
// "Anchor" child, a navigation agent, a circle collider and the quest alert over its head. It mirrors
// the NPC model: runs its action queue through the NPC's dispatcher, shows the last state change of
// each frame, copies its position into the record and keeps the alert in step with the NPC's quest
// and the scripts on offer. NPCs are never hurt; the death only serves a script that removes one.
//
// Template: root with this component, NavMeshAgent, Rigidbody2D (kinematic) and CircleCollider2D;
// children "Anchor" (the body's parent) and "QuestAlert" (KvNpcQuestAlert with its bouncing icon).
#pragma once
#include <memory>
#include <vector>

#include "behaviour/ActorActionQueue.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/npc/KvINpcActor.h"
#include "model/world/WorldService.h"
#include "presentation/unit/KvUnitActor.h"

namespace engine {
class CircleCollider2D;
class NavMeshAgent;
namespace bt {
class BehaviorTree;
}
}  // namespace engine

namespace kv {

class KvEnemy;
class KvNpc;
class KvNpcActionHandler;
class KvNpcQuestAlert;
class KvUnitActorCore;

class KvNpcActor : public KvUnitActor, public ActorActionQueue, public KvINpcActor, public WiredObject {
public:
  static constexpr const char* kNamePrefix = "Npc";
  // An agent this slow this near its destination has stopped short of it (crowding, mesh edges).
  static constexpr float kPathEndSpeed = 0.05f;
  static constexpr float kPathEndSlack = 0.5f;
  // How far the mesh's nearest point may lie from a goal that counts as the same goal.
  static constexpr float kProjectionSlack = 1;

  engine::Transform* anchor = nullptr;
  KvNpcQuestAlert* questAlert = nullptr;

  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};

  const engine::bt::BehaviorTree* debugBT = nullptr;
  engine::NavMeshAgent* nav = nullptr;
  KvNpc* npc = nullptr;
  engine::RoutineHandle damageRoutine, navOnRoutine, returnRoutine;
  KvUnitState nextAnim = KvUnitState::None;
  std::unique_ptr<KvNpcActionHandler> actionHandler;
  engine::CircleCollider2D* collider2D = nullptr;

  KvNpcActor();
  ~KvNpcActor() override;

  static KvNpcActor* Of(const KvNpc& npc);
  // Event, Quest, Scroll and Book scripts raise the ready alert.
  static bool NeedTag(ScriptType type);

  void Boot(KvNpc& npc, KvUnitActorCore* core);
  void BootUnit(KvUnit& unit, KvUnitActorCore* core) override;
  engine::Transform* bodyParent() override { return anchor ? anchor : &transform(); }

  // KvUnitActor
  KvUnitActorCore* core() const override { return core_; }
  KvUnit* unit() const override;
  KvVec pos() const override;
  KvVecInt posInt() const;
  void SetFaceSide(KvUnitFaceSide s) override { KvUnitActor::SetFaceSide(s); }
  KvUnitFaceSide GetFaceSide() const override { return KvUnitActor::GetFaceSide(); }
  void LookAt(KvVec p) override { KvUnitActor::LookAt(p); }
  void OnGettingOutPool() override;
  void OnGoingIntoPool() override;

  // KvINpcActor
  KvIUnitActorCore* core() override;
  void OnChangeState(KvUnitState from, KvUnitState to) override;
  void OnDead() override;
  void OnSetPosition(KvVec pos) override;
  void PlayAction(KvUnitActionPtr action) override;
  void PlayActions(std::vector<KvUnitActionPtr> list) override;
  void OnQuestUpdate() override { RefreshTag(); }

  bool hasAction() const { return !actions.empty(); }
  void StopAction();
  void AssignDebugBT(const engine::bt::BehaviorTree* tree) { debugBT = tree; }
  void WalkTo(KvVec to);
  // The agent stands at the end of its path to `to` (the nearest point of the mesh to an off-mesh goal).
  bool AgentAtPathEnd(KvVec to) const;
  void AttackTo(KvEnemy& enemy);
  void OnHit();
  // Back to the pool at once.
  void ReturnActor();
  void TurnCollider(bool on);
  void UpdateNavSpeed();
  void RefreshTag();

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  bool QueueMayRun() const override { return npc && actionHandler; }
  engine::Routine PlayQueued(const KvUnitActionPtr& action) override;
  static engine::Routine NavOnNextFrame(engine::Weak<KvNpcActor> self);
  void Unsubscribe();

  World* subscribed_ = nullptr;
};

}  // namespace kv
