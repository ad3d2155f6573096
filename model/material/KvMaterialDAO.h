// One stack of a material (saved), also a plain (code, amount) pair in recipes, costs and lists.
// Saved as {"code":..,"amount":..}; the key pk is the code and is not written.
#pragma once
#include "foundation/json/JsonRecord.h"

namespace kv {

struct KvMaterialDAO {
  int code = 0;
  int amount = 0;

  int pk() const { return code; }
  static KvMaterialDAO Build(int code, int amount) { return {code, amount}; }
  bool operator==(const KvMaterialDAO&) const = default;

  KV_RECORD(KvMaterialDAO, code, amount)
};

}  // namespace kv
