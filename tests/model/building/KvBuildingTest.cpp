/*
 * Exercises building records and the live buildings made from them: lookup, stat rows, level-up,
 * queued works, boot, removal and touch. The service owns the numbered records, and a building
 * model wraps one record, so a change made through either side shows in the other. Tests that need
 * a live building call Enter first, because Build takes its area key from the current area. Time
 * moves only when a test sets the clock, and due works finish only on a tick. Bus handlers write
 * into locals of the test and are registered under the fixture as owner.
 */
#include <gtest/gtest.h>

#include "model/hero/KvHero.h"
#include "model/resource/UnitAreaFixture.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

using testing::kAnvil;
using testing::kPlank;
using testing::kStone;
using testing::kWell;
using testing::kWood;

class BuildingTest : public testing::UnitAreaTest {
protected:
  KvBuildingService& service() { return Get<KvBuildingService>(); }
  // The record comes first because it supplies the number, then the model is booted with the
  // world, then it joins the area. The local shared pointer ends here, so the returned reference
  // is good only while the area keeps the building; don't use it after Kill.
  KvBuilding& Build(int code, KvVec pos) {
    auto record = service().NewBuilding(area->key(), code, pos);
    auto bd = std::make_shared<KvBuilding>(record);
    bd->Boot(world());
    KvBuilding* raw = bd.get();
    area->AddBuilding(bd, true);
    return *raw;
  }
  // A work is due at start + duration in play time: with start 100 and the default 3 it is still
  // queued at 102.9 and can finish from 103 on.
  static KvBuildingWork Crafting(int code, float start, float duration = 3) {
    KvBuildingWork w;
    w.type = KvBuildingWorkType::MaterialCrafting;
    w.code = code;
    w.amount = 1;
    w.start = start;
    w.duration = duration;
    return w;
  }
  // The clock is set before the tick so that the tick sees the new time. Calling it twice with one
  // timestamp gives a second tick with no time passed.
  void At(float timestamp) {
    world().clock.SetPlayTime(timestamp);
    Tick();
  }
};

TEST_F(BuildingTest, RecordsAreFoundByAreaCodeAndNumber) {
  auto a = service().NewBuilding(KvAreaKey::village, kAnvil, {1, 1});
  auto b = service().NewBuilding(KvAreaKey::village, kWell, {5, 1});
  // Numbers run across areas: this is the first building of area 2, yet it gets number 3.
  auto c = service().NewBuilding({0, 2}, kAnvil, {1, 1});
  EXPECT_EQ(a->level, 1);
  EXPECT_EQ(a->area, 1);
  EXPECT_EQ(c->area, 2);
  EXPECT_TRUE(a->works.empty());
  EXPECT_EQ(c->no, 3);
  EXPECT_EQ(service().GetBuildings(KvAreaKey::village).size(), 2u);
  // These comparisons are between shared pointers, so the service must return the very record it
  // handed out, not an equal copy.
  EXPECT_EQ(service().GetBuildings(KvAreaKey::village, kAnvil), (std::vector<KvBuildingService::Ptr>{a}));
  EXPECT_EQ(service().GetBuildingsByCode(kAnvil), (std::vector<KvBuildingService::Ptr>{a, c}));
  EXPECT_EQ(service().GetBuilding(2), b);
  EXPECT_EQ(service().GetBuilding(9), nullptr);
  // Deleting an unknown number does nothing: the count below is still 3.
  service().Delete(9);
  service().OnReadyDungeon();  // buildings stay across runs
  EXPECT_EQ(service().GetAllBuildings().size(), 3u);

  c->level = 2;
  c->works.push_back(Crafting(kPlank, 100));
  KvBuildingDAO back;
  ASSERT_TRUE(FromJson(ToJson(*c), back));
  EXPECT_EQ(ToJsonText(back), ToJsonText(*c));
  // The exact text pins the saved format: field names, their order, the enum written as a number
  // and floats written with a decimal point.
  EXPECT_EQ(ToJsonText(back.works[0]), R"({"type":1,"code":22,"amount":1,"p1":0,"p2":0,"start":100.0,"duration":3.0})");
}

