// What the hero needs of the world and of services that come later (area, buildings), as small
// contracts. The world implements KvICurrentAreaView beside KvISharedRes; the hero and its service
// find it by casting the shared context, so units need no area type.
#pragma once
#include <optional>
#include <vector>

#include "model/area/KvAreaKey.h"
#include "model/combat/KvStat.h"
#include "model/unit/KvUnitType.h"

namespace kv {

class KvICurrentAreaView {
public:
  virtual ~KvICurrentAreaView() = default;
  // None before the first area is readied.
  virtual std::optional<KvAreaKey> currentAreaKey() const = 0;
  // A living boss among the current area's enemies.
  virtual bool HasBossEnemy() const = 0;
};

// The building service: stat lines its buildings grant to a unit kind.
class KvIBuildingStatSource {
public:
  virtual ~KvIBuildingStatSource() = default;
  virtual std::vector<KvStat> GetUnitStats(KvUnitType type) const = 0;
};

// The area service: stat lines an area grants to the hero.
class KvIAreaStatSource {
public:
  virtual ~KvIAreaStatSource() = default;
  virtual std::vector<KvStat> GetAreaStats(const KvAreaKey& key) const = 0;
};

}  // namespace kv
