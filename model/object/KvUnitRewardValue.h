// One reward of a chest or a resource: what kind, which code, how many. Kept in value texts.
#pragma once
#include "foundation/json/JsonRecord.h"
#include "model/rules/RuleEnums.h"

namespace kv {

struct KvUnitRewardValue {
  KvResourceType type = KvResourceType::None;
  int code = 0;
  int amount = 0;

  bool operator==(const KvUnitRewardValue&) const = default;
  KV_RECORD(KvUnitRewardValue, type, code, amount)
};

}  // namespace kv
