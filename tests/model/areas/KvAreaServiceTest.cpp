/*
 * Drives the area service through creating, entering, expanding and clearing areas, with hand-made
 * rules, buildings and hero stats behind it. The fixture wires the service and the play history to
 * one shared world holder, so a test can change the player record or the history and see how the
 * next Build reacts. A counting generator shows when a call reaches the generator and when a
 * cached result answers instead. The tests without the fixture cover the entry rule, the saved
 * form of an area, the map text and the merging of grids.
 */
#include <gtest/gtest.h>

#include "model/area/KvAreaService.h"
#include "model/area/KvEnterAreaError.h"
#include "model/area/KvFixedAreaGenerator.h"
#include "model/history/WorldDoubles.h"
#include "model/rules/RuleService.h"

namespace kv {
namespace {

class Buildings : public KvIBuildingLevels {
public:
  std::vector<KvBuildingLevel> all;
  std::vector<KvBuildingLevel> GetAllBuildingLevels() const override { return all; }
};

class HeroLines : public KvIHeroStatLines {
public:
  std::vector<KvStat> lines;
  std::vector<KvStat> GetHeroStats(KvStatType type) const override {
    std::vector<KvStat> out;
    for (const KvStat& s : lines)
      if (s.type == type) out.push_back(s);
    return out;
  }
};

// Counts its builds and profile loads, so caching and one-off expansion show.
class CountingGenerator : public KvFixedAreaGenerator {
public:
  int builds = 0, profiles = 0, rooms = 0;
  KvAreaBuildResult Build(const KvAreaKey& key, int id) override {
    ++builds;
    return KvFixedAreaGenerator::Build(key, id);
  }
  std::shared_ptr<const KvIAreaProfile> LoadAreaProfile(const KvAreaKey& key) override {
    ++profiles;
    // The load is counted before the act is checked, so a missing profile still shows up in the
    // count. Act 7 plays an area without a profile.
    return key.act == 7 ? nullptr : KvFixedAreaGenerator::LoadAreaProfile(key);
  }
  std::shared_ptr<const KvIRoomProfile> LoadRoomProfile(const std::string& name) override {
    ++rooms;
    return KvFixedAreaGenerator::LoadRoomProfile(name);
  }
};

class AreaServiceTest : public ::testing::Test {
protected:
  RuleService rules;
  KvAreaRepository areas;
  KvActionHistoryRepository actions;
  KvPlayHistoryRepository plays;
  KvPlaySummaryRepository summaries;
  testing::WorldHolder holder;
  KvHistoryService history;
  CountingGenerator generator;
  Buildings buildings;
  HeroLines hero;
  KvAreaService service;

