/*
 * Checks how item stats are worked out from rule rows and how stored items are numbered, rolled,
 * announced and removed. The fixture wires one service to a hand-filled rule table, an empty
 * repository and a fake world whose bus events are recorded in added and deleted. Stat tests pass
 * loose items straight to the service, while the storage tests go through AddItem and then read
 * the repository, the event lists or both. Affix rolls draw from the engine's shared random state,
 * so seeding has to come before the calls whose rolls are compared.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "model/combat/ServiceDoubles.h"
#include "model/item/KvItemService.h"
#include "model/rules/RuleService.h"

namespace kv {
namespace {

using testing::FakeWorldSource;
using testing::LogCapture;

// The values are keys into the rule table that SetUp fills. 151 also appears as plain text in the
// expected JSON of SavedForm, so renumbering kSword breaks that test.
enum Code {
  kSword = 151,
  kFlatSword = 152,
  kBow = 153,
  kAmulet = 201,
  kArmor = 301,
  kRing = 401,
  kPickaxe = 501,
};

// v1..v2 is the range of the minimum and v3..v4 the range of the maximum. Leaving v3 and v4 at 0
// means the item has no maximum of its own, and its maximum then equals its minimum.
RuleItem Item(int code, KvItemType type, float v1, float v2, float v3 = 0, float v4 = 0) {
  RuleItem r;
  r.code = code;
  r.type = type;
  r.v1 = v1, r.v2 = v2, r.v3 = v3, r.v4 = v4;
  return r;
}

// The columns follow the same pattern as an item's: v1..v2 for the minimum and v3..v4 for the
// maximum. The targets set decides which item types may draw the affix, and a type has to be
// listed itself to match.
RuleItemMagic Magic(int code, KvStatType stat, float v1, float v2, float v3, float v4, std::set<KvItemType> targets) {
  RuleItemMagic m;
  m.code = code;
  m.statType = stat;
  m.v1 = v1, m.v2 = v2, m.v3 = v3, m.v4 = v4;
  m.targets = std::move(targets);
  return m;
}

// Lists the concrete weapon types beside the Weapons group.
const std::set<KvItemType> kWeapons{KvItemType::Weapons, KvItemType::Bow, KvItemType::Staff, KvItemType::Sword,
                                    KvItemType::Axe};

// The rules, repository and source are declared before the service because it is given their
// addresses, and members are destroyed in reverse order. GoogleTest builds a new fixture for each
// test, so numbering and event lists start afresh.
class KvItemServiceTest : public ::testing::Test {
protected:
  RuleService rules;
  KvItemRepository repository;
  FakeWorldSource source;
  KvItemService service;
  std::vector<int> added, deleted;

  void SetUp() override {
    rules.items.Add(kSword, Item(kSword, KvItemType::Sword, 10, 20, 15, 25));
    rules.items.Add(kFlatSword, Item(kFlatSword, KvItemType::Sword, 10, 20));
    rules.items.Add(kBow, Item(kBow, KvItemType::Bow, 4, 8, 6, 10));
    rules.items.Add(kAmulet, Item(kAmulet, KvItemType::Amulet, 0, 0));
    rules.items.Add(kArmor, Item(kArmor, KvItemType::Armor, 30, 50));
    rules.items.Add(kRing, Item(kRing, KvItemType::Ring, 0, 0));
    rules.items.Add(kPickaxe, Item(kPickaxe, KvItemType::Pickaxe, 1, 2));
    // Boosts run from 0 at level 1 to 0.7 at level 8. Levels outside 1 to 8 have no row here,
    // which is what the clamping cases rely on.
    for (int level = 1; level <= 8; ++level) {
      RuleItemLevel row;
      row.level = level;
      row.boost = 0.1f * static_cast<float>(level - 1);
      rules.itemLevels.Add(level, row);
    }
    // Weapons draw from four stat types (two fire rows), amulets from one.
    rules.itemMagics.Add(1, Magic(1, KvStatType::FireAttack, 0.1f, 0.3f, 0.2f, 0.4f, kWeapons));
    rules.itemMagics.Add(2, Magic(2, KvStatType::Life, 10, 30, 0, 0, {KvItemType::Amulet, KvItemType::Ring}));
    rules.itemMagics.Add(3, Magic(3, KvStatType::ItemAttackBoost, 0.2f, 0.2f, 0, 0, kWeapons));
    rules.itemMagics.Add(4, Magic(4, KvStatType::FireAttack, 0.5f, 0.5f, 0.5f, 0.5f, kWeapons));
    rules.itemMagics.Add(5, Magic(5, KvStatType::ColdAttack, 0.1f, 0.1f, 0.2f, 0.2f, kWeapons));
    rules.itemMagics.Add(6, Magic(6, KvStatType::Life, 5, 5, 0, 0, kWeapons));
    // An elemental affix that an amulet can carry although it has no base stat to scale;
    // ElementOnAnItemWithoutBaseIsLeftOut needs this row.
    rules.itemMagics.Add(7, Magic(7, KvStatType::FireAttack, 1, 1, 1, 1, {KvItemType::Amulet}));

    service.repository.Set(&repository);
    service.ruleService.Set(&rules);
    service.worldService.Set({&source});
    // The listeners store numbers rather than pointers, so the lists stay readable after an item
    // has been deleted.
    source.world.bus.onItemNew.Add(this, [this](KvItemDAO* item) { added.push_back(item->no); });
    source.world.bus.onItemDeleted.Add(this, [this](KvItemDAO* item) { deleted.push_back(item->no); });
    // A fixed seed makes the affix counts and rolls repeat from run to run.
    engine::Random::InitState(12345);
  }

  // Builds an item by hand without storing it, so it gets no number from the service and raises no
  // event. Tests can thus give it levels and rolls outside the normal range.
  KvItemDAO Owned(int code, int level, int dna, std::vector<KvItemMagic> magics = {}) {
    KvItemDAO item;
    item.code = code;
    item.level = level;
    item.dna = dna;
    item.magics = std::move(magics);
    return item;
  }
};

TEST_F(KvItemServiceTest, BaseStatFromRuleQualityAndLevel) {
  struct Case {
    const char* name;
    KvItemDAO item;
    KvStatType type;
    float minV, maxV;
  };
  // The roll places each value within its range and the level boost then multiplies it. For the
  // first case, roll 50 gives 15 from 10..20 and 20 from 15..25, and the boost of 0.1 makes them
  // 16.5 and 22. At level 9 row 8 applies, so roll 100 gives 20 x 1.7 = 34 and 25 x 1.7 = 42.5.
  const Case cases[] = {
      {"sword at roll 50, level boost 0.1", Owned(kSword, 2, 50), KvStatType::PhysicalAttack, 16.5f, 22},
      {"no maximum columns: maximum = minimum", Owned(kFlatSword, 1, 50), KvStatType::PhysicalAttack, 15, 15},
      {"level 0 reads level row 1", Owned(kSword, 0, 0), KvStatType::PhysicalAttack, 10, 15},
      {"level 9 reads level row 8", Owned(kSword, 9, 100), KvStatType::PhysicalAttack, 34, 42.5f},
      {"roll above 100 counts as 100", Owned(kSword, 1, 150), KvStatType::PhysicalAttack, 20, 25},
      {"negative roll counts as 0", Owned(kBow, 1, -5), KvStatType::PhysicalAttack, 4, 6},
      {"armour defends with a fixed value", Owned(kArmor, 1, 50), KvStatType::Defense, 40, 40},
  };
  for (const auto& c : cases) {
    auto base = service.GetBaseStat(c.item);
    ASSERT_TRUE(base) << c.name;
    EXPECT_EQ(base->type, c.type) << c.name;
    EXPECT_NEAR(base->minV, c.minV, 1e-4f) << c.name;
    EXPECT_NEAR(base->maxV, c.maxV, 1e-4f) << c.name;
    EXPECT_EQ(base->magic, KvStatMagicType::None) << c.name;
    EXPECT_FALSE(base->cc) << c.name;
  }
  EXPECT_FALSE(service.GetBaseStat(Owned(kAmulet, 1, 50)));
  // The pickaxe has values 1 and 2 in its rule row and still yields no base stat, so the item type
  // decides this and not the numbers.
  EXPECT_FALSE(service.GetBaseStat(Owned(kPickaxe, 1, 50)));
}

TEST_F(KvItemServiceTest, AffixesAddLinesScaledByTheBase) {
  // Sword at level 1, roll 0: base 10..15.
  auto stats = service.CalculateStats(Owned(kSword, 1, 0, {{1, 50}, {6, 0}}));
  ASSERT_EQ(stats.size(), 3u);
  EXPECT_EQ(stats[0].type, KvStatType::PhysicalAttack);
  EXPECT_EQ(stats[1].type, KvStatType::FireAttack);
  EXPECT_NEAR(stats[1].minV, 0.2f * 10, 1e-4f);  // affix 0.2..0.3 at roll 50, times the base range
  EXPECT_NEAR(stats[1].maxV, 0.3f * 15, 1e-4f);
  EXPECT_EQ(stats[1].magic, KvStatMagicType::Magic);
  EXPECT_EQ(stats[2].type, KvStatType::Life);
  // Life is taken as a flat amount: it stays 5 and is not multiplied by the base of 10, unlike the
  // fire line above.
  EXPECT_FLOAT_EQ(stats[2].minV, 5);
  EXPECT_FLOAT_EQ(stats[2].maxV, 5);  // maximum 0 means the minimum
}

TEST_F(KvItemServiceTest, AttackBoostRaisesThePhysicalBaseAfterElementsAreScaled) {
  // Affix 4 adds half the base as fire and affix 3 raises the base by 0.2. Scaling fire from the
  // raised base would give 6 and 9 instead of 5 and 7.5, so the boost has to be applied last.
  auto stats = service.CalculateStats(Owned(kSword, 1, 0, {{4, 0}, {3, 0}}));
  ASSERT_EQ(stats.size(), 3u);
  EXPECT_NEAR(stats[0].minV, 12, 1e-4f);  // 10 x 1.2
  EXPECT_NEAR(stats[0].maxV, 18, 1e-4f);
  EXPECT_EQ(stats[0].magic, KvStatMagicType::MagicBoosted);
  EXPECT_NEAR(stats[1].minV, 5, 1e-4f);  // 0.5 x the unboosted 10
  EXPECT_NEAR(stats[1].maxV, 7.5f, 1e-4f);
  // The boost also keeps a line of its own, besides having changed the base.
  EXPECT_EQ(stats[2].type, KvStatType::ItemAttackBoost);

  // A boost on armour leaves its defence alone.
  auto armour = service.CalculateStats(Owned(kArmor, 1, 0, {{3, 0}}));
  ASSERT_EQ(armour.size(), 2u);
  EXPECT_FLOAT_EQ(armour[0].minV, 30);
  EXPECT_EQ(armour[0].magic, KvStatMagicType::None);
}

TEST_F(KvItemServiceTest, ElementOnAnItemWithoutBaseIsLeftOut) {
  LogCapture errors;
  EXPECT_TRUE(service.CalculateStats(Owned(kAmulet, 1, 50, {{7, 0}})).empty());
  EXPECT_TRUE(errors.Has("can not attack magic stat to the no-base-stated item"));

  // The fire affix is skipped, not treated as the end of the list: the life affix after it is
  // still added, with 20 from 10..30 at roll 50.
  auto life = service.CalculateStats(Owned(kAmulet, 1, 50, {{7, 0}, {2, 50}}));
  ASSERT_EQ(life.size(), 1u);
  EXPECT_EQ(life[0].type, KvStatType::Life);
  EXPECT_FLOAT_EQ(life[0].minV, 20);
}

TEST_F(KvItemServiceTest, MissingRuleRowsAreLoggedAndKeepWhatWasBuilt) {
  LogCapture errors;
  EXPECT_TRUE(service.CalculateStats(Owned(999, 1, 50)).empty());
  // Unlike a skipped element, an unknown affix code ends the calculation. Affix 5 comes after code
  // 99 and is valid, yet adds no line. With the unknown item code above, that makes two logged
  // messages.
  auto partial = service.CalculateStats(Owned(kSword, 1, 0, {{6, 0}, {99, 0}, {5, 0}}));
  ASSERT_EQ(partial.size(), 2u);  // base and the first affix
  EXPECT_EQ(partial[1].type, KvStatType::Life);
  EXPECT_EQ(errors.messages.size(), 2u);
}

TEST_F(KvItemServiceTest, NewItemsAreNumberedAnnouncedAndRolledByCategory) {
  auto normal = service.AddItem(KvItemCategory::Normal, kSword, 1, 50);
  EXPECT_EQ(normal->no, 1);
  EXPECT_EQ(normal->level, 1);
  EXPECT_EQ(normal->dna, 50);
  EXPECT_TRUE(normal->magics.empty());
  EXPECT_EQ(service.GetItem(1), normal);
  EXPECT_EQ(added, std::vector<int>{1});

  // The number of affixes is random, so the bounds are tried over 50 items of each category.
  for (int i = 0; i < 50; ++i) {
    auto magic = service.AddItem(KvItemCategory::Magic, kSword, 1, 50);
    EXPECT_GE(magic->magics.size(), 1u);
    EXPECT_LE(magic->magics.size(), 2u);
    auto rare = service.AddItem(KvItemCategory::Rare, kSword, 1, 50);
    // Six affixes rolled at most, but a sword has only four stat types to draw from.
    EXPECT_GE(rare->magics.size(), 2u);
    EXPECT_LE(rare->magics.size(), 4u);
    std::set<KvStatType> types;
    for (const auto& m : rare->magics) {
      // The affix code leads back to its stat type. Codes 1 and 4 are both fire, so comparing
      // codes alone would miss a repeated type.
      types.insert(rules.itemMagics.at(m.code).statType);
      EXPECT_GE(m.dna, 0);
      EXPECT_LT(m.dna, 100);
    }
    EXPECT_EQ(types.size(), rare->magics.size()) << "two affixes of one stat type";
  }
  // Unique items get no random affixes, just like normal ones.
  EXPECT_TRUE(service.AddItem(KvItemCategory::Unique, kSword, 1, 50)->magics.empty());
  // A rare ring has a single candidate type.
  EXPECT_EQ(service.AddItem(KvItemCategory::Rare, kRing, 1, 50)->magics.size(), 1u);
}

TEST_F(KvItemServiceTest, AffixRollsRepeatFromTheEngineSeed) {
  auto roll = [this] {
    // Reseeding inside the lambda makes each call start from the same state, whatever was drawn
    // before.
    engine::Random::InitState(777);
    std::vector<KvItemMagic> all;
    for (int i = 0; i < 10; ++i) {
      auto item = service.AddItem(KvItemCategory::Rare, kSword, 1, 50);
      all.insert(all.end(), item->magics.begin(), item->magics.end());
    }
    return all;
  };
  auto first = roll();
  EXPECT_EQ(roll(), first);
  // A second seed has to give other rolls; otherwise a constant sequence would pass the comparison
  // above.
  engine::Random::InitState(778);
  std::vector<KvItemMagic> other;
  for (int i = 0; i < 10; ++i) {
    auto item = service.AddItem(KvItemCategory::Rare, kSword, 1, 50);
    other.insert(other.end(), item->magics.begin(), item->magics.end());
  }
  EXPECT_NE(other, first);
}

// AddItem takes this local type directly, so it relies on the member names and not on a shared
// base class. Renaming a member here stops the test from compiling.
struct GroundItem {
  KvItemCategory category = KvItemCategory::Rare;
  int code = kBow;
  int dna = 77;
  int level = 3;
  std::vector<KvItemMagic> magics{{1, 5}, {5, 9}};
};

TEST_F(KvItemServiceTest, PickedUpItemKeepsItsRollsAndDrawsNothing) {
  service.AddItem(KvItemCategory::Normal, kSword, 1, 50);
  engine::Random::InitState(5);
  // Peeks at the first number after seed 5 and then seeds again. If AddItem drew even one number,
  // the draw after it would no longer start the sequence.
  uint32_t next = engine::Random::NextUInt();
  engine::Random::InitState(5);

  auto item = service.AddItem(GroundItem{});
  EXPECT_EQ(item->no, 2);
  EXPECT_EQ(item->category, KvItemCategory::Rare);
  EXPECT_EQ(item->code, kBow);
  EXPECT_EQ(item->dna, 77);
  EXPECT_EQ(item->level, 3);
  EXPECT_EQ(item->magics, (std::vector<KvItemMagic>{{1, 5}, {5, 9}}));
  EXPECT_EQ(engine::Random::NextUInt(), next);
  EXPECT_EQ(added, (std::vector<int>{1, 2}));
}

TEST_F(KvItemServiceTest, DeletingAnnouncesOnceAndNeverReusesANumber) {
  service.AddItem(KvItemCategory::Normal, kSword, 1, 50);
  service.AddItem(KvItemCategory::Normal, kSword, 1, 50);
  service.DeleteItem(2);
  // Deleting a number that is already gone, or one never given out such as 42, does nothing and
  // raises no event.
  service.DeleteItem(2);
  service.DeleteItem(42);
  EXPECT_EQ(deleted, std::vector<int>{2});
  EXPECT_EQ(service.Get(2), nullptr);
  // Item 1 is the sole item left, yet the next number is 3: the counter moves on regardless of
  // gaps. A new dungeon run below empties the store and starts again at 1.
  EXPECT_EQ(service.AddItem(KvItemCategory::Normal, kSword, 1, 50)->no, 3);

  service.OnReadyDungeon();
  EXPECT_TRUE(service.GetAll().empty());
  EXPECT_EQ(service.AddItem(KvItemCategory::Normal, kSword, 1, 50)->no, 1);
}

TEST_F(KvItemServiceTest, OverflowRemovesTheOldestUnequipped) {
  struct Case {
    int items;
    std::set<int> equipped;
    std::vector<int> deleted;
  };
  // The limit of 10 counts unequipped items alone. Of 14 items with 3 equipped, 11 count, so one
  // has to go: item 1 is equipped, which leaves 2 as the oldest. With 15 items and 1 to 3
  // equipped, 12 count and 4 and 5 go.
  const Case cases[] = {
      {12, {1, 5, 12}, {}},
      {14, {1, 5, 12}, {2}},
      {15, {1, 2, 3}, {4, 5}},
      {10, {}, {}},
      {9, {}, {}},
  };
  for (const auto& c : cases) {
    // Restarts numbering at 1, so the equipped numbers of a case match its items. The list is
    // cleared afterwards so that it holds nothing from before RemoveOverflow.
    service.OnReadyDungeon();
    deleted.clear();
    for (int i = 0; i < c.items; ++i) service.AddItem(KvItemCategory::Normal, kSword, 1, 50);
    service.RemoveOverflow(10, c.equipped);
    EXPECT_EQ(deleted, c.deleted) << c.items << " items";
    for (int no : c.equipped) EXPECT_NE(service.Get(no), nullptr);
  }
}

TEST_F(KvItemServiceTest, ItemsByTypeAndSlots) {
  service.AddItem(KvItemCategory::Normal, kSword, 1, 50);
  service.AddItem(KvItemCategory::Normal, kBow, 1, 50);
  service.AddItem(KvItemCategory::Normal, kFlatSword, 1, 50);
  auto swords = service.GetItems(KvItemType::Sword);
  ASSERT_EQ(swords.size(), 2u);
  EXPECT_EQ(swords[0]->no, 1);
  EXPECT_EQ(swords[1]->no, 3);
  EXPECT_TRUE(service.GetItems(KvItemType::Weapons).empty());  // a group is no item's own type

  using S = KvEquipSlotType;
  // Checked for null first because the lines below dereference the result; types that cannot be
  // worn return null rather than an empty list.
  ASSERT_NE(KvItemService::GetTargetSlots(KvItemType::Ring), nullptr);
  EXPECT_EQ(*KvItemService::GetTargetSlots(KvItemType::Ring), (std::vector<S>{S::Ring1, S::Ring2}));
  EXPECT_EQ(*KvItemService::GetTargetSlots(KvItemType::Staff), std::vector<S>{S::Weapon});
  EXPECT_EQ(*KvItemService::GetTargetSlots(KvItemType::Boots), std::vector<S>{S::Boots});
  for (KvItemType t : {KvItemType::Pickaxe, KvItemType::None, KvItemType::Weapons, KvItemType::Accessories}) {
    EXPECT_EQ(KvItemService::GetTargetSlots(t), nullptr) << EnumName(t);
  }
  EXPECT_TRUE(KvItemService::CanBeAttached(rules.itemMagics.at(2), rules.items.at(kRing)));
  EXPECT_FALSE(KvItemService::CanBeAttached(rules.itemMagics.at(2), rules.items.at(kSword)));
}

TEST_F(KvItemServiceTest, SavedForm) {
  auto item = service.AddItem(KvItemCategory::Rare, kSword, 2, 40);
  item->magics = {{3, 7}, {1, 99}};
  // Compares text, so member names, their order and the number behind Rare are all fixed here.
  // Changing any of them changes the save format.
  EXPECT_EQ(ToJsonText(*item),
            R"({"no":1,"code":151,"dna":40,"level":2,"category":3,"magics":[{"code":3,"dna":7},{"code":1,"dna":99}]})");
  KvItemDAO back;
  ASSERT_TRUE(FromJson(Json::parse(ToJsonText(*item)), back));
  EXPECT_EQ(back.pk(), 1);
  EXPECT_EQ(back.magics, item->magics);
  // A default item starts at level 1, not 0.
  EXPECT_EQ(KvItemDAO().level, 1);
}

}  // namespace
}  // namespace kv
