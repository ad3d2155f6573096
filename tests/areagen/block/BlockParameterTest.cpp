/*
 * Checks the typed value wrappers that blocks are built from: comparison, hashing, text, defaults,
 * type-checked access, the listing of an object's own parameters, and reading from JSON. Each test
 * builds its own parameters, so no state passes from one test to the next. Many checks go through
 * a `BlockParameter<>` pointer or reference, because the untyped root and the typed class answer
 * some questions differently. The hash and text tests are tables of a name, a lambda and an
 * expected result, so a new case is one more row.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestBlocks.h"
#include "areagen/block/BlockParameter.h"

namespace kvtest_block {
namespace {

// 32-bit wrap-around written out independently of the framework's helpers.
int32_t Wrapped(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

TEST(BlockParameterTest, IntParameterComparesAndPrintsItsValue) {
  BlockIntParameter five(5);
  EXPECT_TRUE(five == 5);
  EXPECT_FALSE(five != 5);
  EXPECT_TRUE(five != 6);
  EXPECT_EQ(five.ToString(), "5");
  EXPECT_EQ(static_cast<int>(five), 5);
  EXPECT_EQ(five.value(), 5);
}

TEST(BlockParameterTest, EqualsNeedsTheSameConcreteClass) {
  BlockIntParameter named(5);
  BlockParameter<int> plain(5);
  // The cast picks the overload. A plain `&plain` is already a `BlockParameter<int>*` and would
  // select the typed comparison, which answers true here because both hold 5.
  EXPECT_FALSE(named.Equals(static_cast<const BlockParameter<>*>(&plain)));
  EXPECT_FALSE(plain.Equals(static_cast<const BlockParameter<>*>(&named)));
  // The typed comparison looks at the values only.
  EXPECT_TRUE(named.Equals(static_cast<const BlockParameter<int>*>(&plain)));

  BlockIntParameter same(5), other(6);
  EXPECT_TRUE(named.Equals(static_cast<const BlockParameter<>*>(&same)));
  EXPECT_FALSE(named.Equals(static_cast<const BlockParameter<>*>(&other)));
  EXPECT_TRUE(named.Equals(static_cast<const BlockParameter<>*>(&named)));
  // Null equals nothing in either overload. The casts are needed because a bare `nullptr` converts
  // equally well to both pointer types.
  EXPECT_FALSE(named.Equals(static_cast<const BlockParameter<>*>(nullptr)));
  EXPECT_FALSE(named.Equals(static_cast<const BlockParameter<int>*>(nullptr)));

  // Same value, different value types.
  BlockParameter<float> five(5.0f);
  // 5 and 5.0f are never compared as numbers: the untyped comparison ends at the differing
  // classes.
  EXPECT_FALSE(named.Equals(static_cast<const BlockParameter<>*>(&five)));
}

TEST(BlockParameterTest, AbsentObjectHashesToZeroAndEqualsNothing) {
  BlockTileParameter none;
  EXPECT_EQ(none.GetHashCode(), 0);
  // `==` against a value is false when the parameter holds nothing, even if the value is absent as
  // well. Code that wants to know whether a parameter is empty can't ask with `==`; `Equals`
  // between two parameters, checked at the end of this test, does treat two absent values as the
  // same.
  EXPECT_FALSE(none == BlockTileRef());
  EXPECT_FALSE(none == BlockTileRef("Wall"));
  EXPECT_EQ(none.ToString(), "");

  // A null shared pointer counts as absent in the same way as an empty tile reference, so the rule
  // isn't special to tiles.
  BlockParameter<std::shared_ptr<TbOption>> noOption;
  EXPECT_EQ(noOption.GetHashCode(), 0);
  EXPECT_FALSE(noOption == std::make_shared<TbOption>());
  EXPECT_FALSE(noOption == nullptr);

  BlockTileParameter wall(BlockTileRef("Wall"));
  EXPECT_TRUE(wall == BlockTileRef("Wall"));
  EXPECT_FALSE(wall == BlockTileRef("Floor"));
  EXPECT_NE(wall.GetHashCode(), 0);
  // Two absent objects are still equal values.
  BlockTileParameter alsoNone;
  EXPECT_TRUE(none.Equals(static_cast<const BlockParameter<>*>(&alsoNone)));
}

TEST(BlockParameterTest, HashIsTheSeedPlusTheValueHashWrappingAt32Bits) {
  struct Case {
    const char* name;
    // Wrapping the call in a function lets parameters of unrelated value types share one table.
    std::function<int32_t()> hash;
    int32_t expected;
  };
  // The seed is 8993 and the value's own hash is added to it: 5 gives 8998, false gives 8993, and
  // the cell (1, 2) gives 8993 + (1 ^ 8) = 9002. INT_MAX passes the 32-bit range, so 2147492640
  // becomes -2147474656. The value -8993 brings the sum to 0, so a zero hash alone doesn't prove
  // that the value is absent. Negative and positive zero compare equal as floats and therefore
  // have to hash alike.
  const std::vector<Case> cases = {
      {"int 5", [] { return BlockIntParameter(5).GetHashCode(); }, 8998},
      {"int 0", [] { return BlockIntParameter(0).GetHashCode(); }, 8993},
      {"bool true", [] { return BlockBoolParameter(true).GetHashCode(); }, 8994},
      {"bool false", [] { return BlockBoolParameter(false).GetHashCode(); }, 8993},
      {"enum Maze", [] { return BlockParameter<TbMapType>(TbMapType::Maze).GetHashCode(); }, 8995},
      {"int max wraps", [] { return BlockIntParameter(INT_MAX).GetHashCode(); }, Wrapped(int64_t{8993} + INT_MAX)},
      {"int min", [] { return BlockIntParameter(INT_MIN).GetHashCode(); }, Wrapped(int64_t{8993} + INT_MIN)},
      {"cancels to 0", [] { return BlockIntParameter(-8993).GetHashCode(); }, 0},
      {"cell", [] { return BlockParameter<KvVecInt>(KvVecInt(1, 2)).GetHashCode(); }, 8993 + (1 ^ (2 << 2))},
      {"float zero either sign",
       [] { return BlockParameter<float>(-0.0f).GetHashCode() - BlockParameter<float>(0.0f).GetHashCode(); }, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.hash(), c.expected) << c.name;
}

TEST(BlockParameterTest, TextIsTheValuesDefaultText) {
  struct Case {
    const char* name;
    std::function<std::string()> text;
    std::string expected;
  };
  // A float prints in its shortest form, so 0.1f is "0.1" and not its longer stored value. An enum
  // number with no name falls back to the digits, here "9". The vector row takes its expected text
  // from `KvVec` itself, so it checks only that the parameter passes the call on. Colour channels
  // have three decimals.
  const std::vector<Case> cases = {
      {"bool", [] { return BlockBoolParameter(true).ToString(); }, "True"},
      {"float", [] { return BlockParameter<float>(1.5f).ToString(); }, "1.5"},
      {"float shortest", [] { return BlockParameter<float>(0.1f).ToString(); }, "0.1"},
      {"enum by name", [] { return BlockParameter<TbMapType>(TbMapType::Island).ToString(); }, "Island"},
      {"enum without a name", [] { return BlockParameter<TbMapType>(static_cast<TbMapType>(9)).ToString(); }, "9"},
      {"unit key", [] { return BlockParameter<KvUnitKey>(KvUnitKey(KvUnitType::Enemy, 12)).ToString(); }, "Enemy-12"},
      {"vector", [] { return BlockParameter<KvVec>(KvVec(1, 2)).ToString(); }, KvVec(1, 2).ToString()},
      {"text", [] { return BlockParameter<std::string>("lamp").ToString(); }, "lamp"},
      {"tile", [] { return BlockTileParameter(BlockTileRef("Wall")).ToString(); }, "Wall"},
      {"colour", [] { return BlockColorParameter(1, 0.5f, 0, 1).ToString(); }, "RGBA(1.000, 0.500, 0.000, 1.000)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text(), c.expected) << c.name;
}

TEST(BlockParameterTest, DefaultsAreTheZeroOfEachType) {
  // The default has alpha 0 too, so it is fully transparent black, not opaque black.
  EXPECT_EQ(BlockColorParameter().value(), BlockColor(0, 0, 0, 0));
  EXPECT_EQ(BlockParameter<KvVec>().value(), KvVec::zero);
  EXPECT_EQ(BlockParameter<KvVecInt>().value(), KvVecInt::zero);
  EXPECT_EQ(BlockParameter<KvUnitKey>().value(), KvUnitKey());
  EXPECT_EQ(BlockParameter<float>().value(), 0.0f);
  EXPECT_FALSE(BlockBoolParameter().value());
  EXPECT_TRUE(BlockTileParameter().value().IsEmpty());
  // The colour converts to the engine's, which itself would start white.
  engine::Color c = BlockColorParameter(0.25f, 0.5f, 0.75f, 1).value();
  EXPECT_EQ(c, engine::Color(0.25f, 0.5f, 0.75f, 1));
}

TEST(BlockParameterTest, GetValueAndSetValueRefuseAnotherValueType) {
  BlockIntParameter number(5);
  const BlockParameter<>& root = number;
  EXPECT_EQ(root.GetValue<int>(), 5);
  // The requested type must match the stored one. An int would convert to float in plain C++, but
  // here the access throws instead of converting.
  EXPECT_THROW((void)root.GetValue<float>(), BlockCastError);
  // Expecting `std::bad_cast` shows that callers can catch the refusal by the standard type,
  // without knowing the framework's own exception.
  EXPECT_THROW((void)root.GetValue<bool>(), std::bad_cast);

  BlockParameter<int> plain(9);
  // Only the value type counts when setting, so a plain `BlockParameter<int>` may feed a
  // `BlockIntParameter`. This is looser than the untyped `Equals`, which also wants the same
  // concrete class.
  number.SetValue(plain);
  EXPECT_EQ(number.value(), 9);

  BlockParameter<float> other(1.5f);
  EXPECT_THROW(number.SetValue(other), BlockCastError);
  // The refused assignment left the earlier 9 in place.
  EXPECT_EQ(number.value(), 9);
}

// A record that carries parameters, for the object parameter.
struct TbObject {
  BlockIntParameter width{3};
  // Not a parameter, though it is in the record between two that are. It is there to show that the
  // listing passes over ordinary members and keeps the order of the others.
  int plain = 0;
  BlockBoolParameter flag{true};
  KV_RECORD(TbObject, width, plain, flag)
};

class TbObjectParameter : public BlockObjectParameter<TbObject> {
public:
  using BlockObjectParameter<TbObject>::BlockObjectParameter;
};

TEST(BlockParameterTest, ObjectParameterListsTheObjectsParameters) {
  static_assert(BlockParameter<>::IsObjectParameter<BlockObjectParameter<TbObject>>());
  // A class derived from the object parameter still counts as one, while a plain parameter holding
  // a shared pointer to the same record doesn't.
  static_assert(BlockParameter<>::IsObjectParameter<TbObjectParameter>());
  static_assert(!BlockParameter<>::IsObjectParameter<BlockIntParameter>());
  static_assert(!BlockParameter<>::IsObjectParameter<BlockParameter<std::shared_ptr<TbObject>>>());

  BlockObjectParameter<TbObject> p;
  EXPECT_TRUE(BlockParameter<>::IsObjectParameter(p));
  EXPECT_FALSE(BlockParameter<>::IsObjectParameter(BlockIntParameter(1)));
  // With no object there is no list at all, which callers must tell apart from an object whose
  // list is empty. The same state gives hash 0.
  EXPECT_FALSE(p.parameters().has_value());
  EXPECT_EQ(p.GetHashCode(), 0);

  auto object = std::make_shared<TbObject>();
  p.value(object);
  ASSERT_TRUE(p.parameters().has_value());
  ASSERT_EQ(p.parameters()->size(), 2u);
  // The entries are the addresses of the object's own members, not copies, so a change made
  // through the list changes the object, and the pointers last only as long as it does.
  EXPECT_EQ((*p.parameters())[0], &object->width);
  EXPECT_EQ((*p.parameters())[1], &object->flag);

  p.value(nullptr);
  EXPECT_FALSE(p.parameters().has_value());

  // The list has to be there after construction from an object as well, not just after the setter
  // has run.
  TbObjectParameter made(std::make_shared<TbObject>());
  ASSERT_TRUE(made.parameters().has_value());
  EXPECT_EQ(made.parameters()->size(), 2u);
  EXPECT_EQ((*made.parameters())[0]->ToString(), "3");
}

TEST(BlockParameterTest, ReadingKeepsTheValueOnFailureAndRecordDefaultsForLeftOutMembers) {
  std::string error;
  BlockIntParameter n(4);
  EXPECT_TRUE(n.ReadJson(Json("12"), error));
  EXPECT_EQ(n.value(), 12);
  EXPECT_FALSE(n.ReadJson(Json("twelve"), error));
  EXPECT_EQ(n.value(), 12);
  EXPECT_FALSE(error.empty());

  // The starting value differs from the record's own defaults on purpose. Reading `{"roomCount":
  // 8}` changes 3 to 8 and leaves Island and {1} alone, so the read works on top of the current
  // value, not on a fresh record.
  BlockParameter<TbOption> option(TbOption{TbMapType::Island, 3, 0.5f, {1}});
  EXPECT_TRUE(option.ReadJson(Json::parse(R"({"roomCount": 8})"), error));
  EXPECT_EQ(option.value().roomCount, 8);
  EXPECT_EQ(option.value().mapType, TbMapType::Island);
  EXPECT_EQ(option.value().codes, std::vector<int>{1});
  // A bad member refuses the whole record: nothing half-read.
  EXPECT_FALSE(option.ReadJson(Json::parse(R"({"roomCount": 2, "codes": "x"})"), error));
  EXPECT_EQ(option.value().roomCount, 8);

  BlockObjectParameter<TbObject> object;
  // The parameter starts without an object, so the read has to make one: width comes from the text
  // as 6, and flag keeps the true from its initializer.
  EXPECT_TRUE(object.ReadJson(Json::parse(R"({"width": 6})"), error));
  ASSERT_TRUE(object.parameters().has_value());
  EXPECT_EQ((*object.parameters())[0]->GetValue<int>(), 6);
  EXPECT_EQ((*object.parameters())[1]->GetValue<bool>(), true);
  // JSON null is a valid input that removes the object, so the read succeeds and the list goes
  // away with it.
  EXPECT_TRUE(object.ReadJson(Json(nullptr), error));
  EXPECT_FALSE(object.parameters().has_value());
}

}  // namespace
}  // namespace kvtest_block