// Rows are not added up over levels: a well at level 2 gives the 0.2 of its own row, not 0.1 +
// 0.2.
TEST_F(BuildingTest, StatsComeFromRowsOfExactlyEachBuildingsLevel) {
  // The fixture hands its rules out as const; the cast lets this test add a stat table for the
  // service to read.
  auto& rules = const_cast<RuleService&>(this->rules());
  RuleBuildingStatSet set(kWell);
  auto row = [&](int no, KvUnitType target, int level, KvStatType type, float v) {
    RuleBuildingStat r;
    r.no = no, r.building = kWell, r.target = target, r.level = level, r.type = type, r.minV = v, r.maxV = v;
    set.stats.push_back(r);
  };
  row(1, KvUnitType::Pet, 1, KvStatType::UnitAttackBoost, 0.1f);
  row(2, KvUnitType::Pet, 2, KvStatType::UnitAttackBoost, 0.2f);
  row(3, KvUnitType::Hero, 2, KvStatType::Defense, 4);
  row(4, KvUnitType::Pet, 2, KvStatType::Life, 30);
  rules.buildingStatSets.Add(kWell, set);
  service().NewBuilding(KvAreaKey::village, kAnvil, {1, 1});  // no rows
  // The level is raised on the returned record, and the queries below pick it up from there.
  service().NewBuilding(KvAreaKey::village, kWell, {5, 1})->level = 2;

  auto values = [](const std::vector<KvStat>& lines) {
    std::vector<std::pair<KvStatType, float>> out;
    for (const KvStat& s : lines) out.emplace_back(s.type, s.minV);
    return out;
  };
  using P = std::vector<std::pair<KvStatType, float>>;
  // Row 1 drops out by level and row 3 by target, which leaves rows 2 and 4 in table order.
  EXPECT_EQ(values(service().GetAllBuildingStats(KvUnitType::Pet)),
            (P{{KvStatType::UnitAttackBoost, 0.2f}, {KvStatType::Life, 30}}));
  EXPECT_EQ(values(service().GetUnitStats(KvUnitType::Hero)), (P{{KvStatType::Defense, 4}}));
  // Asking by code and level applies no target filter, so the hero row sits between the two pet
  // rows.
  EXPECT_EQ(values(service().GetBuildingStats(kWell, 2)),
            (P{{KvStatType::UnitAttackBoost, 0.2f}, {KvStatType::Defense, 4}, {KvStatType::Life, 30}}));
  EXPECT_TRUE(service().GetBuildingStats(kAnvil, 1).empty());
  auto levels = service().GetAllBuildingLevels();
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1].code, kWell);
  EXPECT_EQ(levels[1].level, 2);
}

TEST_F(BuildingTest, LevelUpPaysTheNextLevelsRecipeOrChangesNothing) {
  auto record = service().NewBuilding(KvAreaKey::village, kAnvil, {1, 1});
  std::vector<int> announced;
  // The handler reads the level from the record, so the event has to come after the level was
  // raised: it sees 2 and 3, not 1 and 2.
  bus().onBuildingLevelUp.Add(this, [&](KvBuildingDAO* b) { announced.push_back(b->level); });

  service().ReqLevelUpBuilding(*record);  // empty chest
  EXPECT_EQ(record->level, 1);
  Get<KvMaterialService>().AddToChest(41, 5, false);
  Get<KvMaterialService>().AddToChest(13, 5, false);
  service().ReqLevelUpBuilding(*record);
  service().ReqLevelUpBuilding(*record);
  EXPECT_EQ(record->level, 3);
  EXPECT_EQ(Chest(41), 0);  // 2 then 3
  // Each of the two level-ups takes one of these: 5 - 1 - 1 = 3.
  EXPECT_EQ(Chest(13), 3);
  EXPECT_EQ(announced, (std::vector<int>{2, 3}));

  // Capturing starts only now, so the list holds just what the request at level 3 logs. With no
  // recipe for a next level, the record stays as it is and no event goes out.
  kvtest::LogCapture errors;
  service().ReqLevelUpBuilding(*record);
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"no rule for level up"}));
  EXPECT_EQ(record->level, 3);
  EXPECT_EQ(announced.size(), 2u);
}

