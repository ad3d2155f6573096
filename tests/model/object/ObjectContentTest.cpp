// The authored object tables agree with the codes the area and the materials name.
#include <gtest/gtest.h>

#include <map>

#include "engine/assets/Resources.h"
#include "foundation/math/KvUtil.h"
#include "model/rules/RuleService.h"
#include "support/AuthoredRules.h"

namespace kv {
namespace {

// The rules come from the shared authored set, fetched once for the whole suite. The raw pointer
// doesn't own them, and each test asserts loaded before it reads a table.
class ObjectContentTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    rules = kvtest::Authored().rules.get();
    loaded = kvtest::Authored().loaded;
  }
  static inline RuleService* rules = nullptr;
  static inline bool loaded = false;
};

TEST_F(ObjectContentTest, PlacedObjectsHaveRowsOfTheirKind) {
  ASSERT_TRUE(loaded);
  using T = KvObjectType;
  const std::map<int, T> placed = {
      {101, T::LandSwitch}, {221, T::Gate},     {222, T::Gate},      {223, T::Waypoint}, {226, T::Gate},
      {231, T::Portal},     {237, T::Gate},     {238, T::Gate},      {252, T::Waypoint}, {251, T::Chest},
      {54, T::Chest},       {701, T::Trap},     {702, T::Trap},      {705, T::Trap},     {261, T::Selection}};
  for (const auto& [code, type] : placed) {
    // Ends the test here when a row is missing, because the next line looks the code up with at().
    ASSERT_TRUE(rules->objets.Contains(code)) << code;
    EXPECT_EQ(rules->objets.at(code).type, type) << code;
  }
  for (int code : {54, 252, 821, 822, 823, 829, 831, 832, 833, 841, 842, 843}) {
    EXPECT_TRUE(rules->objets.Contains(code)) << "village object " << code;
  }
  // Walks the whole table, beyond the codes listed above. The comparison is strict, so a size of 0
  // fails too.
  for (const RuleObject& row : rules->objets) {
    EXPECT_GT(row.width, 0) << row.code;
    EXPECT_GT(row.height, 0) << row.code;
  }
}

TEST_F(ObjectContentTest, AttackRowsBelongToTrapsThatAttack) {
  ASSERT_TRUE(loaded);
  // Attack rows join to objects by code, so an attack row without an object row of the same code
  // ends the test.
  for (const RuleObjectAttack& a : rules->objetAttacks) {
    ASSERT_TRUE(rules->objets.Contains(a.code)) << a.code;
    EXPECT_EQ(rules->objets.at(a.code).type, KvObjectType::Trap) << a.code;
    EXPECT_EQ(a.ai, KvObjectAIPattern::Interval) << a.code;
    EXPECT_GT(a.cool, 0.001f) << a.code;  // a core without a cool time never fires
  }
  // Both ends count. Codes 703 and 704, missing from the placed map above, therefore need an
  // attack row as well, and through the loop above a Trap row.
  for (int code = 701; code <= 705; ++code) EXPECT_TRUE(rules->objetAttacks.Contains(code)) << code;
}

TEST_F(ObjectContentTest, EveryPortalScrollOpensAPortalOfItsOwnCode) {
  ASSERT_TRUE(loaded);
  // Counts the scrolls so that a table without any can't pass by never entering the checks.
  int scrolls = 0;
  for (const RuleMaterial& m : rules->materials) {
    if (m.category != KvResourceCategory::PortalScroll) continue;
    ++scrolls;
    const int object = KvUtil::Round(m.v1);
    EXPECT_EQ(object, m.code);
    ASSERT_TRUE(rules->objets.Contains(object)) << m.code;
    const RuleObject& portal = rules->objets.at(object);
    EXPECT_EQ(portal.type, KvObjectType::Portal) << m.code;
    // The part of p1 above its last two digits is looked up as an act: a p1 of 203 asks for act 2.
    EXPECT_TRUE(rules->acts.Contains(portal.p1 / 100)) << "portal " << object << " leads to " << portal.p1;
  }
  EXPECT_GT(scrolls, 0);
}

}  // namespace
}  // namespace kv