  void SetUp() override {
    // NewArea looks up its raw materials here by code and copies the rate; a material without a
    // row makes it throw.
    rules.matUsage = {{13, 50}, {21, 40}, {31, 30}, {41, 20}, {51, 10}};
    rules.potions.Add(1, RulePotion{1, 30});
    rules.potions.Add(2, RulePotion{2, 50});
    RuleWeatherStatSet rain(KvWeatherType::Rain);
    rain.stats.push_back({KvWeatherType::Rain, KvStatType::Potion, 2, 2});
    rules.weatherStats.Add(KvWeatherType::Rain, rain);

    // history and service must share the holder, since the tests read the battle book back from
    // that holder's player record.
    history.worldService.Set({&holder});
    history.actionHistoryRepository.Set(&actions);
    history.playHistoryRepository.Set(&plays);
    history.playSummaryRepository.Set(&summaries);
    service.repository.Set(&areas);
    service.worldService.Set({&holder});
    service.historyService.Set(&history);
    service.ruleService.Set(&rules);
    service.areaGenerator.Set({&generator});
    service.buildingService.Set({&buildings});
    service.heroStats.Set({&hero});
  }
  KvEventBus& bus() { return holder.world.bus; }
  // Reads through playerRecord, so it must not be called once a test has reset the record.
  std::optional<KvBattleBook>& book() { return holder.world.playerRecord->battleBook; }
};

TEST(EnterAreaTest, LevelsDecideAndShelterOrGymLetEverythingThrough) {
  struct Case {
    KvAreaKey from, to;
    bool enemies;
    KvEnterAreaError expected;
  };
  // Going to a higher level needs the enemies gone, an equal level is free and a lower one is
  // locked. Level 3 to level 1 stays locked even when the target is a shelter: the exemption
  // belongs to the place being left, not to the one being entered.
  const Case cases[] = {
      {{2, 3}, {2, 4}, true, KvEnterAreaError::ClearEnemyFirst},
      {{2, 3}, {2, 4}, false, KvEnterAreaError::None},
      {{2, 3}, {2, 2}, false, KvEnterAreaError::Locked},
      {{2, 3}, {2, 3}, true, KvEnterAreaError::None},
      {{2, 3}, {0, 1}, false, KvEnterAreaError::Locked},
      {{2, 3}, {3, 1}, false, KvEnterAreaError::Locked},  // acts are not compared
      {{99, 1}, {0, 1}, true, KvEnterAreaError::None},
      {{0, 1}, {2, 1}, true, KvEnterAreaError::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanEnterArea(c.from, c.to, c.enemies), c.expected) << c.from.code() << " -> " << c.to.code();
  }
  EXPECT_EQ(EnumName(KvEnterAreaError::ClearEnemyFirst), "ClearEnemyFirst");
}

TEST_F(AreaServiceTest, NewAreaGetsTheRawDropMaterialsAndMoreWithAMine) {
  // The {8, 2} row brings in all five materials; with {8, 1} further down, four remain.
  buildings.all = {{8, 2}, {3, 1}};
  auto dao = service.NewArea(KvAreaKey::village, {2, 1});
  ASSERT_EQ(service.GetArea({2, 1}), dao);
  std::vector<int> codes, rates;
  for (const auto& d : dao->dropMatInfo) codes.push_back(d.code), rates.push_back(d.rate);
  EXPECT_EQ(codes, (std::vector<int>{13, 21, 31, 41, 51}));
  EXPECT_EQ(rates, (std::vector<int>{50, 40, 30, 20, 10}));
  EXPECT_EQ(dao->bp.width, KvFixedAreaGenerator::kWidth);
  EXPECT_FALSE(dao->bp.rooms.empty());

  buildings.all = {{8, 1}};
  auto second = service.NewArea({2, 1}, {2, 2});
  EXPECT_EQ(second->dropMatInfo.size(), 4u);

  // Code 21 is among the raw materials, so losing its rate row stops the creation instead of
  // silently leaving the material out.
  rules.matUsage.erase(21);
  EXPECT_THROW(service.NewArea({2, 2}, {2, 3}), std::out_of_range);
}

TEST_F(AreaServiceTest, BattleBookOpensOnANewRunOnly) {
  // The line's value is the potion code, so two Potion lines give potions 1 and 2, and the Life
  // line must add nothing.
  hero.lines = {KvStat(KvStatType::Potion, 1, 1), KvStat(KvStatType::Potion, 1.5f, 1.5f), KvStat(KvStatType::Life, 1, 1)};
  // The battle id is the number of recorded plays plus one: 40 plays give 41 here, and an empty
  // history gives 1 in the next test.
  for (int i = 0; i < 40; ++i) history.AddPlayHistory({0, 1});

  service.Build(KvAreaKey::village, {3, 1});
  ASSERT_TRUE(book().has_value());
  EXPECT_EQ(book()->battleId, 41);
  ASSERT_EQ(book()->potions.size(), 2u);
  EXPECT_EQ(book()->potions[0].code, 1);
  EXPECT_EQ(book()->potions[1].code, 2);  // 1.5 rounds away from zero

  book()->battleTime = 12;
  // With 41 plays now recorded, a new book would have id 42 and lose the time of 12, so either
  // value would betray a replacement.
  history.AddPlayHistory({3, 1});
  service.Build({3, 1}, {3, 2});                    // floor to floor keeps the book
  service.Build(KvAreaKey::village, {99, 1});       // gym after plays keeps it too
  EXPECT_EQ(book()->battleId, 41);
  EXPECT_EQ(book()->battleTime, 12);

  service.Build({3, 2}, KvAreaKey::village);        // not a dungeon: nothing
  EXPECT_EQ(book()->battleId, 41);
}

TEST_F(AreaServiceTest, FirstEverPlayOpensABookEvenInTheGymAndNoPlayerMeansNoBook) {
  // The gym opens a book here because the history is empty; the test above shows that it does not
  // once plays exist.
  service.Build({99, 1}, {99, 1});
  ASSERT_TRUE(book().has_value());
  EXPECT_EQ(book()->battleId, 1);

  // Build must then skip the book, as there is no record to hold it.
  holder.world.playerRecord.reset();
  EXPECT_NO_THROW(service.Build(KvAreaKey::village, {2, 1}));
}

TEST_F(AreaServiceTest, ExpandOpensASubRoomOnceAndRebuildsAnEmptyVillageGrid) {
  auto village = service.NewArea(KvAreaKey::empty, KvAreaKey::village);
  village->bp.map.clear();  // as after a reload: the village grid is not saved
  int expands = 0;
  bus().onAreaExpand.Add(this, [&](KvAreaKey key) {
    EXPECT_EQ(key, KvAreaKey::village);
    ++expands;
  });
  size_t rooms = village->bp.rooms.size();

  service.ExpandArea(KvAreaKey::village, 2);
  // The second call finds sub-room 2 already unlocked and does nothing: no second event and no
  // second room.
  service.ExpandArea(KvAreaKey::village, 2);
  EXPECT_EQ(expands, 1);
  EXPECT_EQ(village->unlocked, std::vector<int>{2});
  // Exactly one more: rebuilding the grid must not add the base rooms again, since the test
  // cleared the map but left the rooms.
  EXPECT_EQ(village->bp.rooms.size(), rooms + 1);
  ASSERT_EQ(village->bp.map.size(), static_cast<size_t>(KvFixedAreaGenerator::kHeight));
  EXPECT_EQ(village->bp.map[2][2].type, BpTileType::Room);   // base grid rebuilt
  EXPECT_EQ(village->bp.map[12][7].no, 5);                    // sub-room 2 merged in

  EXPECT_THROW(service.ExpandArea({0, 2}, 1), std::invalid_argument);
}

TEST_F(AreaServiceTest, ReadyDungeonKeepsOnlyShelters) {
  service.NewArea(KvAreaKey::empty, KvAreaKey::village);
  service.NewArea(KvAreaKey::village, {2, 1});
  service.NewArea(KvAreaKey::village, {99, 1});
  service.OnReadyDungeon();
  EXPECT_NE(service.GetArea(KvAreaKey::village), nullptr);
  EXPECT_EQ(service.GetArea({2, 1}), nullptr);
  // The gym is no shelter, so its record goes along with the dungeon's.
  EXPECT_EQ(service.GetArea({99, 1}), nullptr);
}

TEST_F(AreaServiceTest, ProfilesAreCachedEvenWhenMissing) {
  EXPECT_NE(service.GetAreaProfile({2, 1}), nullptr);
  EXPECT_EQ(service.GetAreaProfile({2, 1}), service.GetAreaProfile({2, 1}));
  EXPECT_EQ(service.GetAreaProfile({7, 1}), nullptr);
  EXPECT_EQ(service.GetAreaProfile({7, 1}), nullptr);
  // Two loads for five calls: one for {2, 1} and one for {7, 1}, whose null result is remembered
  // too.
  EXPECT_EQ(generator.profiles, 2);
  service.GetRoomProfile("Cave1");
  service.GetRoomProfile("Cave1");
  EXPECT_EQ(generator.rooms, 1);
}

TEST_F(AreaServiceTest, WeatherStatsComeFromTheAreaWeather) {
  EXPECT_TRUE(service.GetAreaStats({2, 1}).empty());  // no record
  auto dao = service.NewArea(KvAreaKey::village, {2, 1});
  EXPECT_TRUE(service.GetAreaStats({2, 1}).empty());  // normal weather
  dao->weather = KvWeatherType::Snow;
  EXPECT_TRUE(service.GetAreaStats({2, 1}).empty());  // no rule group
  dao->weather = KvWeatherType::Rain;
  auto stats = service.GetAreaStats({2, 1});
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0].type, KvStatType::Potion);
}

