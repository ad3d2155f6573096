// A reward handed out by scripts and reward popups: what kind, which code, how many.
#pragma once
#include "foundation/json/JsonRecord.h"

namespace kv {

KV_ENUM(KvRewardType, int, None = 0, Artifact = 1, Gem = 2, Material = 3, Exp = 4, Skill = 5, Pickaxe = 6,
        BuildingLvUp = 7)

class KvReward {
public:
  KvRewardType type = KvRewardType::None;
  // Material code, artifact code, ... by type.
  int code = 0;
  int amount = 0;

  KvReward Clone() const { return *this; }

  KV_RECORD(KvReward, type, code, amount)
};

}  // namespace kv
