/*
 * Pins the exact output of the seeded generator and of the helpers that draw from it, because a
 * changed formula would change whatever is replayed from a seed. Some tests compare known draws
 * and states, while others work backwards from a wanted state to a seed, so that a rare rounding
 * case comes up on the first draw. The weighted picks are then checked against those known draws.
 * The last test covers seeds taken from the clock, which become a repeatable series while the
 * engine runs with a fixed seed.
 */
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvRandomUtil.h"
#include "foundation/math/KvUtil.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {
using kv::KvRandom;

// The state before a step that lands on `target`: a is odd, so it has an inverse modulo 2^48.
uint64_t SeedBefore(uint64_t target) {
  // An odd number is its own inverse modulo 8, so the start has 3 correct bits. Rounds take that
  // to 6, 12, 24, 48 and beyond, so six are enough. Unsigned overflow is wanted here: it is the
  // reduction modulo 2^64.
  uint64_t inv = KvRandom::a;  // Newton: each round doubles the correct low bits
  for (int i = 0; i < 6; ++i) inv *= 2 - KvRandom::a * inv;
  return ((target - KvRandom::c) * inv) & KvRandom::mask;
}

TEST(KvRandom, WorkedSequences) {
  struct Case {
    int64_t seed;
    std::vector<int> draws;
  };
  // For seed 1 each draw is the new state modulo 100: the state 25214903928 gives 28, and the next
  // two end in 83 and 30.
  for (const Case& c : {Case{1, {28, 83, 30}}, Case{42, {25, 88, 71, 98, 89}}}) {
    KvRandom g(c.seed);
    std::vector<int> got;
    for (size_t i = 0; i < c.draws.size(); ++i) got.push_back(g.NextInt(100));
    EXPECT_EQ(got, c.draws) << "seed " << c.seed;
  }
  KvRandom one(1);
  std::vector<uint64_t> states;
  for (int i = 0; i < 3; ++i) {
    one.NextInt(100);
    states.push_back(one.seed());
  }
  EXPECT_EQ(states, (std::vector<uint64_t>{25214903928ULL, 206026503483683ULL, 245470556921330ULL}));

  KvRandom negative(-1);  // the two's-complement pattern is the state, unscrambled
  // With a state of all ones, which is -1, one step gives c - a modulo 2^48.
  negative.NextInt(10);
  EXPECT_EQ(negative.seed(), 281449761806750ULL);

  // The first state from seed 1 has 518841976 in its low 30 bits. Divided by 2^30 that is about
  // 0.4832, times 10.
  EXPECT_EQ(KvRandom(1).NextFloat(10), 4.83209228515625f) << "fractions use the low 30 bits";
}

TEST(KvRandom, EmptyRangesReturnFromWithoutAStep) {
  KvRandom g(7);
  EXPECT_EQ(g.Range(5, 5), 5);
  EXPECT_EQ(g.Range(5, 3), 5);
  EXPECT_EQ(g.Range(2.0f, 1.0f), 2.0f);
  EXPECT_EQ(g.seed(), 7u);
  // A range with one possible result still takes a step, unlike the empty ranges above, which
  // leave the seed at 7.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(g.Range(0, 1), 0);
  EXPECT_NE(g.seed(), 7u);
  for (int i = 0; i < 200; ++i) {
    int v = g.Range(-3, 4);
    EXPECT_TRUE(v >= -3 && v < 4) << v;
    float f = g.Range(1.5f, 2.5f);
    // The int range leaves its upper end out, but the float range may return it, since rounding
    // can reach it.
    EXPECT_TRUE(f >= 1.5f && f <= 2.5f) << f;
  }
}

TEST(KvRandom, NextIntOfZeroIsTheLowWordSigned) {
  // The low 32 bits are all ones, which read as a signed int is -1. A bound of 0 thus returns the
  // raw word and does not divide by zero.
  KvRandom g(SeedBefore(0x0000FFFFFFFFULL));
  EXPECT_EQ(g.NextInt(0), -1);
}

TEST(KvRandom, Succeed100AtTheTopOfTheLowBits) {
  // u * 100 rounds up to exactly 100 in single precision for the 40 largest low parts.
  struct Case {
    uint64_t low;
    float rate;
    bool expected;
  };
  const uint64_t top = 1ULL << 30;
  // The comparison is strict: a draw of exactly 100 fails even at rate 100, a draw of 0 fails at
  // rate 0, and half of the range fails at 50. The 5 placed in the high bits shows that they have
  // no effect.
  for (const Case& c : {Case{top - 40, 100, false}, Case{top - 41, 100, true}, Case{0, 0, false},
                        Case{0, 0.0001f, true}, Case{top / 2, 50, false}, Case{top / 2 - 100, 50, true}}) {
    KvRandom g(SeedBefore((5ULL << 40) | c.low));
    EXPECT_EQ(g.Succeed100(c.rate), c.expected) << "low " << c.low << " rate " << c.rate;
  }
}

