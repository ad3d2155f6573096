// A unit radar's boot, its world topics and what disabling it does, with the topic bookkeeping.
#include <algorithm>
#include <functional>
#include <string>

#include "foundation/events/KvEventBus.h"
#include "model/area/KvAreaKey.h"
#include "presentation/radar/RadarFixture.h"
#include "support/LogCapture.h"

namespace radartest {
namespace {

using kv::KvUnitType;

// Takes one radar at a time through boot, disable, deactivation and tear-down, and compares three
// records that must agree: the radar's eventRefCount, the handler counts on the world's bus and
// the sizes of the radar's sets. Most tests fill the sets by hand, so a change in them comes from
// a topic or from disabling and not from physics. Boot clears the radar's own listeners, which is
// why they are attached after it wherever they are meant to hear something. The text below is
// compared whole with the captured log messages, so a change of its wording in the radar must be
// repeated here.
constexpr const char* kRefCountError = "Event ref count has some bugs";

class RadarLifecycleTest : public RadarTest {
protected:
  // Goes through the fixture's world, so it must not be called once a test has reset that world.
  kv::KvEventBus& bus() { return world().eventBus(); }
  // Handlers on the seven topics a booted radar joins.
  std::vector<size_t> TopicSizes() {
    return {bus().onEnemyActorReturn.size(),    bus().onNpcActorReturn.size(),
            bus().onNpcRemoved.size(),          bus().onBuildingActorReturn.size(),
            bus().onObjectActorReturn.size(),   bus().onResourceActorReturn.size(),
            bus().onAreaTearDown.size()};
  }
  // The round brackets matter: they give seven copies of n, while braces would give the two
  // elements 7 and n.
  static std::vector<size_t> Each(size_t n) { return std::vector<size_t>(7, n); }
  // Handlers on every topic of the bus.
  size_t AllHandlers() {
    // Counts handlers on all of the bus's topics, so a radar joining one outside the seven shows
    // up as a higher sum.
    size_t n = 0;
    for (auto* topic : bus().topics()) n += topic->size();
    return n;
  }
  int ErrorCount(const kvtest::LogCapture& log) {
    int n = 0;
    for (const auto& m : log.messages) n += m == kRefCountError;
    return n;
  }
  // One unit of each kind in its set.
  struct Filled {
    // There are two enemies so that removing one must leave the other in the same set.
    kv::KvHero* hero;
    kv::KvEnemy* enemy;
    kv::KvEnemy* other;
    kv::KvNpc* npc;
    kv::KvBuilding* building;
    kv::KvObject* object;
    kv::KvResource* resource;
  };
  Filled Fill(kv::KvUnitRadar& radar) {
    // The values follow the field order of Filled. Both enemies have the same type, so swapping
    // them would still compile. Each call makes new units, and earlier ones stay alive in the
    // fixture until the test ends.
    Filled f{units.Hero(), units.Enemy(), units.Enemy(), units.Npc(), units.Building(), units.Object(),
             units.Resource()};
    radar.heroes.add(f.hero);
    radar.enemies.add(f.enemy);
    radar.enemies.add(f.other);
    radar.npcs.add(f.npc);
    radar.buildings.add(f.building);
    radar.objects.add(f.object);
    radar.resources.add(f.resource);
    return f;
  }
  int heard = 0;
  // Adds up the six sets; right after Fill on an empty radar this is 7, as the enemies count
  // twice.
  static size_t Total(const kv::KvUnitRadar& r) {
    return r.heroes.size() + r.enemies.size() + r.npcs.size() + r.buildings.size() + r.objects.size() +
           r.resources.size();
  }
};

TEST_F(RadarLifecycleTest, BootSwitchesTheTriggerOnJoinsTheSevenTopicsOnceAndDropsOldListeners) {
  kv::KvUnitRadar* radar = MakeRadar({0, 0});
  ASSERT_NE(radar->col, nullptr);
  EXPECT_FALSE(radar->col->enabled()) << "a radar is created with its trigger off";
  // The bus may already hold handlers of others, so the test checks the growth by 7 and not an
  // absolute sum.
  const size_t before = AllHandlers();
  // Both listeners are added before Boot, which has to drop them; the enemy entering below would
  // otherwise raise heard to 1.
  radar->onUnitEnter.Add(this, [this](KvUnit*) { ++heard; });
  radar->onUnitExit.Add(this, [this](KvUnit*) { ++heard; });
  kvtest::LogCapture log;
  radar->Boot();
  EXPECT_EQ(ErrorCount(log), 0);
  EXPECT_TRUE(radar->col->enabled());
  EXPECT_EQ(radar->eventRefCount, 1);
  EXPECT_EQ(TopicSizes(), Each(1));
  EXPECT_EQ(AllHandlers(), before + 7) << "no other topic";
  EXPECT_EQ(radar->onUnitEnter.size(), 0u);
  EXPECT_EQ(radar->onUnitExit.size(), 0u);
  // The body lies 0.2 from the centre of a circle of radius 1, so the next step brings it in. The
  // set then holds it while heard stays 0, which shows that the listeners are gone and not merely
  // idle.
  Body(units.Enemy(), {0.2f, 0});
  runner.Step();
  EXPECT_EQ(radar->enemyCount(), 1);
  EXPECT_EQ(heard, 0);
}

TEST_F(RadarLifecycleTest, TopicsForgetReturnedActorsAndATearDownEmptiesEverySet) {
  kv::KvUnitRadar* radar = BootedRadar({0, 0});
  struct Case {
    const char* name;
    // The units are passed in because every round fills the radar with new ones.
    std::function<void(kv::KvEventBus&, const Filled&)> fire;
    std::function<KvUnit*(const Filled&)> gone;
  };
  // The npc set is cleaned by two topics, the actor's return and the npc's removal, so the npc has
  // two rows.
  const Case cases[] = {
      {"enemy actor back in the pool", [](kv::KvEventBus& b, const Filled& f) { b.onEnemyActorReturn.Fire(f.enemy); },
       [](const Filled& f) { return f.enemy; }},
      {"npc actor back in the pool", [](kv::KvEventBus& b, const Filled& f) { b.onNpcActorReturn.Fire(f.npc); },
       [](const Filled& f) { return f.npc; }},
      {"npc removed", [](kv::KvEventBus& b, const Filled& f) { b.onNpcRemoved.Fire(f.npc); },
       [](const Filled& f) { return f.npc; }},
      {"building actor back in the pool",
       [](kv::KvEventBus& b, const Filled& f) { b.onBuildingActorReturn.Fire(f.building); },
       [](const Filled& f) { return f.building; }},
      {"object actor back in the pool",
       [](kv::KvEventBus& b, const Filled& f) { b.onObjectActorReturn.Fire(f.object); },
       [](const Filled& f) { return f.object; }},
      {"resource actor back in the pool",
       [](kv::KvEventBus& b, const Filled& f) { b.onResourceActorReturn.Fire(f.resource); },
       [](const Filled& f) { return f.resource; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the six units left from the round before would stay, and the total below would
    // be 12 instead of 6.
    radar->Clear();
    const Filled f = Fill(*radar);
    c.fire(bus(), f);
    KvUnit* gone = c.gone(f);
    EXPECT_EQ(Total(*radar), 6u) << "only that unit goes";
    // Looks through every set, not just the one of the unit's own kind.
    for (KvUnitType t : {KvUnitType::Hero, KvUnitType::Enemy, KvUnitType::Npc, KvUnitType::Building,
                         KvUnitType::Object, KvUnitType::Resource}) {
      const auto list = radar->GetUnits(t);
      EXPECT_EQ(std::count(list.begin(), list.end(), gone), 0);
    }
  }
  // No trigger exit comes for units the topics removed.
  EXPECT_TRUE(exited.empty());
  // The last round left six units behind, so thirteen are in the sets when the tear-down fires.
  Fill(*radar);
  bus().onAreaTearDown.Fire(kv::KvAreaKey(1, 1));
  EXPECT_EQ(Total(*radar), 0u);
}

TEST_F(RadarLifecycleTest, DisablingWhileTheApplicationIsReadyEmptiesTheSetsLeavesTheTopicsAndStopsTheTrigger) {
  kv::KvUnitRadar* radar = BootedRadar({0, 0});
  Fill(*radar);
  radar->setEnabled(false);
  EXPECT_EQ(Total(*radar), 0u);
  EXPECT_EQ(radar->eventRefCount, 0);
  EXPECT_EQ(TopicSizes(), Each(0));
  EXPECT_FALSE(radar->col->enabled());

  // Parked and taken out again, as a pool does: booting counts from zero.
  radar->setEnabled(true);
  // Had the disable left the count at 1, this Boot would raise it to 2 and log the error, as
  // booting twice does.
  kvtest::LogCapture log;
  radar->Boot();
  EXPECT_EQ(ErrorCount(log), 0);
  EXPECT_EQ(radar->eventRefCount, 1);

  // Deactivating the object disables the radar the same way.
  Fill(*radar);
  radar->gameObject().SetActive(false);
  EXPECT_EQ(Total(*radar), 0u);
  EXPECT_EQ(radar->eventRefCount, 0);
  EXPECT_EQ(TopicSizes(), Each(0));
}

TEST_F(RadarLifecycleTest, DisablingBeforeTheApplicationIsReadyKeepsEverything) {
  kv::KvUnitRadar* radar = BootedRadar({0, 0});
  Fill(*radar);
  // The ready flag counts at the moment of disabling. Raising it again two lines later cleans
  // nothing up: the seven units, the seven subscriptions and the enabled trigger remain.
  kv::App::setReady(false);
  radar->setEnabled(false);
  kv::App::setReady(true);
  EXPECT_EQ(Total(*radar), 7u);
  EXPECT_EQ(radar->eventRefCount, 1);
  EXPECT_EQ(TopicSizes(), Each(1));
  EXPECT_TRUE(radar->col->enabled());
}

TEST_F(RadarLifecycleTest, BootingTwiceJoinsTwiceAndSaysSo) {
  kv::KvUnitRadar* radar = BootedRadar({0, 0});
  // Capturing starts after the first Boot, so the one error belongs to the second.
  kvtest::LogCapture log;
  radar->Boot();
  EXPECT_EQ(ErrorCount(log), 1);
  EXPECT_EQ(radar->eventRefCount, 2);
  EXPECT_EQ(TopicSizes(), Each(2));
  // The radar still works; one disable leaves one subscription of each topic.
  Body(units.Enemy(), {0.2f, 0});
  runner.Step();
  // Joining twice does not put the enemy in twice.
  EXPECT_EQ(radar->enemyCount(), 1);
  // One disable undoes one Boot: the count and each topic go from 2 to 1.
  radar->setEnabled(false);
  EXPECT_EQ(radar->eventRefCount, 1);
  EXPECT_EQ(TopicSizes(), Each(1));
}

TEST_F(RadarLifecycleTest, BootingWithoutAWorldJoinsNothingSaysSoAndStillFillsTheSets) {
  // The world must go before Boot, since Boot is where the topics are joined.
  service->world.reset();
  kv::KvUnitRadar* radar = MakeRadar({0, 0});
  kvtest::LogCapture log;
  radar->Boot();
  Listen(*radar);
  // The same message appears for a count of 0 here and of 2 after a double Boot, but not for 1.
  EXPECT_EQ(ErrorCount(log), 1);
  EXPECT_EQ(radar->eventRefCount, 0);
  EXPECT_EQ(radar->world(), nullptr);
  kv::KvEnemy* enemy = units.Enemy();
  Body(enemy, {0.2f, 0});
  runner.Step();
  EXPECT_EQ(entered, (std::vector<KvUnit*>{enemy}));
  // The count must stay at 0 and not fall to -1, while the sets are emptied even with no world.
  radar->setEnabled(false);
  EXPECT_EQ(radar->eventRefCount, 0) << "no world: nothing to leave";
  EXPECT_EQ(radar->enemyCount(), 0);
}

}  // namespace
}  // namespace radartest
