/*
 * Checks how materials are stacked in the chest and the bag, paid from the chest and announced to
 * the world. The fixture connects the service to two separate repositories and four rule rows, and
 * counts update events. Payments are tested as whole recipes and as single amounts, with the
 * remaining stacks and the event count compared after each attempt.
 */
#include <gtest/gtest.h>

#include "model/combat/ServiceDoubles.h"
#include "model/material/KvMaterialService.h"
#include "model/rules/RuleService.h"

namespace kv {
namespace {

using testing::FakeWorldSource;
using testing::LogCapture;

using Recipe = std::vector<KvMaterialDAO>;

// Both repositories hold the same kind of record, so tests read them through separate getters to
// show that a change landed in the right one.
class KvMaterialServiceTest : public ::testing::Test {
protected:
  RuleService rules;
  KvChestMaterialRepository chest;
  KvBagMaterialRepository bag;
  FakeWorldSource source;
  KvMaterialService service;
  int updates = 0;

  void SetUp() override {
    AddRule(21, KvResourceCategory::Nature);
    AddRule(31, KvResourceCategory::Nature);
    AddRule(70, KvResourceCategory::Scroll);
    AddRule(80, KvResourceCategory::Book);
    service.chestRepository.Set(&chest);
    service.bagRepository.Set(&bag);
    service.ruleService.Set(&rules);
    service.worldService.Set({&source});
    source.world.bus.onMaterialUpdate.Add(this, [this] { ++updates; });
  }

  void AddRule(int code, KvResourceCategory category) {
    RuleMaterial m;
    m.code = code;
    m.category = category;
    rules.materials.Add(code, m);
  }

