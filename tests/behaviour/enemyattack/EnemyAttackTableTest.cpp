// The attack factory over the code table, and the small rules the attacks share, on enemy models
// without a world or a body.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "behaviour/enemy/attack/KvEmAttackFactory.h"
#include "behaviour/enemy/attack/KvEmAttackWomb.h"
#include "behaviour/enemy/attack/KvEmDashAttack.h"
#include "behaviour/enemy/attack/KvEmMeleeAttack.h"
#include "behaviour/enemy/attack/KvEmProjectileAttack.h"
#include "behaviour/enemy/attack/charge/KvEmChargeAttacks.h"
#include "behaviour/enemy/attack/summon/KvEmSummonAttacks.h"
#include "behaviour/enemy/attack/volley/KvEmVolleyAttacks.h"
#include "model/enemy/KvEnemy.h"
#include "support/LogCapture.h"

namespace {

using kv::KvEffectType;

// The answers BaseOf can give. None stands for an attack built on none of the four shared bases,
// but a null pointer gives None as well, so the table test asserts that the attack exists before
// it sorts it.
enum class Base { Melee, Projectile, Dash, Womb, None };

// Only the code is set; every other field of the data object keeps its default. The tests hold the
// returned pointer in a local declared before the attack, so the enemy outlives the attack made
// from it.
std::shared_ptr<kv::KvEnemy> EnemyOf(int code) {
  auto dao = std::make_shared<kv::KvEnemyDAO>();
  dao->code = code;
  return std::make_shared<kv::KvEnemy>(dao);
}

// The casts run in this order and the first match wins, so an attack that derived from two of
// these bases would be reported under the earlier one.
Base BaseOf(kv::KvIWpAttack* a) {
  if (dynamic_cast<kv::KvEmMeleeAttack*>(a)) return Base::Melee;
  if (dynamic_cast<kv::KvEmProjectileAttack*>(a)) return Base::Projectile;
  if (dynamic_cast<kv::KvEmDashAttack*>(a)) return Base::Dash;
  if (dynamic_cast<kv::KvEmAttackWomb*>(a)) return Base::Womb;
  return Base::None;
}

TEST(EnemyAttackTable, EveryCodeMakesItsOwnAttackOverTheRightBase) {
  // The expected base of each code, written out by hand so that the factory is checked against a
  // second list and not against itself.
  const std::set<int> melee = {100, 130, 200, 210, 340, 400, 425, 500, 520, 521, 605, 725, 825, 845,
                               105, 120, 215, 300, 310, 335, 420, 515, 600, 720, 735, 745, 805, 815, 830, 895};
  const std::set<int> projectile = {110, 125, 205, 206, 207, 208, 230, 235, 299, 305, 320, 325, 345, 402, 435,
                                    499, 505, 525, 530, 610, 615, 625, 630, 640, 645, 699, 700, 710, 715, 730,
                                    750, 800, 820, 835, 840, 892, 893, 900, 115, 330, 410, 498, 705, 905, 915};
  const std::set<int> womb = {894, 910, 220, 315, 405, 430, 810};
  const std::set<int> dash = {510};
  const std::set<int> alone = {135, 190, 225, 401, 620, 635, 698, 740, 891, 899};
  std::map<Base, int> counts;
  std::set<int> all;
  for (const auto* group : {&melee, &projectile, &womb, &dash, &alone}) all.insert(group->begin(), group->end());
  // A code listed in two groups would collapse into one entry here, so 93 = 30 + 45 + 7 + 1 + 10
  // also proves that the groups do not overlap.
  ASSERT_EQ(all.size(), 93u);
  // The set iterates in ascending order, so Codes() has to return its codes sorted and without
  // duplicates. A new attack must be added both to the factory and to one of the groups above.
  EXPECT_EQ(std::vector<int>(all.begin(), all.end()), kv::KvEmAttackFactory::Codes());
  for (int code : all) {
    SCOPED_TRACE(code);
    auto e = EnemyOf(code);
    // Opened before the factory is called, so that a complaint logged while the attack is made is
    // caught too.
    kvtest::LogCapture log;
    auto attack = kv::KvEmAttackFactory::NewAttack(*e, nullptr);
    ASSERT_NE(attack, nullptr);
    EXPECT_TRUE(log.messages.empty());
    const Base base = BaseOf(attack.get());
    ++counts[base];
    // A code from the last group matches none of the four lookups and falls through to None.
    const Base want = melee.count(code)        ? Base::Melee
                      : projectile.count(code) ? Base::Projectile
                      : womb.count(code)       ? Base::Womb
                      : dash.count(code)       ? Base::Dash
                                               : Base::None;
    EXPECT_EQ(base, want);
    // Two enemies of one code never share an attack object.
    auto other = EnemyOf(code);
    // The first attack is still held while the second is made, so equal addresses could only mean
    // a shared object and not memory that was freed and used again.
    EXPECT_NE(kv::KvEmAttackFactory::NewAttack(*other, nullptr).get(), attack.get());
  }
  // These totals count the classes really made, not the ones wanted, and must match the sizes of
  // the groups.
  EXPECT_EQ(counts[Base::Melee], 30);
  EXPECT_EQ(counts[Base::Projectile], 45);
  EXPECT_EQ(counts[Base::Womb], 7);
  EXPECT_EQ(counts[Base::Dash], 1);
  EXPECT_EQ(counts[Base::None], 10);
}

TEST(EnemyAttackTable, MeleeCodesShowTheirOwnHitEffectAndSound) {
  struct Case {
    int code;
    KvEffectType effect;
    const char* sound;
  };
  // Effect and sound vary independently: 120 keeps the plain Hit1 effect but sounds like a knife,
  // 300 changes only the effect, and 720 changes both.
  const Case cases[] = {
      {100, KvEffectType::Hit1, "hit1"},         {120, KvEffectType::Hit1, "knife"},
      {300, KvEffectType::PoisonSpurt1, "hit1"}, {310, KvEffectType::PoisonSpurt1, "hit1"},
      {420, KvEffectType::PoisonSpurt1, "hit1"}, {515, KvEffectType::BloodSpurt1, "hit1"},
      {720, KvEffectType::Hit5, "knife2"},       {735, KvEffectType::BloodSpurt1, "hit1"},
      {745, KvEffectType::PoisonSpurt1, "hit1"}, {805, KvEffectType::PoisonSpurt1, "hit1"},
      {830, KvEffectType::PoisonSpurt1, "hit1"}, {895, KvEffectType::PoisonSpurt1, "hit1"},
      {105, KvEffectType::Hit1, "hit1"},         {815, KvEffectType::Hit1, "hit1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto e = EnemyOf(c.code);
    auto attack = kv::KvEmAttackFactory::NewAttack(*e, nullptr);
    auto* melee = dynamic_cast<kv::KvEmMeleeAttack*>(attack.get());
    // Fatal, because the next lines dereference the pointer; a code that moved to another base
    // stops here.
    ASSERT_NE(melee, nullptr);
    EXPECT_EQ(melee->GetHitEffect(), c.effect);
    EXPECT_EQ(melee->GetHitSoundFx(), c.sound);
  }
}

TEST(EnemyAttackTable, ACodeWithoutAnAttackGetsNoneAndSaysSo) {
  // One code in a gap just after 100, zero, and one just past 915, the highest code in the table.
  for (int code : {101, 0, 916}) {
    auto e = EnemyOf(code);
    kvtest::LogCapture log;
    EXPECT_EQ(kv::KvEmAttackFactory::NewAttack(*e, nullptr), nullptr);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages.front(), "No Attack for: " + std::to_string(code));
  }
}

TEST(EnemyAttackTable, ShotsChangeTheirCoolDownRuleOnlyWhereTheyLandFirst) {
  auto jumper = EnemyOf(498), plain = EnemyOf(110), hider = EnemyOf(330);
  // Casting to a reference throws if the attack is not a projectile one, which fails the test. The
  // attack is a temporary that lives until the end of the whole expression, long enough for the
  // call.
  EXPECT_TRUE(dynamic_cast<kv::KvEmProjectileAttack&>(*kv::KvEmAttackFactory::NewAttack(*jumper, nullptr))
                  .CustomNotifyAttackFired());
  EXPECT_FALSE(dynamic_cast<kv::KvEmProjectileAttack&>(*kv::KvEmAttackFactory::NewAttack(*plain, nullptr))
                   .CustomNotifyAttackFired());
  EXPECT_FALSE(dynamic_cast<kv::KvEmProjectileAttack&>(*kv::KvEmAttackFactory::NewAttack(*hider, nullptr))
                   .CustomNotifyAttackFired());
}

TEST(EnemyAttackRules, SummonsGiveTheFullRewardThenHalfThenNothing) {
  // Indexed by the argument of RewardRate: 0 gives 1, 1 gives 0.5, and from 2 on the rate stays at
  // 0. The three values are exact in binary, so plain equality is enough.
  const float ladder[] = {1, 0.5f, 0, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(kv::KvEmAttackWomb::RewardRate(i), ladder[i]) << i;
  // The codes are read from floats, halves to the even neighbour.
  EXPECT_EQ(kv::KvEmRoundHalfEven(700), 700);
  // Rounding halves upwards would give 701 here. 701.5 goes up because 702 is its even neighbour,
  // and 699.6 is no tie, so it simply goes to the nearest whole number.
  EXPECT_EQ(kv::KvEmRoundHalfEven(700.5f), 700);
  EXPECT_EQ(kv::KvEmRoundHalfEven(701.5f), 702);
  EXPECT_EQ(kv::KvEmRoundHalfEven(699.6f), 700);
}

TEST(EnemyAttackRules, ABroodOfThreeStandsRoundItsParent) {
  const std::vector<kv::KvVec> offsets = kv::KvEmBroodOffsets();
  // Three points on a circle of radius 0.7, a third of a turn apart, starting at 120 degrees: 0.7
  // * cos 120 = -0.35 and 0.7 * sin 120 = 0.6062. The order counts, since they are compared index
  // by index.
  const kv::KvVec want[] = {{-0.35f, 0.6062f}, {-0.35f, -0.6062f}, {0.7f, 0}};
  ASSERT_EQ(offsets.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(offsets[i].x, want[i].x, 1e-4f) << i;
    EXPECT_NEAR(offsets[i].y, want[i].y, 1e-4f) << i;
  }
}

TEST(EnemyAttackRules, TheCrystalCyclesThroughFourElements) {
  struct Row {
    kv::KvUnitState state;
    int anchor, code;
    kv::KvStatType type;
    kv::KvCcType cc;
  };
  const Row rows[] = {
      {kv::KvUnitState::Attack1, 1, 6981, kv::KvStatType::None, kv::KvCcType::None},
      {kv::KvUnitState::Attack2, 2, 6982, kv::KvStatType::ColdAttack, kv::KvCcType::Slow},
      {kv::KvUnitState::Attack3, 3, 6983, kv::KvStatType::LightningAttack, kv::KvCcType::Hurt},
      {kv::KvUnitState::Attack4, 4, 6984, kv::KvStatType::PoisonAttack, kv::KvCcType::DotDamage},
  };
  // Nine indices over four rows go round twice and start again: 4 and 8 must both give the first
  // element.
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const auto& el = kv::KvEmAttack698::ElementAt(i);
    const Row& row = rows[i % 4];
    EXPECT_EQ(el.state, row.state);
    EXPECT_EQ(el.anchor, row.anchor);
    EXPECT_EQ(el.code, row.code);
    EXPECT_EQ(el.type, row.type);
    // The first element may have a null cc, which is read here as None.
    EXPECT_EQ(el.cc ? el.cc->type : kv::KvCcType::None, row.cc);
  }
  const auto& cold = kv::KvEmAttack698::ElementAt(1);
  EXPECT_EQ(cold.cc->effect, kv::KvCcEffectType::Cold);
  EXPECT_FLOAT_EQ(cold.cc->v1, 0.3f);
  EXPECT_FLOAT_EQ(cold.cc->duration, 1.5f);
  EXPECT_FLOAT_EQ(kv::KvEmAttack698::ElementAt(3).cc->duration, 3);
}

TEST(EnemyAttackRules, AnIceDashLeavesAPuffAtEachQuarterSecondMark) {
  auto e = EnemyOf(510);
  kv::KvEmAttack510 dash(*e, nullptr);
  // A 0.75 s dash at a steady 60 frames a second, told the time left before each step.
  struct Case {
    float length;
    std::set<int> marks;
  };
  // A dash of 0.75 s opens at mark 3 (0.75 / 0.25) and works down to 0; one of 0.3 s meets just 1
  // and 0; one a single frame long still leaves mark 0.
  const Case cases[] = {{0.75f, {3, 2, 1, 0}}, {0.3f, {1, 0}}, {1.f / 60, {0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // One dash object serves all three cases, so marks kept from the longest would show up in the
    // shorter ones.
    dash.buckets.clear();  // what the dash's start does
    int calls = 0;
    for (float remain = c.length; remain > 0; remain -= 1.f / 60, ++calls) dash.OnDash(remain);
    EXPECT_EQ(dash.buckets, c.marks);
    // There must be at least one call for each mark; the shortest dash has exactly one of both.
    EXPECT_GT(calls, static_cast<int>(c.marks.size()) - 1);
  }
}

TEST(EnemyAttackRules, AChargeReboundsFromAWallAheadAndGrazesPastOneBeside) {
  auto e = EnemyOf(635);
  // The contact points below are to be read against this position: {11, 10} lies straight ahead of
  // a charge along +x, {10.3, 11} mostly to its side.
  e->dao->pos = {10, 10};
  kv::KvEmAttack635 charge(*e, nullptr);
  struct Case {
    const char* what;
    kv::KvVec direction, point, normal, after;
  };
  // The results are the direction mirrored in the wall's normal. For the slanted case the part
  // along {0, 1} is -0.8 and flips to 0.8, while 0.6 along the wall stays. For the grazing case
  // that part is 0, so nothing changes.
  const Case cases[] = {
      {"head-on", {1, 0}, {11, 10}, {-1, 0}, {-1, 0}},
      {"slanted into a wall below", {0.6f, -0.8f}, {10.2f, 9}, {0, 1}, {0.6f, 0.8f}},
      {"grazing a wall beside", {1, 0}, {10.3f, 11}, {0, -1}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew for each case, because the contact before may have turned it.
    charge.direction = c.direction;
    charge.OnWallContact(c.point, c.normal);
    EXPECT_NEAR(charge.direction.x, c.after.x, 1e-5f);
    EXPECT_NEAR(charge.direction.y, c.after.y, 1e-5f);
  }
  // Another unit bumped into is neither struck nor bounced from.
  auto other = EnemyOf(100);
  charge.direction = {1, 0};
  // Same point and normal as the head-on wall case, so the kind of contact is the one difference,
  // and here the direction must stay.
  charge.OnUnitContact(other.get(), {11, 10}, {-1, 0});
  EXPECT_EQ(charge.direction, (kv::KvVec{1, 0}));
  EXPECT_FLOAT_EQ(charge.GetPower(), 3);
  EXPECT_FLOAT_EQ(kv::KvEmAttack891(*e, nullptr).GetPower(), 5);
}

}  // namespace
