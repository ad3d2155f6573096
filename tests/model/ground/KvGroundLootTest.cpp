/*
 * Tests the loot that lies on the ground: the services that create and store dropped items and
 * materials, and the unit models placed over those records. The fixture wires repositories, rules
 * and one seeded random source by hand, with rule rows kept small enough that most outcomes can be
 * predicted. The kill path decides whether to drop, then picks level, category and affixes, and
 * stores the result, while the direct item makers return records that the caller has to store.
 * Both services drop everything outside the village when a dungeon run is made ready.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/ground/KvDropItemService.h"
#include "model/ground/KvDropMaterialService.h"
#include "model/ground/KvDropUnit.h"

namespace kv {
namespace {

enum Code { kBow = 10, kArmor = 11, kSword = 12, kAmulet = 13, kRing = 14, kHelmet = 15 };

// The default range of 1 to 8 covers every level the drop code can reach, so an item is left out
// only for its type, unless a test asks for a higher level.
RuleItem Item(int code, KvItemType type, int from = 1, int to = 8) {
  RuleItem r;
  r.code = code;
  r.type = type;
  r.dropLvFrom = from;
  r.dropLvTo = to;
  return r;
}

RuleItemMagic Magic(int code, KvStatType stat, std::set<KvItemType> targets) {
  RuleItemMagic m;
  m.code = code;
  m.statType = stat;
  m.targets = std::move(targets);
  return m;
}

class Enemy : public KvIDropEnemy {
public:
  int lvl = 1;
  KvGameMode mode = KvGameMode::Normal;
  RuleEnemy rule;
  // The two boosts force an outcome. With the fixture's rate of 0.1, a dropBoost of 100 puts the
  // chance at 10, above any draw, and a magicBoost of 0 makes the magic chance 0.
  Enemy(int level, float dropBoost = 1, float magicBoost = 1) : lvl(level) {
    rule.itemDropBoost = dropBoost;
    rule.magicItemDropBoost = magicBoost;
  }
  int level() const override { return lvl; }
  const RuleEnemy& enemyRule() const override { return rule; }
  KvGameMode worldMode() const override { return mode; }
};

// Records the calls so that tests can check that the model passes on each event exactly once.
class Actor : public KvIDropActor {
public:
  int dead = 0;
  std::vector<KvVec> moves;
  void OnDead() override { ++dead; }
  void OnSetPosition(KvVec p) override { moves.push_back(p); }
};

class GroundTest : public ::testing::Test {
protected:
  RuleService rules;
  KvDropItemRepository itemTable;
  KvDropMaterialRepository materialTable;
  KvHeroRepository heroes;
  KvHeroService heroService;
  KvDropItemService items;
  KvDropMaterialService materials;
  KvRandom rand{7};
  const KvAreaKey dungeon{2, 1};

  void SetUp() override {
    for (const RuleItem& r : {Item(kBow, KvItemType::Bow), Item(kArmor, KvItemType::Armor),
                              Item(kSword, KvItemType::Sword), Item(kAmulet, KvItemType::Amulet),
                              Item(kRing, KvItemType::Ring), Item(kHelmet, KvItemType::Helmet)}) {
      rules.items.Add(r.code, r);
    }
    RuleItemDrop drop;
    drop.code = 1;
    drop.itemDropRate = 0.1f;
    drop.magicRate = 0.3f;
    drop.rareRate = 0.5f;
    rules.itemDrops.Add(1, drop);
    // Five affix rows but only four stat types, since rows 1 and 2 are both Life. A bow accepts
    // all five rows, so it can carry at most four affixes.
    rules.itemMagics.Add(1, Magic(1, KvStatType::Life, {KvItemType::Bow, KvItemType::Amulet, KvItemType::Ring}));
    rules.itemMagics.Add(2, Magic(2, KvStatType::Life, {KvItemType::Bow, KvItemType::Armor}));
    rules.itemMagics.Add(3, Magic(3, KvStatType::Defense, {KvItemType::Bow, KvItemType::Amulet}));
    rules.itemMagics.Add(4, Magic(4, KvStatType::DropBonus, {KvItemType::Bow, KvItemType::Ring}));
    rules.itemMagics.Add(5, Magic(5, KvStatType::Potion, {KvItemType::Bow, KvItemType::Amulet, KvItemType::Ring}));
    rules.materials.Add(31, RuleMaterial{});
    rules.materials.Add(21, RuleMaterial{});
    RuleResourceMaterialSet ore(3);
    // The last number is the weight. The first row has 0 and must never be picked; the second has
    // 5 and is therefore the only possible result.
    ore.materials.push_back({1, 3, 21, 0});
    ore.materials.push_back({2, 3, 41, 5});
    rules.resourceMaterials.Add(3, ore);

    heroService.repository.Set(&heroes);
    items.repository.Set(&itemTable);
    items.ruleService.Set(&rules);
    items.heroService.Set(&heroService);
    // The service keeps a pointer to the fixture's generator, so a test can reseed it by assigning
    // to rand in place.
    items.random = &rand;
    materials.repository.Set(&materialTable);
    materials.ruleService.Set(&rules);
  }
};

TEST_F(GroundTest, MaterialsAreNumberedFiledByAreaAndDroppedWithTheRun) {
  auto a = materials.NewMaterial(dungeon, 21, 2, {1, 2});
  auto b = materials.NewMaterial(KvAreaKey::village, 13, 1, {3, 4});
  materials.Delete(b->no);
  materials.Delete(99);  // unknown: ignored
  // The deleted record had number 2. The new one gets 3, so a number that was once handed out
  // cannot later point to a different material.
  auto c = materials.NewMaterial(KvAreaKey::village, 13, 5, {0, 0});
  EXPECT_EQ(a->no, 1);
  EXPECT_EQ(c->no, 3);  // numbers are never reused
  EXPECT_EQ(materials.GetDropMaterials(dungeon).size(), 1u);
  EXPECT_EQ(ToJsonText(*a), R"({"no":1,"area":{"act":2,"level":1},"code":21,"amount":2,"pos":{"x":1.0,"y":2.0}})");

  materials.OnReadyDungeon();
  EXPECT_TRUE(materials.GetDropMaterials(dungeon).empty());
  // Only the village material from the third call is left; the second was deleted by hand and the
  // dungeon one went with the run.
  ASSERT_EQ(materials.GetDropMaterials(KvAreaKey::village).size(), 1u);
}

TEST_F(GroundTest, MinedResourceGivesAMaterialOfItsWeightedRows) {
  for (int i = 0; i < 20; ++i) EXPECT_EQ(materials.NewMaterialFromResource(dungeon, 3, 1, {})->code, 41);
  // A resource code without a rule row is an error and throws, unlike the unknown number passed to
  // Delete above.
  EXPECT_THROW(materials.NewMaterialFromResource(dungeon, 4, 1, {}), std::out_of_range);
}

TEST_F(GroundTest, ItemLevelFollowsActAndMode) {
  struct Case {
    int enemyLevel, act;
    KvGameMode mode;
    int expected;
  };
  for (const Case& c : {Case{3, 2, KvGameMode::Normal, 2}, Case{4, 2, KvGameMode::Hard, 2},
                        Case{1, 3, KvGameMode::Normal, 1}, Case{1, 3, KvGameMode::Hard, 1},
                        Case{12, 2, KvGameMode::Normal, 11}}) {
    Enemy e(c.enemyLevel);
    e.mode = c.mode;
    EXPECT_EQ(items.GetItemLevel({c.act, 1}, e), c.expected) << c.enemyLevel << " in act " << c.act;
  }
  // The upper bound is 7 rather than 8, which leaves room for the later wobble of one level up.
  EXPECT_EQ(KvDropItemService::GetSafeLevel(9), 7);
  EXPECT_EQ(KvDropItemService::GetSafeLevel(0), 1);
}

TEST_F(GroundTest, KillDropsExactlyWhenTheFirstDrawIsBelowTheChance) {
  Enemy e(3);
  for (int seed = 1; seed <= 200; ++seed) {
    // A second generator with the same seed predicts the service's first draw. The test holds only
    // while the drop decision is made before anything else is drawn, so adding an earlier draw in
    // the service breaks it.
    KvRandom probe(seed);
    rand = KvRandom(seed);
    // Rate 0.1 x enemy boost 1 x the caller's factor 2 gives a chance of 0.2.
    bool expected = probe.NextFloat(1) < 0.1f * 1 * 2;
    auto item = items.NewItemFromDeadEnemy(dungeon, e, {5, 5}, 2);
    ASSERT_EQ(item != nullptr, expected) << "seed " << seed;
    if (item) {
      EXPECT_EQ(itemTable.Read(item->no), item);  // stored
    }
  }
  EXPECT_FALSE(itemTable.ReadAll().empty());
}

TEST_F(GroundTest, LevelsAreClampedThenWobbleByOne) {
  std::set<int> high, low;
  Enemy strong(12, 100);  // always drops
  Enemy weak(1, 100);
  for (int i = 0; i < 300; ++i) {
    if (auto item = items.NewItemFromDeadEnemy({3, 1}, strong, {}, 1)) {
      high.insert(item->level);
    }
    if (auto item = items.NewItemFromDeadEnemy({3, 1}, weak, {}, 1)) {
      low.insert(item->level);
    }
  }
  // Any level above 7 is first cut to 7 and then moved by at most one, giving 6 to 8. At the low
  // end, 1 - 1 = 0 is lifted back to 1, so only 1 and 2 appear.
  EXPECT_EQ(high, (std::set<int>{6, 7, 8}));
  EXPECT_EQ(low, (std::set<int>{1, 2}));
}

TEST_F(GroundTest, CategoriesAndFiltersOfRandomItems) {
  Enemy plain(3, 100, 0);  // never magic
  for (int i = 0; i < 100; ++i) {
    auto item = items.NewItemFromDeadEnemy(dungeon, plain, {}, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->category, KvItemCategory::Normal);
    // Amulets and rings are left out of normal drops; the accessory reward below shows the other
    // side of the rule, as it never yields a normal item.
    EXPECT_NE(item->code, kAmulet);
    EXPECT_NE(item->code, kRing);
    EXPECT_TRUE(item->magics.empty());

    auto jewel = items.NewRewardItem(dungeon, 3, KvResourceType::RandomAccessories, 0, {});
    ASSERT_NE(jewel, nullptr);
    EXPECT_NE(jewel->category, KvItemCategory::Normal);
    EXPECT_TRUE(jewel->code == kAmulet || jewel->code == kRing);

    // The random reward kinds ignore the item code, so 0 is passed. The sword has a rule row too
    // but is not among the random weapons; it comes only when asked for by code, as in the last
    // check.
    auto weapon = items.NewRewardItem(dungeon, 3, KvResourceType::RandomWeapons, 0, {});
    EXPECT_EQ(weapon->code, kBow);
    auto armor = items.NewRewardItem(dungeon, 3, KvResourceType::RandomArmors, 0, {});
    EXPECT_EQ(armor->code, kArmor);  // helmets are not in the armour set
    EXPECT_EQ(items.NewRewardItem(dungeon, 3, KvResourceType::Item, kSword, {})->code, kSword);
  }
}

TEST_F(GroundTest, NoCandidateMeansNoDropAndNothingStored) {
  Enemy e(3, 100);
  EXPECT_EQ(items.NewNormalItem(dungeon, 9, 0, {}, std::nullopt), nullptr);  // nothing drops above 8
  // Emptying the rules leaves the drop chance certain but nothing to pick, so the result must be
  // null and no half-made record may reach the table.
  rules.items = {};
  EXPECT_EQ(items.NewItemFromDeadEnemy(dungeon, e, {}, 1), nullptr);
  EXPECT_EQ(items.NewRewardItem(dungeon, 3, KvResourceType::RandomItem, 0, {}), nullptr);
  EXPECT_TRUE(itemTable.ReadAll().empty());
}

TEST_F(GroundTest, AffixesNeverShareAStatTypeAndRunOutGracefully) {
  const RuleItem& armor = rules.items.at(kArmor);  // rows 1 and 2 target it, both Life
  const RuleItem& bow = rules.items.at(kBow);      // rows 1 to 5, four stat types
  for (int i = 0; i < 50; ++i) {
    // Three affixes are asked for but only one comes back: once the candidates run out, the list
    // is simply shorter.
    auto one = items.NewMagics(armor, 3);
    ASSERT_EQ(one.size(), 1u);
    // Four affixes use up all four stat types. Picking row 1 rules out row 2 and the other way
    // round, because both are Life.
    auto four = items.NewMagics(bow, 4);
    ASSERT_EQ(four.size(), 4u);
    std::set<KvStatType> types;
    for (const KvItemMagic& m : four) {
      types.insert(rules.itemMagics.at(m.code).statType);
      EXPECT_GE(m.dna, 0);
      EXPECT_LE(m.dna, 100);
    }
    EXPECT_EQ(types.size(), 4u);
  }
  for (int i = 0; i < 50; ++i) {
    // Rare items carry at least three affixes and magic items one or two.
    auto rare = items.NewRareItem(dungeon, 3, kBow, {}, std::nullopt);
    EXPECT_GE(rare->magics.size(), 3u);
    auto magic = items.NewMagicItem(dungeon, 3, kBow, {}, std::nullopt);
    EXPECT_GE(magic->magics.size(), 1u);
    EXPECT_LE(magic->magics.size(), 2u);
  }
  EXPECT_TRUE(itemTable.ReadAll().empty());  // made, not stored
}

TEST_F(GroundTest, ReadyDungeonKeepsVillageItems) {
  auto kept = items.NewNormalItem(KvAreaKey::village, 3, kSword, {}, std::nullopt);
  // The maker does not store the item, so without this call the area lookups below would find
  // nothing.
  itemTable.Create(kept);
  auto lost = items.NewNormalItem(dungeon, 3, kSword, {}, std::nullopt);
  itemTable.Create(lost);
  items.OnReadyDungeon();
  EXPECT_EQ(items.GetDropItems(KvAreaKey::village).size(), 1u);
  EXPECT_TRUE(items.GetDropItems(dungeon).empty());
}

TEST_F(GroundTest, LootModelsLieStillUntilPickedUp) {
  auto unknown = materials.NewMaterial(dungeon, 77, 3, {2, 3});
  KvDropMaterial mat(unknown);
  mat.ruleService.Set(&rules);
  // Boot looks up the rule row, so the rule service has to be set first. Code 77 has no row, and
  // the fallback code is written into the shared record itself, not only into the model.
  mat.Boot(nullptr);
  EXPECT_EQ(unknown->code, KvDropMaterial::kFallbackCode);
  EXPECT_EQ(mat.rule, rules.materials.Find(31));
  EXPECT_EQ(mat.GetName(), "mat.name.31");  // no bundle: the key itself

  Actor actor;
  mat.SetActor(&actor);
  EXPECT_EQ(mat.key(), (KvUnitKey{KvUnitType::DropMaterial, unknown->no}));
  EXPECT_FALSE(mat.IsDead());
  EXPECT_EQ(mat.hpRate(), 1.0f);
  // The position is written through to the record as well as passed to the actor, so the stored
  // loot stays where the model was moved.
  mat.SetPosition({4, 5});
  EXPECT_EQ(unknown->pos, (KvVec{4, 5}));
  mat.Kill();
  EXPECT_TRUE(mat.IsDead());
  EXPECT_EQ(mat.hp(), 0);
  EXPECT_EQ(actor.dead, 1);
  // Binding the actor sends no position; the single move comes from SetPosition.
  ASSERT_EQ(actor.moves.size(), 1u);

  auto dao = items.NewNormalItem(dungeon, 3, kSword, {1, 1}, std::nullopt);
  KvDropItem item(dao);
  item.ruleService.Set(&rules);
  item.Boot(nullptr);
  EXPECT_EQ(item.type(), KvUnitType::DropItem);
  EXPECT_EQ(item.gatePos(), (KvVec{1, 1}));
  EXPECT_EQ(item.GetName(), "item.12.name");
  item.Kill();  // no actor bound
  EXPECT_TRUE(item.IsDead());
}

}  // namespace
}  // namespace kv
