// The reset contract of the services whose records belong to one dungeon run. The world calls both
// operations on every bean that implements it, in bean order.
#pragma once
#include "model/area/KvAreaKey.h"

namespace kv {

class KvDataService {
public:
  virtual ~KvDataService() = default;
  // A new dungeon run begins: drop the records of the previous run.
  virtual void OnReadyDungeon() = 0;
  // An area is about to be readied.
  virtual void OnStartArea(KvAreaKey key) = 0;
};

}  // namespace kv