TEST(KvRandom, EveryDrawIsOneStep) {
  KvRandom mixed(99), plain(99);
  mixed.NextFloat(3);
  mixed.Succeed100(50);
  mixed.NextDouble(1);
  mixed.Range(0, 10);
  mixed.Range(0.f, 10.f);
  // Five draws of different kinds must leave the same state as five plain ones, so changing the
  // kind of a draw does not shift those after it.
  for (int i = 0; i < 5; ++i) plain.NextInt(1);
  EXPECT_EQ(mixed.seed(), plain.seed());
}

struct Row {
  int rate;
};
// Offers rate as a method where Row has a field; the picker must accept both.
struct Cliff {
  int score;
  int rate() const { return score; }
};

TEST(KvRandomUtil, NextIndexWalksRunningSums) {
  // seed 1 draws 28, 83, 30 from 100: 28 -> [10,30) index 1; 83 and 30 -> [30,100) index 2.
  std::vector<Row> rows = {{10}, {20}, {70}};
  KvRandom g(1);
  EXPECT_EQ(kv::KvRandomUtil::NextIndex(rows, &g), 1);
  EXPECT_EQ(kv::KvRandomUtil::NextIndex(rows, &g), 2);
  EXPECT_EQ(kv::KvRandomUtil::NextIndex(rows, &g), 2);

  // Entries with rate 0 own an empty stretch of the running sum and are never picked. 500 draws
  // are plenty to see both of the others.
  std::vector<Cliff> cliffs = {{0}, {5}, {0}, {5}};
  std::set<int> seen;
  KvRandom h(3);
  for (int i = 0; i < 500; ++i) seen.insert(kv::KvRandomUtil::NextIndex(cliffs, &h));
  EXPECT_EQ(seen, (std::set<int>{1, 3}));

  std::vector<Row> zeros = {{0}, {0}};
  // With a total of 0 there is nothing to draw from, and the first index is returned.
  EXPECT_EQ(kv::KvRandomUtil::NextIndex(zeros, &h), 0);
  std::vector<std::shared_ptr<Row>> shared = {std::make_shared<Row>(Row{0}), std::make_shared<Row>(Row{1})};
  EXPECT_EQ(kv::KvRandomUtil::Next(shared, &h)->rate, 1);
}

TEST(KvRandomUtil, NextOfAnEmptyListThrows) {
  std::vector<Row> none;
  try {
    // The null generator shows that the list is checked before anything is drawn.
    kv::KvRandomUtil::Next(none, nullptr);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "It's empty list");
  }
}

}  // namespace

namespace {

// Generators the game seeds from the clock repeat in a run started with a fixed seed.
TEST(KvUtilSeedFromClock, TheClockUnlessTheRunHasAFixedSeed) {
  engine::Random::SetFixed(false);
  EXPECT_EQ(kv::KvUtil::SeedFromClock(1234567), 1234567);

  engine::Random::InitState(7);
  engine::Random::SetFixed(true);
  // The first engine number after seeding with 7, kept to show below that taking clock seeds uses
  // up none of the engine's own numbers.
  const uint32_t engineNext = [] {
    engine::Random::InitState(7);
    return engine::Random::NextUInt();
  }();
  engine::Random::InitState(7);
  engine::Random::SetFixed(true);
  std::vector<int64_t> first;
  for (int i = 0; i < 3; ++i) first.push_back(kv::KvUtil::SeedFromClock(1234567));
  EXPECT_EQ(engine::Random::NextUInt(), engineNext) << "the engine's own sequence is untouched";
  EXPECT_EQ(std::set<int64_t>(first.begin(), first.end()).size(), 3u) << "each generator its own seed";
  for (int64_t s : first) EXPECT_GT(s, 0);

  // Seeding and then turning the fixed mode on starts the series of seeds again. The calls below
  // pass no clock value and still match, so the clock plays no part in this mode.
  engine::Random::InitState(7);
  engine::Random::SetFixed(true);  // the next run with the same seed
  std::vector<int64_t> again;
  for (int i = 0; i < 3; ++i) again.push_back(kv::KvUtil::SeedFromClock());
  EXPECT_EQ(again, first);

  engine::Random::InitState(8);
  engine::Random::SetFixed(true);
  EXPECT_NE(kv::KvUtil::SeedFromClock(), first[0]);
  // The switch is global, so it is turned off for the tests that follow.
  engine::Random::SetFixed(false);
}

}  // namespace
