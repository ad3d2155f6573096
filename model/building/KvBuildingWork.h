// One queued work of a building: paid when queued, done once the world clock passes its end.
#pragma once
#include "foundation/json/JsonRecord.h"

namespace kv {

KV_ENUM(KvBuildingWorkType, int, None = 0, MaterialCrafting = 1)

class KvBuildingWork {
public:
  KvBuildingWorkType type = KvBuildingWorkType::None;
  // The material crafted and how many units fall out when done.
  int code = 0;
  int amount = 0;
  // Free parameters; no work type uses them.
  int p1 = 0;
  int p2 = 0;
  // World timestamp (game seconds) at which the work counts as started: when it was queued.
  float start = 0;
  float duration = 0;

  float completeAt() const { return start + duration; }

  KV_RECORD(KvBuildingWork, type, code, amount, p1, p2, start, duration)
};

}  // namespace kv
