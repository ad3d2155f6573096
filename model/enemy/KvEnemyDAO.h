// An enemy's saved record, filed under its area's code.
#pragma once
#include "foundation/data/Repository.h"
#include "foundation/json/JsonRecord.h"
#include "model/area/KvAreaKey.h"
#include "model/combat/KvStats.h"
#include "model/hero/KvVecJson.h"

namespace kv {

// Keeps an enemy's saved state under its own number, with the area's code as second index, so the
// enemies of one area can be read together.
class KvEnemyDAO {
public:
  static constexpr int kSight = 6;

  int no = 0;
  KvAreaKey area;
  int code = 0;
  int sight = kSight;
  int level = 1;
  float rewardRate = 1;
  KvVec pos;
  KvStats stats{KvStats::kDefaultTickDot};
  bool boss = false;
  bool isBorn = false;

  int pk() const { return no; }
  // KvEnemyService::GetEnemies reads by this same area.code(), so both sides must keep using it.
  int index1() const { return area.code(); }

  KV_RECORD(KvEnemyDAO, no, area, code, sight, level, rewardRate, pos, stats, boss, isBorn)
};

class KvEnemyRepository : public Repository2<KvEnemyDAO, int> {
  KV_BEAN_CLASS(KvEnemyRepository)
};

}  // namespace kv
