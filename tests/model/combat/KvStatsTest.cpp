/*
 * Checks how a stat block turns its lines into life, sums and speeds, and how crowd control
 * entries are added, ticked, expired and saved. Most tests fill a block through Refresh, since
 * without it total life is 0, then add entries with AddCc and drive OnTick with a hand-set clock.
 * Each tick starts by discarding the previous tick's results, so dotDamages and removed must be
 * read before the next one. Life is stored as a fraction in hpRate, and hp is derived from it and
 * the total.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/math/KvTime.h"
#include "model/combat/KvStats.h"

namespace kv {
namespace {

// Fields not set here keep their defaults. In particular nextTick stays 0, which marks damage over
// time that has not ticked yet.
KvCc Cc(KvCcType type, float v1, float remain) {
  KvCc cc;
  cc.type = type;
  cc.v1 = v1;
  cc.remain = remain;
  return cc;
}

// A stat block with 100 life, as every owner refreshes it before use.
KvStats Block(std::vector<KvStat> extra = {}) {
  KvStats s;
  // The 100 life makes the arithmetic readable: a change of 30 hp moves hpRate by 0.3.
  extra.insert(extra.begin(), KvStat(KvStatType::Life, 100, 100));
  s.Refresh(extra);
  return s;
}

// Play time and deltaTime are set separately because they serve different purposes: damage over
// time is scheduled against the play time, while entries have their remaining time counted down
// tick by tick. Callers must keep the two consistent themselves.
void TickAt(KvStats& s, KvTime& clock, float timestamp, float dt) {
  clock.SetPlayTime(timestamp);
  clock.deltaTime = dt;
  s.OnTick(clock);
}

TEST(KvStatsTest, RefreshSumsLifeBoostsAndKeepsTheLifeFraction) {
  KvStats s;
  // Set before the first Refresh, so the test shows that refreshing derives hp from the fraction
  // and does not refill it: 180 x 0.5 = 90.
  s.hpRate = 0.5f;
  s.Refresh({KvStat(KvStatType::Life, 10, 100), KvStat(KvStatType::Life, 0, 50),
             KvStat(KvStatType::LifeBoost, 0.1f, 0.2f), KvStat(KvStatType::CoolReduction, 0.1f, 0.25f)});
  EXPECT_FLOAT_EQ(s.totalLife, 180);  // (100 + 50) x (1 + 0.2): maxV only
  EXPECT_FLOAT_EQ(s.hp(), 90);
  EXPECT_FLOAT_EQ(s.atkSpdBase, 1.25f);
  EXPECT_FLOAT_EQ(s.atkSpdBoost, 1.25f);
  EXPECT_TRUE(s.dirty);

  // Refresh replaces the earlier lines and does not add to them. The boost of 0.2 is gone, so the
  // total is 300 and hp is 300 x 0.5 = 150.
  s.Refresh({KvStat(KvStatType::Life, 0, 300)});
  EXPECT_FLOAT_EQ(s.hp(), 150);  // a new total changes hp in proportion
  EXPECT_EQ(s.all.size(), 1u);
}

TEST(KvStatsTest, SumsReadOnlyTheirTypes) {
  KvStats s = Block({KvStat(KvStatType::Defense, 10, 20), KvStat(KvStatType::FireAttack, 1, 3),
                     KvStat(KvStatType::Defense, 0, 4), KvStat(KvStatType::PhysicalAttack, 5, 7),
                     KvStat(KvStatType::PhysicalResist, 0.2f, 0.4f)});
  // Averages are taken per line and then added: (10 + 20) / 2 + (0 + 4) / 2 = 17.
  EXPECT_FLOAT_EQ(s.GetAvgSum(KvStatType::Defense), 17);
  EXPECT_FLOAT_EQ(s.GetMinSum(KvStatType::Defense), 10);
  EXPECT_FLOAT_EQ(s.GetMaxSum(KvStatType::Defense), 24);
  // The second type contributes its own average, (0.2 + 0.4) / 2 = 0.3, on top of the 17.
  EXPECT_FLOAT_EQ(s.GetAvgSum2(KvStatType::Defense, KvStatType::PhysicalResist), 17.3f);
  EXPECT_FLOAT_EQ(s.GetAvgSum(KvStatType::MagicResist), 0);
  KvStat sum = s.GetSum(KvStatType::Defense);
  EXPECT_EQ(sum.type, KvStatType::Defense);
  EXPECT_FLOAT_EQ(sum.minV, 10);
  EXPECT_FLOAT_EQ(sum.maxV, 24);

  auto attacks = s.GetAllAttacks();
  ASSERT_EQ(attacks.size(), 2u);
  EXPECT_EQ(attacks[0].type, KvStatType::FireAttack);  // supplied order
  EXPECT_EQ(attacks[1].type, KvStatType::PhysicalAttack);
  EXPECT_EQ(s.GetAll(KvStatType::Defense).size(), 2u);
}

TEST(KvStatsTest, LifeStaysWithinZeroAndOne) {
  KvStats s = Block();
  s.ReduceHp(30);
  EXPECT_FLOAT_EQ(s.hpRate, 0.7f);
  // 70 + 500 would be far above the total, so the fraction is clamped to 1; the matching reduction
  // below is clamped to 0.
  s.AddHp(500);
  EXPECT_FLOAT_EQ(s.hpRate, 1);
  s.ReduceHp(500);
  EXPECT_FLOAT_EQ(s.hpRate, 0);
  EXPECT_TRUE(s.IsDead());

  s.hpRate = 0.0099f;  // hp 0.99 truncates to 0
  EXPECT_TRUE(s.IsDead());
  // Exactly 1 hp is the smallest living value with 100 total life, because death is judged on the
  // truncated whole number.
  s.hpRate = 0.01f;
  EXPECT_FALSE(s.IsDead());
  s.Kill();
  EXPECT_TRUE(s.IsDead());
}

TEST(KvStatsTest, LifeChangeWithoutTotalLifeLeavesTheFractionNumeric) {
  KvStats s;  // never refreshed
  // Total life is 0 here, so a plain division would give 0 / 0, which is NaN, and NaN would then
  // spread through every later life calculation. The change must leave the fraction as it was,
  // even for a non-zero amount such as the 10 below.
  s.ReduceHp(0);
  s.AddHp(0);
  s.ReduceHp(10);
  EXPECT_FALSE(std::isnan(s.hpRate));
  EXPECT_FLOAT_EQ(s.hpRate, 1);
}

TEST(KvStatsTest, StackLimitDropsTheOldestSilently) {
  struct Case {
    KvCcType type;
    int added;
    int kept;
  };
  const Case cases[] = {
      {KvCcType::Slow, 3, 2}, {KvCcType::Fast, 3, 2}, {KvCcType::Hurt, 5, 4}, {KvCcType::DotDamage, 6, 4}};
  for (const auto& c : cases) {
    KvStats s = Block();
    // Each entry gets its own strength, 0.1, 0.2 and so on, so the check can tell which ones were
    // dropped. AddCc still returns true when it has to push out an older entry.
    for (int i = 0; i < c.added; ++i) ASSERT_TRUE(s.AddCc(Cc(c.type, 0.1f * (i + 1), 5)));
    const auto* list = s.ccs.Find(c.type);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(static_cast<int>(list->size()), c.kept) << EnumName(c.type);
    // The newest remain, oldest first.
    EXPECT_FLOAT_EQ(list->front().v1, 0.1f * (c.added - c.kept + 1));
    EXPECT_FLOAT_EQ(list->back().v1, 0.1f * c.added);
    // Entries pushed out by the limit are not reported as removed, unlike those that expire or are
    // cleared.
    EXPECT_TRUE(s.removed.empty());
    EXPECT_EQ(KvStats::MaximumOverlap(c.type), c.kept);
  }
}

TEST(KvStatsTest, ImmuneTypeIsRefused) {
  KvStats s = Block();
  s.ccImmuneSet.insert(KvCcType::Hurt);
  // Refresh left the flag set, so it is cleared first to show that a refused entry does not mark
  // the block for recalculation.
  s.dirty = false;
  EXPECT_FALSE(s.AddCc(Cc(KvCcType::Hurt, 0, 1)));
  EXPECT_FALSE(s.HasCc(KvCcType::Hurt));
  // A refusal must not even create an empty list for the type, as that would show up in the saved
  // form and in the order of types.
  EXPECT_EQ(s.ccs.Find(KvCcType::Hurt), nullptr);
  EXPECT_FALSE(s.dirty);
  EXPECT_TRUE(s.AddCc(Cc(KvCcType::Slow, 0.1f, 1)));
  EXPECT_TRUE(s.HasCc(KvCcType::Slow));
}

TEST(KvStatsTest, SpeedsFromCrowdControl) {
  struct Case {
    const char* name;
    std::vector<KvStat> lines;
    std::vector<KvCc> ccs;
    float move;
    float attack;
  };
  const Case cases[] = {
      {"two slows", {}, {Cc(KvCcType::Slow, 0.3f, 5), Cc(KvCcType::Slow, 0.3f, 5)}, 0.4f, 0.4f},
      {"three freezes never go negative",
       {},
       {Cc(KvCcType::Freeze, 0, 5), Cc(KvCcType::Freeze, 0, 5), Cc(KvCcType::Freeze, 0, 5)},
       0,
       0},
      {"walk boost and fast", {KvStat(KvStatType::WalkBoost, 0.2f, 0.4f)}, {Cc(KvCcType::Fast, 0.5f, 5)}, 1.8f, 1.5f},
      {"separate ups",
       {KvStat(KvStatType::CoolReduction, 0, 0.5f)},
       {Cc(KvCcType::MoveSpeedUp, 0.25f, 5), Cc(KvCcType::AttackSpeedUp, 0.5f, 5)},
       1.25f,
       2.0f},
      {"types without speed", {}, {Cc(KvCcType::Hurt, 3, 5), Cc(KvCcType::DotDamage, 3, 5)}, 1, 1},
  };
  for (const auto& c : cases) {
    KvStats s = Block(c.lines);
    for (const auto& cc : c.ccs) s.AddCc(cc);
    // Called directly because no tick runs here; in the tick tests OnTick does the recalculation.
    s.CalculateSpeed();
    EXPECT_NEAR(s.moveSpdBoost, c.move, 1e-6f) << c.name;
    EXPECT_NEAR(s.atkSpdBoost, c.attack, 1e-6f) << c.name;
  }
}

TEST(KvStatsTest, DamageOverTimeTicksOnTimeAndPaysForLateness) {
  KvStats s = Block();
  KvTime clock(240);
  s.AddCc(Cc(KvCcType::DotDamage, 10, 2));

  // With nextTick still 0 the entry is due at once, but the time since 0 is not counted as
  // lateness. It pays 10 x 0.5 = 5 and schedules the next tick for 5.5.
  TickAt(s, clock, 5.0f, 0.5f);  // first tick after it was added
  ASSERT_EQ(s.dotDamages.size(), 1u);
  EXPECT_FLOAT_EQ(s.dotDamages[0].amount, 5);
  EXPECT_TRUE(s.dotDamages[0].from.IsEmpty());
  EXPECT_TRUE(s.dotDamages[0].to.IsEmpty());

  TickAt(s, clock, 5.2f, 0.2f);  // before the next tick: nothing, and last tick's results are gone
  EXPECT_TRUE(s.dotDamages.empty());

  TickAt(s, clock, 5.5f, 0.3f);
  ASSERT_EQ(s.dotDamages.size(), 1u);
  EXPECT_FLOAT_EQ(s.dotDamages[0].amount, 5);

  // The tick was due at 6.0, so the payment covers 0.5 + 0.1 seconds: 10 x 0.6 = 6. The next one
  // is scheduled from the actual time, 6.1 + 0.5 = 6.6, so lateness already paid for is not paid
  // again.
  TickAt(s, clock, 6.1f, 0.6f);  // 0.1 s late
  ASSERT_EQ(s.dotDamages.size(), 1u);
  EXPECT_NEAR(s.dotDamages[0].amount, 6, 1e-4f);
  EXPECT_FLOAT_EQ(s.ccs.Find(KvCcType::DotDamage)->front().nextTick, 6.6f);
}

TEST(KvStatsTest, DamageOverTimeNeverOutlastsItsEntry) {
  KvStats s = Block();
  KvTime clock(240);
  s.AddCc(Cc(KvCcType::DotDamage, 10, 2));
  float total = 0;
  int ticks = 0;
  // The loop ends when the entry itself disappears; the limit of 100 only stops a block that never
  // expires it from hanging the test.
  for (float t = 1.0f; s.HasCc(KvCcType::DotDamage) && ticks < 100; t += 0.5f, ++ticks) {
    TickAt(s, clock, t, 0.5f);
    for (const auto& d : s.dotDamages) total += d.amount;
  }
  EXPECT_NEAR(total, 20, 1e-3f);  // remain x v1
  EXPECT_LT(ticks, 100);
}

// The total paid must match the duration at any frame length. With 0.7 s at 10 per second it must
// be 7, while whole half-second payments could only give 5 or 10. A 0.2 s entry must pay 2, less
// than one full tick.
TEST(KvStatsTest, DamageOverTimeEndingBetweenTicksPaysItsDurationOnce) {
  struct Case {
    const char* name;
    float duration;
    float frame;
  };
  const Case cases[] = {
      {"ends a fifth of a second after a tick", 0.7f, 0.5f},
      {"shorter than one tick", 0.2f, 0.5f},
      {"every tick late", 2.0f, 0.3f},
      {"frames that divide the tick", 1.2f, 0.25f},
      {"sixty frames a second", 1.3f, 1.0f / 60},
      {"sixty frames a second, ending on a tick", 2.0f, 1.0f / 60},
  };
  for (const Case& c : cases) {
    KvStats s = Block();
    KvTime clock(240);
    s.AddCc(Cc(KvCcType::DotDamage, 10, c.duration));
    float total = 0;
    int frame = 0;
    for (; s.HasCc(KvCcType::DotDamage) && frame < 1000; ++frame) {
      TickAt(s, clock, 1.0f + static_cast<float>(frame) * c.frame, c.frame);
      for (const auto& d : s.dotDamages) {
        // A tick with nothing left to pay must add no record at all, not one with a zero or
        // negative amount.
        EXPECT_GT(d.amount, 0) << c.name << ", frame " << frame;
        total += d.amount;
      }
    }
    EXPECT_LT(frame, 1000) << c.name;
    EXPECT_NEAR(total, c.duration * 10, 1e-3f) << c.name;  // duration x v1
  }
}

TEST(KvStatsTest, RunOutDamageOverTimeDealsNothing) {
  struct Case {
    const char* name;
    float remain;
  };
  // Due at once and a little late, so only the remaining time can hold the damage back.
  const Case cases[] = {{"at zero", 0}, {"below zero", -0.3f}, {"within the expiry margin", 0.0005f}};
  for (const Case& c : cases) {
    KvStats s = Block();
    KvTime clock(240);
    KvCc poison = Cc(KvCcType::DotDamage, 10, c.remain);
    // Due at 4.9 and ticked at 5.0, the entry would pay 10 x 0.6 = 6 if the remaining time did not
    // limit it.
    poison.nextTick = 4.9f;
    s.AddCc(poison);
    TickAt(s, clock, 5.0f, 0.1f);
    EXPECT_TRUE(s.dotDamages.empty()) << c.name;
    EXPECT_FALSE(s.HasCc(KvCcType::DotDamage)) << c.name;
    EXPECT_EQ(s.removed.size(), 1u) << c.name;
  }

  // Cleared between ticks: the next tick, late, pays nothing for the time after the clearing.
  KvStats s = Block();
  KvTime clock(240);
  s.AddCc(Cc(KvCcType::DotDamage, 10, 5));
  TickAt(s, clock, 1.0f, 0.5f);
  ASSERT_EQ(s.dotDamages.size(), 1u);
  // The payment at 1.0 already covered the time up to 1.5. The tick at 1.7 is overdue, but the
  // cleared entry has no remaining time left to charge for.
  s.RemoveAllCc();
  TickAt(s, clock, 1.7f, 0.7f);
  EXPECT_TRUE(s.dotDamages.empty());
  EXPECT_FALSE(s.HasCc(KvCcType::DotDamage));
}

TEST(KvStatsTest, EntriesExpireOnTheFirstTickThatFindsThemRunOut) {
  KvStats s = Block();
  KvTime clock(240);
  // A remaining time this small counts as run out, so float residue left by repeated subtraction
  // does not keep an entry alive for another tick.
  s.AddCc(Cc(KvCcType::Slow, 0.5f, 0.0005f));
  s.AddCc(Cc(KvCcType::Hurt, 0, 0.3f));
  s.CalculateSpeed();
  EXPECT_FLOAT_EQ(s.moveSpdBoost, 0.5f);

  TickAt(s, clock, 1.0f, 0.1f);
  ASSERT_EQ(s.removed.size(), 1u);
  EXPECT_EQ(s.removed[0].type, KvCcType::Slow);
  EXPECT_FLOAT_EQ(s.moveSpdBoost, 1);  // recomputed without the slow
  // The tick that removed the slow also recalculated the speeds and cleared the flag.
  EXPECT_FALSE(s.dirty);
  EXPECT_NE(s.ccs.Find(KvCcType::Slow), nullptr);  // the list stays, empty

  // 0.3 is checked, then decreased: it survives three 0.1 s ticks and leaves on the fourth.
  for (int i = 0; i < 2; ++i) {
    TickAt(s, clock, 1.1f + 0.1f * i, 0.1f);
    EXPECT_TRUE(s.removed.empty());
    EXPECT_TRUE(s.HasCc(KvCcType::Hurt));
  }
  // The first of the four ticks was the one that removed the slow; together with the two in the
  // loop, it brought the remaining 0.3 down to about 0.
  TickAt(s, clock, 1.3f, 0.1f);
  ASSERT_EQ(s.removed.size(), 1u);
  EXPECT_EQ(s.removed[0].type, KvCcType::Hurt);
  EXPECT_FALSE(s.HasCc(KvCcType::Hurt));
}

TEST(KvStatsTest, RecoverAllClearsOnTheNextTick) {
  KvStats s = Block();
  KvTime clock(240);
  s.AddCc(Cc(KvCcType::Slow, 0.3f, 5));
  s.AddCc(Cc(KvCcType::Hurt, 0, 5));
  s.CalculateSpeed();
  s.hpRate = 0.2f;

  // Only the remaining times are set to zero. Removal, the list of removed entries and the new
  // speed wait for the next tick, so the speed is still 1 - 0.3 = 0.7 below.
  s.RecoverAll();
  EXPECT_FLOAT_EQ(s.hpRate, 1);
  EXPECT_TRUE(s.removed.empty());
  ASSERT_TRUE(s.HasCc(KvCcType::Slow));  // still there, run out
  EXPECT_FLOAT_EQ(s.ccs.Find(KvCcType::Slow)->front().remain, 0);
  EXPECT_FLOAT_EQ(s.moveSpdBoost, 0.7f);

  TickAt(s, clock, 2.0f, 0.1f);
  ASSERT_EQ(s.removed.size(), 2u);
  EXPECT_EQ(s.removed[0].type, KvCcType::Slow);  // types in the order they were first added
  EXPECT_EQ(s.removed[1].type, KvCcType::Hurt);
  EXPECT_FALSE(s.HasCc(KvCcType::Slow));
  EXPECT_FLOAT_EQ(s.moveSpdBoost, 1);
}

TEST(KvStatsTest, RemoveAllCcListsEntriesAtOnce) {
  KvStats s = Block();
  s.AddCc(Cc(KvCcType::Freeze, 0, 5));
  // In contrast to RecoverAll, the cleared entries are reported immediately, without waiting for a
  // tick.
  s.RemoveAllCc();
  ASSERT_EQ(s.removed.size(), 1u);
  EXPECT_FLOAT_EQ(s.removed[0].remain, 0);
}

TEST(KvStatsTest, SavedFormKeepsLifeCrowdControlAndImmunity) {
  KvStats s = Block({KvStat(KvStatType::Defense, 5, 5)});
  s.hpRate = 0.25f;
  KvCc hurt = Cc(KvCcType::Hurt, 0, 1.5f);
  hurt.effect = KvCcEffectType::Blood;
  s.AddCc(hurt);
  KvCc slow = Cc(KvCcType::Slow, 0.3f, 2);
  slow.v2 = 7;
  slow.nextTick = 3.5f;
  s.AddCc(slow);
  s.ccImmuneSet = {KvCcType::Freeze, KvCcType::Ghost};

  // Types are written as numbers. The crowd control map keeps the order of first adding, 9 before
  // 1, while the immune set is written in sorted order.
  Json j = ToJson(s);
  EXPECT_EQ(j.dump(),
            R"({"hpRate":0.25,"ccs":{"9":[{"type":9,"effect":4,"v1":0.0,"v2":0.0,"remain":1.5,"nextTick":0.0}],)"
            R"("1":[{"type":1,"effect":0,"v1":0.3,"v2":7.0,"remain":2.0,"nextTick":3.5}]},"ccImmune":[5,10]})");

  KvStats back(0.25f);
  ASSERT_TRUE(FromJson(j, back));
  EXPECT_FLOAT_EQ(back.hpRate, 0.25f);
  ASSERT_EQ(back.ccs.size(), 2u);
  EXPECT_EQ(back.ccs.begin()->first, KvCcType::Hurt);  // first-added order survives
  EXPECT_FLOAT_EQ(back.ccs.Find(KvCcType::Slow)->front().v2, 7);
  EXPECT_FLOAT_EQ(back.ccs.Find(KvCcType::Slow)->front().nextTick, 3.5f);
  EXPECT_EQ(back.ccImmuneSet, (std::set<KvCcType>{KvCcType::Freeze, KvCcType::Ghost}));
  // The immunity read back is in force, not merely stored.
  EXPECT_FALSE(back.AddCc(Cc(KvCcType::Ghost, 0, 1)));
  EXPECT_TRUE(back.all.empty());  // lines are rebuilt by the owner
  EXPECT_FLOAT_EQ(back.totalLife, 0);
  EXPECT_FLOAT_EQ(back.tickDot, KvStats::kDefaultTickDot);
}

TEST(KvStatsTest, ReadingRejectsAMalformedCrowdControlMap) {
  KvStats s;
  std::string error;
  EXPECT_FALSE(FromJson(Json::parse(R"({"hpRate":0.5,"ccs":[1,2]})"), s, error));
  EXPECT_FALSE(error.empty());
  // The text held a valid hpRate of 0.5, but the bad map makes the whole read fail without
  // applying it.
  EXPECT_FLOAT_EQ(s.hpRate, 1);  // unchanged
  EXPECT_FALSE(FromJson(Json::parse(R"({"ccs":{"Dragon":[]}})"), s, error));
  // Reading is more lenient than writing: type names are accepted in place of numbers, numbers may
  // come as strings, and absent fields keep their defaults.
  ASSERT_TRUE(FromJson(Json::parse(R"({"ccs":{"Slow":[{"type":"Slow","remain":"1.5"}]}})"), s, error)) << error;
  EXPECT_FLOAT_EQ(s.ccs.Find(KvCcType::Slow)->front().remain, 1.5f);
}

}  // namespace
}  // namespace kv