TEST(AreaRecordTest, VillageGridIsLeftOutAndWorkingCopiesRoundTrip) {
  KvAreaDAO dungeon;
  dungeon.key = {2, 1};
  dungeon.bp = KvFixedAreaGenerator().Build(dungeon.key, 0).bp;
  dungeon.pulsarValuesMap[123405] = {123405, 7.5f};
  dungeon.AddFlag(KvAreaFlag::BossEndTalk);
  // The key is x * 10000 + y * 100 + code, so a resource at (12, 34) with code 5 gets 123405, the
  // same key as the pulsar entry above.
  dungeon.bp.resources.push_back({5, 3, 2, 10, {12, 34}, {1}});

  Json j = ToJson(dungeon);
  EXPECT_EQ(j["pulsarValues"].dump(), R"([{"key":123405,"lastRegenTime":7.5}])");
  EXPECT_EQ(j["flagValues"].dump(), "[2]");
  EXPECT_EQ(j["bp"]["resources"][0]["key"], 123405);
  EXPECT_FALSE(j.contains("pulsarValuesMap"));
  KvAreaDAO back;
  ASSERT_TRUE(FromJson(j, back));
  EXPECT_EQ(back.bp.map, dungeon.bp.map);
  EXPECT_TRUE(back.HasFlag(KvAreaFlag::BossEndTalk));
  EXPECT_EQ(back.pulsarValuesMap.at(123405).lastRegenTime, 7.5f);
  // Writing the copy again catches a field that was read back wrongly but is not checked above.
  EXPECT_EQ(ToJson(back), j);

  KvAreaDAO village = dungeon;
  village.key = KvAreaKey::village;
  Json v = ToJson(village);
  // The copied grid is still full; the village key alone makes the writer leave the text empty.
  EXPECT_EQ(v["bp"]["serializedMap"], "");
  KvAreaDAO villageBack;
  ASSERT_TRUE(FromJson(v, villageBack));
  EXPECT_TRUE(villageBack.bp.map.empty());
}

