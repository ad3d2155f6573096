// One stat line of a unit: a kind, a value range and, for attack lines, the crowd-control rule a hit
// may apply. Attacks roll between minV and maxV; most readers take the average (minV + maxV) / 2.
#pragma once
#include <memory>
#include <utility>

#include "model/combat/KvStatType.h"

namespace kv {

struct RuleCc;

struct KvStat {
  KvStatType type = KvStatType::None;
  float minV = 0;
  float maxV = 0;
  KvStatMagicType magic = KvStatMagicType::None;
  // Shared with the rule row, never copied.
  std::shared_ptr<const RuleCc> cc;

  KvStat() = default;
  KvStat(KvStatType type_, float minV_, float maxV_, KvStatMagicType magic_ = KvStatMagicType::None,
         std::shared_ptr<const RuleCc> cc_ = nullptr)
      : type(type_), minV(minV_), maxV(maxV_), magic(magic_), cc(std::move(cc_)) {}

  KvStat Clone() const { return *this; }
  float avg() const { return (minV + maxV) * 0.5f; }
};

}  // namespace kv
