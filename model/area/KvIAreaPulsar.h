// The area as the resource pulsars see it, and the pulsar contract. Area generation makes the
// pulsars (KvIAreaGenerator::MakePulsar); the area boots them on itself and ticks them first.
#pragma once
#include <memory>

#include "model/area/KvAreaKey.h"
#include "model/area/KvBluePrint.h"

namespace kv {

class KvISharedRes;
class KvTime;
class KvEnemy;
class KvNpc;
class KvResource;
class KvUnit;

class KvUnitAgency {
public:
  virtual ~KvUnitAgency() = default;
  virtual KvBluePrint& bp() = 0;
  virtual KvISharedRes* agencyWs() = 0;
  virtual const KvAreaKey& agencyKey() const = 0;
  // The unit standing on the cell in the occupancy map; none when the cell is free.
  virtual KvUnit* GetOccupant(KvVecInt cell) const = 0;
  virtual void AddEnemy(std::shared_ptr<KvEnemy> enemy, bool needEventFire) = 0;
  virtual void AddNpc(std::shared_ptr<KvNpc> npc, bool needEventFire) = 0;
  virtual void AddResource(std::shared_ptr<KvResource> resource, bool needEventFire) = 0;
  virtual int AliveEnemyCount() const = 0;
};

class KvIAreaPulsar {
public:
  virtual ~KvIAreaPulsar() = default;
  virtual void Boot(KvUnitAgency& agency) = 0;
  virtual void OnTick(const KvTime& time) = 0;
};

}  // namespace kv
