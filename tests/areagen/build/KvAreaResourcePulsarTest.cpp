/*
 * Drives KvAreaResourcePulsar against a fake area and checks when, where and how much it regrows.
 * A test adjusts the shared spot, map and occupants, then boots the pulsar on the agency and ticks
 * it at a chosen play time. What the pulsar grows comes back through AddResource, which records it
 * and marks its cell as occupied, so a later tick finds it there. Progress is written into the
 * KvAreaPulsarValue the pulsar was built with, and the tests read it back as lastRegenTime.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "BuildFixture.h"
#include "areagen/build/KvAreaResourcePulsar.h"
#include "model/combat/CombatDoubles.h"
#include "model/resource/KvResource.h"

namespace kv::testing {
namespace {

// The area as a pulsar sees it: a grid, an occupancy map and the resources it was handed.
class FakeAgency : public KvUnitAgency {
public:
  KvBluePrint blueprint;
  FakeWorld world;
  KvAreaKey areaKey{2, 1};
  // Plain pointers that own nothing: the units are kept alive by `added` and `standing`, so an
  // entry must not outlive its element there.
  std::unordered_map<KvVecInt, KvUnit*> occupied;
  std::vector<std::shared_ptr<KvResource>> added;
  // Runs parallel to `added`: entry i is the event flag that came with resource i.
  std::vector<bool> fired;
  std::vector<std::shared_ptr<KvResource>> standing;

  KvBluePrint& bp() override { return blueprint; }
  KvISharedRes* agencyWs() override { return &world; }
  const KvAreaKey& agencyKey() const override { return areaKey; }
  KvUnit* GetOccupant(KvVecInt cell) const override {
    auto it = occupied.find(cell);
    return it == occupied.end() ? nullptr : it->second;
  }
  void AddEnemy(std::shared_ptr<KvEnemy>, bool) override {}
  void AddNpc(std::shared_ptr<KvNpc>, bool) override {}
  void AddResource(std::shared_ptr<KvResource> resource, bool needEventFire) override {
    // The pointer has to be taken before the move below, which leaves `resource` null.
    occupied[resource->pos().Floor()] = resource.get();
    added.push_back(std::move(resource));
    fired.push_back(needEventFire);
  }
  int AliveEnemyCount() const override { return 0; }

  // A resource already standing on the cell.
  void Stand(int code, KvVecInt cell) {
    // Goes around AddResource on purpose of counting: `added` then holds only what the pulsar
    // grew.
    auto dao = std::make_shared<KvResourceDAO>();
    dao->code = code;
    dao->pos = KvAreaBuildHelper::CellCenter(cell);
    standing.push_back(std::make_shared<KvResource>(dao));
    occupied[cell] = standing.back().get();
  }
};

class PulsarTest : public BuildFixture {
protected:
  FakeAgency agency;
  KvBpResource spot;
  // The second member is lastRegenTime. Being non-zero, it counts as a saved time, so Boot leaves
  // it alone.
  KvAreaPulsarValue value{0, 100};

  void SetUp() override {
    BuildFixture::SetUp();
    agency.blueprint.width = agency.blueprint.height = 20;
    // Every tile gets code 7, the spot's only target code, so the whole grid can grow until a test
    // recodes cells.
    agency.blueprint.map = MakeGrid(20, 20, {BpTileType::Room, 7, 1, 0});
    spot.code = kHerb;
    spot.center = {10, 10};
    spot.radius = 2;
    spot.count = 4;
    spot.interval = 60;
    spot.targetCode = {7};
  }
  KvTime Clock(float t) {
    KvTime time(240);
    time.SetPlayTime(t);
    return time;
  }
  // Boots on the agency and ticks once at t.
  void TickAt(KvAreaResourcePulsar& pulsar, float t) {
    pulsar.Boot(agency);
    pulsar.OnTick(Clock(t));
  }
  // The edge belongs to the disc: radius 2 covers 1 + 3 + 5 + 3 + 1 = 13 cells.
  bool InDisc(KvVecInt c) const {
    int dx = c.x - spot.center.x, dy = c.y - spot.center.y;
    return dx * dx + dy * dy <= spot.radius * spot.radius;
  }
};

TEST_F(PulsarTest, AFirstBootStartsAtARandomTimeWithinOneInterval) {
  KvAreaPulsarValue fresh{spot.key(), 0};
  // Copies the world's seed before Boot draws from it, so the same draw can be repeated here.
  KvRandom expected(agency.world.rand.seed());
  KvAreaResourcePulsar pulsar(spot, fresh);
  pulsar.Boot(agency);
  EXPECT_FLOAT_EQ(fresh.lastRegenTime, expected.NextFloat(60));
  EXPECT_GE(fresh.lastRegenTime, 0.f);
  EXPECT_LT(fresh.lastRegenTime, 60.f);

  // Read after the first boot, whose draw has already moved the seed.
  const uint64_t seed = agency.world.rand.seed();
  KvAreaResourcePulsar saved(spot, value);
  saved.Boot(agency);
  EXPECT_EQ(value.lastRegenTime, 100.f);
  EXPECT_EQ(agency.world.rand.seed(), seed);  // no draw for a saved time
}

TEST_F(PulsarTest, WholeIntervalsGrowUpToTheWantedCount) {
  agency.Stand(kHerb, {10, 11});
  KvAreaResourcePulsar pulsar(spot, value);
  // 290 - 100 = 190 holds three whole intervals of 60, so the time moves by 180 to 280 and 10 stay
  // towards the next one.
  TickAt(pulsar, 290);
  EXPECT_EQ(value.lastRegenTime, 280.f);  // k = 3, the rest carries over
  ASSERT_EQ(agency.added.size(), 3u);     // wanted 4, one present, k 3
  std::unordered_set<KvVecInt> cells;
  for (size_t i = 0; i < agency.added.size(); ++i) {
    const auto& res = agency.added[i];
    EXPECT_EQ(res->code(), kHerb);
    EXPECT_TRUE(agency.fired[i]);
    EXPECT_NE(res->ws(), nullptr);  // booted
    const KvVecInt c = res->pos().Floor();
    EXPECT_EQ(res->pos(), KvAreaBuildHelper::CellCenter(c));
    EXPECT_TRUE(InDisc(c)) << c.ToString();
    EXPECT_NE(c, KvVecInt(10, 11));
    cells.insert(c);
  }
  // A set drops duplicates, so three entries prove that no two resources share a cell.
  EXPECT_EQ(cells.size(), 3u);
  auto stored = Get<KvResourceService>().GetResources({2, 1});
  EXPECT_EQ(stored.size(), 3u);

  // Full now: later intervals grow nothing.
  pulsar.OnTick(Clock(1000));
  EXPECT_EQ(agency.added.size(), 3u);
}

TEST_F(PulsarTest, GrowthIsBoundedByElapsedIntervalsAndFreeCells) {
  struct Case {
    const char* name;
    float clock;
    int freeCells;  // target-code cells of the disc
    size_t grown;
    // Time is used up by whole intervals even when nothing can grow: the case without a free cell
    // still moves from 100 to 280.
    float last;
  } cases[] = {
      {"one interval", 160, 13, 1, 160},
      {"short of one", 159, 13, 0, 100},
      {"two free cells", 290, 2, 2, 280},
      {"no free cell", 290, 0, 0, 280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The map of plain pointers goes first, before the lists that own the units are emptied.
    agency.occupied.clear();
    agency.added.clear();
    agency.fired.clear();
    agency.standing.clear();
    agency.blueprint.map = MakeGrid(20, 20, {BpTileType::Room, 8, 1, 0});
    // Recodes the first cells of the disc in row order, starting at y 8; two cells are (10, 8) and
    // (9, 9).
    int left = c.freeCells;
    for (int y = 8; y <= 12 && left > 0; ++y)
      for (int x = 8; x <= 12 && left > 0; ++x)
        if (InDisc({x, y})) {
          agency.blueprint.map[static_cast<size_t>(y)][static_cast<size_t>(x)].code = 7;
          --left;
        }
    agency.Stand(kHerb, {10, 11});
    // Rows come first, so this is cell (10, 11), where the herb stands. It has the target code in
    // every case but is occupied, so it adds no free cell.
    agency.blueprint.map[11][10].code = 7;
    // The cases share one value and the pulsar writes to it, so it must be set back each time.
    value.lastRegenTime = 100;
    KvAreaResourcePulsar pulsar(spot, value);
    TickAt(pulsar, c.clock);
    EXPECT_EQ(agency.added.size(), c.grown);
    EXPECT_EQ(value.lastRegenTime, c.last);
  }
}

TEST_F(PulsarTest, AnotherUnitOnACellNeitherCountsNorLetsAResourceGrowThere) {
  spot.count = 1;
  spot.radius = 1;
  agency.Stand(kRock, {10, 10});  // another code on the centre
  KvAreaResourcePulsar pulsar(spot, value);
  // 300 seconds hold five intervals and four neighbours are free, so only the count of 1 limits
  // the growth.
  TickAt(pulsar, 400);
  ASSERT_EQ(agency.added.size(), 1u);  // the rock did not count as the wanted one
  EXPECT_NE(agency.added[0]->pos().Floor(), KvVecInt(10, 10));
  EXPECT_EQ(agency.standing[0]->code(), kRock);
}

TEST_F(PulsarTest, CellsOutsideTheGridOrOfAnotherTileCodeNeverGrow) {
  // The disc is the corner and its four neighbours. Two of those lie at -1, outside the grid, and
  // (1, 0) is recoded below, which leaves two cells. Count and clock are large enough not to limit
  // the result.
  spot.center = {0, 0};
  spot.radius = 1;
  spot.count = 10;
  agency.blueprint.map[0][1].code = 8;  // (1, 0)
  KvAreaResourcePulsar pulsar(spot, value);
  TickAt(pulsar, 10000);
  std::unordered_set<KvVecInt> cells;
  for (const auto& res : agency.added) cells.insert(res->pos().Floor());
  EXPECT_EQ(cells, (std::unordered_set<KvVecInt>{{0, 0}, {0, 1}}));
}

TEST_F(PulsarTest, AZeroIntervalNeverRegrows) {
  spot.interval = 0;
  KvAreaResourcePulsar pulsar(spot, value);
  TickAt(pulsar, 10000);
  EXPECT_TRUE(agency.added.empty());
  // The saved time stays put as well, so no elapsed time is consumed without an interval.
  EXPECT_EQ(value.lastRegenTime, 100.f);
}

}  // namespace
}  // namespace kv::testing
