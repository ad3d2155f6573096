// The player's currencies, saved as {"coin":..,"gem":..}.
#pragma once
#include "foundation/json/JsonRecord.h"

namespace kv {

struct KvAsset {
  int coin = 0;
  int gem = 0;
  KV_RECORD(KvAsset, coin, gem)
};

}  // namespace kv
