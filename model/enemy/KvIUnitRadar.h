// What the models need of a unit actor's radar (the trigger zone that knows the units inside it).
// The presentation implements it; tests use doubles.
#pragma once
#include <vector>

#include "foundation/events/EventBusTopic.h"
#include "model/unit/KvUnit.h"

namespace kv {

class KvIUnitRadar {
public:
  virtual ~KvIUnitRadar() = default;
  // The enemies now inside the zone, living or not.
  virtual std::vector<KvUnit*> enemyUnits() const = 0;
  virtual int enemyCount() const = 0;
  // The living enemy nearest to the point half a unit ahead of the radar in me's facing direction;
  // none when there is none.
  virtual KvUnit* GetNearestEnemy(const KvUnit& me) = 0;
  virtual KvUnit* GetNearestResource(const KvUnit& me) = 0;
  // The same measure over the kinds whose KvUnitType flag is in the mask.
  virtual KvUnit* GetNearest(const KvUnit& me, int typeMask) = 0;
  virtual bool IsInRadar(const KvUnit& unit) const = 0;

  EventBusTopic<KvUnit*> onUnitEnter;
  EventBusTopic<KvUnit*> onUnitExit;
};

}  // namespace kv
