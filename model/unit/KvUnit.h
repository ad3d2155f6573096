// The interface of every unit: hero, pets, NPCs, enemies, objects, resources, buildings and the
// items and materials on the ground. The area, actors, action handlers, radars, scripts and the
// user interface treat them alike through it. An operation that makes no sense for a kind does
// nothing and answers zero or none.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/math/KvVec.h"
#include "model/unit/KvUnitState.h"
#include "model/unit/KvUnitType.h"

namespace kv {

class KvStats;
class KvIUnitActorCore;
class KvISharedRes;
class KvTime;
class KvHero;
class KvDamageSet;
struct KvUnitAction;

// A queued action is shared by the queue, its handler and its callbacks.
using KvUnitActionPtr = std::shared_ptr<KvUnitAction>;

// What the camera and the talk balloons follow.
class KvICamTarget {
public:
  virtual ~KvICamTarget() = default;
  virtual engine::Vec3 camFocusPos() const = 0;
  virtual engine::Vec3 talkBoxPos() const = 0;
};

class KvUnit : public KvICamTarget {
public:
  // Number within its kind: the primary key of its record (1 for the hero).
  virtual int no() const = 0;
  // Rule code of its kind (enemy code, object code, material code...).
  virtual int code() const = 0;
  virtual KvUnitType type() const = 0;
  virtual KvUnitKey key() const = 0;
  // In area cells: one unit of length is one tile.
  virtual KvVec pos() const = 0;
  // Where another unit stands to use this one.
  virtual KvVec gatePos() const = 0;
  virtual KvVec direction() const = 0;
  virtual KvVec size() const = 0;
  // None for kinds without stats.
  virtual KvStats* stats() = 0;
  // None while no actor is attached.
  virtual KvIUnitActorCore* core() = 0;
  virtual KvISharedRes* ws() = 0;
  virtual KvUnitState state() const = 0;
  virtual float radius() const = 0;
  virtual float hpRate() const = 0;
  virtual int hp() const = 0;
  virtual int totalLife() const = 0;

  virtual void WalkTo(KvVec to) = 0;
  // The area removes dead units on its next tick.
  virtual bool IsDead() const = 0;
  virtual void SetState(KvUnitState state) = 0;
  virtual void SetPosition(KvVec pos) = 0;
  virtual void SetFaceSide(KvUnitFaceSide side) = 0;
  virtual void OnTick(const KvTime& time) = 0;
  // The hero has chosen this unit as its target.
  virtual void OnTarget(KvHero* hero) = 0;
  virtual void PlayAction(KvUnitActionPtr action) = 0;
  virtual void PlayActions(std::vector<KvUnitActionPtr> actions) = 0;
  // Ends the unit: death, pick-up or removal.
  virtual void Kill() = 0;
  virtual void LookAt(KvVec to) = 0;
  virtual std::string GetName() const = 0;
  // Applies one hit's damages; kinds that cannot be hurt answer 0.
  virtual float Hit(KvDamageSet& damageSet) = 0;
  // Deals damages to another unit in the way of this unit's kind.
  virtual void Attack(KvUnit& enemy, KvDamageSet& damages) = 0;
};

}  // namespace kv
