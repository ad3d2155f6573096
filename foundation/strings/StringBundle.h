// One row of a string bundle: a key and its text in each of the 12 languages.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/JsonRecord.h"

namespace kv {

struct StringBundle {
  std::string key, ko, en, ja, ru, fr, zhHant, es, de, th, id, vi, pt;

  static std::string_view KvJsonName(std::string_view member) { return member == "zhHant" ? "zh-hant" : member; }
  KV_RECORD(StringBundle, key, ko, en, ja, ru, fr, zhHant, es, de, th, id, vi, pt)
};

// Kept as data holders; loading leaves them untouched.
struct StringBundleSet {
  int mlVersion = 0;
  std::vector<StringBundle> bundles;
  KV_RECORD(StringBundleSet, mlVersion, bundles)
};

// A particle group {N}[withJong|withoutJong] found in a Korean template.
struct KoreanJosa {
  int no = 0;
  int js = 0;
  int je = 0;
  std::string withJong;
  std::string withoutJong;
};

}  // namespace kv
