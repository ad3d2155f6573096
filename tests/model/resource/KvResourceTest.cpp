/*
 * Follows mined and destroyed resources from their stored record to their loot. A test creates
 * records, enters an area that boots models from them, then hits or kills a resource and lets a
 * tick remove it and drop its yield. Bombs instead queue a delayed call that brings an enemy,
 * which the world double holds until the test runs it. Clearing the records must come before
 * entering an area, or units of an earlier case would be booted again.
 */
#include <gtest/gtest.h>

#include "model/hero/KvHero.h"
#include "model/resource/KvResourceValue.h"
#include "model/resource/UnitAreaFixture.h"

namespace kv {
namespace {

using testing::Damages;

class ResourceTest : public testing::UnitAreaTest {
protected:
  // Creates the record through the service, then a model over it, boots the model and hands it to
  // the area. The area shares ownership, so the returned reference holds until the area lets the
  // resource go, for example in the tick after its death.
  KvResource& Place(int code, KvVec pos, std::optional<std::string> value = std::nullopt) {
    auto record = Get<KvResourceService>().NewResource(area->key(), code, pos);
    // The reward text goes into the record before the model is made from it.
    record->value = std::move(value);
    auto resource = std::make_shared<KvResource>(record);
    resource->Boot(world());
    KvResource* raw = resource.get();
    area->AddResource(resource, true);
    return *raw;
  }
  // Gives the current area one living enemy of code 200, the same code a bomb brings.
  void PlaceEnemy() {
    auto e = std::make_shared<KvEnemy>(Get<KvEnemyService>().NewEnemy(area->key(), 200, 1, 1, {0, 0}, false));
    e->Boot(world());
    area->AddEnemy(e, false);
  }
};

TEST_F(ResourceTest, HitsTakeRoundedUpLifeReplayHurtAndEndAtZero) {
  Enter({2, 1});
  KvResource& rock = Place(testing::kRock, {3, 3});
  testing::ResourceActor actor;
  rock.SetActor(&actor);
  int attacks = 0;
  bus().onAttack.Add(this, [&](KvDamageSet*) { ++attacks; });

  struct Step {
    std::vector<float> damages;
    float change;
    int hp;
    KvUnitState state;
  };
  // The rock has 10 life and 3.2 rounds up to 4, so life goes 10, 6, 2. The third hit returns -2
  // and not -4, because it can take no more than is left.
  for (const Step& s : {Step{{3.2f}, -4, 6, KvUnitState::Hurt}, Step{{3.2f}, -4, 2, KvUnitState::Hurt},
                        Step{{3.2f}, -2, 0, KvUnitState::Death}}) {
    auto set = Damages(s.damages);
    EXPECT_EQ(rock.Hit(set), s.change);
    EXPECT_EQ(rock.GetHp(), s.hp);
    EXPECT_EQ(rock.state(), s.state);
  }
  using S = KvUnitState;
  // The second hit is reported as Hurt to Hurt, so the actor is told again although the state
  // stays the same.
  EXPECT_EQ(actor.states, (std::vector<std::pair<S, S>>{{S::Idle, S::Hurt}, {S::Hurt, S::Hurt}, {S::Hurt, S::Death}}));
  EXPECT_EQ(actor.hits, 3);
  EXPECT_EQ(actor.deaths, 1);
  EXPECT_EQ(attacks, 3);
  EXPECT_TRUE(rock.IsDead());

  // Spent: later hits and kills change nothing and announce nothing.
  auto again = Damages({5});
  EXPECT_EQ(rock.Hit(again), 0);
  rock.Kill();
  rock.SetState(KvUnitState::Hurt);
  EXPECT_EQ(attacks, 3);
  EXPECT_EQ(actor.hits, 3);
  EXPECT_EQ(actor.deaths, 1);
  EXPECT_EQ(actor.states.size(), 3u);
}

TEST_F(ResourceTest, LifeRateAndSmallDamagesEachRoundUp) {
  Enter({2, 1});
  KvResource& small = Place(testing::kSmallRock, {1, 1});
  EXPECT_EQ(small.totalLife(), 8);
  auto halves = Damages({0.5f, 0.5f});
  // Each 0.5 becomes 1 before they are added, so the pair costs 2 life; adding first would cost 1.
  // That leaves 6 of 8, a rate of 0.75.
  EXPECT_EQ(small.Hit(halves), -2);
  EXPECT_FLOAT_EQ(small.hpRate(), 0.75f);
  EXPECT_EQ(small.GetName(), "resource.45.name");
  EXPECT_EQ(area->GetUnit({KvUnitType::Resource, small.no()}), &small);
}

TEST_F(ResourceTest, ChoosingAResourceAsTargetStartsMiningIt) {
  Enter({2, 1});
  KvResource& rock = Place(testing::kRock, {2, 2});
  KvHero heroModel(hero);
  heroModel.mineCore.nearest = &rock;
  // Setting the nearest resource by hand does not start mining; lastTarget stays null until
  // SetTarget.
  EXPECT_EQ(heroModel.mineCore.lastTarget, nullptr);
  heroModel.SetTarget(&rock);
  EXPECT_EQ(heroModel.mineCore.lastTarget, &rock);
}

TEST_F(ResourceTest, AKilledBombBecomesEnemy200OnceAfterTheDelay) {
  for (int code : {testing::kBomb, testing::kBomb2}) {
    // Enter boots whatever records it finds, so the first bomb's leftovers must go before the
    // second round.
    ClearRecords();
    Enter({2, 3});
    PlaceEnemy();  // the area still has a living enemy, so it may receive one more
    KvResource& bomb = Place(code, {5.5f, 6.5f});
    testing::ResourceActor actor;
    bomb.SetActor(&actor);
    std::vector<KvEnemy*> born;
    bus().onEnemyBorn.Add(this, [&](KvEnemy* e) { born.push_back(e); });

    bomb.Kill();
    EXPECT_EQ(bomb.state(), KvUnitState::Death);
    EXPECT_EQ(actor.deaths, 1);
    auto hit = Damages({3});
    bomb.Hit(hit);  // a hit on the spent bomb must not spawn again
    bomb.Kill();
    // Three calls on the bomb, Kill, Hit and Kill, leave just one held call, and no enemy is born
    // before it runs.
    ASSERT_EQ(world().delayed.size(), 1u);
    EXPECT_FLOAT_EQ(world().delayed[0].first, 0.35f);
    EXPECT_TRUE(born.empty());

    world().RunDelayed();
    ASSERT_EQ(born.size(), 1u) << code;
    EXPECT_EQ(born[0]->code(), 200);
    EXPECT_EQ(born[0]->pos(), (KvVec{5.5f, 6.5f}));
    // The area key is {2, 3}: its second number 3 plus act 2 minus 1 gives level 4.
    EXPECT_EQ(born[0]->level(), 3 + 2 - 1);
    EXPECT_FALSE(born[0]->dao->boss);
    // The enemy placed at the start plus the one from the bomb.
    EXPECT_EQ(area->AliveEnemyCount(), 2);
    // The listener refers to this round's list, while the bus lives on into the next round.
    bus().onEnemyBorn.RemoveAll(this);
  }
}

TEST_F(ResourceTest, ABombSpawnsOnlyWhereTheAreaMayTakeAnEnemy) {
  struct Case {
    KvAreaKey key;
    bool withEnemy;
    bool spawns;
  };
  // An empty {2, 1} gets no enemy, but the same area with a living one does. {99, 1} takes one
  // even when empty, and the village takes none although an enemy lives there.
  for (const Case& c : {Case{{2, 1}, false, false}, Case{{99, 1}, false, true}, Case{{2, 1}, true, true},
                        Case{KvAreaKey::village, true, false}}) {
    ClearRecords();
    Enter(c.key);
    if (c.withEnemy) {
      // Shelters take no enemy records, so the village's living enemy is added by hand.
      auto record = std::make_shared<KvEnemyDAO>();
      record->no = 900, record->code = 200, record->area = c.key;
      auto e = std::make_shared<KvEnemy>(record);
      e->Boot(world());
      area->AddEnemy(e, false);
    }
    int before = area->AliveEnemyCount();
    Place(testing::kBomb, {1, 1}).Kill();
    world().RunDelayed();
    // Counted after the held calls have run, so a refusal shows up whether it comes at the kill or
    // when the call runs.
    EXPECT_EQ(area->AliveEnemyCount(), before + (c.spawns ? 1 : 0)) << c.key.ToString();
  }
  // Any other resource only ends.
  Enter({2, 1});
  PlaceEnemy();
  Place(testing::kRock, {1, 1}).Kill();
  // The area has a living enemy and could take another, so the empty list is due to the rock not
  // being a bomb.
  EXPECT_TRUE(world().delayed.empty());
}

// A profile that reports a chosen enemy level; the other answers are fixed fillers. Level 0 leaves
// the choice to the area key.
class FixedLevelProfile : public KvIAreaProfile {
public:
  explicit FixedLevelProfile(int level) : level_(level) {}
  int enemyLevel() const override { return level_; }
  KvAreaKey fromKey() const override { return {}; }
  KvAreaType areaType() const override { return KvAreaType::Dungeon; }
  std::optional<KvVec> GetMarkerPos(const std::string&, const KvBluePrint&) const override { return std::nullopt; }

private:
  int level_;
};

TEST_F(ResourceTest, BombEnemyLevelFollowsTheProfileTheActAndTheMode) {
  struct Case {
    int profileLevel;
    KvAreaKey key;
    KvGameMode mode;
    int level;
  };
  // The level is the base plus the act minus 1, and Hard adds 1. With profile level 0 the base is
  // the key's second number: {2, 3} gives 3 + 2 - 1 = 4, or 5 on Hard. Profile level 6 replaces
  // the 3, so 6 + 2 - 1 = 7.
  for (const Case& c : {Case{0, {2, 3}, KvGameMode::Normal, 4}, Case{0, {2, 3}, KvGameMode::Hard, 5},
                        Case{6, {2, 3}, KvGameMode::Normal, 7}, Case{0, {1, 1}, KvGameMode::Normal, 1},
                        // The gym is no act: a bomb's enemy there keeps level 1 (was 99, past the table).
                        Case{0, {99, 1}, KvGameMode::Normal, 1}, Case{0, {99, 1}, KvGameMode::Hard, 2}}) {
    // The level is computed from the area alone, so no bomb has to be placed.
    Enter(c.key, std::make_shared<FixedLevelProfile>(c.profileLevel));
    EXPECT_EQ(KvResourceCoreBomb::GetEnemyLevel(*area, c.mode), c.level) << c.profileLevel << " " << c.key.ToString();
  }
}

TEST_F(ResourceTest, TheAreaBootsMarksRemovesAndMinesOutItsResources) {
  // Stored before Enter, since booting the area is what turns records into models.
  Get<KvResourceService>().NewResource({2, 1}, testing::kRock, {4.9f, 7.2f});
  Get<KvResourceService>().NewResource({2, 2}, testing::kRock, {1, 1});  // another area's
  int born = 0, dead = 0;
  bus().onResourceBorn.Add(this, [&](KvResource*) { ++born; });
  bus().onResourceDead.Add(this, [&](KvResource* r) {
    ++dead;
    // When the death is announced, the resource has already left the area.
    EXPECT_EQ(area->GetResource(r->no()), nullptr);
    EXPECT_TRUE(area->dropMaterials.empty());  // the yield follows the announcement
  });
  std::vector<KvVec> from;
  bus().onDropMaterialBorn.Add(this, [&](KvVec f, KvDropMaterial*) { from.push_back(f); });

  Enter({2, 1});
  ASSERT_EQ(area->resources.size(), 1u);
  // Booting a stored resource is not a birth, so nothing is announced.
  EXPECT_EQ(born, 0);
  KvResource* rock = area->GetResource(1);
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->state(), KvUnitState::Idle);
  // The occupied cell is the position rounded down: (4.9, 7.2) lies in cell (4, 7).
  EXPECT_EQ(area->occupied.at({4, 7}), rock);
  EXPECT_EQ(area->occupied.size(), 1u);
  // A second model over the same record carries the same number, which the area refuses.
  auto twin = std::make_shared<KvResource>(Get<KvResourceService>().GetResources({2, 1})[0]);
  EXPECT_THROW(area->AddResource(twin, true), std::invalid_argument);

