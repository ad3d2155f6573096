/*
 * Starts the bean container with the hero, player, skill and artifact rows of the real game table
 * and checks that the services end up pointing at each other and at their repositories. Two rows
 * are replaced so that no rule files or full world are needed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/core/BeanRegistry.h"
#include "model/hero/HeroFixture.h"

namespace kv {
namespace {

class WorldHolderBean : public Bean, public testing::HeroWorldSource {};

TEST(HeroBeanWiringTest, HeroPlayerSkillAndArtifactBeansComeFromTheGameTable) {
  const char* names[] = {"RuleService",         "KvItemService",        "KvMaterialService",  "KvItemRepository",
                         "KvBagMaterialRepository", "KvChestMaterialRepository", "KvArtifactService",
                         "KvHeroService",       "KvSkillService",       "KvPlayerService",    "KvArtifactRepository",
                         "KvHeroRepository",    "KvPlayerRepository"};
  std::vector<BeanRow> rows;
  for (const BeanRow& row : GameBeanTable()) {
    if (std::find(std::begin(names), std::end(names), row.name) != std::end(names)) rows.push_back(row);
  }
  // Catches a name that is missing from the table here, before it could show up as an unset
  // pointer further down.
  ASSERT_EQ(rows.size(), std::size(names));
  // The rule tables are not read here: an empty rule service stands in for the loaded one.
  rows.erase(std::find_if(rows.begin(), rows.end(), [](const BeanRow& r) { return r.name == "RuleService"; }));
  // The hero service collects its world sources by type, so this bean is what the worldService
  // check below finds.
  rows.push_back(BeanRowOf<WorldHolderBean>(BeanKind::Service));
  BeanRow ruleRow{BeanKind::Service, "RuleService", MakeBeanDef<RuleService>()};
  // Clearing the initialize step keeps the container from loading the rule tables, while the bean
  // can still be injected.
  ruleRow.def.initialize = {};
  rows.push_back(ruleRow);
  BeanContainer::Reset(rows);
  ASSERT_TRUE(BeanContainer::Initialize().Result());

  auto* heroes = BeanContainer::GetBean<KvHeroService>();
  auto* players = BeanContainer::GetBean<KvPlayerService>();
  auto* skills = BeanContainer::GetBean<KvSkillService>();
  auto* artifacts = BeanContainer::GetBean<KvArtifactService>();
  ASSERT_TRUE(heroes && players && skills && artifacts);
  EXPECT_EQ(heroes->repository.get(), BeanContainer::GetBean<KvHeroRepository>());
  EXPECT_EQ(heroes->skillService.get(), skills);
  EXPECT_EQ(heroes->playerService.get(), players);
  EXPECT_EQ(heroes->artifactService.get(), artifacts);
  EXPECT_EQ(players->repository.get(), BeanContainer::GetBean<KvPlayerRepository>());
  EXPECT_EQ(players->artifactService.get(), artifacts);
  EXPECT_EQ(artifacts->repository.get(), BeanContainer::GetBean<KvArtifactRepository>());
  EXPECT_EQ(skills->playerService.get(), players);
  ASSERT_EQ(heroes->worldService.size(), 1u);
  // Initialize registered the passive-skill calculators.
  EXPECT_EQ(skills->calculators.size(), 4u);
  // The container is global to the process, so it is emptied to keep these beans from leaking into
  // other tests.
  BeanContainer::Reset();
}

}  // namespace
}  // namespace kv
