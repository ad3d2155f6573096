// A pet's body in the scene: the pooled actor that carries the pet's unit body (core) under its
// "Anchor" child, a navigation agent that walks it over the area's mesh, a 2D rigid body, a trigger
// circle, its own light and the leash to the hero. It mirrors the pet model: it runs the pet's action
// queue through the pet's dispatcher, shows the last state change of each frame, copies its position
// into the record, shows crowd control, flashes on hits and goes back to its pool after its death.
//
// The pet's circle is a trigger: a pet is placed on the hero's own gate at every area start and keeps
// close to it, and a solid body would shove the hero about.
//
// Template: root with this component, NavMeshAgent, Rigidbody2D and CircleCollider2D; children
// "Anchor" (the body's parent), "Light" (Light2D) and "Harness" (KvPetHarness with its line).
#pragma once
#include <memory>
#include <vector>

#include "behaviour/ActorActionQueue.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/pet/KvIPetActor.h"
#include "model/world/WorldService.h"
#include "presentation/unit/KvCcEffectPresenter.h"
#include "presentation/unit/KvUnitActor.h"

namespace engine {
class CircleCollider2D;
class Light2D;
class NavMeshAgent;
class Rigidbody2D;
namespace bt {
class BehaviorTree;
}
}  // namespace engine

namespace kv {

class KvAreaLightBox;
class KvEnemy;
class KvPet;
class KvPetActionHandler;
class KvPetHarness;
class KvUnitActorCore;
class KvUnitRadar;

class KvPetActor : public KvUnitActor, public ActorActionQueue, public KvIPetActor, public WiredObject {
public:
  static constexpr const char* kNamePrefix = "Pet";
  // The pet steers round the hero and the enemies, never they round it.
  static constexpr int kAvoidance = 70;
  static constexpr float kShakeMagnitude = 0.8f;
  static constexpr float kShakeDuration = 0.1f;
  static constexpr float kReturnDelay = 0.3f;
  static constexpr float kLightStrength = 0.4f;

  // Template wiring.
  engine::Transform* anchor = nullptr;
  engine::Light2D* light = nullptr;
  KvPetHarness* harness = nullptr;

  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};

  // Kept for inspection only; the pet's behaviour owns it.
  const engine::bt::BehaviorTree* debugBT = nullptr;
  KvPet* pet = nullptr;
  engine::NavMeshAgent* nav = nullptr;
  engine::Rigidbody2D* rbody = nullptr;
  engine::CircleCollider2D* collider2D = nullptr;
  engine::RoutineHandle damageRoutine, lightColorRoutine, navOnRoutine, returnRoutine;
  std::unique_ptr<KvPetActionHandler> actionHandler;
  // Played by the next per-frame update; None: nothing pending.
  KvUnitState nextAnim = KvUnitState::None;
  std::unique_ptr<KvCcEffectPresenter> ccPresenter;
  bool ccDirty = false;

  KvPetActor();
  ~KvPetActor() override;

  // The actor showing the pet, or none.
  static KvPetActor* Of(const KvPet& pet);
  // The light a pet carries under an area light: the darker the area, the stronger.
  static engine::Color PetLightFor(engine::Color areaLight);

  // The world comes with the pet (its shared context): the leash binds to its hero.
  void Boot(KvPet& pet, KvUnitActorCore* core);
  void BootUnit(KvUnit& unit, KvUnitActorCore* core) override;
  engine::Transform* bodyParent() override { return anchor ? anchor : &transform(); }

  // KvUnitActor
  KvUnitActorCore* core() const override { return core_; }
  KvUnit* unit() const override;
  KvVec pos() const override;
  KvVecInt posInt() const;
  void SetForward(KvVec p) override { KvUnitActor::SetForward(p); }
  void SetFaceSide(KvUnitFaceSide s) override { KvUnitActor::SetFaceSide(s); }
  KvUnitFaceSide GetFaceSide() const override { return KvUnitActor::GetFaceSide(); }
  void LookAt(KvVec p) override { KvUnitActor::LookAt(p); }
  void OnGettingOutPool() override;
  void OnGoingIntoPool() override;

  // KvIPetActor
  KvIUnitActorCore* core() override;
  KvIUnitRadar* radar() override;
  engine::GameObject* body() override { return &gameObject(); }
  void OnChangeState(KvUnitState from, KvUnitState to) override;
  void OnHit(const KvDamageSet& damageSet) override;
  void OnDead() override;
  void OnSetPosition(KvVec pos) override;
  void OnCcAttached(const KvCc& cc) override;
  void OnCcRemoved(const std::vector<KvCc>& removed) override;
  void PlayAction(KvUnitActionPtr action) override;
  void PlayActions(std::vector<KvUnitActionPtr> list) override;
  void StopAction() override;

  void AssignDebugBT(const engine::bt::BehaviorTree* tree) { debugBT = tree; }
  // The Walk state, facing `to` and the agent's destination (a disabled agent does not move).
  void WalkTo(KvVec to);
  // The Attack1 state, facing the enemy.
  void AttackTo(KvEnemy& enemy);
  void TurnNav(bool on);
  void TurnCollider(bool on);
  bool navOn() const;
  void UpdateNavSpeed();
  // The death clean-up: back to the pool once the death clip has played.
  void Clear();
  void SetLightColor(engine::Color areaLight, float easing);

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  bool QueueMayRun() const override;
  engine::Routine PlayQueued(const KvUnitActionPtr& action) override;
  static engine::Routine NavOnNextFrame(engine::Weak<KvPetActor> self);
  static engine::Routine EaseLight(engine::Weak<KvPetActor> self, engine::Color from, engine::Color to,
                                   float duration);
  void OnAnimEvent(const std::string& key);
  void RebuildCcDisplay();
  void Unsubscribe();
  KvAreaLightBox* lightBox_ = nullptr;
};

}  // namespace kv