  // The chest as (code, amount) pairs in table order.
  Recipe Chest() const {
    // Copies the records, so a result can be compared after the stacks themselves have changed.
    Recipe out;
    for (const auto& p : service.GetChestAll()) out.push_back(*p);
    return out;
  }
};

TEST_F(KvMaterialServiceTest, AddingStacksByCodeAndFiresOnlyWhenAsked) {
  service.AddToChest(21, 5, false);
  service.AddToChest(21, 5, false);
  // Two additions of 5 make one stack of 10, not two entries.
  EXPECT_EQ(Chest(), (Recipe{{21, 10}}));
  EXPECT_EQ(updates, 0);

  service.AddToBag(31, 2, true);
  service.AddToBag(31, 1, true);
  ASSERT_NE(service.GetAtBag(31), nullptr);
  EXPECT_EQ(service.GetAtBag(31)->amount, 3);
  EXPECT_EQ(service.GetAtChest(31), nullptr);
  EXPECT_EQ(service.GetBagAll().size(), 1u);
  EXPECT_EQ(updates, 2);
}

TEST_F(KvMaterialServiceTest, RecipesArePaidAllOrNothingWithOneEvent) {
  struct Case {
    const char* name;
    Recipe chest;
    Recipe recipe;
    bool enough;  // each entry on its own
    bool paid;
    Recipe after;
  };
  // In the fourth case 2 of code 31 could be paid before code 21 turns out short, yet both stacks
  // stay whole, so cover is checked before anything is taken. With code 21 named twice for 3 each,
  // a stack of 5 covers each entry but not the total of 6.
  const Case cases[] = {
      {"exact stack is removed", {{21, 10}}, {{21, 10}}, true, true, {}},
      {"partial stacks remain", {{21, 10}, {31, 4}}, {{21, 3}, {31, 4}}, true, true, {{21, 7}}},
      {"one short entry pays nothing", {{21, 5}}, {{21, 3}, {31, 2}}, false, false, {{21, 5}}},
      {"too few of one code", {{21, 5}, {31, 9}}, {{31, 2}, {21, 6}}, false, false, {{21, 5}, {31, 9}}},
      {"an entry of 0 still needs a stack", {{21, 5}}, {{31, 0}}, false, false, {{21, 5}}},
      {"empty recipe is free", {{21, 5}}, {}, true, true, {{21, 5}}},
      {"a code named twice must be covered in total", {{21, 5}}, {{21, 3}, {21, 3}}, true, false, {{21, 5}}},
      {"a code named twice and covered", {{21, 6}}, {{21, 3}, {21, 3}}, true, true, {}},
  };
  for (const auto& c : cases) {
    chest.Clear();
    for (const auto& m : c.chest) service.AddToChest(m.code, m.amount, false);
    updates = 0;
    // HasEnough looks at entries one by one, so true does not promise that the payment succeeds.
    // Callers must still check the result of ReduceMaterialAtChest.
    EXPECT_EQ(service.HasEnough(c.recipe), c.enough) << c.name;
    EXPECT_EQ(service.ReduceMaterialAtChest(c.recipe), c.paid) << c.name;
    EXPECT_EQ(Chest(), c.after) << c.name;
    // A paid recipe fires one event however many entries it has, even when it is empty. A refused
    // one fires none.
    EXPECT_EQ(updates, c.paid ? 1 : 0) << c.name;
  }
}

TEST_F(KvMaterialServiceTest, SingleAmountPaymentReportsWhatIsMissing) {
  LogCapture errors;
  // A code without a stack and a stack that is too small are both refused, but logged with
  // different messages.
  EXPECT_FALSE(service.ReduceMaterialAtChest(13, 4));
  EXPECT_TRUE(errors.Has("no material 13"));

  service.AddToChest(21, 5, false);
  EXPECT_FALSE(service.ReduceMaterialAtChest(21, 6));
  EXPECT_TRUE(errors.Has("not enough material 21"));
  EXPECT_EQ(updates, 0);

  EXPECT_TRUE(service.ReduceMaterialAtChest(21, 2));
  EXPECT_EQ(Chest(), (Recipe{{21, 3}}));
  EXPECT_TRUE(service.ReduceMaterialAtChest(21, 3));
  // Paying the last 3 removes the stack instead of leaving one with amount 0.
  EXPECT_TRUE(Chest().empty());
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(errors.messages.size(), 2u);
}

TEST_F(KvMaterialServiceTest, NewRunEmptiesTheBagOnly) {
  service.AddToBag(21, 4, false);
  service.AddToChest(31, 2, false);
  service.OnReadyDungeon();
  // Entering an area after the reset must not bring anything back or touch the chest.
  service.OnStartArea(KvAreaKey(1, 2));
  EXPECT_TRUE(service.GetBagAll().empty());
  EXPECT_EQ(Chest(), (Recipe{{31, 2}}));
}

TEST_F(KvMaterialServiceTest, ScrollsAndBooksAreFoundByCategory) {
  EXPECT_FALSE(service.HasScroll());
  service.AddToChest(21, 1, false);
  service.AddToBag(70, 1, false);  // the bag does not count
  EXPECT_FALSE(service.HasScroll());
  service.AddToChest(70, 1, false);
  EXPECT_TRUE(service.HasScroll());
  EXPECT_FALSE(service.HasBook());
  service.AddToChest(80, 1, false);
  EXPECT_TRUE(service.HasBook());

  LogCapture errors;
  chest.Clear();
  // Code 999 has no rule row, so its category is unknown: the search logs it and does not count it
  // as a book.
  service.AddToChest(999, 1, false);
  EXPECT_FALSE(service.HasBook());
  EXPECT_TRUE(errors.Has("999"));
}

TEST_F(KvMaterialServiceTest, WithoutARunningWorldChangesStillHappen) {
  // The event cannot be delivered without a running world. The stack is changed all the same, and
  // the failure is logged.
  source.running = false;
  LogCapture errors;
  service.AddToChest(21, 2, true);
  EXPECT_EQ(Chest(), (Recipe{{21, 2}}));
  EXPECT_FALSE(errors.messages.empty());
}

TEST(KvMaterialDAOTest, SavedFormAndKey) {
  KvMaterialDAO m = KvMaterialDAO::Build(21, 7);
  EXPECT_EQ(ToJsonText(m), R"({"code":21,"amount":7})");
  EXPECT_EQ(m.pk(), 21);
}

}  // namespace
}  // namespace kv
