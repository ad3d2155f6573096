/*
 * Passes solid contacts of one collider on to two callbacks, one for units and one for walls. The
 * collider stays off from Awake until Boot and goes off again in OnDisable, so contacts are meant
 * to arrive only between those two.
 */
#include "engine/physics/Collider2D.h"
#include "foundation/core/Log.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvColliderTag.h"
#include "presentation/unit/KvUnitActor.h"
#include "ui/app/App.h"

namespace kv {

World* KvUnitCollisionRadar::world() const { return WorldService::LiveWorld(worldService.get()); }

void KvUnitCollisionRadar::Awake() {
  if (!App::ready()) return;
  BeanContainer::LazyDI(this);
  col = GetComponent<engine::Collider2D>();
  if (col) col->setEnabled(false);
}

void KvUnitCollisionRadar::Boot() {
  // Handlers of the previous use are dropped, so callers must assign theirs after Boot.
  onHitWall = nullptr;
  onUnitEnter = nullptr;
  if (col) col->setEnabled(true);
  ReadyEvent();
  // The count is 1 when each Boot is paired with an OnDisable and a world is present; without a
  // world it is not raised.
  if (eventRefCount != 1) log::error("Event ref count has some bugs");
}

void KvUnitCollisionRadar::ReadyEvent() {
  if (world()) ++eventRefCount;
}

void KvUnitCollisionRadar::ClearEvent() {
  if (world()) --eventRefCount;
}

void KvUnitCollisionRadar::OnDisable() {
  if (!App::ready()) return;
  ClearEvent();
  if (col) col->setEnabled(false);
}

void KvUnitCollisionRadar::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Contacts of the other colliders on the same body reach this object too.
  if (col && collision.otherCollider != col) return;
  if (!collision.collider) return;
  engine::GameObject& other = collision.collider->gameObject();
  auto* actor = other.GetComponent<KvUnitActor>();
  // A unit ends the search even when onUnitEnter is empty, so it is never also tested as a wall.
  if (KvUnit* unit = actor ? actor->unit() : nullptr) {
    if (onUnitEnter) onUnitEnter(unit, collision.point, collision.normal);
    return;
  }
  auto* tag = other.GetComponent<KvColliderTag>();
  if (tag && tag->colliderType() == KvUnitColliderType::Wall && onHitWall) onHitWall(collision.point, collision.normal);
}

}  // namespace kv
