/*
 * Drives KvAreaBuildHelper over a 30 by 30 grid holding one room and checks its three effects: the
 * records it creates, the tiles it rewrites and the cells it marks occupied. Placements come
 * first, then gates that dig through the room's border, then the searches for free cells, and last
 * the torches, which build on such searches. Occupied cells link the parts, since a placement
 * takes cells away from later searches. Tests that loop over cases replace r and redraw the grid
 * each time, while the container and its services live for the whole test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BuildFixture.h"
#include "support/LogCapture.h"

namespace kv::testing {
namespace {

using Cells = std::unordered_set<KvVecInt>;

class HelperTest : public BuildFixture {
protected:
  // 10 x 8 cells, centre cell (10, 9), surrounded by empty tiles.
  BpRoom room;
  // The member is a copy of the room, so it stays usable after a test replaces r.
  void SetUp() override {
    BuildFixture::SetUp();
    room = Room(1, {5, 5, 10, 8});
  }
  // Lists tiles of the given type outside the room's rectangle, row by row from the bottom. It
  // reads a fixed 30 by 30 area, so the grid must be at least that large.
  std::vector<KvVecInt> Floor(BpTileType type = BpTileType::Room) {
    std::vector<KvVecInt> cells;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x)
        if (At(x, y).type == type && !room.rect.Contains({x, y})) cells.push_back({x, y});
    return cells;
  }
};

// --- Result ---

TEST_F(HelperTest, MergeAppendsRecordsAndCellsOfTheSubBuild) {
  // The sub-build has its own grid, generator and occupied set but creates its records through the
  // same container.
  KvAreaBuildResult sub;
  sub.bp.width = 30;
  sub.bp.height = 30;
  sub.bp.map = MakeGrid(30, 30);
  KvAreaBuildHelper subHelper(dungeon, sub.random);
  helper->AddResource(r, kRock, {1.5f, 1.5f}, std::nullopt);
  subHelper.AddResource(sub, kHerb, {3.5f, 3.5f}, std::nullopt);
  subHelper.AddEnemy(sub, 1, 2, {4.5f, 4.5f}, false);
  // Takes (19, 19) to (21, 21), so (21, 19) is a corner of the block.
  sub.MarkOccupied9({20, 20});

  r.Merge(sub);
  // The receiver's own records stay in front and those of the sub-build follow.
  ASSERT_EQ(r.resources.size(), 2u);
  EXPECT_EQ(r.resources[0]->code, kRock);
  EXPECT_EQ(r.resources[1]->code, kHerb);
  EXPECT_EQ(r.enemies.size(), 1u);
  EXPECT_TRUE(r.occupied.contains({1, 1}));
  EXPECT_TRUE(r.occupied.contains({4, 4}));
  EXPECT_TRUE(r.occupied.contains({21, 19}));
  EXPECT_EQ(r.occupied.size(), 1u + 1u + 1u + 9u);
}

// --- Placements ---

TEST_F(HelperTest, FootprintsAreCentredOnThePositionWithRealHalves) {
  // The first cell is the position minus half the size, truncated: 10.5 - 1.5 = 9 and 5.5 - 1 =
  // 4.5, giving 4. Only the last case tells real halves from integer ones: 6 - 1.5 starts at cell
  // 4, while 6 - 1 would start at 5.
  struct Case {
    KvVec pos;
    int w, h;
    KvVecInt from, to;
  } cases[] = {
      {{10.5f, 5.5f}, 3, 2, {9, 4}, {11, 5}},
      {{3.5f, 3.5f}, 1, 1, {3, 3}, {3, 3}},
      {{4.f, 4.f}, 2, 2, {3, 3}, {4, 4}},
      {{6.f, 2.5f}, 3, 1, {4, 2}, {6, 2}},  // 4.5, 5.5, 6.5 truncated
  };
  for (const Case& c : cases) {
    Cells want;
    for (int y = c.from.y; y <= c.to.y; ++y)
      for (int x = c.from.x; x <= c.to.x; ++x) want.insert({x, y});
    auto got = KvAreaBuildHelper::Footprint(c.pos, c.w, c.h);
    // The count is checked on the list itself, because turning it into a set would hide a cell
    // listed twice.
    EXPECT_EQ(got.size(), static_cast<size_t>(c.w * c.h)) << c.pos.ToString();
    EXPECT_EQ(Cells(got.begin(), got.end()), want) << c.pos.ToString();
  }
}

TEST_F(HelperTest, ObjectsAndBuildingsTakeTheFootprintOfTheirRuleRow) {
  auto obj = helper->AddObject(r, kObject3x2, {10.5f, 5.5f}, std::string("{\"selected\":2}"));
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(Cells(r.occupied), (Cells{{9, 4}, {10, 4}, {11, 4}, {9, 5}, {10, 5}, {11, 5}}));
  EXPECT_EQ(obj->area, dungeon);
  EXPECT_EQ(obj->value, std::optional<std::string>("{\"selected\":2}"));
  EXPECT_EQ(Get<KvObjectService>().GetObjects(dungeon).size(), 1u);
  ASSERT_EQ(r.objects.size(), 1u);
  // The result holds the same record the caller got, not a second copy.
  EXPECT_EQ(r.objects[0], obj);

  // Emptied so that the next check sees the building's four cells alone.
  r.occupied.clear();
  auto building = helper->AddBuilding(r, kBuilding2x2, {20.f, 20.f});
  EXPECT_EQ(Cells(r.occupied), (Cells{{19, 19}, {20, 19}, {19, 20}, {20, 20}}));
  // A building stores the area's code, where an object stores the area key itself.
  EXPECT_EQ(building->area, dungeon.code());
  EXPECT_EQ(r.buildings.size(), 1u);
}

TEST_F(HelperTest, EnemiesGetRewardRateOneAndNoneAreMadeInAShelter) {
  auto enemy = helper->AddEnemy(r, 3, 4, {7.5f, 8.5f}, true);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->level, 4);
  EXPECT_EQ(enemy->rewardRate, 1.0f);
  EXPECT_TRUE(enemy->boss);
  EXPECT_EQ(r.occupied, (Cells{{7, 8}}));

  KvAreaBuildResult shelterBuild;
  KvAreaBuildHelper shelter(KvAreaKey::village, shelterBuild.random);
  // A village key makes AddEnemy return null and leave the result untouched, so callers must be
  // ready for null.
  EXPECT_EQ(shelter.AddEnemy(shelterBuild, 3, 4, {7.5f, 8.5f}, false), nullptr);
  EXPECT_TRUE(shelterBuild.enemies.empty());
  EXPECT_TRUE(shelterBuild.occupied.empty());
}

TEST_F(HelperTest, AddNpcMovesAnExistingRecordInsteadOfMakingASecond) {
  auto& npcs = Get<KvNpcService>();
  auto existing = npcs.NewNpc(KvAreaKey::village, kNpc, {1, 1});
  // Cleared after the setup so that the flag seen later stems from the move.
  npcs.repository->dirty = false;

  auto moved = helper->AddNpc(r, kNpc, {12.5f, 6.5f});
  // Pointer equality: the record is moved in place. It still joins r.npcs and takes its cell like
  // a new one.
  EXPECT_EQ(moved, existing);
  EXPECT_EQ(moved->pos, KvVec(12.5f, 6.5f));
  EXPECT_EQ(moved->area, KvAreaKey::village);  // stays where it is recorded
  EXPECT_TRUE(npcs.repository->dirty);
  EXPECT_EQ(npcs.repository->ReadAll().size(), 1u);
  EXPECT_EQ(r.npcs.size(), 1u);
  EXPECT_TRUE(r.occupied.contains({12, 6}));

  // No record exists for this code, so one is created, this time in the helper's own area.
  auto fresh = helper->AddNpc(r, kNpc + 1, {2.5f, 2.5f});
  EXPECT_EQ(fresh->area, dungeon);
  EXPECT_EQ(npcs.repository->ReadAll().size(), 2u);
}

TEST_F(HelperTest, ValuePlacementsWriteTheValueRecordsTextAndTakeThreeByThree) {
  KvUnitRewardValue reward;
  reward.code = 21;
  reward.amount = 3;
  KvPortalValue portal;
  portal.to = {3, 1};
  portal.closeType = KvPortalCloseType::Used;
  const KvAreaKey to{2, 2};

  KvChestValue chest;
  chest.rewards = {reward};
  chest.locked = 71;
  KvGateValue waypoint;
  waypoint.to = to;
  KvGateValue gate;
  gate.to = to;
  gate.keyRequired = 9;
  gate.ignoreEnterCheck = true;
  KvGateValue stair;
  stair.to = to;
  stair.isLocked = true;
  // Elements of a braced list are evaluated left to right, so the calls run in table order and
  // r.objects can be compared index by index. The positions lie three cells apart, which keeps the
  // 3 by 3 blocks from overlapping.
  struct Case {
    KvObjectService::Ptr dao;
    std::string value;
    KvVec pos;
  } cases[] = {
      {helper->AddChest(r, kChest, {3.5f, 3.5f}, {reward}, 71), chest.Serialize(), {3.5f, 3.5f}},
      {helper->AddSwitch(r, kGate, {6.5f, 3.5f}, KvSwitchValue{4}), KvSwitchValue{4}.Serialize(), {6.5f, 3.5f}},
      {helper->AddPortal(r, kGate, {9.5f, 3.5f}, portal), portal.Serialize(), {9.5f, 3.5f}},
      {helper->AddWaypoint(r, kGate, {12.5f, 3.5f}, to), waypoint.Serialize(), {12.5f, 3.5f}},
      {helper->AddGate(r, kGate, {15.5f, 3.5f}, to, 9, true), gate.Serialize(), {15.5f, 3.5f}},
      {helper->AddBossGateInside(r, room, kGate, {18.5f, 3.5f}, to), waypoint.Serialize(), {18.5f, 3.5f}},
      {helper->AddUpStair(r, kGate, to, {21, 3}, true), stair.Serialize(), {21.5f, 3.5f}},
  };
  ASSERT_EQ(r.objects.size(), std::size(cases));
  Cells want;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ASSERT_NE(c.dao, nullptr);
    EXPECT_EQ(r.objects[i], c.dao);
    EXPECT_EQ(c.dao->value, std::optional<std::string>(c.value)) << i;
    EXPECT_EQ(c.dao->pos, c.pos) << i;
    // The block replaces the rule row's footprint: the chest is 2 by 1 there but takes nine cells
    // here.
    for (KvVecInt cell : Block9(c.pos.Floor())) want.insert(cell);
  }
  EXPECT_EQ(r.occupied, want);
  // The stored record holds the text as well.
  EXPECT_EQ(Get<KvObjectService>().repository->Read(cases[0].dao->no)->value, chest.Serialize());
  // Reads the key back through the parser, so the text is known to survive a round trip.
  EXPECT_EQ(KvGateValue::From(cases[4].dao->value)->keyRequired, 9);
}

TEST_F(HelperTest, ResourcesAndBarrelsKeepTheirValueAndTakeOneCell) {
  KvResourceValue value;
  value.rewards.push_back({});
  auto rock = helper->AddResource(r, kRock, {8.5f, 8.5f}, value);
  // Without a value the record keeps an empty optional, not an empty text.
  auto barrel = helper->AddBarrel(r, kHerb, {9.5f, 8.5f}, std::nullopt);
  EXPECT_EQ(rock->value, value.Serialize());
  EXPECT_EQ(rock->hp, 5);
  EXPECT_FALSE(barrel->value.has_value());
  EXPECT_EQ(r.resources.size(), 2u);
  EXPECT_EQ(r.occupied, (Cells{{8, 8}, {9, 8}}));
}

// --- Room gates ---

struct GateCase {
  const char* name;
  KvGateDirection direction;
  bool wing;
  std::vector<KvVecInt> floor;  // new floor cells outside the room
  // Empty when the walk ends without opening a corridor.
  std::optional<KvVecInt> corridor;
  KvVecInt gate;
  // Not the gate's own cell: in the four walking directions it lies two cells back towards the
  // room. Down, the gate is at (10, 3) and the centre at (10, 5).
  KvVecInt occupiedCentre;
};

// The walk starts at the room's border on the centre line and turns cells into floor. The gate
// stands one cell short of the end: down, the walk covers y 4, 3, 2 and the gate is at 3. With a
// wing the last cell becomes a corridor instead of floor, while Center digs nothing.
TEST_F(HelperTest, RoomGatesWalkOutThroughTheWall) {
  const GateCase cases[] = {
      {"down", KvGateDirection::Down, false, {{10, 4}, {10, 3}, {10, 2}}, {}, {10, 3}, {10, 5}},
      {"down wing", KvGateDirection::Down, true, {{10, 4}, {10, 3}}, KvVecInt{10, 2}, {10, 3}, {10, 5}},
      {"up", KvGateDirection::Up, false, {{10, 13}, {10, 14}, {10, 15}}, {}, {10, 14}, {10, 12}},
      // Sideways the cell just left is never empty again: five spent steps, never a corridor.
      {"left wing", KvGateDirection::Left, true, {{4, 9}, {3, 9}, {2, 9}, {1, 9}, {0, 9}}, {}, {1, 9}, {3, 9}},
      {"right", KvGateDirection::Right, false, {{15, 9}, {16, 9}, {17, 9}, {18, 9}, {19, 9}}, {}, {18, 9}, {16, 9}},
      {"center", KvGateDirection::Center, true, {}, {}, {10, 9}, {10, 9}},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears tiles, records and occupied cells of the previous case. The object service keeps its
    // earlier records, so the checks below look only at the new gate and r.
    r = KvAreaBuildResult{};
    Area(30, 30);
    Room(1, {5, 5, 10, 8});
    const KvAreaKey to{2, 2};
    auto gate = helper->AddGate(r, room, kGate, c.direction, c.wing, to, true);

    std::vector<KvVecInt> floor = Floor();
    std::vector<KvVecInt> want = c.floor;
    auto byScan = [](KvVecInt a, KvVecInt b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    // The table lists cells in walking order, the scan row by row; both are sorted alike before
    // comparing.
    std::sort(floor.begin(), floor.end(), byScan);
    std::sort(want.begin(), want.end(), byScan);
    EXPECT_EQ(floor, want);
    // Dug cells take over the code and number of the room they extend.
    for (KvVecInt cell : floor) EXPECT_EQ(At(cell.x, cell.y), (BpTile{BpTileType::Room, 7, 1, 0}));
    std::vector<KvVecInt> corridors = Floor(BpTileType::Corridor);
    EXPECT_EQ(corridors, c.corridor ? std::vector<KvVecInt>{*c.corridor} : std::vector<KvVecInt>{});
    if (c.corridor) {
      EXPECT_EQ(At(c.corridor->x, c.corridor->y), (BpTile{BpTileType::Corridor, 7, 1, 0}));
    }
    EXPECT_EQ(gate->pos, KvAreaBuildHelper::CellCenter(c.gate));
    KvGateValue value;
    value.to = to;
    value.ignoreEnterCheck = true;
    EXPECT_EQ(gate->value, value.Serialize());
    // An exact match, so for a gate reached by walking down, the cell it stands on is not itself
    // marked.
    EXPECT_EQ(r.occupied, Block9(c.occupiedCentre));
  }
}

TEST_F(HelperTest, ABlockedStepOfARoomGateIsSpentAndTheWalkGoesOn) {
  // Compared with the free walk, everything shifts one cell down: the corridor from (10, 2) to
  // (10, 1), the gate from (10, 3) to (10, 2) and the occupied centre from (10, 5) to (10, 4).
  At(9, 3) = {BpTileType::Wall, 2, 0, 0};  // beside the second cell below the room
  auto gate = helper->AddGate(r, room, kGate, KvGateDirection::Down, true, {2, 2}, false);
  EXPECT_EQ(At(10, 3).type, BpTileType::Room);
  EXPECT_EQ(At(10, 2).type, BpTileType::Room);
  EXPECT_EQ(At(10, 1).type, BpTileType::Corridor);
  EXPECT_EQ(gate->pos, KvVec(10.5f, 2.5f));
  EXPECT_EQ(r.occupied, Block9({10, 4}));
}

TEST_F(HelperTest, AGateWalkLeavingTheGridWritesNothingOutsideIt) {
  r = KvAreaBuildResult{};
  // The room fills rows 0 to 3 of a grid six rows high, so the walk down is outside from its first
  // step.
  Area(12, 6);
  BpRoom low = Room(1, {2, 0, 6, 4});
  auto gate = helper->AddGate(r, low, kGate, KvGateDirection::Down, true, {2, 2}, false);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(r.bp.map.size(), 6u);
  // Row lengths are checked as well, since a write past the edge must neither add rows nor widen
  // them.
  for (const auto& row : r.bp.map) EXPECT_EQ(row.size(), 12u);
  auto boss = helper->AddBossGateOutside(r, low, kGate, {2, 2}, 0);  // two rows above, then the edge
  ASSERT_NE(boss, nullptr);
  // The centre column is 2 + 6 / 2 = 5, and row 4 is the first above the room.
  EXPECT_EQ(At(5, 4).type, BpTileType::Corridor);
  EXPECT_EQ(r.bp.map.size(), 6u);
}

// --- Outer boss gate ---

TEST_F(HelperTest, OuterBossGateOpensTheFirstCellWithFreeSides) {
  // Five cells above the room are tried, y 13 to 17 in column 10, and a wall on either side rules
  // one out. With 13, 14 and 15 blocked the gate goes to 16. If all five are blocked it still
  // stands at 17, but no corridor is opened there.
  struct Case {
    const char* name;
    std::vector<KvVecInt> walls;
    KvVecInt gate;
    bool corridor;
  } cases[] = {
      {"free", {}, {10, 13}, true},
      {"three blocked", {{9, 13}, {11, 14}, {9, 15}}, {10, 16}, true},
      {"all blocked", {{9, 13}, {9, 14}, {9, 15}, {9, 16}, {9, 17}}, {10, 17}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r = KvAreaBuildResult{};
    Area(30, 30);
    Room(1, {5, 5, 10, 8});
    for (KvVecInt w : c.walls) At(w.x, w.y) = {BpTileType::Wall, 2, 0, 0};
    auto gate = helper->AddBossGateOutside(r, room, kGate, {2, 9}, 61);

    EXPECT_EQ(gate->pos, KvAreaBuildHelper::CellCenter(c.gate));
    KvGateValue value;
    value.to = KvAreaKey{2, 9};
    value.keyRequired = 61;
    EXPECT_EQ(gate->value, value.Serialize());
    EXPECT_EQ(At(c.gate.x, c.gate.y).type, c.corridor ? BpTileType::Corridor : BpTileType::None);
    // The three cells below the gate become floor, walls included.
    for (int dx = -1; dx <= 1; ++dx) {
      EXPECT_EQ(At(c.gate.x + dx, c.gate.y - 1), (BpTile{BpTileType::Room, 7, 1, 0})) << dx;
    }
    // Centred on the gate itself, unlike the gates of the room walk.
    EXPECT_EQ(r.occupied, Block9(c.gate));
  }
}

TEST_F(HelperTest, ExpandRoomKeepsFloorThatIsThere) {
  // Floor of another room keeps its code 9 and number 4, while the wall next to it is overwritten
  // completely, its last field included.
  At(3, 3) = {BpTileType::Room, 9, 4, 0};
  At(4, 3) = {BpTileType::Wall, 2, 0, 1};
  helper->ExpandRoom(r, {3, 3}, 7, 1);
  helper->ExpandRoom(r, {4, 3}, 7, 1);
  helper->ExpandRoom(r, {-1, 3}, 7, 1);  // outside: dropped
  EXPECT_EQ(At(3, 3), (BpTile{BpTileType::Room, 9, 4, 0}));
  EXPECT_EQ(At(4, 3), (BpTile{BpTileType::Room, 7, 1, 0}));
}

// --- Searches ---

TEST_F(HelperTest, EmptyEdgesListCornersFirstThenTheBorderInScanOrder) {
  auto edges = helper->GetEmptyEdges(r, room);
  // 2 * 10 + 2 * 8 - 4, as each corner belongs to two sides.
  ASSERT_EQ(edges.size(), 32u);  // the border ring of 10 x 8
  // The order goes by the number of empty neighbours, highest first: a corner has five, any other
  // border cell three. Ties keep scan order, from the bottom row up and left to right.
  EXPECT_EQ(std::vector<KvVecInt>(edges.begin(), edges.begin() + 4),
            (std::vector<KvVecInt>{{5, 5}, {14, 5}, {5, 12}, {14, 12}}));
  EXPECT_EQ(edges[4], KvVecInt(6, 5));  // k = 3, scan order: the bottom row next
  // (14, 12) comes later in the scan but already stands among the corners.
  EXPECT_EQ(edges.back(), KvVecInt(13, 12));
  for (KvVecInt c : edges) {
    EXPECT_TRUE(c.x == 5 || c.x == 14 || c.y == 5 || c.y == 12) << c.ToString();
  }
}

TEST_F(HelperTest, EmptyEdgesScanOneCellAroundTheRoomAndNoFurther) {
  // Floor bumps beyond the rectangle: two on the scanned ring, one a column further out.
  for (KvVecInt bump : {KvVecInt{4, 4}, KvVecInt{15, 13}, KvVecInt{16, 8}}) {
    At(bump.x, bump.y) = {BpTileType::Room, 7, 1, 0};
  }
  auto edges = helper->GetEmptyEdges(r, room);
  ASSERT_GE(edges.size(), 2u);
  // Seven empty neighbours each: ahead of the corners.
  EXPECT_EQ(edges[0], KvVecInt(4, 4));
  EXPECT_EQ(edges[1], KvVecInt(15, 13));
  // The scan covers x 4 to 15 here, so column 16 is out of reach.
  EXPECT_EQ(std::count(edges.begin(), edges.end(), KvVecInt(16, 8)), 0);
}

TEST_F(HelperTest, EmptyEdgesSkipCorridorsOccupiedCellsAndTheInnerBlock) {
  // One corridor tile removes all three border cells touching it, the diagonal ones (14, 7) and
  // (14, 9) included. A smoothing tile does the same below the room.
  At(15, 8) = {BpTileType::Corridor, 3, 0, 0};  // beside (14, 8)
  At(9, 4) = {BpTileType::Smoothing, 3, 0, 0};  // below (9, 5)
  At(9, 8) = {BpTileType::None, 0, 0, 0};       // a hole in the inner block
  // The wall plays two parts: it is not listed itself, yet it counts as a closed neighbour. That
  // lifts (5, 5) from five to six and puts it ahead of the other corners.
  At(5, 6) = {BpTileType::Wall, 2, 0, 0};       // a wall cell is not floor
  r.MarkOccupied({14, 12});
  auto edges = helper->GetEmptyEdges(r, room);
  Cells got(edges.begin(), edges.end());
  for (KvVecInt gone : {KvVecInt{14, 7}, KvVecInt{14, 8}, KvVecInt{14, 9}, KvVecInt{8, 5}, KvVecInt{9, 5},
                        KvVecInt{10, 5}, KvVecInt{14, 12}, KvVecInt{5, 6}}) {
    EXPECT_FALSE(got.contains(gone)) << gone.ToString();
  }
  // Beside the hole: the cell below it is outside the inner block, the one above-right inside.
  EXPECT_TRUE(got.contains({9, 7}));
  EXPECT_FALSE(got.contains({10, 9}));
  EXPECT_FALSE(got.contains({9, 9}));
  // (5, 5) now has the wall above it as a sixth closed neighbour; (5, 7) counts the wall too.
  EXPECT_EQ(edges[0], KvVecInt(5, 5));
  EXPECT_EQ(edges.back(), KvVecInt(10, 7));  // a single empty neighbour: last in scan order
}

TEST_F(HelperTest, CellTestsAtTheGridEdgeReadEmptyTiles) {
  r = KvAreaBuildResult{};
  Area(4, 4);
  // The room fills the grid, so the outer neighbours of its border cells have no tile behind them.
  // They must read as empty without an access out of range.
  Room(1, {0, 0, 4, 4});
  EXPECT_TRUE(helper->IsEdge(r, {0, 0}));
  EXPECT_FALSE(helper->IsEdge(r, {1, 1}));
  EXPECT_TRUE(helper->CanPlaceResource(r, {0, 0}));
  EXPECT_FALSE(helper->CanPlaceResource(r, {-1, 0}));
  EXPECT_FALSE(helper->CanPlaceWallTorch(r, {0, 4}));  // outside
  auto edges = helper->GetEmptyEdges(r, r.bp.rooms[0]);
  // 16 cells less the 4 inner ones, which have floor on all sides.
  EXPECT_EQ(edges.size(), 12u);
}

TEST_F(HelperTest, CanPlaceResourceNeedsFreeFloorAwayFromCorridors) {
  At(15, 8) = {BpTileType::Corridor, 3, 0, 0};
  r.MarkOccupied({6, 6});
  EXPECT_TRUE(helper->CanPlaceResource(r, {7, 7}));
  EXPECT_FALSE(helper->CanPlaceResource(r, {6, 6}));   // occupied
  EXPECT_FALSE(helper->CanPlaceResource(r, {14, 8}));  // beside the corridor
  // Only the four side neighbours matter here, whereas GetEmptyEdges turns down diagonal contact
  // too.
  EXPECT_TRUE(helper->CanPlaceResource(r, {14, 9}));   // diagonal to it
  EXPECT_FALSE(helper->CanPlaceResource(r, {15, 8}));  // not floor
}

TEST_F(HelperTest, AddResourcesShufflesTheFreeFloorWithTheBuildsGenerator) {
  // Everything but (7, 7) is taken.
  for (int y = 5; y < 13; ++y)
    for (int x = 5; x < 15; ++x)
      if (KvVecInt(x, y) != KvVecInt(7, 7)) r.MarkOccupied({x, y});
  const uint64_t before = r.random.seed();
  auto rock = helper->AddResources(r, room, kRock);
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->pos, KvVec(7.5f, 7.5f));
  EXPECT_EQ(r.random.seed(), before);  // one candidate: no draw
  EXPECT_TRUE(r.occupied.contains({7, 7}));

  // Three free cells: two draws, and the same seed picks the same cell.
  r.occupied.erase({8, 8});
  r.occupied.erase({9, 9});
  r.occupied.erase({10, 10});
  // Replays the draws expected from a shuffle of three cells, with bounds 3 and then 2. Another
  // number of draws would leave the seeds apart and change whatever the build picks afterwards.
  KvRandom replay(r.random.seed());
  replay.NextInt(3);
  replay.NextInt(2);
  // Copied before the call, so the second run starts from the same generator state and the same
  // free cells.
  KvAreaBuildResult copy = r;
  auto first = helper->AddResources(r, room, kHerb);
  EXPECT_EQ(r.random.seed(), replay.seed());
  KvAreaBuildHelper again(dungeon, copy.random);
  auto second = again.AddResources(copy, room, kHerb);
  EXPECT_EQ(first->pos, second->pos);
}

TEST_F(HelperTest, AddResourcesWithoutFreeFloorLogsAndPlacesNothing) {
  for (int y = 5; y < 13; ++y)
    for (int x = 5; x < 15; ++x) r.MarkOccupied({x, y});
  // Must exist before the call, as it collects the messages logged during its lifetime.
  kvtest::LogCapture errors;
  EXPECT_EQ(helper->AddResources(r, room, kRock), nullptr);
  EXPECT_TRUE(errors.Contains("there is no empty space", engine::LogType::Error));
  EXPECT_TRUE(r.resources.empty());
  // The service is checked too: a failed placement must not leave a stored record behind that the
  // result does not know.
  EXPECT_TRUE(Get<KvResourceService>().GetResources(dungeon).empty());
}

TEST_F(HelperTest, RegrowthSpotsGetTheirFirstResourcesOnMatchingFreeCells) {
  KvBpResource entry;
  entry.code = kHerb;
  // The offset is added to the room's lower corner: 5 + 2 = 7 on both axes.
  entry.center = {2, 2};  // room-relative: (7, 7)
  // Distance is |dx| + |dy|, so radius 1 gives five cells and no diagonals. Of these, (8, 7) has
  // the wrong code and (7, 8) is occupied, which leaves three.
  entry.radius = 1;
  // More than the spot can hold: the count is an upper limit, and three herbs are placed.
  entry.count = 9;
  entry.targetCode = {7};
  At(8, 7).code = 8;  // not a target code
  r.MarkOccupied({7, 8});
  auto candidates = helper->GetCandidates(r, room, entry);
  EXPECT_EQ(Cells(candidates.begin(), candidates.end()), (Cells{{7, 7}, {6, 7}, {7, 6}}));

  KvBpResource two = entry;
  two.count = 2;
  two.code = kRock;
  two.center = {7, 5};  // (12, 10)
  // Entries are handled in order, so the three herbs come first in r.resources and the two rocks
  // after them.
  helper->ReadyRegenResources(r, room, {entry, two});
  ASSERT_EQ(r.resources.size(), 3u + 2u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.resources[i]->code, kHerb);
    EXPECT_TRUE(Cells(candidates.begin(), candidates.end()).contains(r.resources[i]->pos.Floor()));
  }
  for (size_t i = 3; i < 5; ++i) {
    EXPECT_EQ(r.resources[i]->code, kRock);
    KvVecInt c = r.resources[i]->pos.Floor();
    EXPECT_LE(std::abs(c.x - 12) + std::abs(c.y - 10), 1);
  }
  EXPECT_TRUE(helper->GetCandidates(r, room, entry).empty());  // all taken now
}

TEST_F(HelperTest, UpStairStandsInTheRightHandCornerOfTheTopRow) {
  // The last column is 5 + 10 - 1 = 14 and the top row 5 + 8 - 1 = 12.
  EXPECT_EQ(helper->GetUpStairPos(r, room), KvVecInt(14, 12));
  auto stair = helper->AddUpStair(r, room, kGate, {3, 1}, false);
  EXPECT_EQ(stair->pos, KvVec(14.5f, 12.5f));
  EXPECT_EQ(r.occupied, Block9({14, 12}));
}

TEST_F(HelperTest, UpStairChoosesAmongCollectedCellsOrFallsBackBesideTheCentre) {
  At(14, 13) = {BpTileType::Room, 7, 1, 0};  // the corner has floor above it now
  const uint64_t before = r.random.seed();
  KvVecInt pos = helper->GetUpStairPos(r, room);
  EXPECT_EQ(pos.x, 14);
  // The choice is now random among cells of the right-hand column, from the centre row 9 up to the
  // top row 12. The changed seed shows that a draw was made.
  EXPECT_TRUE(pos.y >= 9 && pos.y <= 12) << pos.ToString();
  EXPECT_NE(r.random.seed(), before);

  r = KvAreaBuildResult{};
  Area(30, 30, {BpTileType::Room, 7, 1, 0});  // nothing is empty to the right
  // With no candidate left the result is the cell to the right of the centre (10, 9).
  EXPECT_EQ(helper->GetUpStairPos(r, room), KvVecInt(11, 9));
}

// --- Torches ---

class TorchTest : public HelperTest {
protected:
  // The outer region (group 1) around the room.
  void OuterRegion() {
    // Call this after Area, which builds a new map and would lose the group. Tiles of the room are
    // not None and keep theirs.
    for (auto& row : r.bp.map)
      for (BpTile& t : row)
        if (t.type == BpTileType::None) t.group = 1;
  }
};

TEST_F(TorchTest, AWallTorchHangsOnTheWallFaceAboveTheTopRowOffTheCentreColumn) {
  OuterRegion();
  helper->AddTorch(r, kWallTorch, kGroundTorch, room);
  ASSERT_EQ(r.objects.size(), 1u);
  const auto& torch = r.objects[0];
  EXPECT_EQ(torch->code, kWallTorch);
  const KvVecInt cell = torch->pos.Floor();
  // The torch hangs in row 13, just above the room, but the cells it takes are centred on the
  // floor cell below it, in row 12.
  EXPECT_EQ(cell.y, 13);
  // Which column is drawn depends on the generator, so the test accepts any of the room's except
  // the centre one.
  EXPECT_TRUE(cell.x >= 5 && cell.x <= 14 && cell.x != 10) << cell.ToString();
  EXPECT_FLOAT_EQ(torch->pos.x, static_cast<float>(cell.x) + 0.5f);
  EXPECT_FLOAT_EQ(torch->pos.y, 13.495f);
  EXPECT_FALSE(torch->value.has_value());
  EXPECT_EQ(r.occupied, Block9({cell.x, 12}));
}

TEST_F(TorchTest, AGroundTorchStandsOnAFreeEdgeCellWhenNoWallTorchFits) {
  struct Case {
    const char* name;
    bool outer;
    int wallCode;
  } cases[] = {{"no wall face", false, kWallTorch}, {"no wall code", true, 0}};
  // Two ways to end up on the ground: without the outer group there is no wall face to hang on,
  // and a wall code of 0 rules out the wall torch even where a face exists.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r = KvAreaBuildResult{};
    Area(30, 30);
    Room(1, {5, 5, 10, 8});
    if (c.outer) OuterRegion();
    helper->AddTorch(r, c.wallCode, kGroundTorch, room);
    ASSERT_EQ(r.objects.size(), 1u);
    EXPECT_EQ(r.objects[0]->code, kGroundTorch);
    const KvVecInt cell = r.objects[0]->pos.Floor();
    EXPECT_TRUE(room.rect.Contains(cell));
    // The left and right columns and the top row qualify, from the centre row 9 upwards and again
    // without the centre column; the bottom row does not.
    EXPECT_TRUE(cell.x == 5 || cell.x == 14 || cell.y == 12) << cell.ToString();
    EXPECT_GE(cell.y, 9);
    EXPECT_NE(cell.x, 10);
    EXPECT_FLOAT_EQ(r.objects[0]->pos.y, static_cast<float>(cell.y) + 0.495f);
    // A ground torch blocks the cells around its own position, with no shift down as for the wall
    // torch.
    EXPECT_EQ(r.occupied, Block9(cell));
  }
}

TEST_F(TorchTest, WithoutASpotNothingIsPlacedAndOnlyTheGroundCaseLogs) {
  // With the whole room occupied neither kind of torch finds a cell.
  for (int y = 5; y < 13; ++y)
    for (int x = 5; x < 15; ++x) r.MarkOccupied({x, y});
  engine::testing::LogCapture logs(engine::LogType::Log);
  // A ground code of 0 means no ground torch is wanted, so missing the wall spot stays silent. The
  // second call does ask for one and logs its failure as an ordinary message, not an error.
  helper->AddTorch(r, kWallTorch, 0, room);
  EXPECT_TRUE(logs.messages.empty());
  helper->AddTorch(r, kWallTorch, kGroundTorch, room);
  EXPECT_TRUE(logs.Contains("can not place torch", engine::LogType::Log));
  EXPECT_TRUE(r.objects.empty());
}

}  // namespace
}  // namespace kv::testing
