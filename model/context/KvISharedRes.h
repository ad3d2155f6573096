// The view of the running world that every unit and the area keep as `ws`. World implements it and
// nothing else does; units, areas and services see the world only through it. The game-model types
// are declared here so that this header stays free of the world and unit kinds.
#pragma once
#include "model/context/KvWorldTypes.h"

namespace kv {

class KvEventBus;
class KvRandom;
class KvTime;
class KvHero;
class KvArea;
class KvPlayerDAO;
class KvWorldTickHelper;

class KvISharedRes {
public:
  virtual ~KvISharedRes() = default;

  virtual WorldState state() const = 0;
  virtual KvEventBus& eventBus() = 0;
  virtual KvRandom& random() = 0;
  virtual KvTime& time() = 0;
  virtual KvHero* hero() = 0;
  // None before the first area is readied.
  virtual KvArea* area() = 0;
  // The player record, read anew on each access (it may be replaced by a load).
  virtual KvPlayerDAO* player() = 0;
  // None until the world machine boots the world.
  virtual KvWorldTickHelper* tickHelper() = 0;
  virtual KvGameMode mode() const = 0;
  virtual bool isScriptPlaying() const = 0;
};

}  // namespace kv
