/*
 * Runs a booted area against services and repositories from the bean container, with so few rule
 * rows that the outcomes can be foretold. Records are created through the services first, because
 * Boot is what turns them into live units. A test then kills units and calls OnTick, which settles
 * deaths, experience, drops and pick-ups and fires the events. Results are read back from the
 * repositories, the shared hero record and the bus. The later tests cover positions, the village
 * grid and land edits, where no tick is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "model/area/KvArea.h"
#include "model/area/KvFixedAreaGenerator.h"
#include "model/history/WorldDoubles.h"
#include "model/npc/KvNpc.h"

namespace kv {
namespace {

// The rule rows the area reads, without loading the authored tables.
class TestRules : public RuleService {
public:
  engine::Task<bool> Initialize() { co_return true; }
  TestRules() {
    // Constructing an area needs a row for its act, so acts other than 0, 2 and 99 cannot be used
    // here.
    for (int act : {0, 2, 99}) acts.Add(act, RuleAct{act, 9});
    RuleEnemy plain;
    plain.code = 1;
    plain.life = 10;
    plain.exp = 3;
    // Together with itemDropRate 1 below this makes the drop certain; the second enemy has boost 0
    // and drops nothing.
    plain.itemDropBoost = 1;
    plain.magicItemDropBoost = 0;
    enemies.Add(1, plain);
    RuleEnemy body = plain;
    body.code = 2;
    body.body = KvEnemyBodyType::Incorruptible;
    body.itemDropBoost = 0;
    enemies.Add(2, body);
    enemyLevels.Add(1, RuleEnemyLevel{});
    heroLevels.Add(1, RuleHeroLevel{1, 0});
    heroLevels.Add(2, RuleHeroLevel{2, 100});
    maxHeroLevel = 2;
    RuleMaterial wood;
    wood.code = 21;
    wood.category = KvResourceCategory::Nature;
    materials.Add(21, wood);
    RuleMaterial skill = wood;
    // Same category as 61 below but without a potions row, and a pick-up in the dungeon treats the
    // two differently.
    skill.code = 455;
    skill.category = KvResourceCategory::Potion;
    materials.Add(455, skill);
    RuleMaterial potion = skill;
    potion.code = 61;
    materials.Add(61, potion);
    potions.Add(61, RulePotion{61, 30});
    RuleItemDrop drop;
    drop.code = 1;
    drop.itemDropRate = 1;
    itemDrops.Add(1, drop);
    RuleItem sword;
    sword.code = 151;
    sword.type = KvItemType::Sword;
    // This is the one item row added here, and its level range takes in the level 1 enemies, so
    // the drop test can expect code 151.
    sword.dropLvFrom = 1;
    sword.dropLvTo = 9;
    items.Add(151, sword);
  }
};

class AreaTest : public ::testing::Test {
protected:
  testing::WorldHolder* holder = nullptr;
  std::shared_ptr<KvHeroDAO> hero = std::make_shared<KvHeroDAO>();

  void SetUp() override {
    auto rows = testing::AreaLootRows();
    ASSERT_EQ(rows.size(), testing::kAreaLootRowCount);
    rows.push_back({BeanKind::Service, "RuleService", MakeBeanDef<TestRules>()});
    rows.push_back(BeanRowOf<testing::WorldHolder>(BeanKind::Service));
    BeanContainer::Reset(rows);
    ASSERT_TRUE(BeanContainer::Initialize().Result());
    holder = BeanContainer::GetBean<testing::WorldHolder>();
    // The repository and the tests share this one record, which is how a position set here reaches
    // the area and gained experience comes back.
    hero->no = 1;
    Get<KvHeroRepository>().Create(hero);
  }
  void TearDown() override { BeanContainer::Reset(); }

  template <class T>
  T& Get() {
    return *BeanContainer::GetBean<T>();
  }
  KvEventBus& bus() { return holder->world.bus; }

  // Makes a new area record each time, without a profile; what carries over from one Boot to the
  // next is held by the services.
  std::unique_ptr<KvArea> Boot(KvAreaKey key) {
    auto dao = std::make_shared<KvAreaDAO>();
    dao->key = key;
    auto area = std::make_unique<KvArea>(dao, nullptr);
    area->Boot(holder->world);
    return area;
  }
};

TEST_F(AreaTest, BootTakesTheAreasRecordsSilently) {
  const KvAreaKey dungeon{2, 1};
  Get<KvEnemyService>().NewEnemy(dungeon, 1, 1, 1, {3, 3}, false);
  Get<KvEnemyService>().NewEnemy({2, 2}, 1, 1, 1, {3, 3}, false);  // another area's
  Get<KvDropMaterialService>().NewMaterial(dungeon, 21, 2, {1, 1});
  Get<KvDropMaterialService>().NewMaterial(dungeon, 999, 1, {1, 1});  // unknown code: the fallback row is absent
  int born = 0;
  bus().onEnemyBorn.Add(this, [&](KvEnemy*) { ++born; });
  bus().onDropMaterialBorn.Add(this, [&](KvVec, KvDropMaterial*) { ++born; });

  EXPECT_THROW(Boot(dungeon), std::out_of_range);  // material 31 must exist
  Get<KvDropMaterialService>().Delete(2);
  auto area = Boot(dungeon);
  EXPECT_EQ(area->AliveEnemyCount(), 1);
  EXPECT_EQ(area->dropMaterials.size(), 1u);
  EXPECT_EQ(born, 0);
  EXPECT_NE(area->GetUnit({KvUnitType::Enemy, 1}), nullptr);
  EXPECT_EQ(area->GetUnit({KvUnitType::Enemy, 2}), nullptr);
  EXPECT_EQ(area->GetUnit({KvUnitType::DropItem, 1}), nullptr);
  EXPECT_EQ(area->GetUnit({KvUnitType::Pet, 1}), nullptr);
  EXPECT_EQ(area->CanEnterArea({2, 2}), KvEnterAreaError::ClearEnemyFirst);

  auto again = std::make_shared<KvEnemy>(Get<KvEnemyService>().GetEnemies(dungeon)[0]);
  EXPECT_THROW(area->AddEnemy(again, true), std::invalid_argument);
  EXPECT_THROW(std::make_unique<KvArea>(std::make_shared<KvAreaDAO>(KvAreaDAO{.key = {5, 1}}), nullptr),
               std::out_of_range);  // no rule row for act 5
}

TEST_F(AreaTest, AKillGivesExperienceFiresTheDeathAndDropsAnItemThatIsPickedUp) {
  const KvAreaKey dungeon{2, 1};
  // The factor 1.5 applies to the row's 3 experience and gives 4.5, a half that shows which way
  // the rounding goes.
  Get<KvEnemyService>().NewEnemy(dungeon, 1, 1, 1.5f, {3, 3}, false);
  auto area = Boot(dungeon);
  std::vector<std::string> events;
  bus().onEnemyDead.Add(this, [&](KvEnemy*) { events.push_back("dead"); });
  bus().onDropItemBorn.Add(this, [&](KvVec from, KvDropItem* item) {
    events.push_back("drop");
    EXPECT_EQ(from, (KvVec{3, 3}));
    EXPECT_EQ(item->rule, nullptr);  // added and announced before it boots
  });
  bus().onItemUpdate.Add(this, [&] { events.push_back("items"); });

  area->GetEnemy(1)->Kill();
  // The tick settles the death: it fires the event before the drop, takes the enemy's record away
  // and boots the dropped item, whose rule is set by the time OnTick returns.
  area->OnTick(holder->world.clock);
  EXPECT_EQ(hero->exp, 5);  // 4.5 rounds away from zero
  EXPECT_EQ(area->AliveEnemyCount(), 0);
  EXPECT_TRUE(Get<KvEnemyService>().GetEnemies(dungeon).empty());
  ASSERT_EQ(area->dropItems.size(), 1u);
  KvDropItem* item = area->dropItems.begin()->second.get();
  EXPECT_NE(item->rule, nullptr);

  // For a drop, being killed means being picked up, and the next tick moves it into the item
  // store.
  item->Kill();
  area->OnTick(holder->world.clock);
  EXPECT_TRUE(area->dropItems.empty());
  EXPECT_TRUE(Get<KvDropItemService>().GetDropItems(dungeon).empty());
  ASSERT_EQ(Get<KvItemService>().GetAll().size(), 1u);
  EXPECT_EQ(Get<KvItemService>().GetAll()[0]->code, 151);
  EXPECT_TRUE(hero->hasNewItem);
  EXPECT_EQ(events, (std::vector<std::string>{"dead", "drop", "items"}));
  area->ReadItems();
  EXPECT_FALSE(hero->hasNewItem);
}

TEST_F(AreaTest, BodiesStayAndTheGymGivesNoExperience) {
  Get<KvEnemyService>().NewEnemy({99, 1}, 2, 1, 1, {3, 3}, false);
  Get<KvEnemyService>().NewEnemy({99, 1}, 1, 1, 1, {4, 3}, false);
  auto gym = Boot({99, 1});
  std::vector<int> deadSeen;
  bus().onEnemyDead.Add(this, [&](KvEnemy* e) {
    deadSeen.push_back(e->no());
    // The dead enemy has already left the count when its event fires, while a later one is still
    // in it: 1 at the first event, 0 at the second.
    EXPECT_EQ(gym->AliveEnemyCount(), static_cast<int>(2 - deadSeen.size()));
  });
  gym->GetEnemy(1)->Kill();
  gym->GetEnemy(2)->Kill();
  gym->OnTick(holder->world.clock);
  EXPECT_EQ(deadSeen, (std::vector<int>{1, 2}));  // handled after the whole pass, in table order
  EXPECT_EQ(hero->exp, 0);
  ASSERT_EQ(gym->deadBodies.size(), 1u);
  EXPECT_EQ(gym->deadBodies[0]->no(), 1);
  EXPECT_EQ(Get<KvEnemyService>().GetEnemies({99, 1}).size(), 1u);  // the body's record stays
}

TEST_F(AreaTest, ABodySavedAfterItsDeathIsNotRewardedAgain) {
  const KvAreaKey dungeon{2, 1};
  Get<KvEnemyService>().NewEnemy(dungeon, 2, 1, 1, {3, 3}, false);  // no 1: keeps its body
  Get<KvEnemyService>().NewEnemy(dungeon, 1, 1, 1, {4, 3}, false);
  int deaths = 0;
  bus().onEnemyDead.Add(this, [&](KvEnemy*) { ++deaths; });
  {
    // The block ends the first area before the second one boots from the same records.
    auto first = Boot(dungeon);
    first->GetEnemy(1)->Kill();
    first->OnTick(holder->world.clock);
  }
  ASSERT_EQ(deaths, 1);
  const int exp = hero->exp;
  EXPECT_GT(exp, 0);

  auto again = Boot(dungeon);  // the body's record stayed
  EXPECT_EQ(again->AliveEnemyCount(), 1);
  EXPECT_EQ(again->GetEnemy(1), nullptr);
  ASSERT_EQ(again->deadBodies.size(), 1u);
  EXPECT_EQ(again->deadBodies[0]->no(), 1);
  // If Boot took the saved body for a fresh death, this tick would pay out a second time.
  again->OnTick(holder->world.clock);
  again->OnTick(holder->world.clock);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(hero->exp, exp);
  EXPECT_TRUE(again->dropItems.empty());
  EXPECT_EQ(again->CanEnterArea({2, 2}), KvEnterAreaError::ClearEnemyFirst);  // enemy 2 still stands
}

TEST_F(AreaTest, PickedUpMaterialsGoWhereTheAreaSays) {
  struct Case {
    KvAreaKey area;
    int code;
    int bag, chest, skill, potions;
  };
  // A picked-up potion goes into the battle book, so there has to be one before the loop.
  holder->world.playerRecord->battleBook.emplace(1);
  int potionEvents = 0;
  bus().onPotionGet.Add(this, [&](KvPotion* p) {
    EXPECT_EQ(p->code, 61);
    ++potionEvents;
  });
  // In the dungeon 21 reaches the bag as 2, but 455 adds just 1 to remainSkill and 61 becomes 1
  // potion, although each stack holds 2. In the village 455 goes to the chest instead, again as 2.
  for (const Case& c : {Case{{2, 1}, 21, 2, 0, 0, 0}, Case{{2, 1}, 455, 0, 0, 1, 0}, Case{{2, 1}, 61, 0, 0, 0, 1},
                        Case{KvAreaKey::village, 455, 0, 2, 0, 0}}) {
    Get<KvBagMaterialRepository>().Clear();
    Get<KvChestMaterialRepository>().Clear();
    hero->remainSkill = 0;
    holder->world.playerRecord->battleBook->potions.clear();
    auto record = Get<KvDropMaterialService>().NewMaterial(c.area, c.code, 2, {1, 1});
    auto area = Boot(c.area);
    area->GetDropMaterial(record->no)->Kill();
    area->OnTick(holder->world.clock);
    EXPECT_TRUE(area->dropMaterials.empty());
    auto amount = [](const Repository<KvMaterialDAO>& r, int code) {
      auto m = r.Read(code);
      return m ? m->amount : 0;
    };
    EXPECT_EQ(amount(Get<KvBagMaterialRepository>(), c.code), c.bag) << c.code;
    EXPECT_EQ(amount(Get<KvChestMaterialRepository>(), c.code), c.chest) << c.code;
    EXPECT_EQ(hero->remainSkill, c.skill) << c.code;
    EXPECT_EQ(static_cast<int>(holder->world.playerRecord->battleBook->potions.size()), c.potions) << c.code;
  }
  EXPECT_EQ(potionEvents, 1);
}

TEST_F(AreaTest, DropsFallAwayFromTheHero) {
  Get<KvEnemyService>().NewEnemy({2, 1}, 1, 1, 1, {10, 10}, false);
  auto area = Boot({2, 1});
  KvEnemy& enemy = *area->GetEnemy(1);
  for (int i = 0; i < 50; ++i) {
    // The hero stands left of the enemy at x 10, so the drop goes right, to x 10 to 10.5 and y
    // 9.25 to 9.5.
    hero->pos = {5, 10};
    KvVec right = area->GetRandomDropPos(enemy);
    EXPECT_GE(right.x, 10);
    EXPECT_LE(right.x, 10.5f);
    EXPECT_LE(right.y, 10 - 0.5f);  // below the foot
    EXPECT_GE(right.y, 10 - 0.75f);
    hero->pos = {15, 12};
    // With the flag set, y lies between 9.5 and 10 instead; the hero on the right sends the drop
    // left.
    KvVec left = area->GetRandomDropPos(enemy, true);
    EXPECT_LE(left.x, 10);
    EXPECT_LE(left.y, 10);
    EXPECT_GE(left.y, 9.5f);
  }
}

TEST_F(AreaTest, VillageGridIsRebuiltWithItsUnlockedRooms) {
  auto dao = std::make_shared<KvAreaDAO>();
  dao->key = KvAreaKey::village;
  // Boot has to merge sub-room 2 into the rebuilt grid, which puts room number 5 at x 7, y 12.
  dao->unlocked = {2};
  // Declared before the area so that it outlives it, because the area is given its plain address.
  KvFixedAreaGenerator generator;
  KvArea village(dao, generator.LoadAreaProfile(KvAreaKey::village));
  village.areaGenerator.Set({&generator});
  village.Boot(holder->world);
  ASSERT_EQ(dao->bp.height, KvFixedAreaGenerator::kHeight);
  EXPECT_EQ(dao->bp.width, KvFixedAreaGenerator::kWidth);
  EXPECT_EQ(dao->bp.map[2][2].type, BpTileType::Room);
  EXPECT_EQ(dao->bp.map[12][7].no, 5);
}

class MarkedProfile : public KvIAreaProfile {
public:
  int enemyLevel() const override { return 0; }
  KvAreaKey fromKey() const override { return {}; }
  KvAreaType areaType() const override { return KvAreaType::Dungeon; }
  std::optional<KvVec> GetMarkerPos(const std::string& key, const KvBluePrint&) const override {
    return key == "S" ? std::optional<KvVec>(KvVec{7, 3}) : std::nullopt;
  }
};

TEST_F(AreaTest, StartingPlaceIsTheMarkerElseTheFirstRoomCentre) {
  auto dao = std::make_shared<KvAreaDAO>();
  dao->key = {2, 1};
  dao->bp = KvFixedAreaGenerator().Build(dao->key, 0).bp;
  KvArea plain(dao, KvFixedAreaGenerator().LoadAreaProfile(dao->key));
  // Starts away from zero to show that a failed lookup overwrites the position with {0, 0}.
  KvVec pos{1, 1};
  EXPECT_FALSE(plain.GetMarkerPos("S", pos));
  EXPECT_EQ(pos, (KvVec{0, 0}));
  EXPECT_EQ(plain.GetStartingPos(), (KvVec{5, 5}));
  KvArea marked(dao, std::make_shared<MarkedProfile>());
  EXPECT_EQ(marked.GetStartingPos(), (KvVec{7, 3}));
}

TEST_F(AreaTest, EmptyPlaceIsTheNearestFreeRoomCellOffTheHero) {
  auto area = Boot({2, 1});
  KvBluePrint& bp = area->bp();
  bp.width = 40, bp.height = 25;
  bp.map.assign(25, std::vector<BpTile>(40, BpTile{BpTileType::Room, 1, 0, 0}));
  hero->pos = {20.3f, 10.8f};
  // The hero's cell is (20, 10) with its centre at (20.5, 10.5). Distance is |dx| + |dy|, so the
  // diagonal neighbours are 2 away as well, but they are not in this set: the cells touching the
  // hero's are off limits, which leaves four.
  const std::set<std::pair<float, float>> ring{{22.5f, 10.5f}, {18.5f, 10.5f}, {20.5f, 12.5f}, {20.5f, 8.5f}};
  for (int i = 0; i < 20; ++i) {
    KvVec p = area->GetEmptyPlace();
    EXPECT_TRUE(ring.contains({p.x, p.y})) << p.x << "," << p.y;
  }
  // Casting 22.5 to 22 gives the cell. The key alone blocks it, so a null unit is enough.
  for (auto [x, y] : ring) area->occupied[KvVecInt(static_cast<int>(x), static_cast<int>(y))] = nullptr;
  KvVec next = area->GetEmptyPlace();
  // With those four taken the nearest places are 3 away, for example 2 + 1 at (22.5, 11.5).
  EXPECT_EQ(std::abs(next.x - 20.5f) + std::abs(next.y - 10.5f), 3.f);

  bp.map.assign(25, std::vector<BpTile>(40));  // no room cell anywhere
  EXPECT_EQ(area->GetEmptyPlace(), (KvVec{20.5f, 10.5f}));
}

// A portal must not wall in an NPC either: its cell and neighbours are off limits too.
TEST_F(AreaTest, EmptyPlaceKeepsClearOfNpcs) {
  auto area = Boot({2, 1});
  KvBluePrint& bp = area->bp();
  bp.width = 40, bp.height = 25;
  bp.map.assign(25, std::vector<BpTile>(40, BpTile{BpTileType::Room, 1, 0, 0}));
  hero->pos = {20.3f, 10.8f};
  auto npc = std::make_shared<KvNpcDAO>();
  npc->no = npc->code = 3;
  // The NPC's cell is (23, 10), so x 22 to 24 and y 9 to 11 are barred. That takes (22.5, 10.5)
  // away and leaves three places at distance 2.
  npc->pos = {23.2f, 10.1f};
  area->npcs[3] = std::make_shared<KvNpc>(npc);
  for (int i = 0; i < 20; ++i) {
    KvVec p = area->GetEmptyPlace();
    EXPECT_FALSE(p.x > 21.f && p.x < 25.f && p.y > 8.f && p.y < 12.f) << p.x << "," << p.y;
    EXPECT_EQ(std::abs(p.x - 20.5f) + std::abs(p.y - 10.5f), 2.f);
  }
}

TEST_F(AreaTest, LandEditsChangeTheGridOrTheDeckAndAnnounceOnce) {
  auto area = Boot(KvAreaKey::village);
  area->bp() = KvFixedAreaGenerator().Build(KvAreaKey::village, 0).bp;
  int updates = 0;
  bus().onAreaLandUpdate.Add(this, [&] { ++updates; });
  area->FillArea(KvApTilemap::Wall, 9, {{0, 0}, {1, 0}});
  // Cells are given as x, y and the map is indexed [y][x], so {1, 0} is map[0][1].
  EXPECT_EQ(area->bp().map[0][1], (BpTile{BpTileType::Room, 9, 0, 0}));
  area->FillArea(KvApTilemap::Deck, 4, {{2, 2}});
  ASSERT_EQ(area->bp().deck.size(), 1u);
  EXPECT_EQ(area->bp().deck[0].code, 4);
  BpGrid before = area->bp().map;
  // A Bluff edit leaves the grid alone but is still announced, hence three updates for three
  // calls.
  area->FillArea(KvApTilemap::Bluff, 4, {{3, 3}});
  EXPECT_EQ(area->bp().map, before);
  EXPECT_EQ(updates, 3);
}

}  // namespace
}  // namespace kv
