// An object's body in the scene: the pooled actor that carries the object's unit body (core) under
// its "Anchor" child, mirrors the model each frame and runs the object's action queue. Every request
// arrives as a list through PlayActions, which always replaces the queue (nothing an object does is
// protected); one loop hands the actions one by one to the object dispatcher.
//
// The actor keeps its object alive until it is back in the pool: the area drops a dead object on its
// next tick while the body still plays its death, and radars and the presenter know the object until
// the actor's return is announced.
//
// Template: root with this component; child "Anchor" (the body's parent).
#pragma once
#include <memory>
#include <vector>

#include "behaviour/ActorActionQueue.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/math/KvVec.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/combat/KvDamage.h"
#include "model/object/KvIObjectActor.h"
#include "model/world/WorldService.h"
#include "presentation/unit/KvUnitActor.h"

namespace kv {

class KvObject;
class KvUnitActionHandler;
class KvUnitActorCore;
class KvUnitRadar;

class KvObjectActor : public KvUnitActor, public ActorActionQueue, public KvIObjectActor, public WiredObject {
public:
  static constexpr const char* kNamePrefix = "Object";

  // Template wiring.
  engine::Transform* anchor = nullptr;

  LazyWired<WorldService> worldService{this};
  LazyWired<GoPooler> goPooler{this};

  KvObject* obj = nullptr;
  const engine::bt::BehaviorTree* debugBT = nullptr;
  engine::RoutineHandle damageRoutine, deathRoutine;
  std::unique_ptr<KvUnitActionHandler> actionHandler;
  KvUnitState nextAnim = KvUnitState::None;

  KvObjectActor();
  ~KvObjectActor() override;

  void Boot(KvObject& object, KvUnitActorCore* core);
  void BootUnit(KvUnit& unit, KvUnitActorCore* core) override;
  engine::Transform* bodyParent() override { return anchor ? anchor : &transform(); }

  // KvUnitActor
  KvUnitActorCore* core() const override { return core_; }
  KvUnit* unit() const override;
  KvVec pos() const override;
  KvVecInt posInt() const;
  void OnGoingIntoPool() override;

  // KvIObjectActor
  KvIUnitActorCore* core() override;
  void PlayAction(KvUnitActionPtr action) override;
  void AssignDebugBT(const engine::bt::BehaviorTree* tree) override { debugBT = tree; }
  void OnChangeState(KvUnitState from, KvUnitState to) override;
  void OnSetPosition(KvVec pos) override;
  void OnTouch(KvHero& hero) override;
  void OnDead() override;

  // The rest of the object's side.
  engine::Transform* body() const;
  KvUnitRadar* radar() const;
  void PlayActions(std::vector<KvUnitActionPtr> list);
  void OnHit(const KvDamageSet& damageSet);
  void SetSide(KvUnitFaceSide s) { SetFaceSide(s); }
  void AttackTo(KvHero& hero);
  void OnAnimEvent(const std::string& key);

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  static engine::Routine ReturnAfter(engine::Weak<KvObjectActor> self, float seconds);
  // A loop whose actor was returned (its dispatcher gone) ends where it stands.
  bool QueueHeld() const override { return actionHandler != nullptr; }
  engine::Routine PlayQueued(const KvUnitActionPtr& action) override;
  void LeaveCore();

  std::shared_ptr<KvObject> keep_;
  engine::Weak<KvUnitActorCore> coreRef_;
};

}  // namespace kv
