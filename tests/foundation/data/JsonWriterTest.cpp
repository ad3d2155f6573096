/*
 * Compares text streamed by JsonWriter with the library's own dump of the same value, first for
 * single strings and numbers, then for a record that mixes many member types. Streamed and Dumped
 * produce the two sides, and equality is byte for byte, so member order and number spelling count
 * too. The later tests turn to reading: FromJsonText against FromJson on a parsed tree, and
 * engine::ParseJson against the library's parser, error messages included. KV_RECORD lists the
 * members that take part in a record's text.
 */
#include "foundation/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <unordered_map>

#include "foundation/json/JsonRecord.h"

namespace kv {
namespace {

// The library's text of the same value: what the streamed text must equal byte for byte.
std::string Dumped(const Json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// A fresh writer per call keeps one value's output out of the next. The callback must write
// exactly one value, since the result is compared with the dump of one.
std::string Streamed(auto&& write) {
  JsonWriter w;
  write(w);
  return w.Take();
}

TEST(JsonWriter, TextIsEscapedAsTheLibraryEscapesIt) {
  std::vector<std::string> texts = {"", "plain", R"(a"b\c)", "tab\tline\nfeed\f\rback\b", "\x7f", "中文 é ✓ 🎮",
                                    R"({"isOpened":false,"rewards":[]})"};
  std::string every;
  // Covers 1 to 127. NUL gets its own text below, with an explicit length of 10, because a bare
  // literal would end at "nul".
  for (int c = 1; c < 0x80; ++c) every.push_back(static_cast<char>(c));
  texts.push_back(every);
  texts.push_back(std::string("nul\0inside", 10));
  // Invalid UTF-8: lone continuation, truncated, overlong, surrogate, past U+10FFFF, cut at the end.
  for (const char* bad : {"\x80", "a\xC3", "\xC3(", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                          "ok\xF0\x9F\x8E", "\xFF\xFE"}) {
    texts.push_back(bad);
  }
  for (const std::string& t : texts) {
    EXPECT_EQ(Streamed([&](JsonWriter& w) { w.String(t); }), Dumped(Json(t))) << t;
  }
}

TEST(JsonWriter, NumbersAreWrittenAsTheLibraryWritesThem) {
  std::vector<double> doubles = {0.0, -0.0, 1.0, -1.5, 0.1, 1e-5, 1e-4, 123456789012345.0, 1e15, 1e16, 1e300,
                                 5e-324, std::numeric_limits<double>::max(), std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  // The fixed seed makes a failure repeat. Raw 64-bit patterns reach subnormals, NaNs and extreme
  // exponents that evenly spread values would hardly hit.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    doubles.push_back(std::bit_cast<double>(random()));
    // A float widened to double needs a double's digits: 0.1f becomes 0.10000000149011612, and
    // both sides must agree on that text.
    doubles.push_back(static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(random()))));
  }
  // JSON has no NaN or infinity; the library dumps them as null, so the writer has to as well.
  for (double d : doubles) EXPECT_EQ(Streamed([&](JsonWriter& w) { w.Number(d); }), Dumped(Json(d))) << d;

  // The minimum has no positive counterpart in int64_t, so plain negation would overflow, and the
  // uint64_t maximum does not fit a signed type.
  EXPECT_EQ(Streamed([](JsonWriter& w) { w.Integer(std::numeric_limits<int64_t>::min()); }),
            Dumped(Json(std::numeric_limits<int64_t>::min())));
  EXPECT_EQ(Streamed([](JsonWriter& w) { w.Integer(std::numeric_limits<uint64_t>::max()); }),
            Dumped(Json(std::numeric_limits<uint64_t>::max())));
  // Eight-bit integers are character types in C++, yet must come out as the numbers -128 and 255.
  EXPECT_EQ(Streamed([](JsonWriter& w) { w.Integer(int8_t{-128}); }), Dumped(Json(int8_t{-128})));
  EXPECT_EQ(Streamed([](JsonWriter& w) { w.Integer(uint8_t{255}); }), Dumped(Json(uint8_t{255})));
}

KV_ENUM(Tone, int8_t, Low = -2, High = 100)
enum class Flags : uint16_t { A = 1, B = 65535 };

struct Leaf {
  float f = 0.1f;
  // Counts hook calls. It is mutable because the hook is const, and it is left out of KV_RECORD so
  // it stays out of the text.
  mutable int writes = 0;
  void OnBeforeWrite() const { ++writes; }
  KV_RECORD(Leaf, f)
};

struct Empty {
  KV_RECORD(Empty)
};

// Two members written under one name: the tree keeps the first place and the last value.
struct Renamed {
  int a = 1;
  int b = 2;
  int c = 3;
  // Gives c the name a, so the text is {"a":3,"b":2}: the place of a with the value of c.
  static std::string_view KvJsonName(std::string_view m) { return m == "c" ? "a" : m; }
  KV_RECORD(Renamed, a, b, c)
};

