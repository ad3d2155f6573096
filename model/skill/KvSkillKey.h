// A learnt hero skill: the skill set's code and the level reached. Saved in the hero record.
#pragma once
#include "foundation/json/JsonRecord.h"

namespace kv {

class KvSkillKey {
public:
  int code = 0;
  int level = 0;

  static KvSkillKey Build(int code, int level) {
    KvSkillKey key;
    key.code = code;
    key.level = level;
    return key;
  }
  bool operator==(const KvSkillKey&) const = default;
  KV_RECORD(KvSkillKey, code, level)
};

}  // namespace kv
