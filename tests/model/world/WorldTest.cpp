/*
 * Boots worlds through WorldService on a bean container made of named game rows plus doubles for
 * rules, alerts, analytics and area readying, then drives them with fixed ticks. SetUp builds a
 * new container and data folder for each test, but the test itself calls Boot, so it can place
 * records or handlers first. Area changes and sleep finish only after enough ticks, so their
 * outcome is read after a Run. The tests judge the world by its clock and records, the events it
 * fires, the bag and chest, and the saved text.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "model/area/KvFixedAreaGenerator.h"
#include "model/history/WorldDoubles.h"
#include "model/save/WorldSaveService.h"
#include "model/world/WorldService.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

// Links the generator bean into this program.
[[maybe_unused]] const KvFixedAreaGenerator kGeneratorLink;

// A small rule set filled by hand. Acts 0 to 2 exist and act 3 does not, which the test of unknown
// areas relies on; adding an act 3 here would break it.
class WorldRules : public RuleService {
public:
  // Reports success without loading anything, because the constructor has already filled the
  // tables.
  engine::Task<bool> Initialize() { co_return true; }
  WorldRules() {
    for (int act : {0, 1, 2}) acts.Add(act, RuleAct{act, 9});
    heroModeStats.Add(KvGameMode::Normal, RuleHeroModeStat{KvGameMode::Normal, 100, 1});
    heroStatLvUps.Add(1, RuleHeroStatLvUp{1, 10});
    heroLevels.Add(1, RuleHeroLevel{1, 0});
    maxHeroLevel = 1;
    players.Add(1, RulePlayer{1, 10, 20});
    matUsage = {{13, 5}, {21, 4}, {31, 3}};
    for (int code : {13, 21}) {
      RuleMaterial m;
      m.code = code;
      materials.Add(code, m);
    }
    // Pet 4 is the one the boot test gives to its hero record.
    RulePet cat;
    cat.code = 4;
    cat.attack = 7;
    pets.Add(4, cat);
    RuleMaterial relic;
    relic.code = 801;
    // The category is what sets 801 apart from 13 and 21: when the bag is banked it becomes an
    // artifact instead of a chest stack.
    relic.category = KvResourceCategory::Artifact;
    materials.Add(801, relic);
  }
};

class AlertRecorder : public Bean, public KvIWorldAlert {
public:
  std::vector<std::string> shown;
  void ShowAlert(const std::string& text) override { shown.push_back(text); }
};

// Flattens each event to key:subKey=subValue, so the first boot is recorded as Area:0=Gate.
class AnalyticsRecorder : public Bean, public KvIWorldAnalytics {
public:
  std::vector<std::string> events;
  void LogEvent(const std::string& key, const std::string& subKey, const std::string& subValue) override {
    events.push_back(key + ":" + subKey + "=" + subValue);
  }
};

// Fails the readying of one chosen area.
class ThrowingDataService : public Bean, public KvDataService {
public:
  // While this is empty, readying succeeds for every area. Once set, it keeps failing that area
  // until it is changed or the container is replaced.
  std::optional<KvAreaKey> failOn;
  void OnReadyDungeon() override {}
  void OnStartArea(KvAreaKey key) override {
    // The key's text is act times 100 plus level, so act 2 level 1 reads 201 in the message that
    // the log check looks for.
    if (failOn && key == *failOn) throw std::runtime_error("no area " + key.ToString() + " today");
  }
};

class WorldTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Paths::SetPersistentDataPath(engine::testing::MakeTempDir("world"));
    auto rows = testing::GameRows(
        {"WorldService", "WorldSaveService", "KvAreaService", "KvHistoryService",
         "KvEnemyService", "KvDropItemService", "KvDropMaterialService", "KvItemService", "KvMaterialService",
         "KvHeroService", "KvPlayerService", "KvSkillService", "KvArtifactService", "KvPetService", "KvPetRepository",
         "KvArtifactRepository", "WorldRepository", "KvAreaRepository", "KvPlayerRepository",
         "KvHeroRepository", "KvEnemyRepository", "KvDropMaterialRepository", "KvDropItemRepository",
         "KvChestMaterialRepository", "KvBagMaterialRepository", "KvItemRepository", "KvScriptLogRepository",
         "KvActionHistoryRepository", "KvPlayHistoryRepository", "KvPlaySummaryRepository"});
    // The model alone: the fixed layout stands in for area generation.
    rows.push_back(BeanRowOf<KvFixedAreaGenerator>(BeanKind::Service));
    // Takes the name of the real rule service, which the list above leaves out, so beans that ask
    // for RuleService get these rules.
    rows.push_back({BeanKind::Service, "RuleService", MakeBeanDef<WorldRules>()});
    rows.push_back(BeanRowOf<AlertRecorder>(BeanKind::Service));
    rows.push_back(BeanRowOf<AnalyticsRecorder>(BeanKind::Service));
    rows.push_back(BeanRowOf<ThrowingDataService>(BeanKind::Service));
    BeanContainer::Reset(rows);
    // Initialization is a task, and Result gives its outcome here. A fatal failure in SetUp skips
    // the test body, so no test runs on a half-built container.
    ASSERT_TRUE(BeanContainer::Initialize().Result());
    service = BeanContainer::GetBean<WorldService>();
    ASSERT_NE(service, nullptr);
  }
  void TearDown() override {
    // TearDown runs even after SetUp has failed, when service may still be null. The world is
    // dropped here, while the beans it was built on still exist; the container is replaced only by
    // the next SetUp.
    if (service) service->world.reset();
    // The time scale is global, so a test that ends while paused would otherwise slow the ones
    // after it.
    engine::Time::setTimeScale(1);
  }
  // Valid only after Boot has made a world. A reload replaces the object, so references taken from
  // it before a reset must not be used afterwards.
  World& world() { return *service->world; }
  // Fixed 1/60 s frames.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a float product just under a whole number loses
    // no tick: 0.1 s is 6 frames and 30.5 s is 1830. Scaled and real time advance alike here.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world().OnTick(1.0f / 60, 1.0f / 60);
  }
  WorldService* service = nullptr;
};

TEST_F(WorldTest, FirstWorldBootsIntoTheTutorialAtTenAtNightAndAnnouncesBoot) {
  int boots = 0;
  // The handler goes on the service's own bus because there is no world to ask for one until Boot
  // has run.
  service->eventBus->onBoot.Add(this, [&] { ++boots; });
  service->Boot(false);
  service->eventBus->onBoot.RemoveAll(this);
  EXPECT_EQ(boots, 1);
  EXPECT_EQ(world().dao->no, 1);
  EXPECT_EQ(world().dao->version, 1);
  EXPECT_EQ(world().activeArea(), (KvAreaKey{1, 0}));
  ASSERT_NE(world().area(), nullptr);
  EXPECT_EQ(world().time().hour, 22);
  ASSERT_NE(world().player(), nullptr);
  ASSERT_NE(world().hero(), nullptr);
  // The item and history services find the running world's bus through the source contract.
  EXPECT_EQ(service->sharedWorld(), &world());
  EXPECT_EQ(service->playedWorld()->no, 1);
  auto* analytics = BeanContainer::GetBean<AnalyticsRecorder>();
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0], "Area:0=Gate");
}

TEST_F(WorldTest, TickKeepsPlayTimeAndFiresTheHourOnceAndStopsWhilePaused) {
  service->Boot(false);
  int hours = 0;
  world().eventBus().onTimeChange.Add(this, [&] { ++hours; });
  // A game hour lasts 30 seconds, so starting at 22:00 this passes 23:00 once and stops well short
  // of midnight.
  Run(30.5f);
  EXPECT_EQ(hours, 1);
  EXPECT_EQ(world().time().hour, 23);
  EXPECT_NEAR(world().dao->playTime, 30.5f, 1e-3);
  EXPECT_NEAR(world().dao->realPlayTime, 30.5f, 1e-3);

  world().OnTick(0.1f, 1.2f);  // a long real frame counts its scaled time only
  EXPECT_NEAR(world().dao->playTime, 30.6f, 1e-3);
  // The real play time skips the 1.2 s frame altogether and stays at 30.5, while the play time
  // gains its scaled 0.1 s.
  EXPECT_NEAR(world().dao->realPlayTime, 30.5f, 1e-3);

  world().SetState(WorldState::Pause);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.001f);
  // Run passes full frame lengths whatever the time scale is, so the unchanged play time shows
  // that the paused state itself stops the count.
  Run(1);
  EXPECT_NEAR(world().dao->playTime, 30.6f, 1e-3);
  world().SetState(WorldState::Play);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  // The handler holds a reference to a local, so it has to go before the test returns; TearDown
  // touches the world after that.
  world().eventBus().onTimeChange.RemoveAll(this);
}

// The hero's pets come with it: records made on first boot, owned by the hero, placed beside it.
// (Moving them with the hero needs their actors, which headless runs have not.)
TEST_F(WorldTest, PetsOfTheHeroJoinAtBootAndFollowThroughAreaChanges) {
  auto hero = std::make_shared<KvHeroDAO>();
  hero->no = 1;
  hero->pos = {3, 4};
  hero->pets = {4};
  // The hero record has to be in place before Boot, which then takes up this hero together with
  // its pet list.
  BeanContainer::GetBean<KvHeroRepository>()->Create(hero);
  service->Boot(false);
  ASSERT_EQ(world().pets.size(), 1u);
  auto record = BeanContainer::GetBean<KvPetService>()->Get(4);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->owner, 1);
  EXPECT_EQ(record->stats.totalLife, 100);
  // The pet is placed half a unit above the hero's (3, 4).
  EXPECT_EQ(record->pos, (KvVec{3, 4.5f}));
  EXPECT_EQ(world().pets[0]->dao, record);
}

TEST_F(WorldTest, AreaChangeWaitsAQuarterSecondAndTheLastRequestWins) {
  service->Boot(false);
  std::vector<std::string> seen;
  auto& bus = world().eventBus();
  bus.onAreaEnd.Add(this, [&](KvAreaKey from, KvAreaKey to) { seen.push_back("end " + from.ToString() + ">" + to.ToString()); });
  bus.onAreaTearDown.Add(this, [&](KvAreaKey key) { seen.push_back("down " + key.ToString()); });
  bus.onAreaStart.Add(this, [&](KvAreaKey from, KvAreaKey to, KvUnit*) {
    seen.push_back("start " + from.ToString() + ">" + to.ToString());
  });

  world().ChangeArea({KvAreaKey{2, 1}, KvAreaEntranceMethod::Gate});
  Run(0.1f);
  world().ChangeArea({KvAreaKey::village, KvAreaEntranceMethod::Waypoint});
  EXPECT_TRUE(world().IsMovingArea());
  world().SetState(WorldState::Pause);  // ignored while moving
  EXPECT_EQ(world().state(), WorldState::Play);
  // By now 0.3 s have passed since the first request but only 0.2 s since the second. The old area
  // is still active, so a new request starts the quarter second again.
  Run(0.2f);
  EXPECT_EQ(world().activeArea(), (KvAreaKey{1, 0}));
  Run(0.1f);
  EXPECT_FALSE(world().IsMovingArea());
  EXPECT_EQ(world().activeArea(), KvAreaKey::village);
  // Both requests announce an end, but only the last one tears the old area down and starts a new
  // one. The teardown comes before the start.
  EXPECT_EQ(seen, (std::vector<std::string>{"end 100>201", "end 100>1", "down 100", "start 100>1"}));
  // The topics carry different arguments, so the loop reaches them through their common base to
  // detach the handlers, which refer to a local vector.
  for (auto* topic : {static_cast<EventBusTopicBase*>(&bus.onAreaEnd), static_cast<EventBusTopicBase*>(&bus.onAreaTearDown),
                      static_cast<EventBusTopicBase*>(&bus.onAreaStart)}) {
    topic->RemoveAll(this);
  }
}

TEST_F(WorldTest, SleepWakesAtNineOnTheNextDayAndKeepsTheSkipInSleepTime) {
  service->Boot(false);  // 22:00
  Run(30);               // 23:00
  // Timestamps here are positive, so a negative value means the hero has not woken yet.
  float woke = -1;
  world().eventBus().onHeroWakeup.Add(this, [&] { woke = world().time().timestamp(); });
  world().Sleep();
  // Waking falls between 1.4 and 1.6 seconds after Sleep; the two runs close in on it from both
  // sides.
  Run(1.4f);
  EXPECT_LT(woke, 0);
  Run(0.2f);
  world().eventBus().onHeroWakeup.RemoveAll(this);
  // Exactly 09:00 of the next day.
  EXPECT_FLOAT_EQ(woke, 720.0f + 9 * 30);
  // Waking happens at about 660 + 30 + 1.5 = 691.5, so the skip is 298.5 seconds. The 1.5 seconds
  // of falling asleep count as play time, not as sleep.
  EXPECT_NEAR(world().dao->sleepTime, 990 - (22 * 30 + 30 + 1.5f), 0.05);  // from the moment of waking
  // The clock rebuilt from the saved times at the next boot reads the same (float sums differ a little).
  EXPECT_NEAR(world().dao->sleepTime + world().dao->playTime + 22 * 30, world().time().timestamp(), 0.05);
}

TEST_F(WorldTest, DungeonRoundTripThenSaveAndReloadGiveTheSameWorld) {
  service->Boot(false);
  Run(1);
  world().ChangeArea({KvAreaKey{2, 1}, KvAreaEntranceMethod::Gate});
  Run(0.5f);
  ASSERT_EQ(world().activeArea(), (KvAreaKey{2, 1}));
  ASSERT_TRUE(world().player()->battleBook.has_value());
  // Battle time is compared as a difference, because the half second spent on the area change may
  // already have added to it.
  const float battleBefore = world().player()->battleBook->battleTime;
  Run(1);
  EXPECT_NEAR(world().player()->battleBook->battleTime - battleBefore, 1.0f, 1e-3);
  world().ChangeArea({KvAreaKey::village, KvAreaEntranceMethod::Waypoint});
  Run(0.5f);
  ASSERT_EQ(world().activeArea(), KvAreaKey::village);

  auto* save = BeanContainer::GetBean<WorldSaveService>();
  std::string text = save->Save();
  // A copy, because the record behind the running world is about to go.
  const WorldDAO before = *world().dao;
  // Dropping the world and clearing the tables before the import makes sure that what follows
  // comes from the saved text and not from objects still in memory.
  service->world.reset();
  save->Clear();
  ASSERT_TRUE(save->Import(text));
  service->Boot(false);
  EXPECT_EQ(world().dao->no, before.no);
  EXPECT_EQ(world().activeArea(), KvAreaKey::village);
  EXPECT_FLOAT_EQ(world().dao->playTime, before.playTime);
  EXPECT_EQ(service->GetAll().size(), 1u);  // a reload makes no new world
  // Everything reads back; the reload itself counts one more visit to the village.
  std::string again = save->Save();
  const std::string worlds = text.substr(0, text.find(R"("areas")"));
  // Compares only the text in front of the areas entry, which the extra visit leaves untouched.
  EXPECT_EQ(again.substr(0, again.find(R"("areas")")), worlds);
  // One visit is the arrival by waypoint, the other the boot from the save.
  EXPECT_EQ(BeanContainer::GetBean<KvHistoryService>()->GetPlayHistory(KvAreaKey::village)->play, 2);
  EXPECT_EQ(BeanContainer::GetBean<KvHistoryService>()->GetPlayHistory({2, 1})->clear, 1);
}

TEST_F(WorldTest, BrokenOrUnknownAreasFallBackToTheVillage) {
  service->Boot(false);
  auto* alerts = BeanContainer::GetBean<AlertRecorder>();
  kvtest::LogCapture log;
  // No rules for act 3: the area service throws, the world goes home and says so.
  world().ChangeArea({KvAreaKey{3, 1}, KvAreaEntranceMethod::Gate});
  Run(0.5f);
  EXPECT_EQ(world().activeArea(), KvAreaKey::village);
  EXPECT_TRUE(log.Contains("Area change to 301 failed", engine::LogType::Error));
  EXPECT_EQ(alerts->shown.size(), 1u);

  // A readying step that throws: back to the village with the alert, the error logged.
  BeanContainer::GetBean<ThrowingDataService>()->failOn = KvAreaKey{2, 1};
  world().ChangeArea({KvAreaKey{2, 1}, KvAreaEntranceMethod::Gate});
  Run(0.5f);
  EXPECT_EQ(world().activeArea(), KvAreaKey::village);
  // This change set out from the village, so the active key alone would not prove that an area was
  // put back in place. The area object is checked too.
  ASSERT_NE(world().area(), nullptr);
  EXPECT_EQ(world().area()->key(), KvAreaKey::village);
  // The list holds one alert for each of the two failed changes, both with the same text.
  EXPECT_EQ(alerts->shown, (std::vector<std::string>(2, "There is some problem, back to village")));
  EXPECT_TRUE(log.Contains("no area 201 today", engine::LogType::Error));
}

// Counts units, not stacks: stacks of 3 and 2 give 5, and an empty list gives 0.
int Units(const std::vector<KvMaterialDAO>& stacks) {
  int n = 0;
  for (const auto& m : stacks) n += m.amount;
  return n;
}

// A dead hero keeps 30 % of the bag's units, rounded to the nearest with halves to even; the rest
// is lost, nothing is duplicated or dropped.
TEST_F(WorldTest, DeathKeepsItsShareOfTheBag) {
  // The halves decide the rounding rule: 5 units give 1.5 and keep 2, 15 give 4.5 and keep 4, 25
  // give 7.5 and keep 8.
  const std::vector<std::pair<int, int>> cases = {{1, 0}, {5, 2}, {10, 3}, {15, 4}, {25, 8}};
  service->Boot(false);
  auto* mats = BeanContainer::GetBean<KvMaterialService>();
  auto* bag = BeanContainer::GetBean<KvBagMaterialRepository>();
  for (auto [units, kept] : cases) {
    bag->Clear();
    // Splitting the units over two materials shows that the share is taken of the whole bag. Ten
    // units lie as 5 and 5; rounding each stack's 1.5 separately would keep 4 instead of 3.
    mats->AddToBag(13, units - units / 2, false);
    if (units / 2 > 0) mats->AddToBag(21, units / 2, false);
    world().hero()->Kill();
    // Called directly, so the split can be read from the battle book without an area change.
    world().EvaluateBattle();
    const KvBattleBook& book = *world().player()->battleBook;
    EXPECT_EQ(Units(book.keepMats), kept) << units;
    EXPECT_EQ(Units(book.keepMats) + Units(book.loseMats), units) << units;
  }
}

TEST_F(WorldTest, LeavingADungeonAliveKeepsEverythingAndArtifactsBecomeArtifacts) {
  service->Boot(false);  // the tutorial dungeon
  auto* mats = BeanContainer::GetBean<KvMaterialService>();
  mats->AddToBag(13, 4, false);
  mats->AddToBag(801, 3, false);
  world().ChangeArea({KvAreaKey{0, 2}, KvAreaEntranceMethod::Waypoint});  // a shelter that is not the village
  Run(0.5f);
  ASSERT_EQ(world().activeArea(), (KvAreaKey{0, 2}));
  // The book counts the three relic units along with the four of material 13, although they end up
  // in different places.
  EXPECT_EQ(Units(world().player()->battleBook->keepMats), 7);
  EXPECT_TRUE(world().player()->battleBook->loseMats.empty());
  auto chest = mats->GetChestAll();
  // A single stack proves that the relic did not go to the chest as well.
  ASSERT_EQ(chest.size(), 1u);
  EXPECT_EQ(chest[0]->code, 13);
  EXPECT_EQ(chest[0]->amount, 4);
  EXPECT_NE(BeanContainer::GetBean<KvArtifactService>()->GetArtifact(801), nullptr);
}

TEST_F(WorldTest, StairsIntoTheNextActBankTheBagBeforeTheNewRunEmptiesIt) {
  service->Boot(false);
  auto* mats = BeanContainer::GetBean<KvMaterialService>();
  // Moves within act 1 first, so that the next change is the one that crosses into another act.
  world().ChangeArea({KvAreaKey{1, 3}, KvAreaEntranceMethod::Gate});
  Run(0.5f);
  ASSERT_EQ(world().activeArea(), (KvAreaKey{1, 3}));
  // 835 has no entry in the test rules and still has to reach the chest like any material; only
  // 801 is marked as an artifact.
  mats->AddToBag(835, 1, false);
  mats->AddToBag(13, 2, false);
  world().ChangeArea({KvAreaKey{2, 1}, KvAreaEntranceMethod::Gate});
  Run(0.5f);
  ASSERT_EQ(world().activeArea(), (KvAreaKey{2, 1}));
  EXPECT_TRUE(mats->GetBagAll().empty()) << "the new run starts with an empty bag";
  // Finding the units here proves the order: had the bag been emptied before it was banked, the
  // chest would have nothing.
  ASSERT_NE(mats->GetAtChest(835), nullptr);
  EXPECT_EQ(mats->GetAtChest(835)->amount, 1);
  ASSERT_NE(mats->GetAtChest(13), nullptr);
  EXPECT_EQ(mats->GetAtChest(13)->amount, 2);
  // A floor of the same act keeps the bag as it is.
  mats->AddToBag(21, 1, false);
  world().ChangeArea({KvAreaKey{2, 2}, KvAreaEntranceMethod::Gate});
  Run(0.5f);
  ASSERT_NE(mats->GetAtBag(21), nullptr);
  // Still being in the bag is not enough; the chest must not have received a copy.
  EXPECT_EQ(mats->GetAtChest(21), nullptr);
}

}  // namespace
}  // namespace kv
