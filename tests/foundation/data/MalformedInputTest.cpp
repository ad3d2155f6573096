// Damaged outside input (a settings file, a bundle or table text) is read without a crash: the readers
// answer their fallback. Seeded mutations, so a failure repeats.
#include <gtest/gtest.h>

#include <random>

#include "foundation/json/Csv.h"
#include "foundation/setting/Setting.h"
#include "foundation/strings/StringBundleService.h"

namespace kv {
namespace {

std::string Mutate(std::string text, std::mt19937& rng) {
  const char pool[] = "{}[]\":,\\\t\n0123456789-.eE truefalsn\x01\xff";
  int edits = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < edits && !text.empty(); ++i) {
    size_t at = rng() % text.size();
    switch (rng() % 3) {
      case 0:
        text[at] = pool[rng() % (sizeof pool - 1)];
        break;
      case 1:
        text.erase(at, 1 + rng() % 8);
        break;
      default:
        text.insert(at, 1, pool[rng() % (sizeof pool - 1)]);
    }
  }
  return text;
}

TEST(MalformedInput, DamagedSettingsGiveARecordOrNone) {
  Setting base;
  base.language = "en";
  const std::string valid = ToJsonText(base);
  std::mt19937 rng(7);
  int read = 0;
  for (int i = 0; i < 2000; ++i) {
    Setting s;
    std::string error;
    if (FromJsonText(Mutate(valid, rng), s, error)) {
      ++read;
    } else {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(s, Setting{});  // a failed read leaves the target as it was
    }
  }
  EXPECT_GT(read, 0);
}

TEST(MalformedInput, DamagedTablesAndBundlesNeverCrash) {
  const std::string table =
      "# c\nkey\tko\ten\tja\n"
      "a.b\t가\tA\\nB\t\"q\"\n"
      "007\tTRUE\t-1.5\t\\\\\n";
  std::mt19937 rng(11);
  StringBundleService sb;
  for (int i = 0; i < 1000; ++i) {
    std::string text = Mutate(table, rng);
    try {
      Json j = Json::parse(Csv2Json::ToJson(text, '\t'), nullptr, false);
      (void)j;
      Csv2Json::ToJsonValue(text, '\t');
    } catch (const std::runtime_error&) {
      // no header row left: the converter says so
    }
    sb.LoadTsv(text);
  }
  EXPECT_EQ(sb.Get("No.Such"), "no.such");
}

}  // namespace
}  // namespace kv
