// A village building on screen: the pooled actor that carries the building's body under its "Anchor"
// child, copies its position into the building's record each frame (the scene position is the
// master), flashes and shakes the camera when hit, and scales in when born or levelled up.
//
// Template: root with this component; child "Anchor" (the body's parent).
#pragma once
#include <memory>

#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/math/KvVec.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/building/KvIBuildingActor.h"
#include "model/combat/KvDamage.h"
#include "model/world/WorldService.h"
#include "presentation/unit/KvUnitActor.h"

namespace kv {

class KvBuilding;
class KvHero;

class KvBuildingActor : public KvUnitActor, public KvIBuildingActor, public WiredObject {
public:
  static constexpr const char* kNamePrefix = "Building";
  // The squash steps of the born animation: (x, y) scale and seconds each.
  struct ScaleStep {
    float x, y, seconds;
  };
  static constexpr ScaleStep kBornSteps[] = {{1.03f, 0.875f, 0.1f}, {1, 1.03f, 0.05f}, {1, 0.97f, 0.03f}, {1, 1, 0.02f}};

  engine::Transform* anchor = nullptr;
  LazyWired<GoPooler> goPooler{this};

  KvBuilding* building = nullptr;
  engine::RoutineHandle damageRoutine, bornRoutine;
  KvUnitState nextAnim = KvUnitState::None;

  void Boot(KvBuilding& building, KvUnitActorCore* core);
  void BootUnit(KvUnit& unit, KvUnitActorCore* core) override;
  engine::Transform* bodyParent() override { return anchor ? anchor : &transform(); }

  KvUnit* unit() const override;
  KvVec pos() const override;
  KvVecInt posInt() const;
  void OnGoingIntoPool() override;

  // KvIBuildingActor
  KvIUnitActorCore* core() override;
  void OnSetPosition(KvVec pos) override;
  void OnWorkStart(KvBuildingWork& work) override;
  void OnWorkDone(KvBuildingWork& work) override;

  void OnHit(const KvDamage& damage);
  void OnDead();
  void OnChangeState(KvUnitState from, KvUnitState to) { nextAnim = to; }
  void OnTouch(KvHero& hero);
  void PlayBornAnim();

  // The squash steps on a node from its current scale, the depth going to 0 with the first.
  static engine::Routine BornSteps(engine::Weak<engine::Component> host, engine::Transform* node);

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  // The area may drop the building while its actor is still out.
  std::shared_ptr<KvBuilding> keep_;
};

}  // namespace kv
