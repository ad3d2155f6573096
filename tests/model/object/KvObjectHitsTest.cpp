// An object's hits reach the hero through the hero's own hit rules.
#include <gtest/gtest.h>

#include "model/hero/EnemyFixture.h"
#include "model/object/KvObject.h"

namespace kv {
namespace {

class ObjectHitsTest : public ::testing::Test, public testing::EnemyServices {};

TEST_F(ObjectHitsTest, AnObjectsHitLowersTheHerosLife) {
  rules.objets.Add(701, RuleObject{701, KvObjectType::Trap, 1, 1, 0, 0, 0});
  world.areaKey = KvAreaKey(1, 1);
  auto hero = MakeHero();
  auto dao = std::make_shared<KvObjectDAO>();
  dao->no = 4;
  dao->code = 701;
  KvObject trap(dao);
  trap.ruleService.Set(&rules);
  trap.Boot(world);
  const int before = hero->hp();
  ASSERT_GT(before, 10);
  auto hit = From(trap.key(), {10});
  trap.Attack(static_cast<KvUnit&>(*hero), hit);
  EXPECT_EQ(hero->hp(), before);  // the unit form does nothing
  trap.Attack(*hero, hit);
  EXPECT_LT(hero->hp(), before);
}

}  // namespace
}  // namespace kv
