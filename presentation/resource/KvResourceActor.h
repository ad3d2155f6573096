// A minable resource on screen: the pooled actor that carries the resource's body under "Anchor",
// plays its states (a finished Hurt returns a living resource to Idle), flashes and shakes the camera
// on a hit, plays its death with effect and sound and goes back to the pool after the Death clip.
// A regrown resource pops in from half size.
//
// Template: root with this component; child "Anchor" (the body's parent, scaled by the born animation).
#pragma once
#include <memory>

#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/math/KvVec.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/resource/KvIResourceActor.h"
#include "model/world/WorldService.h"
#include "presentation/unit/KvUnitActor.h"

namespace kv {

class KvResource;
struct KvUnitAnimInfo;

class KvResourceActor : public KvUnitActor, public KvIResourceActor, public WiredObject {
public:
  static constexpr const char* kNamePrefix = "Resource";

  engine::Transform* anchor = nullptr;
  LazyWired<WorldService> worldService{this};
  LazyWired<GoPooler> goPooler{this};

  KvResource* resource = nullptr;
  engine::RoutineHandle damageRoutine, bornRoutine, returnRoutine;
  KvUnitState nextAnim = KvUnitState::None;
  bool doingDead = false;

  void Boot(KvResource& resource, KvUnitActorCore* core);
  void BootUnit(KvUnit& unit, KvUnitActorCore* core) override;
  engine::Transform* bodyParent() override { return anchor ? anchor : &transform(); }

  KvUnit* unit() const override;
  KvVec pos() const override;
  KvVecInt posInt() const;
  void OnGoingIntoPool() override;

  // KvIResourceActor
  KvIUnitActorCore* core() override;
  void OnChangeState(KvUnitState from, KvUnitState to) override { nextAnim = to; }
  void OnSetPosition(KvVec pos) override;
  void OnHit(const KvDamageSet& damages) override;
  void OnDead() override;

  void PlayBornAnim();

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  void OnAnimDone(KvUnitAnimInfo* info);
  void LeaveCore();
  engine::Weak<KvUnitActorCore> coreRef_;
  // The area drops a dead resource on its next tick while its death still plays.
  std::shared_ptr<KvResource> keep_;
};

}  // namespace kv
