/*
 * Checks unit keys and the helper functions on units: emptiness, the text form in both directions,
 * hashing, distance, direction, the mapping from actions to attack states and the casts by unit
 * type. Each test builds its own keys, vectors or FakeUnit doubles, so no test needs a booted
 * world or leaves anything for another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "foundation/util/EnumUtil.h"
#include "model/combat/CombatDoubles.h"
#include "model/unit/KvUnitUtil.h"

namespace kv {
namespace {

using testing::FakeUnit;

TEST(KvUnitKeyTest, EmptyWhenTypeOrNumberIsZero) {
  struct Case {
    KvUnitKey key;
    bool empty;
  };
  // Either part being blank is enough to make a key empty. A negative number is not blank: Enemy
  // with -1 still counts as a key.
  const Case cases[] = {
      {{KvUnitType::Npc, 0}, true},
      {{KvUnitType::None, 5}, true},
      {{}, true},
      {{KvUnitType::Enemy, -1}, false},
      {{KvUnitType::Hero, 1}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key.IsEmpty(), c.empty) << c.key.ToString();
}

TEST(KvUnitKeyTest, TextFormRoundTripsForEveryKind) {
  EXPECT_EQ(KvUnitKey(KvUnitType::Enemy, 12).ToString(), "Enemy-12");
  for (KvUnitType type : EnumUtil::GetValues<KvUnitType>()) {
    // Zero and negative numbers must survive as well. In the form Type-number, -3 puts two dashes
    // in a row, so splitting at the last dash would lose the sign.
    for (int no : {0, 7, 123456, -3}) {
      KvUnitKey key(type, no);
      EXPECT_EQ(KvUnitKey::From(key.ToString()), key) << key.ToString();
    }
  }
  EXPECT_EQ(KvUnitKey::From("Building-7"), KvUnitKey(KvUnitType::Building, 7));
}

TEST(KvUnitKeyTest, MalformedTextIsAnError) {
  // The texts fail for different reasons: wrong case, no dash, no number, trailing characters, an
  // unknown type, no type.
  for (const char* text : {"building-7", "Building7", "Building-", "Building-7x", "Dragon-1", "-4", ""}) {
    EXPECT_THROW(KvUnitKey::From(text), std::invalid_argument) << text;
  }
}

TEST(KvUnitKeyTest, ServesAsHashKey) {
  // The repeated Enemy 1 collapses, while Npc 1 stays apart: the type takes part in equality, not
  // just the number.
  std::unordered_set<KvUnitKey> keys{{KvUnitType::Enemy, 1}, {KvUnitType::Npc, 1}, {KvUnitType::Enemy, 1}};
  EXPECT_EQ(keys.size(), 2u);
  EXPECT_TRUE(keys.contains(KvUnitKey(KvUnitType::Npc, 1)));
}

TEST(KvUnitUtilTest, DistanceIsTheGapBetweenBodies) {
  FakeUnit a(KvUnitType::Enemy, 1, {0, 0});
  FakeUnit b(KvUnitType::Enemy, 2, {3, 0});
  a.bodyRadius = 0.5f;
  b.bodyRadius = 0.4f;
  // Centres 3 apart less the radii 0.5 and 0.4 leave 2.1.
  EXPECT_NEAR(KvUnitUtil::GetDistance(a, b), 2.1f, 1e-5f);
  b.SetPosition({0.5f, 0});
  // 0.5 - 0.9 gives -0.4: the gap is not clamped at zero.
  EXPECT_LT(KvUnitUtil::GetDistance(a, b), 0);  // overlapping
}

TEST(KvUnitUtilTest, DirectionIsUnitLengthAndZeroOnTheSamePoint) {
  KvVec d = KvUnitUtil::GetDirection(KvVec(1, 1), KvVec(4, 5));
  // The offset (3, 4) has length 5, hence 0.6 and 0.8.
  EXPECT_NEAR(d.x, 0.6f, 1e-6f);
  EXPECT_NEAR(d.y, 0.8f, 1e-6f);

  FakeUnit a(KvUnitType::Hero, 1, {2, 3});
  FakeUnit b(KvUnitType::Enemy, 1, {2, 3});
  KvVec same = KvUnitUtil::GetDirection(a, b);
  EXPECT_EQ(same, KvVec::zero);
  // A NaN coordinate must not spread into the result, where it would poison later position sums.
  KvVec bad = KvUnitUtil::GetDirection(KvVec(0, 0), KvVec(NAN, 1));
  EXPECT_FALSE(std::isnan(bad.x) || std::isnan(bad.y));
}

TEST(KvUnitUtilTest, AttackStateOfActions) {
  struct Case {
    KvUnitActionType action;
    KvUnitState state;
  };
  const Case cases[] = {
      {KvUnitActionType::Attack1, KvUnitState::Attack1}, {KvUnitActionType::Attack4, KvUnitState::Attack4},
      {KvUnitActionType::Skill1, KvUnitState::Skill1},   {KvUnitActionType::Skill3, KvUnitState::Skill3},
      {KvUnitActionType::Skill4, KvUnitState::Skill4},   {KvUnitActionType::Pickaxe, KvUnitState::None},
      {KvUnitActionType::Walk, KvUnitState::None},       {KvUnitActionType::Hurt, KvUnitState::None},
      {KvUnitActionType::Doing, KvUnitState::None},
  };
  for (const auto& c : cases) EXPECT_EQ(KvUnitUtil::GetAttackState(c.action), c.state) << EnumName(c.action);
  // Pins the number behind the state, so renumbering the enum fails here.
  EXPECT_EQ(static_cast<int>(KvUnitUtil::GetAttackState(KvUnitActionType::Skill3)), 26);

  EXPECT_TRUE(KvUnitUtil::IsSkill(KvUnitState::Skill1));
  EXPECT_TRUE(KvUnitUtil::IsSkill(KvUnitState::Skill4));
  EXPECT_FALSE(KvUnitUtil::IsSkill(KvUnitState::Attack4));
  EXPECT_FALSE(KvUnitUtil::IsSkill(KvUnitState::Sp1));
}

// A class of its own, so that ToPet can be seen to check the class as well as the type flag.
class FakePet : public FakeUnit {
public:
  FakePet() : FakeUnit(KvUnitType::Pet, 3) {}
};

TEST(KvUnitUtilTest, CastsFollowTheUnitType) {
  FakeUnit hero(KvUnitType::Hero, 1);
  FakePet pet;
  EXPECT_EQ(KvUnitUtil::ToEnemy<FakeUnit>(&hero), nullptr);
  EXPECT_EQ(KvUnitUtil::ToHero<FakeUnit>(&hero), &hero);
  EXPECT_EQ(KvUnitUtil::ToPet<FakePet>(&pet), &pet);
  EXPECT_EQ(KvUnitUtil::ToPet<FakePet>(&hero), nullptr);
  // Right type flag, wrong class: none rather than a bad cast.
  FakeUnit notAPet(KvUnitType::Pet, 4);
  EXPECT_EQ(KvUnitUtil::ToPet<FakePet>(&notAPet), nullptr);
  EXPECT_EQ(KvUnitUtil::ToPet<FakePet>(nullptr), nullptr);
}

}  // namespace
}  // namespace kv
