// Positions and cells in a save: numbers past their member's range fail the read instead of turning
// into infinity (saved back as null) or wrapping around.
#include <gtest/gtest.h>

#include "model/area/KvBluePrint.h"
#include "model/hero/KvHeroDAO.h"
#include "model/hero/KvVecJson.h"

namespace kv {
namespace {

TEST(SavedPositions, NumbersPastTheMemberFailTheRead) {
  struct Case {
    const char* json;
    bool reads;
  };
  const Case vecs[] = {
      {R"({"x":1.5,"y":-2})", true},
      {R"({"x":3e38,"y":-3e38})", true},
      {R"({"x":1.5,"y":-3.9e38})", false},  // found by fuzzing a hero record
      {R"({"x":1e300})", false},
      {R"({"x":"1"})", false},
  };
  for (const auto& c : vecs) {
    KvVec v{7, 7};
    std::string error;
    EXPECT_EQ(KvFromJson(Json::parse(c.json), v, error), c.reads) << c.json;
    if (!c.reads) {
      EXPECT_FALSE(error.empty()) << c.json;
    }
  }
  const Case cells[] = {
      {R"({"x":-2147483648,"y":2147483647})", true},
      {R"({"x":2147483648})", false},
      {R"({"y":-2147483649})", false},
      {R"({"x":18446744073709551615})", false},
      {R"({"x":1.5})", false},
  };
  for (const auto& c : cells) {
    KvVecInt v{7, 7};
    std::string error;
    EXPECT_EQ(KvFromJson(Json::parse(c.json), v, error), c.reads) << c.json;
  }
}

TEST(SavedPositions, AHeroPositionPastFloatRefusesTheRecord) {
  KvHeroDAO hero;
  std::string error;
  EXPECT_FALSE(FromJsonText(R"({"no":2,"pos":{"x":1.5,"y":-3.9e38},"level":3})", hero, error));
  EXPECT_NE(error.find("pos"), std::string::npos) << error;
  ASSERT_TRUE(FromJsonText(R"({"no":2,"pos":{"x":1.5,"y":-2.25},"level":3})", hero, error)) << error;
  EXPECT_EQ(hero.pos.y, -2.25f);
}

}  // namespace
}  // namespace kv
