/*
 * Checks that records declared with the KV macros turn into JSON and back. Writing follows the
 * order of the member list, while reading is lenient about letter case and numbers given as text.
 * A read fills a new record and replaces the target when all of it succeeded, so a failure leaves
 * the target as it was. The sample types cover the supported kinds of member, and the last part
 * adds a base record and a renamed member.
 */
#include "foundation/json/JsonRecord.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

KV_ENUM(Quality, int, None = 0, Low = 1, Good = 2, Best = 3)

struct Inner {
  bool flag = false;
  bool operator==(const Inner&) const = default;
  KV_RECORD(Inner, flag)
};

// Has one member of each kind the macro handles. The two left out of the list are neither written
// nor read, which the hook and the comparison rely on.
struct Sample {
  std::string name = "def";
  int count = 7;
  // Must be written as 0.1; widened to a double it would show as 0.10000000149.
  float rate = 0.1f;
  Quality quality = Quality::Good;
  std::optional<int> maybe;
  std::unique_ptr<Inner> inner;
  std::vector<int> list;
  std::map<int, std::string> byCode;
  int derived = 0;  // not listed
  int reads = 0;    // not listed

  // The reader runs this after the listed members are filled, so count is final here.
  void OnAfterRead() {
    ++reads;
    derived = count * 2;
  }
  // Compares the listed members only, since derived and reads change through the hook. The owned
  // objects are compared by content, and two null pointers count as equal.
  bool Same(const Sample& o) const {
    return name == o.name && count == o.count && rate == o.rate && quality == o.quality && maybe == o.maybe &&
           (inner ? o.inner && *inner == *o.inner : !o.inner) && list == o.list && byCode == o.byCode;
  }
  KV_RECORD(Sample, name, count, rate, quality, maybe, inner, list, byCode)
};

TEST(JsonRecord, WritesCompactInDeclarationOrderWithNulls) {
  Sample s;
  // An empty optional and a null pointer are written as null instead of being left out, and the
  // enum goes out as its number.
  EXPECT_EQ(ToJsonText(s),
            R"({"name":"def","count":7,"rate":0.1,"quality":2,"maybe":null,"inner":null,"list":[],"byCode":{}})");
}

TEST(JsonRecord, RoundTripIsEqualAndRunsHookOnce) {
  Sample s;
  s.name = "x\"y";
  s.count = -3;
  s.rate = 2.5f;
  s.quality = Quality::Best;
  s.maybe = 4;
  s.inner = std::make_unique<Inner>(Inner{true});
  s.list = {1, 2, 3};
  s.byCode = {{1, "a"}, {20, "b"}};
  Sample back;
  std::string error;
  ASSERT_TRUE(FromJsonText(ToJsonText(s), back, error)) << error;
  EXPECT_TRUE(back.Same(s));
  EXPECT_EQ(back.reads, 1);
  // The hook saw the count that was read, -3, and not the default 7.
  EXPECT_EQ(back.derived, -6);
}

TEST(JsonRecord, ReaderIsLenientOnNamesAndText) {
  Sample s;
  std::string error;
  // Names match in any case, numbers may arrive as text even inside a list, an enum may be given
  // by name, and unknown members are skipped.
  ASSERT_TRUE(FromJsonText(R"({"NAME":"n","Count":"12","rate":"-1.5","quality":"Low","unknown":5,"list":["4",5]})",
                           s, error))
      << error;
  EXPECT_EQ(s.name, "n");
  EXPECT_EQ(s.count, 12);
  EXPECT_FLOAT_EQ(s.rate, -1.5f);
  EXPECT_EQ(s.quality, Quality::Low);
  EXPECT_EQ(s.list, (std::vector<int>{4, 5}));
  // exact name wins over a case-insensitive one
  ASSERT_TRUE(FromJsonText(R"({"Count":1,"count":2})", s, error));
  EXPECT_EQ(s.count, 2);
  // The name "n" from the read before is gone too, so a read never merges into the target.
  EXPECT_EQ(s.name, "def");  // a new record: absent members keep the constructor's values
}

TEST(JsonRecord, FailedReadLeavesTargetAndNamesThePath) {
  Sample s;
  s.count = 99;
  std::string error;
  EXPECT_FALSE(FromJsonText(R"({"count":"abc"})", s, error));
  EXPECT_EQ(s.count, 99);
  EXPECT_NE(error.find("count"), std::string::npos) << error;
  EXPECT_FALSE(FromJsonText(R"({"inner":{"flag":"maybe"}})", s, error));
  // The error gives the dotted path, so a bad member can be found inside nested records.
  EXPECT_NE(error.find("inner.flag"), std::string::npos) << error;
  EXPECT_FALSE(FromJsonText(R"({"count":1.5})", s, error));
  // Too large for an int, and refused instead of being cut down.
  EXPECT_FALSE(FromJsonText(R"({"count":99999999999})", s, error));
  EXPECT_FALSE(FromJsonText("{not json", s, error));
}

TEST(JsonRecord, EnumNames) {
  EXPECT_EQ(EnumName(Quality::Best), "Best");
  // A value without a name is written as its digits.
  EXPECT_EQ(EnumName(static_cast<Quality>(9)), "9");
  EXPECT_EQ(EnumParse<Quality>("Good"), Quality::Good);
  // Unlike member names, enum names must match in case.
  EXPECT_FALSE(EnumParse<Quality>("good"));
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

struct BaseRow {
  int a = 0;
  KV_RECORD(BaseRow, a)
};
struct DerivedRow : BaseRow {
  int b = 0;
  std::string zhHant;
  // Gives the JSON key for a member; a hyphen cannot stand in a C++ name, so this one needs
  // mapping. It applies to reading as well as writing.
  static std::string_view KvJsonName(std::string_view m) { return m == "zhHant" ? "zh-hant" : m; }
  KV_RECORD_BASE(DerivedRow, BaseRow, b, zhHant)
};

TEST(JsonRecord, BaseMembersFirstRenamesAndPlainJsonInterop) {
  DerivedRow r;
  r.a = 1;
  r.b = 2;
  r.zhHant = "中";
  EXPECT_EQ(ToJsonText(r), R"({"a":1,"b":2,"zh-hant":"中"})");
  // This type sorts its keys, so the declared order is lost and reading back has to go by name.
  nlohmann::json plain = ToJson(r);  // callers holding nlohmann::json
  DerivedRow back;
  ASSERT_TRUE(FromJson(plain, back));
  EXPECT_EQ(back.a, 1);
  EXPECT_EQ(back.b, 2);
  EXPECT_EQ(back.zhHant, "中");
  std::vector<DerivedRow> rows;
  // A list of records reads with the same leniency: "A" fills the inherited a, and the text "4"
  // becomes a number.
  ASSERT_TRUE(FromJson(Json::parse(R"([{"A":3},{"b":"4"}])"), rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].a, 3);
  EXPECT_EQ(rows[1].b, 4);
}

}  // namespace
}  // namespace kv