// The defaults are the test data. A member added here takes part only once it is also in the
// KV_RECORD list.
struct Everything {
  bool yes = true;
  int8_t small = -7;
  uint64_t big = std::numeric_limits<uint64_t>::max();
  int64_t low = std::numeric_limits<int64_t>::min();
  float f = -0.0f;
  float nan = std::numeric_limits<float>::quiet_NaN();
  float tiny = 1e-45f;
  double d = 1.0 / 3.0;
  std::string text = "q\"\n\x01 中";
  Tone tone = Tone::Low;
  Flags flags = Flags::B;
  std::optional<int> none;
  std::optional<std::string> some = "x";
  std::unique_ptr<Leaf> unique = std::make_unique<Leaf>();
  std::shared_ptr<Leaf> shared;
  std::vector<bool> bits = {true, false};
  std::set<int> set = {3, 1, 2};
  std::vector<std::vector<float>> nested = {{}, {1.5f, 1e38f}};
  std::map<int, Leaf> byInt = {{-1, {}}, {10, {}}};
  // std::map orders by the enum's number, so Low (-2) is walked before High (100) although it is
  // listed second.
  std::map<Tone, int> byEnum = {{Tone::High, 1}, {Tone::Low, 2}};
  std::map<std::string, int> byText = {{"b\"", 1}, {"a", 2}};
  // The iteration order is unspecified, but both passes walk the same unchanged map, so their
  // texts still agree.
  std::unordered_map<int, int> unordered = {{1, 1}, {2, 2}, {3, 3}};
  // Json keeps insertion order, z before a, while the nlohmann::json below sorts its keys;
  // streaming must respect both.
  Json held = Json::parse(R"({"z":1,"a":[1.5,"t",null,true]})");
  nlohmann::json sorted = nlohmann::json::parse(R"({"z":1,"a":2})");
  Empty empty;
  Renamed renamed;
  std::vector<Leaf> leaves = {Leaf{}, Leaf{2.5f}};
  KV_RECORD(Everything, yes, small, big, low, f, nan, tiny, d, text, tone, flags, none, some, unique, shared, bits,
            set, nested, byInt, byEnum, byText, unordered, held, sorted, empty, renamed, leaves)
};

TEST(JsonWriter, StreamedRecordIsTheDumpOfItsTreeAndRunsEachHookOnce) {
  Everything e;
  const std::string streamed = ToJsonText(e);
  // The counts are read before ToJson(e) walks the record again, so only the streaming pass can
  // have raised them.
  EXPECT_EQ(e.unique->writes, 1);
  EXPECT_EQ(e.leaves[1].writes, 1);
  EXPECT_EQ(streamed, Dumped(ToJson(e)));
  EXPECT_NE(streamed.find(R"("renamed":{"a":3,"b":2})"), std::string::npos) << streamed;
  EXPECT_NE(streamed.find(R"("empty":{})"), std::string::npos) << streamed;
}

// Two members that one key matches ignoring case: both read it, so the text reader must not move it away.
struct TwoNames {
  std::string name;
  std::string Name;
  KV_RECORD(TwoNames, name, Name)
};

TEST(JsonWriter, TextReaderMovesOnlyWhatOneMemberReads) {
  TwoNames two;
  std::string error;
  ASSERT_TRUE(FromJsonText(R"({"NAME":"long enough to live on the heap, not inline"})", two, error)) << error;
  EXPECT_EQ(two.name, "long enough to live on the heap, not inline");
  EXPECT_EQ(two.Name, two.name);

  // Members out of order, in other cases and missing read the same from text as from a kept tree.
  const std::string text = R"({"leaves":[{"F":"2.5"}],"TEXT":"moved text, long enough for the heap",)"
                           R"("some":"s","held":{"k":"v"},"byText":{"k":1},"yes":false})";
  Everything fromText, fromTree;
  ASSERT_TRUE(FromJsonText(text, fromText, error)) << error;
  const Json tree = Json::parse(text);
  ASSERT_TRUE(FromJson(tree, fromTree, error)) << error;
  // Compared as text because nan never equals itself, which would defeat a member-by-member
  // comparison.
  EXPECT_EQ(ToJsonText(fromText), ToJsonText(fromTree));
  EXPECT_EQ(fromText.text, "moved text, long enough for the heap");
  EXPECT_EQ(fromText.held, Json::parse(R"({"k":"v"})"));
  EXPECT_FALSE(fromText.yes);
  EXPECT_EQ(tree["TEXT"], "moved text, long enough for the heap");  // a kept tree is only read
}

// The one-pass parse of the ordered type gives the library's own value, or fails with its message.
TEST(JsonWriter, OrderedParseGivesTheLibrarysValueAndErrors) {
  auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  // The last two texts sit exactly on the limit: the object counts as a level, so 1 + 511 makes
  // 512.
  const std::vector<std::string> texts = {
      "", "1", "  -0.0 ", "\"s\"", "[]", "{}", R"({"b":1,"a":[{},[],{"k":{"k":null}}],"b":{"x":[1,2]}})",
      R"({"k":[1,2,3],"k":"again","j":true})", R"([1,{"a":"\u00e9\ud83c\udfae"},[[]],"x"])", "[1,2", "{\"a\" 1}",
      "[1] 2", "\"bad \xff\"", "1e400", "-", nested(512), "{\"a\":" + nested(511) + "}"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 60));
    std::string error;
    // Runs outside the try block, so an exception escaping ParseJson fails the test instead of
    // passing for the library's error.
    auto mine = engine::ParseJson<Json>(text, error);
    try {
      Json library = Json::parse(text);
      ASSERT_TRUE(mine) << error;
      EXPECT_EQ(*mine, library);
      EXPECT_EQ(Dumped(*mine), Dumped(library));  // members in the same order
    } catch (const nlohmann::json::exception& e) {
      EXPECT_FALSE(mine);
      EXPECT_EQ(error, std::string("Invalid JSON text: ") + e.what());
    }
  }
  // Past the limit the depth is the reason, even when the text breaks off before it gets that deep.
  for (const std::string& text : {nested(513), "[1,}" + nested(600), "{\"a\":" + nested(512) + "}"}) {
    std::string error;
    EXPECT_FALSE(engine::ParseJson<Json>(text, error));
    EXPECT_EQ(error, "Invalid JSON text: nested deeper than 512 levels");
  }
}

}  // namespace
}  // namespace kv
