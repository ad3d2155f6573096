// The rewards a resource of code 200 or above holds, kept as JSON text in its record's `value`.
// From parses anew on every call, so a reader always sees the last stored text.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/json/JsonRecord.h"
#include "model/object/KvUnitRewardValue.h"

namespace kv {

class KvResourceValue {
public:
  std::vector<KvUnitRewardValue> rewards;

  std::string Serialize() const { return ToJsonText(*this); }
  // None without text; unreadable text is logged and read as none.
  static std::optional<KvResourceValue> From(const std::optional<std::string>& text);

  KV_RECORD(KvResourceValue, rewards)
};

}  // namespace kv
