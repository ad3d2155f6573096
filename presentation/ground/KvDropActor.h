// Loot on the ground: the pooled actor of a dropped item or material. It carries a body showing the
// loot's icon under "Anchor", pops out of its source when born while the area is shown, waits 0.8 s,
// then checks every 0.1 s for the hero within 2.25 and flies into it (0.15 s per unit, "blip" just
// before it lands), and ends the ground unit there; the area then moves it into the stores.
//
// Template: root with one of the two components; child "Anchor" (the body's parent); the item's
// actor also has a "Shadow" sprite showing the item.
#pragma once
#include <memory>

#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/math/KvVec.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/ground/KvIDropContracts.h"
#include "presentation/unit/KvUnitActor.h"

namespace engine {
class SpriteRenderer;
}

namespace kv {

class KvDropItem;
class KvDropMaterial;
class KvUnit;

class KvDropActor : public KvUnitActor, public KvIDropActor, public WiredObject {
public:
  static constexpr float kFirstCheck = 0.8f;
  static constexpr float kCheckInterval = 0.1f;
  static constexpr float kMagnetRange = 2.25f;
  static constexpr float kFlightPerUnit = 0.15f;
  static constexpr float kBlipLead = 0.1f;

  engine::Transform* anchor = nullptr;
  LazyWired<GoPooler> goPooler{this};
  KvUnitState nextAnim = KvUnitState::None;
  engine::RoutineHandle absorbRoutine, popRoutine;

  engine::Transform* bodyParent() override { return anchor ? anchor : &transform(); }
  KvVec pos() const override;
  KvVecInt posInt() const;
  // The pop from the source point to the landing point.
  void PlayPop(KvVec from, KvVec to);
  void OnChangeState(KvUnitState, KvUnitState to) { nextAnim = to; }

  // KvIDropActor
  void OnDead() override;
  void OnSetPosition(KvVec pos) override;
  void OnHit() {}

protected:
  void Awake() override;
  void Update() override;
  // The shared part of both kinds' boots, after the kind has set its unit.
  void BootBody(KvUnit& unit, KvUnitActorCore* core, const char* namePrefix);
  void LeaveBody();
  virtual void WritePos(KvVec p) = 0;
  // The area drops a picked-up unit on its next tick; the actor may outlive that by a frame.
  std::shared_ptr<KvUnit> keep_;

private:
  static engine::Routine Absorb(engine::Weak<KvDropActor> self, KvUnit* unit);
};

class KvDropItemActor : public KvDropActor {
public:
  engine::SpriteRenderer* shadow = nullptr;
  KvDropItem* item = nullptr;

  void BootUnit(KvUnit& unit, KvUnitActorCore* core) override;
  KvUnit* unit() const override;
  void OnGoingIntoPool() override;

protected:
  void WritePos(KvVec p) override;
  void OnDestroy() override;
};

class KvDropMaterialActor : public KvDropActor {
public:
  KvDropMaterial* mat = nullptr;
  engine::GameObject* deco = nullptr;

  void BootUnit(KvUnit& unit, KvUnitActorCore* core) override;
  KvUnit* unit() const override;
  void SetDeco(engine::GameObject* d);
  void OnGoingIntoPool() override;

protected:
  void WritePos(KvVec p) override;
  void OnDestroy() override;
};

}  // namespace kv
