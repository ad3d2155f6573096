// Ratings of units in the rule tables; KvUtil::ValueFor turns them into numbers.
#pragma once
#include "foundation/json/JsonRecord.h"

namespace kv {

KV_ENUM(KvWalkSpeed, int, None = 0, Slower = 1, Slow = 2, Normal = 3, Fast = 4, Faster = 5, Fastest = 6)
KV_ENUM(KvAttackRange, int, None = 0, Shorter = 1, Short = 2, Normal = 3, Long = 4, Longer = 5, Longest = 6)
KV_ENUM(KvAttackSpeed, int, None = 0, Slowest = 1, Slower = 2, Slow = 3, Normal = 4, Fast = 5, Faster = 6,
        Fastest = 7)

}  // namespace kv
