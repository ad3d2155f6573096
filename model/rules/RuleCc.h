// Crowd-control columns shared by several rule rows, and the crowd control they build.
#pragma once
#include <memory>

#include "foundation/json/JsonRecord.h"
#include "model/combat/KvStatType.h"

namespace kv {

// Plain record; stats and attacks hold it by shared pointer. Other code may build one by hand.
struct RuleCc {
  KvCcType type = KvCcType::None;
  KvCcEffectType effect = KvCcEffectType::None;
  float fireRate = 0, duration = 0, v1 = 0, v2 = 0, v3 = 0;
  KV_RECORD(RuleCc, type, effect, fireRate, duration, v1, v2, v3)
};

struct RuleWithCc {
  KvCcType ccType = KvCcType::None;
  KvCcEffectType ccEffect = KvCcEffectType::None;
  float ccFireRate = 0;
  float ccDuration = 0;
  float ccV1 = 0, ccV2 = 0, ccV3 = 0;
  std::shared_ptr<const RuleCc> cc;  // derived: null without a crowd-control type

  void BuildCc();
  KV_RECORD(RuleWithCc, ccType, ccEffect, ccFireRate, ccDuration, ccV1, ccV2, ccV3)
};

}  // namespace kv
