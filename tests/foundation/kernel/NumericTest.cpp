/*
 * Pins the numeric rules that game code leans on: how floats become cells, how enum steps become
 * numbers, how counts become text and how seconds become hours. Most cases sit in small tables of
 * input and expected result, with the input printed on failure. Two roundings live side by side,
 * one taking halves away from zero and one taking them to the even number, so the tests put them
 * next to each other. Values that fit no table or no int get a fixed result, which is pinned as
 * well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/render/Tilemap.h"
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvTime.h"
#include "foundation/math/KvUtil.h"
#include "foundation/math/KvVec.h"

namespace {
using namespace kv;

TEST(KvUtil, RoundingTable) {
  struct Case {
    float v;
    int round, floor, ceil;
  };
  const Case cases[] = {
      {2.5f, 3, 2, 3},   {-2.5f, -3, -2, -3}, {0.4f, 0, 0, 1},   {-0.4f, 0, 0, -1}, {-0.5f, -1, 0, -1},
      {1.9f, 2, 1, 2},   {-1.5f, -2, -1, -2}, {2.1f, 2, 2, 3},   {-2.f, -2, -2, -2}, {0.f, 0, 0, 0},
      {3.f, 3, 3, 3},    {-0.f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KvUtil::Round(c.v), c.round) << c.v;
    EXPECT_EQ(KvUtil::Floor(c.v), c.floor) << c.v;
    EXPECT_EQ(KvUtil::Ceil(c.v), c.ceil) << c.v;
  }
  // No undefined conversion for values an int cannot hold.
  EXPECT_EQ(KvUtil::Floor(std::numeric_limits<float>::quiet_NaN()), std::numeric_limits<int>::min());
  EXPECT_EQ(KvUtil::Round(1e20f), std::numeric_limits<int>::min());
}

// Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and -0.5 gives 0. The third
// component, 9, has no influence. Round on the vector turns -0.5 into -1, so swapping the two
// conversions would shift cells at the halves.
TEST(KvVecInt, FromRoundsHalvesToEvenUnlikeKvVecRound) {
  struct Case {
    float x, y;
    KvVecInt cell;
  };
  for (const Case& c : {Case{2.5f, 3.5f, {2, 4}}, Case{-2.5f, -0.5f, {-2, 0}}, Case{-0.5f, 1.5f, {0, 2}},
                        Case{0.49f, -1.51f, {0, -2}}}) {
    EXPECT_EQ(KvVecInt::From({c.x, c.y, 9.f}), c.cell) << c.x << "," << c.y;
  }
  EXPECT_EQ(KvVec(-0.5f, 0.5f).Round(), KvVecInt(-1, 1));
  EXPECT_EQ(KvVec(-0.5f, 0.5f).Floor(), KvVecInt(0, 0));
}

TEST(KvUtil, SpeedAndRangeTables) {
  EXPECT_EQ(KvUtil::ValueFor(KvAttackSpeed::None), 0.f);
  EXPECT_EQ(KvUtil::ValueFor(KvAttackSpeed::Slowest), 3.0f);
  EXPECT_EQ(KvUtil::ValueFor(KvAttackSpeed::Normal), 1.0f);
  // The two top steps share one value, so Fastest gains nothing over Faster.
  EXPECT_EQ(KvUtil::ValueFor(KvAttackSpeed::Faster), 0.4f);
  EXPECT_EQ(KvUtil::ValueFor(KvAttackSpeed::Fastest), 0.4f);
  // A number outside the enum reads as 0, the same as None, and not past the end of a table.
  EXPECT_EQ(KvUtil::ValueFor(static_cast<KvAttackSpeed>(8)), 0.f);
  EXPECT_EQ(KvUtil::ValueFor(KvAttackRange::Shorter), 1.0f);
  EXPECT_EQ(KvUtil::ValueFor(KvAttackRange::Longest), 6.0f);
  EXPECT_EQ(KvUtil::ValueFor(static_cast<KvAttackRange>(-1)), 0.f);
  EXPECT_EQ(KvUtil::ValueFor(KvWalkSpeed::Slower), 1.4f);
  EXPECT_EQ(KvUtil::ValueFor(KvWalkSpeed::Fastest), 5.4f);
  EXPECT_EQ(KvUtil::ValueFor(static_cast<KvWalkSpeed>(7)), 0.f);
}

TEST(KvUtil, CountToString) {
  struct Case {
    int count;
    const char* text;
  };
  // Decimals shrink as the count grows: two below 10,000, one below 100,000, then none. The choice
  // is made before rounding, so 99999 becomes 100.0K and not 100K, and 999999 becomes 1000K. 1125
  // is exactly 1.125 thousand, and this half is rounded up to 1.13.
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1.00K"}, Case{1500, "1.50K"},
                        Case{1125, "1.13K"}, Case{12345, "12.3K"}, Case{99999, "100.0K"}, Case{250000, "250K"},
                        Case{999999, "1000K"}}) {
    EXPECT_EQ(KvUtil::CountToString(c.count), c.text) << c.count;
  }
}

TEST(KvUtil, AttackAndSkillStates) {
  // An enum local to the test, so the checks go by the number behind a state. Attack covers 20 to
  // 27 and skill covers 24 to 27, which makes each skill state an attack state too.
  enum class State { Idle = 0, Attack1 = 20, Attack4 = 23, Skill1 = 24, Skill4 = 27, Death = 28 };
  EXPECT_FALSE(KvUtil::IsAttackState(State::Idle));
  EXPECT_TRUE(KvUtil::IsAttackState(State::Attack1));
  EXPECT_TRUE(KvUtil::IsAttackState(State::Skill4));
  EXPECT_FALSE(KvUtil::IsAttackState(State::Death));
  EXPECT_FALSE(KvUtil::IsSkillState(State::Attack4));
  EXPECT_TRUE(KvUtil::IsSkillState(State::Skill1));
}

TEST(KvUtil, RandomCirclePositionsCoversTheDiscOnce) {
  KvRandom g(5);
  // With 4 steps to the radius, the grid points with x² + y² ≤ 16 number 49, and leaving out the
  // centre gives 48. Asking for 100 therefore returns all 48 and repeats none.
  auto all = KvUtil::RandomCirclePositions(g, 100, 4);
  ASSERT_EQ(all.size(), 48u);
  std::set<std::pair<float, float>> distinct;
  for (const KvVec& p : all) {
    EXPECT_LE(p.Len2(), 1.f);
    EXPECT_FALSE(p.x == 0 && p.y == 0);
    distinct.insert({p.x, p.y});
  }
  EXPECT_EQ(distinct.size(), 48u);

  KvRandom a(77), b(77);
  // Equal seeds must give equal positions in equal order.
  auto five = KvUtil::RandomCirclePositions(a, 5, 4);
  ASSERT_EQ(five.size(), 5u);
  auto again = KvUtil::RandomCirclePositions(b, 5, 4);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(five[i], again[i]);
  KvRandom c(78);
  auto other = KvUtil::RandomCirclePositions(c, 48, 4);
  EXPECT_FALSE(std::equal(all.begin(), all.end(), other.begin())) << "the shuffle follows the generator";
}

TEST(KvTime, HoursDaysAndDayParts) {
  struct Case {
    float time;
    int hour, days;
  };
  // A day of 720 s has hours of 30 s. 21600 + 660 is 30 full days plus 22 hours. The negative time
  // gives hour -1 on day 0: it is not wrapped to 23.
  for (const Case& c : {Case{0, 0, 0}, Case{29.9f, 0, 0}, Case{30, 1, 0}, Case{719.9f, 23, 0}, Case{720, 0, 1},
                        Case{21600 + 660, 22, 30}, Case{-30, -1, 0}}) {
    KvTime clock(720);
    clock.SetPlayTime(c.time);
    EXPECT_EQ(clock.hour, c.hour) << c.time;
    EXPECT_EQ(clock.days(), c.days) << c.time;
  }
  KvTime clock(720);
  EXPECT_EQ(clock.hourSec(), 30);
  // 719 + 0.5 is still hour 23, and the next half second reaches 720 and starts the day over.
  // Halves are exact in a float, so the timestamp can be compared with equality.
  clock.SetPlayTime(719.f);
  clock.OnTick(0.5f);
  EXPECT_EQ(clock.hour, 23);
  clock.OnTick(0.5f);
  EXPECT_EQ(clock.hour, 0);
  EXPECT_EQ(clock.deltaTime, 0.5f);
  EXPECT_EQ(clock.timestamp(), 720.f);

  // 10 / 24 is 0 in whole seconds, so the hour length is raised to 1 and 5 s reads as hour 5.
  KvTime tooShort(10);  // would make hours of 0 s
  tooShort.SetPlayTime(5.f);
  EXPECT_EQ(tooShort.hourSec(), 1);
  EXPECT_EQ(tooShort.hour, 5);

  struct Part {
    int hour;
    bool dawn, day, sunset, night;
  };
  // The rows stand on both sides of each change: dawn is 4 to 6, day 7 to 18, sunset 19 to 21 and
  // night 22 to 3. Exactly one part holds in each row.
  for (const Part& p : {Part{3, false, false, false, true}, Part{4, true, false, false, false},
                        Part{6, true, false, false, false}, Part{7, false, true, false, false},
                        Part{18, false, true, false, false}, Part{19, false, false, true, false},
                        Part{21, false, false, true, false}, Part{22, false, false, false, true}}) {
    EXPECT_EQ(KvTime::IsDawn(p.hour), p.dawn) << p.hour;
    EXPECT_EQ(KvTime::IsDay(p.hour), p.day) << p.hour;
    EXPECT_EQ(KvTime::IsSunset(p.hour), p.sunset) << p.hour;
    EXPECT_EQ(KvTime::IsNight(p.hour), p.night) << p.hour;
  }
}

TEST(KvVec, ArithmeticTextAndEquality) {
  KvVec v(3, 4);
  EXPECT_EQ(v.Len(), 5.f);
  EXPECT_EQ(v.Normalize(), KvVec(0.6f, 0.8f));
  // A zero vector has no direction and its length divides by 0, so the result is not-a-number; a
  // caller that may hold zero has to check first.
  EXPECT_TRUE(std::isnan(KvVec::zero.Normalize().x));
  EXPECT_EQ(KvVec::Lerp({0, 0}, {10, -10}, 2.f), KvVec(10, -10)) << "t is clamped";
  EXPECT_EQ(KvVec::Lerp({0, 0}, {10, -10}, 0.25f), KvVec(2.5f, -2.5f));
  KvVec r = KvVec::right.Rotate(static_cast<float>(M_PI / 2));
  EXPECT_NEAR(r.x, 0.f, 1e-6f);
  EXPECT_NEAR(r.y, 1.f, 1e-6f) << "counter-clockwise";
  EXPECT_EQ(v.Subtract(KvVecInt(1, 1)), KvVec(2, 3));
  EXPECT_EQ(KvVec(1.5f, -2.f).ToString(), "(x:1.5, y:-2)");
  EXPECT_EQ(KvVec(0.1f, 0).ToString(), "(x:0.1, y:0)");
  EXPECT_EQ(KvVecInt(-3, 7).ToString(), "(x:-3, y:7)");
  EXPECT_EQ(KvVecInt(-3, 7).ToVector2Int(), (engine::Vec3Int{-3, 7, 0}));
  EXPECT_EQ(KvVec(1.5f, 2.f).ToVector2(), engine::Vec2(1.5f, 2.f));
  float nan = std::numeric_limits<float>::quiet_NaN();
  // Equality treats not-a-number as equal to itself, unlike the float operator. It allows no
  // tolerance, as the next line shows.
  EXPECT_EQ(KvVec(nan, 1), KvVec(nan, 1));
  EXPECT_FALSE(KvVec(0, 1) == KvVec(0, 1.0001f));
  // Pins both ends of the neighbour array for code that goes by index.
  EXPECT_EQ(KvVecInt::news8[0], KvVecInt::leftTop);
  EXPECT_EQ(KvVecInt::news8[7], KvVecInt::rightBottom);
}

}  // namespace
