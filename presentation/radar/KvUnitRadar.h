// Sensors that let units find each other through the scene instead of searching the area model.
//
// KvUnitRadar: a circular trigger keeping, per unit kind, the units whose colliders are inside it
// (living or dead, in insertion order with slot reuse), with nearest-living queries measured from half
// a unit ahead of the asker. Membership changes only on trigger enter and exit and on the world's
// actor-return and tear-down topics, so queries never touch the physics world.
// KvUnitCollisionRadar: a solid collider on an enemy actor reporting what a dash bumps into.
// KvHeroRadar: a trigger on object bodies reporting the hero entering and leaving while it may interact.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/ContactReceiver.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/data/SlotSet.h"
#include "foundation/events/EventBusTopic.h"
#include "foundation/math/KvVec.h"
#include "model/enemy/KvIUnitRadar.h"
#include "model/unit/KvUnitType.h"
#include "model/world/WorldService.h"
#include "presentation/camera/KvICamRadar.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
}  // namespace engine

namespace kv {

class KvAreaKey;
class KvUnit;
class KvHero;
class KvEnemy;
class KvNpc;
class KvBuilding;
class KvObject;
class KvResource;
class World;

// The unit a collider belongs to: the bound unit of the core on its object, else the unit of the
// animation relay on its object, else none.
KvUnit* UnitOfCollider(const engine::Collider2D& collider);

// Box2D makes no contacts between two non-dynamic bodies and the engine's overlap pass skips static
// pairs: a trigger with no rigidbody on its object or above it gets a kinematic one, so that it meets
// settled (static) unit bodies as well as moving ones.
void GiveTriggerABody(engine::Component& trigger);

using EventUnitTrigger = EventBusTopic<KvUnit*>;

class KvUnitRadar : public engine::Component, public engine::ContactReceiver, public WiredObject,
                    public KvIUnitRadar, public KvICamRadar {
public:
  static constexpr float kNoUnitDistance = 99999;

  LazyWired<WorldService> worldService{this};
  SlotSet<KvHero*> heroes;
  SlotSet<KvEnemy*> enemies;
  SlotSet<KvNpc*> npcs;
  SlotSet<KvBuilding*> buildings;
  SlotSet<KvObject*> objects;
  SlotSet<KvResource*> resources;
  // onUnitEnter and onUnitExit are the model contract's topics.
  engine::CircleCollider2D* col = nullptr;
  int eventRefCount = 0;

  World* world() const;

  void Boot();
  void Boot(World* world) override;  // the camera's boot
  void SetRange(float radius) override;  // world units
  bool IsInRadar(const KvUnit& unit) const override;
  KvUnit* GetNearestEnemy(const KvUnit& me) override;
  KvUnit* GetNearestHero(const KvUnit& me);
  KvUnit* GetNearestResource(const KvUnit& me) override;
  KvUnit* GetNearestNpc(const KvUnit& me);
  KvUnit* GetNearestBuilding(const KvUnit& me);
  KvUnit* GetNearest(const KvUnit& me, int typeMask) override;
  std::vector<KvUnit*> GetUnits(KvUnitType type) const;
  KvHero* GetHero(int no) const;
  void Clear();
  void ReadyEvent();
  void ClearEvent();

  std::vector<KvUnit*> enemyUnits() const override;
  int enemyCount() const override;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  // Half a unit ahead of me, from the radar's world position.
  KvVec ReferencePoint(const KvUnit& me) const;
  void OnEnemyActorReturn(KvEnemy* enemy);
  void OnNpcGone(KvNpc* npc);
  void OnBuildingActorReturn(KvBuilding* building);
  void OnObjectActorReturn(KvObject* object);
  void OnResourceActorReturn(KvResource* resource);
  void OnAreaTearDown(const KvAreaKey& key);
};

class KvUnitCollisionRadar : public engine::Component, public engine::ContactReceiver, public WiredObject {
public:
  LazyWired<WorldService> worldService{this};
  std::function<void(engine::Vec2 point, engine::Vec2 normal)> onHitWall;
  std::function<void(KvUnit* unit, engine::Vec2 point, engine::Vec2 normal)> onUnitEnter;
  engine::Collider2D* col = nullptr;
  int eventRefCount = 0;

  World* world() const;
  void Boot();
  void ReadyEvent();
  void ClearEvent();
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
  void Awake() override;
  void OnDisable() override;
};

using EventHeroTrigger = EventBusTopic<KvHero*>;

class KvHeroRadar : public engine::Component, public engine::ContactReceiver {
public:
  EventHeroTrigger onHeroEnter, onHeroExit;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
  void Awake() override;
  // A parked radar forgets who was inside; the next activation reports them afresh.
  void OnDisable() override;

private:
  // Heroes reported as entered, so the exit is reported even when interaction was switched off
  // while the hero stood inside.
  std::vector<KvHero*> inside_;
};

}  // namespace kv
