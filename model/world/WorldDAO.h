// The saved record of one world played in the current save.
#pragma once
#include <cstdint>

#include "foundation/data/Repository.h"
#include "foundation/json/JsonRecord.h"
#include "model/area/KvAreaKey.h"
#include "model/context/KvWorldTypes.h"

namespace kv {

class WorldDAO {
public:
  int no = 0;
  KvGameMode mode = KvGameMode::Normal;
  int64_t lastPlay = 0;     // server Unix seconds at creation
  float playTime = 0;       // scaled seconds
  float realPlayTime = 0;   // unscaled seconds; frames of 1 s or more are not counted
  float sleepTime = 0;      // seconds skipped by sleeping
  int version = 0;
  KvAreaKey activeArea;

  int pk() const { return no; }

  KV_RECORD(WorldDAO, no, mode, lastPlay, playTime, realPlayTime, sleepTime, version, activeArea)
};

class WorldRepository : public Repository1<WorldDAO> {
  KV_BEAN_CLASS(WorldRepository)
};

}  // namespace kv