  Tick();
  EXPECT_EQ(dead, 0);
  rock->Kill();
  // The tick after the kill takes out the model, its record and its occupied cell, then drops the
  // yield.
  Tick();
  EXPECT_EQ(dead, 1);
  EXPECT_TRUE(area->resources.empty());
  EXPECT_TRUE(Get<KvResourceService>().GetResources({2, 1}).empty());
  EXPECT_TRUE(area->occupied.empty());
  EXPECT_EQ(GroundCodes(), (std::map<int, int>{{testing::kStone, 1}}));
  EXPECT_EQ(from, (std::vector<KvVec>{{4.9f, 7.2f}}));
}

TEST_F(ResourceTest, PickaxeExtraRoundsEachDrawAndDropByTheirChance) {
  struct Case {
    int pickaxe;
    int drops;
    int draws;  // NextInt per round, then dx and dy per drop
  };
  // Level 1 has one round: 1 draw plus 2 for the landing offset. Level 2 adds two sure rounds: 3
  // draws and 3 drops, 3 + 6 = 9. Level 3 adds two rounds with chance 0: they still cost a draw
  // each but drop nothing, so 3 + 2 = 5.
  for (const Case& c : {Case{1, 1, 1 + 2}, Case{2, 3, 3 + 6}, Case{3, 1, 3 + 2}}) {
    world().playerRecord->pickaxeLevel = c.pickaxe;
    ClearRecords();
    Enter({2, 1});
    Place(testing::kRock, {3, 3}).Kill();
    // Seeded after the kill and just before the tick, as the yield is drawn during the tick.
    world().rand.seed(7);
    KvRandom expected(7);
    // Moves a twin generator on by the expected number of draws. If both then give the same next
    // value, the tick used exactly that many; one draw more or less would also shift later random
    // results.
    for (int i = 0; i < c.draws; ++i) expected.NextInt(100);
    Tick();
    EXPECT_EQ(GroundCodes()[testing::kStone], c.drops) << c.pickaxe;
    EXPECT_EQ(world().rand.NextInt(1000000), expected.NextInt(1000000)) << c.pickaxe;
    for (auto& [no, mat] : area->dropMaterials) {
      EXPECT_NEAR(mat->pos().x, 3, 0.5f);
      EXPECT_NEAR(mat->pos().y, 3, 0.5f);
    }
  }
}

TEST_F(ResourceTest, StoredRewardsDropByKind) {
  auto value = [](std::vector<KvUnitRewardValue> rewards) {
    KvResourceValue v;
    v.rewards = std::move(rewards);
    return v.Serialize();
  };
  struct Case {
    std::optional<std::string> value;
    std::map<int, int> ground;
    size_t points;  // distinct landing points of the materials
    size_t items;
  };
  using T = KvResourceType;
  // One reward of 3 pieces lands on one point, while two rewards land on two. Rings, artifacts and
  // None leave nothing on the ground, and missing or unreadable text yields nothing instead of
  // failing.
  const std::vector<Case> cases = {
      {value({{T::Material, 41, 3}}), {{41, 3}}, 1, 0},
      {value({{T::Material, 41, 1}, {T::Material, 13, 2}}), {{41, 1}, {13, 2}}, 2, 0},
      {value({{T::RandomRing, 0, 1}, {T::Artifact, 301, 1}, {T::None, 0, 1}}), {}, 0, 0},
      {value({{T::RandomMaterial, 0, 4}}), {{kv::testing::kWood, 4}}, 1, 0},
      {value({{T::Item, testing::kSword, 1}}), {}, 0, 1},
      {std::nullopt, {}, 0, 0},
      {std::string("{not json"), {}, 0, 0},
  };
  for (const Case& c : cases) {
    ClearRecords();
    Enter({2, 1});
    // Wood is the one material listed for the area, so a RandomMaterial reward can be checked by
    // code.
    area->dao->dropMatInfo = {{testing::kWood, 5}};
    Place(testing::kBarrel, {8, 8}, c.value).Kill();
    Tick();
    EXPECT_EQ(GroundCodes(), c.ground) << c.value.value_or("none");
    std::set<std::pair<float, float>> points;
    for (auto& [no, mat] : area->dropMaterials) points.insert({mat->pos().x, mat->pos().y});
    EXPECT_EQ(points.size(), c.points) << c.value.value_or("none");
    EXPECT_EQ(area->dropItems.size(), c.items) << c.value.value_or("none");
  }
}

TEST_F(ResourceTest, RecordsStartAtFullLifeAndOnlyDungeonOnesGoWithARun) {
  auto& service = Get<KvResourceService>();
  auto village = service.NewResource(KvAreaKey::village, testing::kRock, {1, 1});
  auto dungeon = service.NewResource({2, 1}, testing::kSmallRock, {1, 1});
  auto gym = service.NewResource({99, 1}, testing::kRock, {1, 1});
  EXPECT_EQ(village->no, 1);
  EXPECT_EQ(dungeon->no, 2);
  // The starting life comes from the rule row of the small rock.
  EXPECT_EQ(dungeon->hp, 8);
  EXPECT_FALSE(dungeon->value);
  service.Delete(42);  // unknown: ignored
  service.OnReadyDungeon();
  EXPECT_EQ(service.GetResources(KvAreaKey::village).size(), 1u);
  EXPECT_TRUE(service.GetResources({2, 1}).empty());
  EXPECT_TRUE(service.GetResources({99, 1}).empty());
  // Records 2 and 3 were just removed, yet their numbers are not handed out again.
  EXPECT_EQ(service.NewResource({2, 1}, testing::kRock, {0, 0})->no, 4);  // the table's max key + 1

  // Life and value are moved off their starting values, so a field lost on the way through JSON
  // would show.
  village->hp = 4;
  village->value = KvResourceValue{{{KvResourceType::Material, 31, 3}}}.Serialize();
  KvResourceDAO back;
  ASSERT_TRUE(FromJson(ToJson(*village), back));
  EXPECT_EQ(ToJsonText(back), ToJsonText(*village));
  EXPECT_EQ(KvResourceValue::From(back.value)->rewards,
            (std::vector<KvUnitRewardValue>{{KvResourceType::Material, 31, 3}}));
  // The type is stored as a number, so renumbering KvResourceType would change what saved values
  // mean. Material is 1 here but 3 in KvRewardType.
  EXPECT_EQ(*village->value, R"({"rewards":[{"type":1,"code":31,"amount":3}]})");
}

}  // namespace
}  // namespace kv
