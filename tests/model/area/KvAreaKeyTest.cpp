/*
 * Pins down how an act and a level form one area code, and how the key decides the kind of area,
 * equality, hashing and the JSON form. The last test sends keys through the event bus and records
 * the codes that the handlers receive, in the order the events fire.
 */
#include "model/area/KvAreaKey.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {
using kv::KvAreaKey;

TEST(KvAreaKey, CodesAndKinds) {
  struct Case {
    int code;
    int act, level;
    bool shelter, village, dungeon, tutorial, gym, empty;
  };
  // A code is act * 100 + level, so 305 splits into act 3, level 5, and 9901 into act 99, level 1.
  // Act 0 is a shelter, yet code 0 is empty and no village.
  const Case cases[] = {
      {0, 0, 0, true, false, false, false, false, true},     {1, 0, 1, true, true, false, false, false, false},
      {100, 1, 0, false, false, true, true, false, false},   {101, 1, 1, false, false, true, false, false, false},
      {9901, 99, 1, false, false, true, false, true, false}, {305, 3, 5, false, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    KvAreaKey k = KvAreaKey::From(c.code);
    EXPECT_EQ(k.act, c.act) << c.code;
    EXPECT_EQ(k.level, c.level) << c.code;
    EXPECT_EQ(k.code(), c.code);
    EXPECT_EQ(k.ToString(), std::to_string(c.code));
    EXPECT_EQ(k.IsShelter(), c.shelter) << c.code;
    EXPECT_EQ(k.IsVillage(), c.village) << c.code;
    EXPECT_EQ(k.IsDungeon(), c.dungeon) << c.code;
    EXPECT_EQ(k.IsTutorialDungeon(), c.tutorial) << c.code;
    EXPECT_EQ(k.IsGym(), c.gym) << c.code;
    EXPECT_EQ(k.IsEmpty(), c.empty) << c.code;
  }
  EXPECT_EQ(KvAreaKey::village, KvAreaKey(0, 1));
  EXPECT_TRUE(KvAreaKey().IsEmpty());
}

TEST(KvAreaKey, EqualityAndHashFollowTheCode) {
  KvAreaKey a = KvAreaKey::Build(2, 3), b(2, 3);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  // Swapping act and level gives another key, 203 against 302, so the set keeps two of the three.
  std::unordered_set<KvAreaKey> set = {a, b, KvAreaKey(3, 2)};
  EXPECT_EQ(set.size(), 2u);
  static_assert(!std::equality_comparable_with<KvAreaKey, int>, "a key is never equal to an int");
}

TEST(KvAreaKey, JsonHasActAndLevelOnly) {
  EXPECT_EQ(kv::ToJsonText(KvAreaKey(4, 7)), R"({"act":4,"level":7})");
  KvAreaKey k;
  // Reading takes the fields in either order and accepts a number written as a string.
  ASSERT_TRUE(kv::FromJson(kv::Json::parse(R"({"level":2,"act":"5"})"), k));
  EXPECT_EQ(k, KvAreaKey(5, 2));
}

}  // namespace

#include "foundation/events/KvEventBus.h"

namespace {

TEST(KvAreaKey, TravelsThroughTheWorldTopics) {
  kv::KvEventBus bus;
  std::vector<int> codes;
  bus.onAreaEnd.Add(&codes, [&codes](const KvAreaKey& from, const KvAreaKey& to) {
    codes.push_back(from.code());
    codes.push_back(to.code());
  });
  bus.onAreaStart.Add(&codes, [&codes](const KvAreaKey&, const KvAreaKey& to, kv::KvUnit* gate) {
    codes.push_back(to.code());
    EXPECT_EQ(gate, nullptr);
  });
  bus.onAreaEnd.Fire(KvAreaKey::village, KvAreaKey(1, 0));
  bus.onAreaStart.Fire(KvAreaKey::village, KvAreaKey(1, 0), nullptr);
  // onAreaEnd adds 1 and 100, then onAreaStart adds just its target, 100.
  EXPECT_EQ(codes, (std::vector<int>{1, 100, 100}));
}

}  // namespace