// A tick completes at most one work, even when several are due.
TEST_F(BuildingTest, WorksQueuedTogetherFinishOnConsecutiveTicks) {
  Enter(KvAreaKey::village);
  KvBuilding& anvil = Build(kAnvil, {10, 5});
  testing::BuildingActor actor;
  anvil.SetActor(&actor);
  Get<KvMaterialService>().AddToChest(kWood, 5, false);
  std::vector<std::string> events;
  bus().onBuildingWorkStart.Add(this, [&](KvBuilding* b, KvBuildingWork* w) {
    EXPECT_EQ(b, &anvil);
    events.push_back("start " + std::to_string(w->code) + "@" + std::to_string(static_cast<int>(w->start)));
  });
  bus().onBuildingWorkComplete.Add(this, [&](KvBuilding*, KvBuildingWork* w) {
    events.push_back("done @" + std::to_string(static_cast<int>(w->start)));
  });

  EXPECT_TRUE(anvil.AddWork(Crafting(kPlank, 100)));
  // A plank costs 2 wood, so two works leave 5 - 2 - 2 = 1. The start of 100.5 shows as 100 in the
  // event texts because the cast cuts the fraction.
  EXPECT_TRUE(anvil.AddWork(Crafting(kPlank, 100.5f)));
  EXPECT_FALSE(anvil.AddWork(Crafting(kPlank, 100)));  // 1 wood left: nothing paid, nothing queued
  EXPECT_EQ(Chest(kWood), 1);
  EXPECT_EQ(anvil.dao->works.size(), 2u);
  EXPECT_EQ(events, (std::vector<std::string>{"start 22@100", "start 22@100"}));

  At(102.9f);
  EXPECT_EQ(anvil.dao->works.size(), 2u);
  // Both works are due by now, at 103 and 103.5, but this tick takes only the first; the second
  // needs the next tick at the same time.
  At(104);
  EXPECT_EQ(anvil.dao->works.size(), 1u);
  EXPECT_EQ(area->dropMaterials.size(), 1u);
  At(104);
  EXPECT_TRUE(anvil.dao->works.empty());
  EXPECT_EQ(GroundCodes(), (std::map<int, int>{{kPlank, 2}}));
  // The second work is announced twice: once when queued and again when the first one is done and
  // it moves to the front.
  EXPECT_EQ(events, (std::vector<std::string>{"start 22@100", "start 22@100", "done @100", "start 22@100",
                                              "done @100"}));
  // The actor hears of two starts where the bus carried three, so the two must not be treated as
  // the same signal.
  EXPECT_EQ(actor.started, (std::vector<int>{kPlank, kPlank}));
  EXPECT_EQ(actor.done, (std::vector<int>{kPlank, kPlank}));
  // Ticking with an empty queue raises no further events.
  At(200);
  EXPECT_EQ(events.size(), 5u);
}

TEST_F(BuildingTest, OnlyCraftingWorksCanBeQueued) {
  Enter(KvAreaKey::village);
  KvBuilding& anvil = Build(kAnvil, {10, 5});
  KvBuildingWork none = Crafting(kPlank, 0);
  // The type alone makes this work unacceptable: it is refused with a logged error and never
  // enters the queue.
  none.type = KvBuildingWorkType::None;
  kvtest::LogCapture errors;
  EXPECT_FALSE(anvil.AddWork(none));
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"Not ready to building work: None"}));
  EXPECT_TRUE(anvil.dao->works.empty());
}

TEST_F(BuildingTest, CraftedMaterialFallsInFrontOfTheDoorAndASavedPastWorkFinishesAtOnce) {
  // The anvil is 2 high with its door 1 below its position: the drop point is 2.4 below it.
  auto record = service().NewBuilding(KvAreaKey::village, kAnvil, {10, 5});
  // The work is put on the record before the area is entered, as if loaded from a save. It was due
  // at 13 and the clock stands at 500, so the first tick completes it.
  record->works.push_back(Crafting(kPlank, 10));
  std::vector<KvVec> from;
  bus().onDropMaterialBorn.Add(this, [&](KvVec f, KvDropMaterial*) { from.push_back(f); });
  world().clock.SetPlayTime(500);
  Enter(KvAreaKey::village);
  EXPECT_EQ(area->GetBuilding(record->no)->gatePos(), (KvVec{10, 4}));
  Tick();
  EXPECT_TRUE(record->works.empty());
  ASSERT_EQ(from.size(), 1u);
  EXPECT_FLOAT_EQ(from[0].x, 10);
  // The event carries the exact origin, 5 - 2.4 = 2.6, while the material itself comes to rest
  // slightly scattered around it, hence the tolerances below.
  EXPECT_FLOAT_EQ(from[0].y, 2.6f);
  KvVec dropped = area->dropMaterials.begin()->second->pos();
  EXPECT_NEAR(dropped.x, 10, 0.25f);
  EXPECT_NEAR(dropped.y, 2.6f, 0.1f);
}

