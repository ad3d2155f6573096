/*
 * Boots areas on the game's own services with hand-written rule rows, and checks how an area
 * loads, adds, removes and searches its objects. SetUp builds the bean container; a test then
 * writes records through KvObjectService, and Boot makes an area that picks them up from the
 * shared repository. Records meant to be loaded must therefore exist before Boot, while AddObject
 * and OpenPortal bring objects into an area that is already running. Events on the world's bus
 * tell the two apart, as loading saved objects announces no birth. The container is emptied after
 * each test, so numbering starts again at 1.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/area/KvArea.h"
#include "model/artifact/KvArtifactService.h"
#include "model/building/KvBuildingService.h"
#include "model/history/WorldDoubles.h"
#include "model/object/KvObject.h"
#include "model/object/KvObjectService.h"
#include "model/object/KvObjectValues.h"

namespace kv {
namespace {

// The rule rows the area reads for objects, without loading the authored tables.
class ObjectRules : public RuleService {
public:
  engine::Task<bool> Initialize() { co_return true; }
  ObjectRules() {
    for (int act : {0, 2, 99}) acts.Add(act, RuleAct{act, 9});
    // Size defaults to one cell; the wider rows, such as 237 with 3 x 1, serve the footprint
    // checks.
    auto object = [this](int code, KvObjectType type, int w = 1, int h = 1) {
      objets.Add(code, RuleObject{code, type, w, h, 0, 0, 0});
    };
    object(54, KvObjectType::Chest, 2, 1);
    object(65, KvObjectType::Portal);
    object(221, KvObjectType::Gate, 2, 1);
    object(223, KvObjectType::Waypoint);
    object(231, KvObjectType::Portal);
    object(237, KvObjectType::Gate, 3, 1);
    object(251, KvObjectType::Chest);
    object(833, KvObjectType::Decoration);
    object(843, KvObjectType::Decoration);
    // For a portal scroll v1 is the code of the object it sets up: scroll 65 opens object 65,
    // while scroll 66 points at 999, which has no row and makes opening fail.
    auto material = [this](int code, KvResourceCategory category, float v1 = 0) {
      RuleMaterial m;
      m.code = code;
      m.category = category;
      m.v1 = v1;
      materials.Add(code, m);
    };
    material(13, KvResourceCategory::Nature);
    material(31, KvResourceCategory::Nature);
    material(41, KvResourceCategory::Nature);
    material(65, KvResourceCategory::PortalScroll, 65);
    material(66, KvResourceCategory::PortalScroll, 999);  // no object row
    material(301, KvResourceCategory::Artifact);
    // The one artifact row, under the same code as material 301. A random artifact draw can
    // therefore give nothing but 301, which makes its result predictable.
    RuleArtifact artifact;
    artifact.code = 301;
    artifact.category = KvArtifactCategory::Rune;
    artifacts.Add(301, artifact);
    heroLevels.Add(1, RuleHeroLevel{1, 0});
    maxHeroLevel = 1;
    RuleItemDrop drop;
    drop.code = 1;
    drop.itemDropRate = 1;
    itemDrops.Add(1, drop);
    RuleItem ring;
    ring.code = 171;
    ring.type = KvItemType::Ring;
    ring.dropLvFrom = 1;
    ring.dropLvTo = 9;
    items.Add(171, ring);
    // Copied from the ring, so the sword shares its drop levels 1 to 9 and differs in code and
    // type.
    RuleItem sword = ring;
    sword.code = 151;
    sword.type = KvItemType::Sword;
    items.Add(151, sword);
    auto building = [this](int code, int area) {
      RuleBuilding b;
      b.code = code;
      b.area = area;
      b.width = b.height = 1;
      buildings.Add(code, b);
    };
    building(5, 301);  // leads to act 3's first floor
    building(20, 0);
  }
};

class AreaObjectsTest : public ::testing::Test {
protected:
  testing::WorldHolder* holder = nullptr;
  // Shared with the repository, so a test places the hero by writing hero->pos, without building a
  // hero model.
  std::shared_ptr<KvHeroDAO> hero = std::make_shared<KvHeroDAO>();
  const KvAreaKey dungeon{2, 1};

  void SetUp() override {
    auto rows = testing::GameRows({"KvDropMaterialService", "KvDropItemService", "KvDropMaterialRepository",
                                   "KvDropItemRepository", "KvMaterialService", "KvChestMaterialRepository",
                                   "KvBagMaterialRepository", "KvItemService", "KvItemRepository", "KvHeroService",
                                   "KvHeroRepository", "KvEnemyService", "KvEnemyRepository", "KvArtifactService",
                                   "KvArtifactRepository", "KvObjectService", "KvObjectRepository"});
    // Guards the name list above: if it does not yield 17 rows, set-up stops here and no container
    // is built on an incomplete set.
    ASSERT_EQ(rows.size(), 17u);
    rows.push_back(BeanRowOf<KvBuildingService>(BeanKind::Service));
    rows.push_back(BeanRowOf<KvBuildingRepository>(BeanKind::Repository));
    // Registered by hand under the name RuleService, so that the services and the area read the
    // rows of ObjectRules.
    rows.push_back({BeanKind::Service, "RuleService", MakeBeanDef<ObjectRules>()});
    rows.push_back(BeanRowOf<testing::WorldHolder>(BeanKind::Service));
    BeanContainer::Reset(rows);
    ASSERT_TRUE(BeanContainer::Initialize().Result());
    holder = BeanContainer::GetBean<testing::WorldHolder>();
    hero->no = 1;
    Get<KvHeroRepository>().Create(hero);
  }
  void TearDown() override { BeanContainer::Reset(); }

  template <class T>
  T& Get() {
    return *BeanContainer::GetBean<T>();
  }
  KvEventBus& bus() { return holder->world.bus; }
  KvObjectService& objects() { return Get<KvObjectService>(); }
  // A material with no stack in the chest counts as 0, so tests can compare amounts without a null
  // check.
  int InChest(int code) {
    auto stack = Get<KvMaterialService>().GetAtChest(code);
    return stack ? stack->amount : 0;
  }

  // Loads an area for the key from the records present at this moment. The caller owns the area,
  // while the world belongs to the holder bean, so areas must be gone before TearDown resets the
  // container; as locals of a test body they are.
  std::unique_ptr<KvArea> Boot(KvAreaKey key, std::shared_ptr<const KvIAreaProfile> profile = nullptr) {
    auto dao = std::make_shared<KvAreaDAO>();
    dao->key = key;
    // Material 41 is the single entry of the area's drop table, which is why random material draws
    // in these tests come out as 41.
    dao->dropMatInfo = {{41, 1}};
    auto area = std::make_unique<KvArea>(dao, std::move(profile));
    area->Boot(holder->world);
    return area;
  }
  // The destination is stored as text on the record, so it is serialised here and read back when a
  // gate is searched for. An object made with NewObject alone has no value at all, which some
  // tests use as a gate that leads nowhere.
  void NewGate(const KvAreaKey& area, int code, std::optional<KvAreaKey> to, KvVec pos = {5, 5}) {
    KvGateValue value;
    value.to = to;
    objects().NewObject(area, code, pos)->value = value.Serialize();
  }
  void NewPortal(const KvAreaKey& area, KvAreaKey to, KvVec pos = {5, 5}) {
    KvPortalValue value;
    value.to = to;
    objects().NewObject(area, 231, pos)->value = value.Serialize();
  }
};

// The caps belong to the village and to certain codes. Village code 833 stops at 11, 843 at 9 and
// 54 at 1, while 251 keeps all 3 there. The same codes in dungeon 2-1 or in area 0-2 are not cut.
TEST_F(AreaObjectsTest, TheVillageKeepsAtMostItsCapOfSomeCodes) {
  struct Case {
    KvAreaKey area;
    int code, saved, booted;
  };
  for (const Case& c : {Case{KvAreaKey::village, 833, 12, 11}, Case{KvAreaKey::village, 843, 10, 9},
                        Case{KvAreaKey::village, 54, 3, 1}, Case{KvAreaKey::village, 251, 3, 3},
                        Case{dungeon, 833, 12, 12}, Case{{0, 2}, 54, 3, 3}}) {
    // Without this the records of the previous case would be counted again, and the numbers would
    // not start at 1 as the checks below expect.
    Get<KvObjectRepository>().Clear();
    for (int i = 0; i < c.saved; ++i) objects().NewObject(c.area, c.code, {static_cast<float>(i), 1});
    int born = 0;
    // The handler captures a local of this loop pass by reference, so it is removed before the
    // pass ends.
    bus().onObjectBorn.Add(this, [&](KvObject*) { ++born; });
    auto area = Boot(c.area);
    bus().onObjectBorn.RemoveAll(this);
    EXPECT_EQ(static_cast<int>(area->objects.size()), c.booted) << c.code;
    // The surplus leaves the repository as well as the area, so it would not come back with the
    // next save and load.
    EXPECT_EQ(static_cast<int>(objects().GetObjects(c.area).size()), c.booted) << c.code;
    EXPECT_EQ(born, 0);
    // The first ones in table order stay.
    EXPECT_NE(area->GetObject(1), nullptr) << c.code;
    // The last record's number equals the count saved, so it tells whether the end of the list was
    // cut: with 12 saved and 11 kept, number 12 is gone.
    EXPECT_EQ(area->GetObject(c.saved) != nullptr, c.booted == c.saved) << c.code;
  }
}

// Follows one gate from AddObject to its removal. Killing it, dropping its record and freeing its
// cells are three separate moments, and code that changes one must not assume the others have
// happened.
TEST_F(AreaObjectsTest, AnAddedObjectTakesItsRuleFootprintAndKeepsItAfterDeath) {
  auto area = Boot(dungeon);
  auto record = objects().NewObject(dungeon, 237, {10, 5});  // 3 x 1
  auto gate = std::make_shared<KvObject>(record);
  gate->Boot(holder->world);
  std::vector<std::string> events;
  bus().onObjectBorn.Add(this, [&](KvObject* o) { events.push_back("born " + std::to_string(o->no())); });
  // A listener must take what it needs from the pointer it receives, as looking the object up by
  // number already fails at this point.
  bus().onObjectDead.Add(this, [&](KvObject* o) {
    events.push_back("dead " + std::to_string(o->no()));
    EXPECT_EQ(area->GetObject(o->no()), nullptr);  // out of the table before the event
  });
  area->AddObject(gate, true);
  std::set<std::pair<int, int>> marked;
  for (const auto& [cell, unit] : area->occupied) {
    EXPECT_EQ(unit, gate.get());
    marked.insert({cell.x, cell.y});
  }
  // The position is not the middle of the footprint. From {10, 5}, a width of 3 covers x 8 to 10,
  // running left from the position, and a height of 1 covers the row below it, y 4.
  EXPECT_EQ(marked, (std::set<std::pair<int, int>>{{8, 4}, {9, 4}, {10, 4}}));
  EXPECT_EQ(area->GetUnit({KvUnitType::Object, record->no}), gate.get());
  // A second add of the same object is refused with an exception instead of replacing the entry or
  // marking its cells twice.
  EXPECT_THROW(area->AddObject(gate, true), std::invalid_argument);

  gate->Kill();
  EXPECT_EQ(objects().GetObjects(dungeon).size(), 1u);  // until the next tick
  // The tick does the clearing up: object table and record go together here, so a save made
  // between Kill and this tick still contains the record.
  area->OnTick(holder->world.clock);
  EXPECT_TRUE(area->objects.empty());
  EXPECT_TRUE(objects().GetObjects(dungeon).empty());
  EXPECT_EQ(area->occupied.size(), 3u);  // cells stay marked until the area is readied again
  EXPECT_EQ(events, (std::vector<std::string>{"born 1", "dead 1"}));
}

// Checks one mixed reward list: where the drops land, how amounts split into units, and that each
// drop is announced with the chest's position as its origin.
TEST_F(AreaObjectsTest, ChestRewardsDropAroundTheChest) {
  auto area = Boot(dungeon);
  // This chest is never added to the area, so ReceiveReward must work from the unit passed in and
  // its position alone.
  testing::FakeUnit chest(KvUnitType::Object, 9, {10, 10}, &holder->world);
  // The hero stands to the left at the same height, so drops that avoid him must land at x 10 or
  // more.
  hero->pos = {5, 10};
  std::vector<KvVec> origins;
  bus().onDropMaterialBorn.Add(this, [&](KvVec from, KvDropMaterial*) { origins.push_back(from); });
  bus().onDropItemBorn.Add(this, [&](KvVec from, KvDropItem*) { origins.push_back(from); });
  testing::LogCapture log;
  // Material amounts are split into single units: 3 of 31, 2 random ones as 41 and two artifacts
  // as 301 make 7 drops. The sword and the ring make 2 items, as the 5 on the sword does not
  // multiply it. The pickaxe leaves no drop.
  area->ReceiveReward(chest, {{KvResourceType::Material, 31, 3},
                              {KvResourceType::Pickaxe, 1, 1},
                              {KvResourceType::RandomMaterial, 0, 2},
                              {KvResourceType::Item, 151, 5},
                              {KvResourceType::RandomRing, 0, 1},
                              {KvResourceType::RandomArtifact, 0, 1},
                              {KvResourceType::RandomArtifact, 0, 1}});
  // An unsupported entry is logged and skipped, and the entries after it are still paid out.
  EXPECT_TRUE(log.Has("not implemented yet"));

  std::multiset<int> codes;
  std::set<std::pair<float, float>> points;
  for (const auto& [no, mat] : area->dropMaterials) {
    codes.insert(mat->dao->code);
    EXPECT_EQ(mat->dao->amount, 1);
    EXPECT_NE(mat->rule, nullptr);  // booted
    points.insert({mat->pos().x, mat->pos().y});
    EXPECT_GE(mat->pos().x, 10);  // away from the hero
    EXPECT_LE(mat->pos().y, 9.5f);  // below the chest's foot
  }
  // A dropped artifact is owned only after the run, so both draws give it.
  EXPECT_EQ(codes, (std::multiset<int>{31, 31, 31, 41, 41, 301, 301}));
  EXPECT_EQ(points.size(), 7u);  // every unit on a point of its own
  ASSERT_EQ(area->dropItems.size(), 2u);  // RandomRing gives a reward item too
  EXPECT_EQ(area->dropItems.begin()->second->dao->code, 151);
  // The 7 materials and 2 items each raise one birth event, and a drop that appeared silently
  // would show up here as a missing origin.
  EXPECT_EQ(origins.size(), 9u);
  for (KvVec from : origins) EXPECT_EQ(from, (KvVec{10, 10}));
}

// Owning 301 before the draw leaves no artifact to give, so the reward falls back to the area's
// own drop material. The amount still counts: 2 asked for, 2 drops of 41.
TEST_F(AreaObjectsTest, ARandomArtifactIsADropMaterialOnceEveryArtifactIsOwned) {
  Get<KvArtifactService>().NewArtifact(301);
  auto area = Boot(dungeon);
  testing::FakeUnit chest(KvUnitType::Object, 9, {10, 10}, &holder->world);
  area->ReceiveReward(chest, {{KvResourceType::RandomArtifact, 0, 2}});
  ASSERT_EQ(area->dropMaterials.size(), 2u);
  for (const auto& [no, mat] : area->dropMaterials) EXPECT_EQ(mat->dao->code, 41);
}

// A profile of the area the hero comes from. GetGate needs just its fromKey here; the other
// answers are neutral, and no marker is ever found.
class BackProfile : public KvIAreaProfile {
public:
  KvAreaKey back;
  int enemyLevel() const override { return 0; }
  KvAreaKey fromKey() const override { return back; }
  KvAreaType areaType() const override { return KvAreaType::Dungeon; }
  std::optional<KvVec> GetMarkerPos(const std::string&, const KvBluePrint&) const override { return std::nullopt; }
};

// Tries the search order of GetGate on one village with five objects. The origin key is first
// adjusted for the entrance method, then compared with each object's stored destination, so an
// object without a value cannot match by key.
TEST_F(AreaObjectsTest, TheGateIsTheOneLeadingBackWhereTheHeroCameFrom) {
  // The village: a portal to 2-1, a gate back to act 3's first floor, a waypoint and a gate without value.
  NewPortal(KvAreaKey::village, {2, 1});
  // Objects are numbered in order of creation, the portal above being 1 and this gate 2. The
  // expected numbers in the table rest on that order, so a new object belongs at the end.
  NewGate(KvAreaKey::village, 221, KvAreaKey{3, 1});
  objects().NewObject(KvAreaKey::village, 223, {7, 7});
  objects().NewObject(KvAreaKey::village, 221, {8, 8});
  NewGate(KvAreaKey::village, 237, KvAreaKey{4, 2});
  auto village = Boot(KvAreaKey::village);
  // Passed to GetGate case by case and not to Boot, since it describes the area being left and not
  // the village.
  BackProfile profile;
  profile.back = {4, 2};
  using M = KvAreaEntranceMethod;
  struct Case {
    KvAreaKey from;
    const KvIAreaProfile* fromProfile;
    M method;
    int expected;  // object number, 0 for none
  };
  // For example, from 3-4 by gate the key becomes 3-1, which object 2 leads to. With the profile
  // the key is 4-2 instead, and object 5 matches. From 2-5 by portal the key is not changed, and
  // since no object leads to 2-5 the result is none.
  const Case cases[] = {
      {{2, 1}, nullptr, M::Portal, 1},     // a portal keeps the key it came from
      {{2, 5}, nullptr, M::Portal, 0},
      {{2, 5}, nullptr, M::Gate, 1},       // back to a shelter: level 1 of the act
      {{3, 4}, nullptr, M::Gate, 2},
      {{3, 4}, &profile, M::Gate, 5},      // the profile's way back wins
      {{0, 2}, nullptr, M::Waypoint, 3},   // by waypoint out of a shelter: the waypoint
      {{3, 4}, nullptr, M::Waypoint, 2},   // from a dungeon a waypoint is a gate like any
  };
  for (const Case& c : cases) {
    KvUnit* gate = village->GetGate(c.from, c.fromProfile, KvAreaKey::village, c.method);
    EXPECT_EQ(gate ? gate->no() : 0, c.expected) << c.from.ToString() << " " << EnumName(c.method);
  }

  // Into a dungeon the key stays as given.
  NewGate(dungeon, 221, KvAreaKey{0, 1});
  // A second area lives in the same world next to the village. Its gate is identified by code,
  // because the numbering runs on across areas.
  auto floor = Boot(dungeon);
  KvUnit* back = floor->GetGate(KvAreaKey::village, nullptr, dungeon, M::Gate);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->code(), 221);
  EXPECT_EQ(floor->GetGate(KvAreaKey::village, nullptr, dungeon, M::Waypoint), nullptr);  // no waypoint here
}

// Objects are asked before buildings. From 3-4 the key 3-1 matches no object and falls to building
// 5; from 2-3 the key 2-1 finds the gate object, so no building is considered. With neither, as
// from 4-3, the result is null.
TEST_F(AreaObjectsTest, WithoutAnObjectTheWayInIsABuilding) {
  auto& buildings = Get<KvBuildingService>();
  buildings.NewBuilding(KvAreaKey::village, 5, {3, 3});
  buildings.NewBuilding(KvAreaKey::village, 20, {9, 9});
  NewGate(KvAreaKey::village, 221, KvAreaKey{2, 1});
  auto village = Boot(KvAreaKey::village);
  using M = KvAreaEntranceMethod;
  KvUnit* waypoint = village->GetGate({0, 2}, nullptr, KvAreaKey::village, M::Waypoint);
  ASSERT_NE(waypoint, nullptr);
  EXPECT_EQ(waypoint->type(), KvUnitType::Building);
  EXPECT_EQ(waypoint->code(), 20);
  KvUnit* back = village->GetGate({3, 4}, nullptr, KvAreaKey::village, M::Gate);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->code(), 5);  // its rule leads to 3-1
  EXPECT_EQ(village->GetGate({2, 3}, nullptr, KvAreaKey::village, M::Gate)->type(), KvUnitType::Object);
  EXPECT_EQ(village->GetGate({4, 3}, nullptr, KvAreaKey::village, M::Gate), nullptr);
}

// A search by gate counts portals as well as gates, so these two clash although their types
// differ. The area throws instead of picking one, since either choice would hide the faulty
// layout.
TEST_F(AreaObjectsTest, TwoWaysToOneAreaAreAnError) {
  NewGate(dungeon, 221, KvAreaKey{2, 2});
  NewPortal(dungeon, {2, 2}, {9, 9});
  auto area = Boot(dungeon);
  EXPECT_THROW(area->GetGate({2, 2}, nullptr, dungeon, KvAreaEntranceMethod::Gate), std::runtime_error);
}

// Covers the success path first, then three ways to fail. What matters in the failures is that
// they cost no scroll and leave neither an object nor a record behind.
TEST_F(AreaObjectsTest, OpeningAPortalSpendsOneScrollAndSetsThePortalUpNearTheHero) {
  auto village = Boot(KvAreaKey::village);
  KvBluePrint& bp = village->bp();
  // Replaces the booted map with 20 x 20 open room tiles, so the hero in the middle has free
  // ground on all sides and the search for a place cannot fail for lack of room.
  bp.width = 20, bp.height = 20;
  bp.map.assign(20, std::vector<BpTile>(20, BpTile{BpTileType::Room, 1, 0, 0}));
  hero->pos = {10.5f, 10.5f};
  Get<KvMaterialService>().AddToChest(65, 3, false);
  KvPortalValue value;
  value.to = {2, 1};
  value.closeType = KvPortalCloseType::Used;
  std::vector<KvObject*> born;
  bus().onObjectBorn.Add(this, [&](KvObject* o) { born.push_back(o); });

  village->OpenPortal(65, value);
  EXPECT_EQ(InChest(65), 2);
  ASSERT_EQ(born.size(), 1u);
  KvObject& portal = *born[0];
  EXPECT_EQ(portal.code(), 65);
  EXPECT_EQ(portal.dao->area, KvAreaKey::village);
  EXPECT_EQ(portal.dao->value, value.Serialize());
  // The distance counts steps along x and y: {12.5, 10.5} gives 2 + 0 and {11.5, 11.5} gives 1 +
  // 1, while a cell directly beside the hero would give 1. Halves are exact in float, so comparing
  // with == works.
  EXPECT_EQ(std::abs(portal.pos().x - 10.5f) + std::abs(portal.pos().y - 10.5f), 2.f);  // off the hero's ring
  // The new portal can be found at once, without booting the area again.
  EXPECT_EQ(village->GetGate({2, 1}, nullptr, KvAreaKey::village, KvAreaEntranceMethod::Portal), &portal);

  Get<KvMaterialService>().AddToChest(66, 1, false);
  EXPECT_THROW(village->OpenPortal(66, value), std::out_of_range);  // its object has no row
  // The scroll is still there, so the object's row has to be looked up before the scroll is spent;
  // with the order turned round, a bad row would cost the player a scroll.
  EXPECT_EQ(InChest(66), 1);
  EXPECT_THROW(village->OpenPortal(67, value), std::out_of_range);  // no material row
  // Lacking the material is an ordinary case and returns quietly, unlike a missing rule row, which
  // throws.
  village->OpenPortal(31, value);  // none in the chest
  EXPECT_EQ(born.size(), 1u);
  EXPECT_EQ(objects().GetObjects(KvAreaKey::village).size(), 1u);
}

}  // namespace
}  // namespace kv
