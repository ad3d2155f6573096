// Hand-edited files that once crashed or misread: deep nesting, numbers too large for their member,
// format widths past any screen, quotes in a table's header, a settings file that is no JSON.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/json/Csv.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/setting/SettingService.h"
#include "foundation/strings/TextFormat.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

// Writes all openers and then all closers, so Nested(2) is "[[]]". Other pairs can be passed to
// nest objects.
std::string Nested(int levels, const std::string& open = "[", const std::string& close = "]") {
  std::string text;
  text.reserve(static_cast<size_t>(levels) * (open.size() + close.size()));
  for (int i = 0; i < levels; ++i) text += open;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

// Brackets inside strings do not count, also after an escaped quote. Closers without an opener do
// not push the count below zero, so four of them followed by one opener still give 1.
TEST(JsonDepth, CountsBracketsOutsideStringsOnly) {
  struct Case {
    std::string text;
    int depth;
  };
  const Case cases[] = {
      {"", 0},
      {"1", 0},
      {"[]", 1},
      {R"({"a":[{"b":[]}],"c":{}})", 4},
      {R"(["[[[[", "\"[[", {"k}":"]]]"}])", 2},
      {"]]]][", 1},
      {Nested(512), 512},
  };
  // The text is cut for the message because the deep cases would flood the output.
  for (const auto& c : cases) EXPECT_EQ(engine::JsonNestingDepth(c.text), c.depth) << c.text.substr(0, 40);
  EXPECT_EQ(engine::JsonNestingDepth(Nested(100000)), engine::kMaxJsonDepth + 1);  // stops counting
}

// The JSON library recurses when it copies or writes a value: 100,000 levels overflowed the stack.
TEST(JsonDepth, EveryRecordReaderRefusesNestingPastTheLimit) {
  std::string error;
  // The limit itself is still allowed; refusal starts one level further.
  auto ok = engine::ParseJson(Nested(engine::kMaxJsonDepth), error);
  ASSERT_TRUE(ok) << error;
  Json copy = Json(*ok);  // copies and writes it without trouble
  // Each level writes one opening and one closing bracket and nothing else.
  EXPECT_EQ(copy.dump().size(), 2u * engine::kMaxJsonDepth);

  // One level past the limit checks the exact border, and 100,000 checks that refusing does not
  // itself recurse.
  for (int levels : {engine::kMaxJsonDepth + 1, 100000}) {
    SCOPED_TRACE(levels);
    EXPECT_FALSE(engine::ParseJson(Nested(levels), error));
    EXPECT_NE(error.find("nested deeper than 512 levels"), std::string::npos) << error;

    Setting s;
    s.language = "en";
    // The language stands before the deep part and the deep part sits in a member the record does
    // not know. Even so the whole text must be refused, with the language left at "en".
    std::string text = R"({"language":"fr","extra":)" + Nested(levels) + "}";
    EXPECT_FALSE(FromJsonText(text, s, error));
    EXPECT_EQ(s.language, "en");
    Json raw;
    EXPECT_FALSE(FromJsonText(Nested(levels, R"({"a":)", "}"), raw, error));
  }
}

// One member per kind of number, all starting at 1 so that a value changed by a refused read can
// be seen.
struct Numbers {
  int8_t i8 = 1;
  uint16_t u16 = 1;
  int i = 1;
  uint32_t u32 = 1;
  int64_t i64 = 1;
  uint64_t u64 = 1;
  float f = 1;
  KV_RECORD(Numbers, i8, u16, i, u32, i64, u64, f)
};

// A decimal outside the member's range was cast before the check (undefined; UBSan stops on it).
TEST(JsonRecordNumbers, OutOfRangeDecimalsAreRefusedBeforeAnyConversion) {
  struct Case {
    const char* json;
    bool reads;
  };
  // A decimal may fill an integer if it has no fraction and fits the range. The pairs sit on the
  // borders: 2147483647.0 reads into an int, 2147483648.0 does not. For the float, 3e38 fits and
  // 1e39 is past its maximum, also when written as text.
  const Case cases[] = {
      {R"({"i":1e19})", false},
      {R"({"i":-1e19})", false},
      {R"({"i":1e300})", false},
      {R"({"i":2147483648.0})", false},
      {R"({"i":2147483647.0})", true},
      {R"({"i":-2147483648.0})", true},
      {R"({"i":1.5})", false},
      {R"({"i":-0.0})", true},
      {R"({"i8":128.0})", false},
      {R"({"i8":-128.0})", true},
      {R"({"u16":65536.0})", false},
      {R"({"u16":-1.0})", false},
      {R"({"u32":4294967296.0})", false},
      {R"({"u32":4294967295.0})", true},
      {R"({"i64":9223372036854775808.0})", false},  // 2^63: the int64 maximum as a double rounds up to it
      {R"({"i64":-9223372036854775808.0})", true},
      {R"({"i64":1e19})", false},
      {R"({"u64":18446744073709551616.0})", false},
      {R"({"u64":1e19})", true},
      {R"({"f":1e39})", false},
      {R"({"f":"-1e39"})", false},
      {R"({"f":3e38})", true},
  };
  for (const auto& c : cases) {
    // A new record for each case, so an accepted value cannot hide a later refusal.
    Numbers n;
    std::string error;
    EXPECT_EQ(FromJsonText(c.json, n, error), c.reads) << c.json << " " << error;
    if (!c.reads) {
      EXPECT_EQ(n.i, 1) << c.json;
    }
  }
  Numbers n;
  std::string error;
  ASSERT_TRUE(FromJsonText(R"({"u64":1e19,"i64":-9223372036854775808.0})", n, error)) << error;
  // 1e19 is above the signed 64-bit maximum of about 9.22e18 but below 2^64, so only the unsigned
  // member can take it, and it must arrive exactly.
  EXPECT_EQ(n.u64, 10000000000000000000ull);
  EXPECT_EQ(n.i64, std::numeric_limits<int64_t>::min());
}

TEST(TextFormatWidths, WidthsPastAThousandColumnsAreMalformed) {
  // A positive width aligns right, a negative one left.
  EXPECT_EQ(FormatText("[{0,5}|{0,-5}]", {"ab"}), "[   ab|ab   ]");
  // A thousand is still accepted in both directions; 1001 below is the first width refused.
  EXPECT_EQ(FormatText("{0,1000}", {"x"}).size(), 1000u);
  EXPECT_EQ(FormatText("{0,-1000}", {"x"}).size(), 1000u);
  // -2147483648 was negated (overflow); 2,000,000,000 built a 2 GB text.
  for (const char* bad : {"{0,-2147483648}", "{0,2000000000}", "{0,1001}", "{0,-1001}", "{0,99999999999}"}) {
    EXPECT_THROW(FormatText(bad, {"x"}), std::invalid_argument) << bad;
  }
  // The smallest 64-bit value has no positive counterpart in its own type, so its digits cannot
  // come from simply negating it. It has 19 digits, so a minimum of three adds nothing.
  EXPECT_EQ(FormatText("{0:D3}", {std::numeric_limits<int64_t>::min()}), "-9223372036854775808");
  // The minimum counts digits without the sign, and the zeros go between the two.
  EXPECT_EQ(FormatText("{0:D25}", {-5}), "-0000000000000000000000005");
}

TEST(CsvHeaders, HeaderCellsAreEscapedInTheJsonText) {
  // A quote, a backslash and a control character would each break the JSON text if copied as they
  // are.
  std::string text = Csv2Json::ToJson("na\"me\tback\\slash\tctl\x01\n1\t2\t3\n", '\t');
  // With exceptions turned off the parser returns a discarded value, so a failure can print the
  // text.
  auto j = Json::parse(text, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << text;
  EXPECT_EQ(j.dump(), R"([{"na\"me":1,"back\\slash":2,"ctl\u0001":3}])");
  // A number too long for 64 bits is text, as in the value form; bare, it overflowed the reader.
  std::string digits(400, '9');
  auto big = Json::parse(Csv2Json::ToJson("n\n" + digits + "\n", '\t'), nullptr, false);
  ASSERT_FALSE(big.is_discarded());
  // Both forms must agree on the 400 digits, so a caller may choose either one.
  EXPECT_EQ(big, Csv2Json::ToJsonValue("n\n" + digits + "\n", '\t'));
}

// Points the persistent data path at a temporary folder. The path is shared state, so TearDown
// resets it for the tests that follow.
class SettingFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = engine::testing::MakeTempDir("kv-setting-hostile");
    engine::Paths::SetPersistentDataPath(dir);
  }
  void TearDown() override { engine::Paths::Reset(); }
  std::filesystem::path dir;
};

TEST_F(SettingFileTest, ABadFileIsNamedInTheErrorAndGivesDefaults) {
  const std::string deep = R"({"language":"fr","x":)" + Nested(100000) + "}";
  // Three ways to fail: no JSON at all, nested too deep, and valid JSON with a number its member
  // cannot hold.
  for (const std::string& bad : {std::string("not json at all"), deep, std::string(R"({"padOpacity":1e19})")}) {
    // The temporary stream replaces the old content and closes at the end of the statement, so the
    // file is complete before Load reads it.
    std::ofstream(dir / "setting") << bad;
    kvtest::LogCapture errors;
    SettingService s;
    s.Load();
    // Nothing is kept from a file that fails halfway: the deep one names "fr", yet the whole
    // setting equals its defaults.
    EXPECT_EQ(s.value(), Setting{}) << bad.substr(0, 40);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find((dir / "setting").string()), std::string::npos) << errors.messages[0];
  }
}

}  // namespace
}  // namespace kv