TEST_F(BuildingTest, BootKeepsOneBuildingPerCodeAndMarksItsFootprint) {
  auto first = service().NewBuilding(KvAreaKey::village, kAnvil, {10, 5});
  auto twin = service().NewBuilding(KvAreaKey::village, kAnvil, {20, 5});
  auto well = service().NewBuilding(KvAreaKey::village, kWell, {3.5f, 3.5f});
  int born = 0;
  bus().onBuildingBorn.Add(this, [&](KvBuilding*) { ++born; });
  Enter(KvAreaKey::village);
  // Buildings restored from records are not announced as born.
  EXPECT_EQ(born, 0);
  EXPECT_EQ(area->buildings.size(), 2u);
  // The later record of the same code is deleted from the service too, not just left out of the
  // area.
  EXPECT_EQ(service().GetBuilding(twin->no), nullptr);
  KvBuilding* anvil = area->GetBuildingByCode(kAnvil);
  ASSERT_NE(anvil, nullptr);
  EXPECT_EQ(anvil->no(), first->no);
  EXPECT_EQ(area->GetUnit({KvUnitType::Building, well->no}), area->GetBuilding(well->no));
  std::set<std::pair<int, int>> cells;
  for (auto& [cell, unit] : area->occupied) {
    if (unit == anvil) cells.insert({cell.x, cell.y});
  }
  // The anvil covers 3 by 2 cells, x from 8 to 10 and y from 4 to 5. With the single cell of the
  // well that makes the 7 occupied cells checked next.
  EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{8, 4}, {9, 4}, {10, 4}, {8, 5}, {9, 5}, {10, 5}}));
  EXPECT_EQ(area->occupied.size(), 7u);
  // This second model wraps a record whose building is already in the area, and adding it has to
  // throw.
  auto again = std::make_shared<KvBuilding>(first);
  EXPECT_THROW(area->AddBuilding(again, false), std::invalid_argument);
}

TEST_F(BuildingTest, KillingABuildingRemovesItAndRefundsItsCosts) {
  struct Case {
    int level;
    std::map<int, int> refund;
  };
  // Level 2 also gives back the level-up to 2; level 3 gives back the build cost only.
  for (const Case& c : {Case{1, {{kWood, 10}, {kStone, 5}}}, Case{2, {{kWood, 10}, {kStone, 5}, {41, 2}, {13, 1}}},
                        Case{3, {{kWood, 10}, {kStone, 5}}}}) {
    // All rounds share one fixture, so records of the round before must go before the area is
    // entered again.
    ClearRecords();
    Enter(KvAreaKey::village);
    Build(kWell, {3.5f, 3.5f});
    KvBuilding& anvil = Build(kAnvil, {10, 5});
    anvil.dao->level = c.level;
    int dead = 0;
    bus().onBuildingDead.Add(this, [&](KvBuilding* b) {
      ++dead;
      EXPECT_EQ(b->code(), kAnvil);
    });
    std::vector<KvVec> from;
    bus().onDropMaterialBorn.Add(this, [&](KvVec f, KvDropMaterial*) { from.push_back(f); });

    anvil.Kill();
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(area->GetBuildingByCode(kAnvil), nullptr);
    EXPECT_TRUE(service().GetBuildingsByCode(kAnvil).empty());
    EXPECT_EQ(area->occupied.size(), 1u);  // the well's cell stays
    EXPECT_EQ(GroundCodes(), c.refund) << c.level;
    // One drop event is raised per material code, not per piece: level 2 gives 4 events for 18
    // pieces. The origin is the building's own position, not the point in front of the door.
    EXPECT_EQ(from, std::vector<KvVec>(c.refund.size(), KvVec{10, 5}));
    area->RemoveBuilding(kAnvil);  // nothing left of that code
    EXPECT_EQ(dead, 1);
    // The handlers refer to locals of this round, so they must be removed before the next round
    // starts.
    bus().onBuildingDead.RemoveAll(this);
    bus().onDropMaterialBorn.RemoveAll(this);
  }
}

TEST_F(BuildingTest, TouchingABuildingReachesItsCore) {
  Enter(KvAreaKey::village);
  KvBuilding& well = Build(kWell, {3, 3});
  EXPECT_FALSE(well.IsDead());
  EXPECT_EQ(well.hp(), 100);
  EXPECT_EQ(well.GetName(), "building.6.name");
  auto set = testing::Damages({50});
  // A hit of 50 does nothing to a building: the damage reported is 0.
  EXPECT_EQ(well.Hit(set), 0);
  testing::BuildingActor actor;
  // The touch is passed on to the core of the actor, so the actor has to be set before OnTarget.
  well.SetActor(&actor);
  auto heroModel = std::make_shared<KvHero>(hero);
  well.OnTarget(heroModel.get());
  EXPECT_EQ(actor.buildingCore.touches, 1);
}

}  // namespace
}  // namespace kv
