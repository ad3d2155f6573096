// The saved record of one built area: its blueprint and the little state that outlives a visit.
#pragma once
#include <map>
#include <set>
#include <vector>

#include "foundation/json/JsonRecord.h"
#include "model/area/KvAreaKey.h"
#include "model/area/KvBluePrint.h"
#include "model/rules/RuleEnums.h"

namespace kv {

KV_ENUM(KvAreaFlag, int, None = 0, BossStartTalk = 1, BossEndTalk = 2)

// The saved regrowth state of one resource spot, under the spot's key.
struct KvAreaPulsarValue {
  int key = 0;
  float lastRegenTime = 0;
  KV_RECORD(KvAreaPulsarValue, key, lastRegenTime)
};

class KvAreaDAO {
public:
  KvAreaKey key;
  bool waypointOpened = false;
  KvBluePrint bp;
  std::vector<KvAreaPulsarValue> pulsarValues;
  std::vector<KvDropMatInfo> dropMatInfo;
  std::vector<int> unlocked;  // sub-room ids, in order of opening
  std::vector<KvAreaFlag> flagValues;
  int painterIndex = 0;
  KvWeatherType weather = KvWeatherType::Normal;

  // Working copies; the lists above are their saved mirrors.
  std::map<int, KvAreaPulsarValue> pulsarValuesMap;
  std::set<KvAreaFlag> flags;

  int pk() const { return key.code(); }
  void AddFlag(KvAreaFlag flag) { flags.insert(flag); }
  bool HasFlag(KvAreaFlag flag) const { return flags.contains(flag); }

  void OnBeforeWrite();
  void OnAfterRead();
  KV_RECORD(KvAreaDAO, key, waypointOpened, bp, pulsarValues, dropMatInfo, unlocked, flagValues, painterIndex, weather)
};

}  // namespace kv
