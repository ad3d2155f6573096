// The unit radar's answers from its sets (filled here directly, as the trigger calls fill them):
// nearest living unit half a unit ahead of the asker, kinds by flag, lists by kind, heroes by number.
#include <string>

#include "presentation/radar/RadarFixture.h"

namespace radartest {
namespace {

using kv::KvUnitType;

// Fills the sets of a radar by hand and asks it questions, with no Boot and no physics step, so
// the results depend on the sets, the units' state and the place of the radar. Nearest queries
// measure from the radar's position plus half the asker's facing, skip the dead and keep the first
// of equals. GetNearest does this over several kinds chosen by bits, while GetUnits takes exactly
// one kind. The order in which a test adds units therefore matters wherever distances tie. The
// mask below has the nine lowest bits set.
constexpr int kAllKinds = 0x1ff;

// The radar is made but not booted: its trigger stays off and it joins no topic, so a set changes
// only when a test changes it.
class RadarQueryTest : public RadarTest {
protected:
  // Away from the origin, so the radar's own position counts.
  static constexpr Vec2 kAt{10, 5};
  // MakeRadar needs the stage, which the base constructor has already created by the time this
  // member is set.
  RadarQueryTest() : radar(MakeRadar(kAt)) {}
  // Gives a position relative to the radar: Near(1, 0) is (11, 5).
  static KvVec Near(float dx, float dy) { return {kAt.x + dx, kAt.y + dy}; }
  kv::KvUnitRadar* radar;
};

TEST_F(RadarQueryTest, NearestLivingEnemyIsMeasuredHalfAUnitAheadOfTheAskerAndTiesKeepTheFirstInSetOrder) {
  struct Placed {
    KvVec pos;
    bool dead;
  };
  struct Case {
    const char* name;
    KvVec facing;
    std::vector<Placed> enemies;  // added in this order
    int removeBeforeLast;         // index removed before the last one is added, or -1
    int nearest;                  // index, or -1 for none
  };
  // The asker stands at the origin in every case, and only its facing counts. In the first row a
  // distance taken from the asker would favour the second enemy at (9, 5) over the first at (11,
  // 5). With facing (0, 1) the point is Near(0, 0.5): the enemies are 0.6 and 0.1 from it, so
  // index 1 wins, though index 0 is closer to the radar. In the last row the distances are 2, 3, 1
  // and 1; index 3 takes the slot of index 1 and so beats index 2.
  const Case cases[] = {
      {"equal distances: the first added", {0, 0}, {{Near(1, 0), false}, {Near(-1, 0), false}}, -1, 0},
      {"equal distances the other way round", {0, 0}, {{Near(-1, 0), false}, {Near(1, 0), false}}, -1, 0},
      {"the reference point lies ahead of the radar", {0, 1},
       {{Near(0, -0.1f), false}, {Near(0, 0.4f), false}}, -1, 1},
      {"a unit on the reference point wins", {1, 0},
       {{Near(0.1f, 0), false}, {Near(0.6f, 0), false}, {Near(0.5f, 0), false}}, -1, 2},
      {"the dead are skipped", {0, 0}, {{Near(0.1f, 0), true}, {Near(0.9f, 0), false}}, -1, 1},
      {"only the dead: none", {0, 0}, {{Near(0.1f, 0), true}}, -1, -1},
      {"farther than the start distance: none", {0, 0}, {{Near(400, 0), false}}, -1, -1},
      // The second leaves before the last comes in: the last takes its slot, ahead of the third, its tie.
      {"a late entry in a freed slot walks before the entries after it", {0, 0},
       {{Near(2, 0), false}, {Near(0, 3), false}, {Near(-1, 0), false}, {Near(0, -1), false}}, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The radar is shared by all the cases, so the enemies of the case before have to go.
    radar->Clear();
    kv::KvHero* me = units.Hero();
    // The facing is written straight into the model, so no movement is needed to turn the hero.
    me->direction_ = c.facing;
    std::vector<kv::KvEnemy*> enemies;
    for (size_t i = 0; i < c.enemies.size(); ++i) {
      // True only in the round that adds the last enemy, so the slot is freed just before that
      // enemy needs it.
      if (c.removeBeforeLast >= 0 && i + 1 == c.enemies.size())
        radar->enemies.erase(enemies[static_cast<size_t>(c.removeBeforeLast)]);
      // An erased enemy stays in this list, so the indices in the table keep their meaning.
      enemies.push_back(units.Enemy(c.enemies[i].pos, c.enemies[i].dead));
      radar->enemies.add(enemies.back());
    }
    KvUnit* expected = c.nearest < 0 ? nullptr : enemies[static_cast<size_t>(c.nearest)];
    EXPECT_EQ(radar->GetNearestEnemy(*me), expected);
    // With a single flag the general query must agree with the one for that kind.
    EXPECT_EQ(radar->GetNearest(*me, static_cast<int>(KvUnitType::Enemy)), expected);
  }
}

TEST_F(RadarQueryTest, GetNearestTakesTheFlaggedKindsAndOnATieTheKindEarlierInItsOrder) {
  // The asker is not put into any set, so it cannot be its own answer.
  kv::KvHero* me = units.Hero(1, {}, false);
  // All five at distance 5 (exact in floats).
  kv::KvHero* hero = units.Hero(2, Near(0, 5));
  // The offsets are (0, 5), (5, 0), (0, -5), (-5, 0) and (3, 4), and the last gives 9 + 16 = 25,
  // the same square as the others. A true tie is needed, as any rounding would decide the result
  // instead of the kind order.
  kv::KvEnemy* enemy = units.Enemy(Near(5, 0));
  kv::KvNpc* npc = units.Npc(Near(0, -5));
  kv::KvObject* object = units.Object(Near(-5, 0));
  kv::KvResource* resource = units.Resource(Near(3, 4));
  kv::KvResource* nearResource = units.Resource(Near(0, 1));
  // Entered the other way round from the kind order, so set order cannot explain the result.
  radar->objects.add(object);
  // The sets are filled object first and hero last, while the expected preference runs hero,
  // enemy, npc, resource, object.
  radar->resources.add(resource);
  radar->npcs.add(npc);
  radar->enemies.add(enemy);
  radar->heroes.add(hero);
  struct Case {
    const char* name;
    int mask;
    KvUnit* nearest;
  };
  // Joins the kinds into one mask by OR; an empty list would give 0, which asks for nothing.
  const auto flags = [](std::initializer_list<KvUnitType> types) {
    int m = 0;
    for (KvUnitType t : types) m |= static_cast<int>(t);
    return m;
  };
  const Case cases[] = {
      {"enemy and resource tie: the enemy", flags({KvUnitType::Enemy, KvUnitType::Resource}), enemy},
      {"everything ties: the hero", kAllKinds, hero},
      {"resource before object, whatever the flag values", flags({KvUnitType::Object, KvUnitType::Resource}),
       resource},
      {"npc before resource", flags({KvUnitType::Resource, KvUnitType::Npc}), npc},
      {"unflagged kinds are not asked", flags({KvUnitType::Object}), object},
      {"kinds with empty sets give nothing", flags({KvUnitType::Building, KvUnitType::Pet}), nullptr},
      {"no flags", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(radar->GetNearest(*me, c.mask), c.nearest);
  }
  // A strictly nearer unit beats the kind order.
  radar->resources.add(nearResource);
  // At distance 1 against 5 the resource wins although the hero's kind comes earlier: the order of
  // kinds decides only between equals.
  EXPECT_EQ(radar->GetNearest(*me, kAllKinds), nearResource);
  EXPECT_EQ(radar->GetNearestResource(*me), nearResource);
}

TEST_F(RadarQueryTest, EachNearestQueryWalksOnlyItsOwnSet) {
  // The distances fall from the hero at 3 through 2.5, 2 and 1.5 to the object at 0, and the
  // building is farthest. A hero query that strayed into one of the sets between would find
  // something nearer and fail.
  kv::KvHero* me = units.Hero();
  kv::KvHero* hero = units.Hero(2, Near(3, 0));
  kv::KvEnemy* enemy = units.Enemy(Near(2.5f, 0));
  kv::KvNpc* npc = units.Npc(Near(2, 0));
  kv::KvResource* resource = units.Resource(Near(1.5f, 0));
  kv::KvBuilding* building = units.Building();  // its gate at the origin, about 11 away
  kv::KvObject* object = units.Object(Near(0, 0));
  radar->heroes.add(hero);
  radar->enemies.add(enemy);
  radar->npcs.add(npc);
  radar->resources.add(resource);
  radar->buildings.add(building);
  radar->objects.add(object);
  EXPECT_EQ(radar->GetNearestHero(*me), hero);
  EXPECT_EQ(radar->GetNearestEnemy(*me), enemy);
  EXPECT_EQ(radar->GetNearestNpc(*me), npc);
  EXPECT_EQ(radar->GetNearestResource(*me), resource);
  EXPECT_EQ(radar->GetNearestBuilding(*me), building);
  // With every kind asked, the object on the radar's own spot wins, which shows that the queries
  // above passed it over.
  EXPECT_EQ(radar->GetNearest(*me, kAllKinds), object);
}

TEST_F(RadarQueryTest, GetUnitsListsOneKindInSetOrderAndNothingForOtherValues) {
  kv::KvEnemy* a = units.Enemy();
  kv::KvEnemy* b = units.Enemy();
  kv::KvHero* hero = units.Hero();
  kv::KvBuilding* building = units.Building();
  // The enemy made second is added first, so the list must follow the set and not the units'
  // creation.
  radar->enemies.add(b);
  radar->enemies.add(a);
  radar->heroes.add(hero);
  radar->buildings.add(building);
  struct Case {
    // An int, because some rows hold several flags at once and match no single kind.
    int type;
    std::vector<KvUnit*> units;
  };
  // Two flags together give an empty list and not both kinds, so a mask meant for GetNearest is of
  // no use here.
  const Case cases[] = {
      {static_cast<int>(KvUnitType::Enemy), {b, a}},
      {static_cast<int>(KvUnitType::Hero), {hero}},
      {static_cast<int>(KvUnitType::Building), {building}},
      {static_cast<int>(KvUnitType::Npc), {}},
      {static_cast<int>(KvUnitType::Hero) | static_cast<int>(KvUnitType::Enemy), {}},
      {kAllKinds, {}},
      {static_cast<int>(KvUnitType::None), {}},
      {static_cast<int>(KvUnitType::Pet), {}},
      {static_cast<int>(KvUnitType::DropItem), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(radar->GetUnits(static_cast<KvUnitType>(c.type)), c.units);
  }
  // A new list each time: changing it leaves the set alone.
  std::vector<KvUnit*> list = radar->GetUnits(KvUnitType::Enemy);
  // The count of 2 afterwards shows that the caller got a list of its own.
  list.clear();
  EXPECT_EQ(radar->enemyCount(), 2);
}

TEST_F(RadarQueryTest, IsInRadarAsksTheSetOfTheUnitsKindAndKnowsNoBuildings) {
  kv::KvHero* hero = units.Hero();
  kv::KvEnemy* enemy = units.Enemy();
  kv::KvNpc* npc = units.Npc();
  kv::KvObject* object = units.Object();
  kv::KvResource* resource = units.Resource();
  kv::KvBuilding* building = units.Building();
  kv::KvEnemy* outside = units.Enemy();
  radar->heroes.add(hero);
  radar->enemies.add(enemy);
  radar->npcs.add(npc);
  radar->objects.add(object);
  radar->resources.add(resource);
  // The building is really in its set, yet IsInRadar answers false for it. Code that needs to know
  // about a building has to look in the list from GetUnits.
  radar->buildings.add(building);
  struct Case {
    const char* name;
    KvUnit* unit;
    bool inside;
  };
  const Case cases[] = {
      {"hero", hero, true},         {"enemy", enemy, true},       {"npc", npc, true},
      {"object", object, true},     {"resource", resource, true}, {"building", building, false},
      {"enemy not in the set", outside, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(radar->IsInRadar(*c.unit), c.inside);
  }
  radar->Clear();
  // The building's row would pass even without Clear, so its set is checked separately below.
  for (const Case& c : cases) EXPECT_FALSE(radar->IsInRadar(*c.unit)) << c.name;
  EXPECT_TRUE(radar->GetUnits(KvUnitType::Building).empty());
}

TEST_F(RadarQueryTest, GetHeroGivesTheFirstLivingHeroOfThatNumber) {
  // The dead hero has number 1 and comes first in the set, so GetHero must go on past it to the
  // next with that number.
  kv::KvHero* deadOne = units.Hero(1, {}, true);
  kv::KvHero* two = units.Hero(2);
  kv::KvHero* one = units.Hero(1);
  kv::KvHero* laterOne = units.Hero(1);
  // Of the two living heroes numbered 1, the one added earlier is the answer.
  for (kv::KvHero* h : {deadOne, two, one, laterOne}) radar->heroes.add(h);
  EXPECT_EQ(radar->GetHero(1), one);
  EXPECT_EQ(radar->GetHero(2), two);
  EXPECT_EQ(radar->GetHero(3), nullptr);
  // Number 2 had only this hero. He is still in the set, but once dead he is no longer found, so
  // callers must expect null.
  Units::Kill(two->dao->stats);
  EXPECT_EQ(radar->GetHero(2), nullptr);
}

}  // namespace
}  // namespace radartest
