/*
 * Keeps a generator separate from KvRandom::instance(), so neither's draws shift the other's
 * sequence.
 */
#include "foundation/math/KvRandomUtil.h"

#include "foundation/math/KvUtil.h"

namespace kv {

KvRandom& KvRandomUtil::rand() {
  static KvRandom shared(KvUtil::SeedFromClock());
  return shared;
}

}  // namespace kv
