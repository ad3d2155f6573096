// The common base of the moving kinds' actors (hero, pet, enemy, NPC): the base colour, tint,
// opacity and animation speed applied to the core, facing, and the white hit flash. Every colour sent
// to the core carries baseOpacity as its alpha.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/math/KvVec.h"
#include "foundation/scene/ease/Ease.h"
#include "foundation/scene/pool/GoItem.h"
#include "model/unit/KvUnitState.h"

namespace kv {

class KvUnit;
class KvUnitActorCore;

class KvUnitActor : public GoItem {
public:
  KvUnitActorCore* core_ = nullptr;
  KvUnitFaceSide side = KvUnitFaceSide::None;
  engine::Color baseColor{0, 0, 0, 0};
  engine::Color baseTint{0, 0, 0, 0};
  float baseAnimSpeed = 1;
  float baseOpacity = 1;

  virtual KvUnitActorCore* core() const { return core_; }
  virtual KvUnit* unit() const = 0;
  // The actor's point in its bucket (a world position: buckets stand at the origin).
  virtual KvVec pos() const = 0;
  virtual void SetForward(KvVec p) { LookAt(p); }
  virtual void SetFaceSide(KvUnitFaceSide s);
  virtual KvUnitFaceSide GetFaceSide() const { return side; }
  virtual void LookAt(KvVec p);
  // The kind factories' Generate: where the body goes, and the boot with the unit and its new body.
  virtual engine::Transform* bodyParent() { return &transform(); }
  virtual void BootUnit(KvUnit& unit, KvUnitActorCore* core) {}

  void SetBaseColor(engine::Color c);
  void SetBaseColor(engine::Color c, float opacity);
  void SetBaseTint(engine::Color c);
  void SetOpacity(float opacity);
  void SetBaseAnimSpeed(float speed);

protected:
  // Eases baseOpacity to opacity over duration seconds of game time.
  static engine::Routine SetOpacity(engine::Weak<KvUnitActor> self, EaseType easeType, float duration, float opacity);
  // White at once, held 0.1 s, then eased back to baseTint over 0.1 s. Stop a running one first.
  static engine::Routine PlayDamageEffect(engine::Weak<KvUnitActor> self);
  // The core's colour with baseOpacity as alpha; the colour's own alpha is ignored.
  void ApplyColor(engine::Color c);
  void ApplyTint(engine::Color c);
};

}  // namespace kv