TEST(MapTextTest, KnownTextsAndBadInput) {
  BpGrid grid(1, std::vector<BpTile>(2));
  grid[0][0] = {BpTileType::Room, 0, 1, 0};  // room floor of room 1
  grid[0][1] = {BpTileType::None, 0, 0, 1};
  EXPECT_EQ(SerializeMap(grid), "AgABAAEQAAAAABAA");
  EXPECT_EQ(DeserializeMap("AgABAAEQAAAAABAA"), grid);
  EXPECT_EQ(SerializeMap({}), "AAAAAA==");
  EXPECT_TRUE(DeserializeMap("AAAAAA==").empty());
  for (const char* bad : {"AgABAA==", "not base64!", "AgA", "AAAA=A=="}) {
    EXPECT_THROW(DeserializeMap(bad), std::invalid_argument) << bad;
  }
}

TEST(BluePrintTest, MergeMapCopiesOnlyTilesWithACode) {
  KvBluePrint bp;
  bp.width = 2, bp.height = 1;
  bp.map = {{{BpTileType::Wall, 3, 0, 0}, {BpTileType::Wall, 3, 0, 0}}};
  // The first tile has code 0 and is skipped although its type is Room; the second is copied
  // whole, with its no and group.
  BpGrid sub = {{{BpTileType::Room, 0, 9, 0}, {BpTileType::Room, 4, 9, 2}}};
  bp.MergeMap(sub);
  EXPECT_EQ(bp.map[0][0], (BpTile{BpTileType::Wall, 3, 0, 0}));
  EXPECT_EQ(bp.map[0][1], (BpTile{BpTileType::Room, 4, 9, 2}));
  EXPECT_THROW(bp.MergeMap({{}}), std::out_of_range);
  EXPECT_TRUE(bp.Contains({1, 0}));
  EXPECT_FALSE(bp.Contains({2, 0}));
  EXPECT_FALSE(bp.Contains({-1, 0}));
}

}  // namespace
}  // namespace kv
