// A pet's saved record. Its number is its pet code; pets belong to the world, not to an area.
#pragma once
#include "foundation/json/JsonRecord.h"
#include "foundation/math/KvVec.h"
#include "model/combat/KvStats.h"
#include "model/hero/KvVecJson.h"

namespace kv {

class KvPetDAO {
public:
  int no = 0;
  // Key of its RulePet row; the hero record's pets list holds these codes.
  int code = 0;
  KvVec pos;
  KvStats stats{KvStats::kDefaultTickDot};
  int level = 1;
  int exp = 0;
  // 1 once the pet belongs to the hero (read by the rescue quest).
  int owner = 0;

  int pk() const { return no; }
  // The same reset as a new dungeon run.
  void ClearDungeon() {
    level = 1;
    exp = 0;
  }

  KV_RECORD(KvPetDAO, no, code, pos, stats, level, exp, owner)
};

}  // namespace kv
