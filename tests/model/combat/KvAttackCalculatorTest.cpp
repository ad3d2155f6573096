/*
 * Checks how an attack's stat lines turn into damages against the target's defence, resistances
 * and crowd-control rules. Helpers build the rule, the attack and the enemy's defence, and
 * MakeDamages then returns a set with one damage for each line that could be handled. The
 * calculator draws from its own generator, seeded from the world clock when it is constructed, so
 * a test that cares about draws sets the clock first. Such tests run a second generator with the
 * same seed and repeat the draws in the same order, so a changed number or order of draws breaks
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/combat/CombatDoubles.h"
#include "model/combat/KvAttackCalculator.h"
#include "model/rules/RuleCc.h"

namespace kv {
namespace {

using testing::FakeUnit;
using testing::FakeWorld;
using testing::LogCapture;

// Only damage over time gets the poison effect. The result is shared and const, so several stat
// lines can refer to one rule.
std::shared_ptr<const RuleCc> Rule(KvCcType type, float fireRate, float duration, float v1 = 0) {
  auto rule = std::make_shared<RuleCc>();
  rule->type = type;
  rule->effect = type == KvCcType::DotDamage ? KvCcEffectType::Poison : KvCcEffectType::None;
  rule->fireRate = fireRate;
  rule->duration = duration;
  rule->v1 = v1;
  return rule;
}

// Sets the three multipliers to 1, so that the damage is the bare line value until a test changes
// them.
KvAttack Plain(std::vector<KvStat> lines) {
  KvAttack a;
  a.attacks = std::move(lines);
  a.cool = 1;
  a.attackRate = 1;
  a.attackBoost = 1;
  return a;
}

class KvAttackCalculatorTest : public ::testing::Test {
protected:
  // Declared before the units because they keep a pointer to it: it is built first and destroyed
  // last.
  FakeWorld world;
  FakeUnit hero{KvUnitType::Hero, 1, {0, 0}, &world};
  // The offset (3, 4) has length 5, which makes the direction from the hero exactly (0.6, 0.8).
  FakeUnit enemy{KvUnitType::Enemy, 7, {3, 4}, &world};

  // Enemy with 1000 life and the given defence lines.
  void Defends(std::vector<KvStat> lines) {
    // Life is added on each call because a refresh replaces all lines, including those of the case
    // before.
    lines.push_back(KvStat(KvStatType::Life, 1000, 1000));
    enemy.With(lines);
  }
};

TEST_F(KvAttackCalculatorTest, OneDamagePerLineAfterDefenceAndResistances) {
  struct Case {
    const char* name;
    KvStatType attack;
    std::vector<KvStat> defence;
    float amount;
  };
  // Defence acts first, then the resistance: 10 is halved to 5, and a resist of 0.2 leaves 4. A
  // defence range counts by its middle, so 500 to 1500 acts as 1000. Resists above 1 stop at zero
  // damage and don't turn into healing, while negative ones raise it: 10 x 1.5 = 15.
  const Case cases[] = {
      {"defence 1000 halves", KvStatType::PhysicalAttack, {KvStat(KvStatType::Defense, 1000, 1000)}, 5},
      {"then physical resist 0.2",
       KvStatType::PhysicalAttack,
       {KvStat(KvStatType::Defense, 500, 1500), KvStat(KvStatType::PhysicalResist, 0.2f, 0.2f)},
       4},
      {"physical resist above 1", KvStatType::PhysicalAttack, {KvStat(KvStatType::PhysicalResist, 1.5f, 1.5f)}, 0},
      {"negative physical resist", KvStatType::PhysicalAttack, {KvStat(KvStatType::PhysicalResist, -0.5f, -0.5f)}, 15},
      {"magic ignores defence", KvStatType::FireAttack, {KvStat(KvStatType::Defense, 1000, 1000)}, 10},
      {"magic resist 1", KvStatType::ColdAttack, {KvStat(KvStatType::MagicResist, 1, 1)}, 0},
      {"magic resist above 1", KvStatType::LightningAttack, {KvStat(KvStatType::MagicResist, 2, 2)}, 0},
      {"negative magic resist", KvStatType::FireAttack, {KvStat(KvStatType::MagicResist, -0.5f, -0.5f)}, 15},
      {"physical ignores magic resist", KvStatType::PhysicalAttack, {KvStat(KvStatType::MagicResist, 1, 1)}, 10},
      {"poison without a rule is halved", KvStatType::PoisonAttack, {}, 5},
  };
  for (const auto& c : cases) {
    Defends(c.defence);
    // A new calculator per case seeds its generator again from the unchanged clock, so no case
    // depends on the draws of those before it.
    KvAttackCalculator calc(hero);
    auto set = calc.MakeDamages(Plain({KvStat(c.attack, 10, 10)}), &enemy);
    ASSERT_EQ(set.damages.size(), 1u) << c.name;
    EXPECT_NEAR(set.damages[0].amount, c.amount, 1e-5f) << c.name;
    EXPECT_EQ(set.damages[0].from, hero.key()) << c.name;
    EXPECT_EQ(set.damages[0].to, enemy.key()) << c.name;
    EXPECT_FALSE(set.damages[0].cc) << c.name;
  }
}

TEST_F(KvAttackCalculatorTest, CrowdControlByRule) {
  struct Case {
    const char* name;
    KvStatType attack;
    float value;
    std::shared_ptr<const RuleCc> rule;
    std::vector<KvStat> defence;
    float amount;     // the immediate damage
    // When false, no effect may be present, and the two fields below are not checked.
    bool fires;
    float remain;
    // The meaning depends on the kind: damage per unit of time for damage over time, the rule's
    // own factor for slow, and 0 for hurt even though its rule carries 9.
    float v1;
  };
  // Poison that takes hold deals a tenth at once, 10 to 1, and spreads the full value over the
  // duration: 10 / 4 = 2.5. Halving the duration leaves the rate at 20 / 4 = 5 but cuts the time
  // from 4 to 2, so the total drops from 20 to 10. Fire rates of 1 and 0 make the rows certain
  // whatever is drawn.
  const Case cases[] = {
      {"poison that takes hold", KvStatType::PoisonAttack, 10, Rule(KvCcType::DotDamage, 1, 4), {}, 1, true, 4, 2.5f},
      {"poison that does not", KvStatType::PoisonAttack, 10, Rule(KvCcType::DotDamage, 0, 4), {}, 5, false, 0, 0},
      {"physical dot spreads the value before defence",
       KvStatType::PhysicalAttack, 20, Rule(KvCcType::DotDamage, 1, 4),
       {KvStat(KvStatType::Defense, 1000, 1000)}, 10, true, 4, 5},
      {"duration reduction shortens, not the rate",
       KvStatType::PhysicalAttack, 20, Rule(KvCcType::DotDamage, 1, 4),
       {KvStat(KvStatType::MagicDurationReduction, 0.5f, 0.5f)}, 20, true, 2, 5},
      {"slow carries its factor", KvStatType::ColdAttack, 10, Rule(KvCcType::Slow, 1, 3, 0.4f), {}, 10, true, 3, 0.4f},
      {"hurt", KvStatType::PhysicalAttack, 10, Rule(KvCcType::Hurt, 1, 0.5f, 9), {}, 10, true, 0.5f, 0},
      {"no cc once magic is fully resisted",
       KvStatType::FireAttack, 10, Rule(KvCcType::Hurt, 1, 1), {KvStat(KvStatType::MagicResist, 1, 1)}, 0, false, 0, 0},
      {"other kinds never ride on a hit",
       KvStatType::PhysicalAttack, 10, Rule(KvCcType::Freeze, 1, 2), {}, 10, false, 0, 0},
      {"zero duration never fires", KvStatType::PhysicalAttack, 10, Rule(KvCcType::Hurt, 1, 0), {}, 10, false, 0, 0},
      {"zero value puts nothing on", KvStatType::PhysicalAttack, 0, Rule(KvCcType::Hurt, 1, 1), {}, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    Defends(c.defence);
    KvAttackCalculator calc(hero);
    KvStat line(c.attack, c.value, c.value, KvStatMagicType::None, c.rule);
    auto set = calc.MakeDamages(Plain({line}), &enemy);
    ASSERT_EQ(set.damages.size(), 1u) << c.name;
    const KvDamage& d = set.damages[0];
    EXPECT_NEAR(d.amount, c.amount, 1e-5f) << c.name;
    // Has to stop the test on a mismatch, since the effect is dereferenced right after.
    ASSERT_EQ(d.cc.has_value(), c.fires) << c.name;
    if (c.fires) {
      EXPECT_EQ(d.cc->type, c.rule->type) << c.name;
      EXPECT_EQ(d.cc->effect, c.rule->effect) << c.name;
      EXPECT_NEAR(d.cc->remain, c.remain, 1e-5f) << c.name;
      EXPECT_NEAR(d.cc->v1, c.v1, 1e-5f) << c.name;
      EXPECT_FLOAT_EQ(d.cc->nextTick, 0) << c.name;
    }
  }
}

TEST_F(KvAttackCalculatorTest, MagicResistLowersTheFireRate) {
  Defends({KvStat(KvStatType::MagicResist, 0.5f, 0.5f)});
  // One calculator serves all hits. Making one per hit would seed it alike each time and repeat
  // the same draw 4000 times.
  KvAttackCalculator calc(hero);
  auto attack = Plain({KvStat(KvStatType::FireAttack, 10, 10, KvStatMagicType::None, Rule(KvCcType::Hurt, 1, 1))});
  int fired = 0;
  const int hits = 4000;
  for (int i = 0; i < hits; ++i) fired += calc.MakeDamages(attack, &enemy).damages[0].cc ? 1 : 0;
  // The rate is 1 x (1 - 0.5) = 0.5. The standard deviation over 4000 hits is about 0.008, so the
  // tolerance is wide, and the seed repeats from run to run.
  EXPECT_NEAR(static_cast<double>(fired) / hits, 0.5, 0.05);
}

TEST_F(KvAttackCalculatorTest, DrawsFromItsOwnGeneratorSeededByTheWorldClock) {
  // Must come before the calculator is built, as the seed is taken then: 1.2345 x 1000 = 1234.5,
  // rounded up to 1235.
  world.clock.SetPlayTime(1.2345f);
  KvAttackCalculator calc(hero);
  EXPECT_EQ(calc.random().seed(), 1235u);  // ceil(timestamp x 1000)
  uint64_t worldSeed = world.rand.seed();

  Defends({});
  KvRandom expected(1235);
  auto set = calc.MakeDamages(Plain({KvStat(KvStatType::PhysicalAttack, 10, 20)}), &enemy);
  EXPECT_FLOAT_EQ(set.damages[0].amount, expected.Range(10.0f, 20.0f));
  EXPECT_GE(set.damages[0].amount, 10);
  EXPECT_LT(set.damages[0].amount, 20);
  // The seed moves on with each draw, so equal seeds mean that both generators have drawn equally
  // often: one value for this line.
  EXPECT_EQ(calc.random().seed(), expected.seed());
  EXPECT_EQ(world.rand.seed(), worldSeed);  // the world's sequence is untouched

  // A fixed value and a rule without duration draw nothing.
  auto fixed = Plain({KvStat(KvStatType::PhysicalAttack, 10, 10, KvStatMagicType::None, Rule(KvCcType::Hurt, 1, 0))});
  calc.MakeDamages(fixed, &enemy);
  EXPECT_EQ(calc.random().seed(), expected.seed());
  // A rule with a duration draws once, even when it cannot fire.
  auto never = Plain({KvStat(KvStatType::PhysicalAttack, 10, 10, KvStatMagicType::None, Rule(KvCcType::Hurt, 0, 1))});
  calc.MakeDamages(never, &enemy);
  // Makes the same single draw on the replay side. A rate of 0 doesn't skip the roll, so setting
  // one to 0 leaves later draws where they were.
  expected.NextDouble(1.0);
  EXPECT_EQ(calc.random().seed(), expected.seed());
}

// Each hit takes three draws: the physical value, the roll for slow and the fire value. The fire
// line has no rule and so no roll.
TEST_F(KvAttackCalculatorTest, DrawsPerLineAreValueThenCrowdControl) {
  world.clock.SetPlayTime(2.0f);
  Defends({KvStat(KvStatType::MagicResist, 0.5f, 0.5f)});
  KvAttackCalculator calc(hero);
  auto slow = Rule(KvCcType::Slow, 0.8f, 2, 0.3f);
  auto attack = Plain({KvStat(KvStatType::PhysicalAttack, 10, 20, KvStatMagicType::None, slow),
                       KvStat(KvStatType::FireAttack, 5, 8)});
  KvRandom replay(2000);
  // Repeating the hit on one generator exposes a wrong order or an extra draw, because the
  // sequences would drift apart.
  for (int hit = 0; hit < 20; ++hit) {
    auto set = calc.MakeDamages(attack, &enemy);
    float physical = replay.Range(10.0f, 20.0f);
    // Magic resist lowers the chance of slow even on a physical line, here to 0.4, while the
    // physical damage itself stays unreduced.
    bool slowed = replay.NextDouble(1.0) < 0.5f * 0.8f;  // the fire rate lowered by magic resist
    float fire = replay.Range(5.0f, 8.0f) * 0.5f;
    ASSERT_EQ(set.damages.size(), 2u);
    EXPECT_FLOAT_EQ(set.damages[0].amount, physical) << hit;
    EXPECT_EQ(set.damages[0].cc.has_value(), slowed) << hit;
    EXPECT_FLOAT_EQ(set.damages[1].amount, fire) << hit;
  }
}

TEST_F(KvAttackCalculatorTest, MultipliersScaleTheValue) {
  Defends({});
  KvAttackCalculator calc(hero);
  KvAttack a = Plain({KvStat(KvStatType::PhysicalAttack, 10, 10), KvStat(KvStatType::FireAttack, 4, 4)});
  a.attackRate = 0.5f;
  a.cool = 2;
  a.attackBoost = 1.5f;
  auto set = calc.MakeDamages(a, &enemy);
  ASSERT_EQ(set.damages.size(), 2u);
  EXPECT_FLOAT_EQ(set.damages[0].amount, 15);
  EXPECT_FLOAT_EQ(set.damages[1].amount, 6);
}

TEST_F(KvAttackCalculatorTest, SetCarriesTheAttacksModifiersAndDirection) {
  Defends({});
  KvAttackCalculator calc(hero);
  // With no lines there are no damages, but the set still carries power, delay, shake and
  // direction.
  KvAttack empty = Plain({});
  empty.power = 2.5f;
  empty.delay = 0.2f;
  empty.shake = KvCamShake::High;
  auto set = calc.MakeDamages(empty, &enemy);
  EXPECT_TRUE(set.damages.empty());
  EXPECT_FLOAT_EQ(set.power, 2.5f);
  EXPECT_FLOAT_EQ(set.delay, 0.2f);
  EXPECT_EQ(set.shake, KvCamShake::High);
  EXPECT_NEAR(set.direction.x, 0.6f, 1e-6f);  // hero (0,0) to enemy (3,4)
  EXPECT_NEAR(set.direction.y, 0.8f, 1e-6f);

  // A given origin replaces the hero's position: from (3, 0) to (3, 4) points straight up.
  auto fromPoint = calc.MakeDamages(empty, &enemy, KvVec(3, 0));
  EXPECT_NEAR(fromPoint.direction.x, 0, 1e-6f);
  EXPECT_NEAR(fromPoint.direction.y, 1, 1e-6f);
}

TEST_F(KvAttackCalculatorTest, SamePointGivesZeroDirectionNotNaN) {
  Defends({});
  // With no distance between the two, normalising would divide zero by zero. The direction has to
  // come out as zero and the damage must still be dealt.
  enemy.SetPosition(hero.pos());
  KvAttackCalculator calc(hero);
  auto set = calc.MakeDamages(Plain({KvStat(KvStatType::PhysicalAttack, 10, 10)}), &enemy);
  EXPECT_FALSE(std::isnan(set.direction.x) || std::isnan(set.direction.y));
  EXPECT_EQ(set.direction, KvVec::zero);
  EXPECT_FLOAT_EQ(set.damages[0].amount, 10);
}

TEST_F(KvAttackCalculatorTest, LinesWithoutADamageAreSkipped) {
  Defends({});
  KvAttackCalculator calc(hero);
  LogCapture errors;
  // Defense is no kind of attack: its line is logged and skipped, and the line after it is still
  // handled.
  auto set = calc.MakeDamages(
      Plain({KvStat(KvStatType::Defense, 10, 10), KvStat(KvStatType::PhysicalAttack, 10, 10)}), &enemy);
  ASSERT_EQ(set.damages.size(), 1u);
  EXPECT_FLOAT_EQ(set.damages[0].amount, 10);
  EXPECT_TRUE(errors.Has("Can not found handler Defense"));

  FakeUnit rock(KvUnitType::Object, 3, {1, 1}, &world);
  rock.block.reset();  // a kind without stats
  EXPECT_TRUE(calc.MakeDamages(Plain({KvStat(KvStatType::FireAttack, 10, 10)}), &rock).damages.empty());
  EXPECT_TRUE(calc.MakeDamages(Plain({KvStat(KvStatType::PhysicalAttack, 10, 10)}), nullptr).damages.empty());
  // The single-line call reports a missing target by an empty result, where MakeDamages returns a
  // set without damages.
  EXPECT_FALSE(calc.MakeDamage(KvStat(KvStatType::PhysicalAttack, 1, 1), nullptr));
}

TEST_F(KvAttackCalculatorTest, BrokenDefenceNeverYieldsNaN) {
  Defends({KvStat(KvStatType::Defense, -1000, -1000)});
  KvAttackCalculator calc(hero);
  auto set = calc.MakeDamages(Plain({KvStat(KvStatType::PhysicalAttack, 10, 10)}), &enemy);
  ASSERT_EQ(set.damages.size(), 1u);
  // Only finiteness is required; the amount for such a defence is not pinned.
  EXPECT_TRUE(std::isfinite(set.damages[0].amount));
}

TEST(KvAttackTest, CloneCopiesLinesAndSharesTheirRules) {
  KvAttack a = Plain({KvStat(KvStatType::FireAttack, 1, 2, KvStatMagicType::Magic, Rule(KvCcType::Slow, 1, 1))});
  a.ricochet = 3;
  a.piercing = true;
  a.ricochetReduce = 0.2f;
  KvAttack b = a.Clone();
  // The lines are copied by value, so this edit must not reach the first attack, while the rule
  // behind both stays one object, as the pointer comparison at the end shows.
  b.attacks[0].minV = 9;
  b.ricochet = 1;
  EXPECT_FLOAT_EQ(a.attacks[0].minV, 1);
  EXPECT_EQ(a.ricochet, 3);
  EXPECT_TRUE(b.piercing);
  EXPECT_FLOAT_EQ(b.ricochetReduce, 0.2f);
  EXPECT_EQ(b.attacks[0].cc.get(), a.attacks[0].cc.get());
}

}  // namespace
}  // namespace kv
