// The painters on small blueprints: which tile stands at a cell of which layer afterwards.
#include <gtest/gtest.h>

#include "PaintFixture.h"
#include "areagen/paint/KvTile.h"

namespace kv {
namespace {

using engine::RuleTile;
using kvtest::Blueprint;
using kvtest::Rule;
using kvtest::RuleTileOf;
using kvtest::SpriteAt;

// ---- edge painter ----------------------------------------------------------------------------

struct EdgeRun {
  kvtest::Layers layers;
  KvApEdgePainter painter;
  KvApEdgePainter::Data data;
  KvBluePrint bp;

  EdgeRun(std::vector<std::string> rows, std::shared_ptr<RuleTile> tile) : bp(Blueprint(rows)) {
    data.bp = &bp;
    data.tilemap = layers.wall;
    data.baseTilemap = layers.floor;
    data.tile = std::move(tile);
    data.baseTile = kvtest::PlainTile("base");
    data.emptyTile = kvtest::PlainTile("inner");
    data.groups = {1};
    data.targetChecker = [](const BpTile& t) { return t.code == 0 && t.group == 1; };
    painter.Paint(data);
  }
};

TEST(EdgePainter, LaysTheFirstMatchingRuleAndItsBaseAndInnerCellsGetTheEmptyTile) {
  // Floor below the wall row: the face rule; floor above: the rim rule; both could match "any".
  auto tile = RuleTileOf({Rule({"...", "...", ".2."}, {"face"}), Rule({".2.", "...", "..."}, {"rim"}),
                          Rule({"...", "...", "..."}, {"any"})});
  EdgeRun run({"#######",
               "#######",
               "#######",
               "##...##",
               "#######",
               "#######"},
              tile);
  // Row 3 above the floor row (row 2) has floor below it.
  EXPECT_EQ(SpriteAt(*run.layers.wall, 3, 3), "face");
  EXPECT_EQ(SpriteAt(*run.layers.floor, 3, 3), "base");
  EXPECT_EQ(SpriteAt(*run.layers.wall, 3, 1), "rim");
  EXPECT_EQ(SpriteAt(*run.layers.wall, 1, 3), "any");  // only a diagonal floor neighbour
  // Surrounded by outside cells: the empty tile, no base.
  EXPECT_EQ(SpriteAt(*run.layers.wall, 3, 4), "inner");
  EXPECT_EQ(SpriteAt(*run.layers.floor, 3, 4), "");
  // Floor is not part of the region.
  EXPECT_EQ(SpriteAt(*run.layers.wall, 3, 2), "");
  // The outermost ring is never painted.
  for (int x = 0; x < 7; ++x) {
    EXPECT_EQ(SpriteAt(*run.layers.wall, x, 0), "");
    EXPECT_EQ(SpriteAt(*run.layers.wall, x, 5), "");
  }
  EXPECT_EQ(SpriteAt(*run.layers.wall, 0, 2), "");
  EXPECT_EQ(SpriteAt(*run.layers.wall, 6, 2), "");
}

TEST(EdgePainter, ALoneCellMatchesOnlyARuleThatAcceptsEightOutsideNeighbours) {
  auto tile = RuleTileOf({Rule({"1..", "...", "..."}, {"needs-inside"}), Rule({"222", "2.2", "222"}, {"alone"})});
  EdgeRun run({".....", ".....", "..#..", ".....", "....."}, tile);
  EXPECT_EQ(SpriteAt(*run.layers.wall, 2, 2), "alone");
  EXPECT_EQ(run.layers.wall->tileCount(), 1u);
}

TEST(EdgePainter, OnlyCellsOfTheListedGroupsAreLookedAt) {
  // The test accepts every empty cell; the group list alone keeps the outside (group 1) bare.
  KvBluePrint bp = Blueprint({"#######", "#.....#", "#.hhh.#", "#.....#", "#######"});
  kvtest::Layers layers;
  KvApEdgePainter::Data d;
  d.bp = &bp;
  d.tilemap = layers.wall;
  d.tile = RuleTileOf({Rule({}, {"any"})});
  d.groups = {2};
  d.targetChecker = [](const BpTile& t) { return t.code == 0; };
  KvApEdgePainter().Paint(d);
  EXPECT_EQ(layers.wall->tileCount(), 3u);
  EXPECT_EQ(SpriteAt(*layers.wall, 3, 2), "any");
}

TEST(EdgePainter, ACellNoRuleMatchesStaysEmptyOnBothLayers) {
  auto tile = RuleTileOf({Rule({"...", "...", ".1."}, {"never"})});
  EdgeRun run({".....", ".....", "..#..", ".....", "....."}, tile);
  EXPECT_EQ(run.layers.wall->tileCount(), 0u);
  EXPECT_EQ(run.layers.floor->tileCount(), 0u);
}

TEST(EdgePainter, RulesThatReachPastTheNeighbourhoodOrLackConditionsAreSafe) {
  // An offset two cells away cannot be judged from the 3 x 3 block: such a rule never matches.
  auto far = Rule({}, {"far"});
  far.neighborPositions = {{0, 2, 0}};
  far.neighbors = {RuleTile::kNotThis};
  // More offsets than conditions: the offsets without one set no condition.
  auto short_ = Rule({}, {"short"});
  short_.neighborPositions = {{0, -1, 0}, {0, 1, 0}};
  short_.neighbors = {RuleTile::kNotThis};
  EdgeRun run({"#####", "#####", "#####", "#...#", "#####"}, RuleTileOf({far, short_}));
  EXPECT_EQ(SpriteAt(*run.layers.wall, 2, 2), "short");
  EXPECT_EQ(SpriteAt(*run.layers.wall, 2, 3), "inner");
}

TEST(EdgePainter, AnimatedRulesCycleEveryFrameOthersShowTheirFirstSprite) {
  auto tile = RuleTileOf({Rule({"...", "...", ".2."}, {"a0", "a1"}, RuleTile::OutputSprite::Animation),
                          Rule({}, {"s0", "s1"})});
  tile->rules[0].minAnimationSpeed = 3;
  EdgeRun run({"#####", "#####", "#####", "##.##", "#####"}, tile);
  ASSERT_TRUE(run.layers.wall->IsAnimated({2, 2, 0}));
  auto kv = std::dynamic_pointer_cast<KvTile>(run.layers.wall->GetTile({2, 2, 0}));
  ASSERT_NE(kv, nullptr);
  engine::TileAnimationData anim;
  ASSERT_TRUE(kv->GetTileAnimationData({2, 2, 0}, *run.layers.wall, anim));
  EXPECT_EQ(anim.animatedSprites.size(), 2u);
  EXPECT_EQ(anim.animationSpeed, 3);
  EXPECT_EQ(anim.animationStartTime, 0);
  EXPECT_FALSE(run.layers.wall->IsAnimated({1, 2, 0}));
  EXPECT_EQ(SpriteAt(*run.layers.wall, 1, 2), "s0");
  // Every painted cell holds a tile of its own.
  EXPECT_NE(run.layers.wall->GetTile({1, 2, 0}), run.layers.wall->GetTile({1, 1, 0}));
}

TEST(EdgePainter, ABlueprintWhoseSizeOverstatesItsMapIsReadOnlyWhereItHasCells) {
  auto tile = RuleTileOf({Rule({}, {"any"})});
  KvBluePrint bp = Blueprint({"#####", "#...#", "#####"});
  bp.width = 40;
  bp.height = 40;
  kvtest::Layers layers;
  KvApEdgePainter::Data d;
  d.bp = &bp;
  d.tilemap = layers.wall;
  d.tile = tile;
  d.groups = {1};
  d.targetChecker = [](const BpTile& t) { return t.group == 1; };
  KvApEdgePainter().Paint(d);
  EXPECT_EQ(layers.wall->tileCount(), 0u);  // a 5 x 3 map has no interior outside cell
}

// ---- default painter -------------------------------------------------------------------------

TEST(DefaultPainter, EveryTileOfACodeAndGroupIsLaidOnItsLayerAndTheRingStaysBare) {
  KvPpDefaultPaint block;
  block.OnEnable();
  block.tiles.value({{3, 0, KvApTilemap::Floor, "Paint/Cave/floor_3"},
                     {3, 0, KvApTilemap::Deco, "Paint/Cave/rug_2"},
                     {1, 0, KvApTilemap::Floor, "Paint/Cave/floor_4"},
                     {1, 0, KvApTilemap::Floor, "Paint/Cave/floor_1"},  // same layer: replaces
                     {1, 5, KvApTilemap::Floor, "Paint/Cave/ground_0"}});  // group 5: no such cells
  KvBluePrint bp = Blueprint({"3333", "3..3", "3..3", "3333"});
  kvtest::Layers layers;
  const KvTilemaps maps = layers.Map();
  KvDefaultAreaPainter().Paint({&bp, &maps, &block});
  EXPECT_EQ(SpriteAt(*layers.floor, 1, 1), "floor_1");
  EXPECT_EQ(layers.floor->tileCount(), 4u);
  EXPECT_EQ(layers.deco->tileCount(), 0u);  // every code-3 cell is on the ring

  KvBluePrint inner = Blueprint({".....", ".333.", ".....", "....."});
  layers.floor->ClearAllTiles();
  KvDefaultAreaPainter().Paint({&inner, &maps, &block});
  EXPECT_EQ(SpriteAt(*layers.floor, 2, 2), "floor_3");
  EXPECT_EQ(SpriteAt(*layers.deco, 2, 2), "rug_2");
  EXPECT_EQ(SpriteAt(*layers.floor, 0, 0), "");
}

// ---- sea painter -----------------------------------------------------------------------------

struct SeaRun {
  kvtest::Layers layers;
  KvApSeaPainter::Data data;
  KvBluePrint bp;

  SeaRun(std::vector<std::string> rows, KvSeaEdgeType type, std::vector<KvApSeaPainter::Edge> edges) : bp(Blueprint(rows)) {
    data.code = 0;
    data.bp = &bp;
    data.tilemap = layers.bluff;
    data.edgeType = type;
    data.edges = std::move(edges);
    data.deep = RuleTileOf({Rule({}, {"deep"})});
    KvApSeaPainter().Paint(data);
  }
};

std::shared_ptr<RuleTile> Shore(const std::string& name) { return RuleTileOf({Rule({}, {name})}); }

TEST(SeaPainter, CodeModeTakesTheLandKeyStraightNeighboursFirst) {
  // In Code mode every empty cell is water; land keys come from room cells of codes 5 and 7, and 'z'
  // is a room cell of code 0.
  struct Case {
    const char* what;
    const char* above;  // row 5, the water cell (4, 4) sits under its middle
    const char* level;  // row 4
    const char* expected;
  } cases[] = {
      {"up before left", "####5####", "###7#####", "five"},
      {"left-top before right-top", "###7#5###", "#########", "seven"},
      {"land of code 0 gives no key", "####z####", "#########", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> rows(9, "#########");
    rows[3] = c.above;
    rows[4] = c.level;
    SeaRun run(rows, KvSeaEdgeType::Code, {{{5}, Shore("five")}, {{7}, Shore("seven")}});
    EXPECT_EQ(SpriteAt(*run.layers.bluff, 4, 4), c.expected);
  }
}

TEST(SeaPainter, ShoreCellsNextToLandDeepCellsFurtherOutAndTheMarginStaysDry) {
  // 11 x 11 of water (group 2) with one floor cell in the middle.
  std::vector<std::string> rows(11, "wwwwwwwwwww");
  rows[5][5] = '.';
  SeaRun run(rows, KvSeaEdgeType::Group, {{{2}, Shore("shore")}});
  EXPECT_EQ(SpriteAt(*run.layers.bluff, 4, 5), "shore");  // straight
  EXPECT_EQ(SpriteAt(*run.layers.bluff, 4, 4), "shore");  // diagonal
  EXPECT_EQ(SpriteAt(*run.layers.bluff, 3, 5), "deep");   // two cells away: squared distance 4
  EXPECT_EQ(SpriteAt(*run.layers.bluff, 3, 3), "deep");   // squared distance 8
  EXPECT_EQ(SpriteAt(*run.layers.bluff, 5, 5), "");       // land of type Room is not water
  for (int i = 0; i < 11; ++i) {
    for (int m : {0, 1, 2, 8, 9, 10}) {
      EXPECT_EQ(SpriteAt(*run.layers.bluff, i, m), "") << i << "," << m;
      EXPECT_EQ(SpriteAt(*run.layers.bluff, m, i), "") << m << "," << i;
    }
  }
}

TEST(SeaPainter, GroupModeWaterOfNonZeroTypeIsItsOwnShoreAndDeepRulesSeeShoreCellsAsOther) {
  std::vector<std::string> rows(11, "wwwwwwwwwww");
  KvBluePrint probe = Blueprint(rows);
  kvtest::Layers layers;
  // A listed-group cell of type Room: land at distance 0, painted as a shore cell of its group.
  probe.map[5][5].type = BpTileType::Room;
  KvApSeaPainter::Data d;
  d.bp = &probe;
  d.tilemap = layers.bluff;
  d.edges = {{{2}, Shore("own")}};
  // Deep water: "open" only when no shore cell lies to its right.
  d.deep = RuleTileOf({Rule({"...", "..1", "..."}, {"open"}), Rule({}, {"coast"})});
  KvApSeaPainter().Paint(d);
  EXPECT_EQ(SpriteAt(*layers.bluff, 5, 5), "own");
  EXPECT_EQ(SpriteAt(*layers.bluff, 3, 5), "coast");  // its right neighbour (4, 5) is shore
  EXPECT_EQ(SpriteAt(*layers.bluff, 7, 5), "open");   // (8, 5) is in the margin: not water of this run
}

// ---- deck, billboard, room grid --------------------------------------------------------------

TEST(DeckPainter, DeckTilesReplaceTheWaterUnderThemAndUnknownCodesClearBoth) {
  kvtest::Layers layers;
  layers.bluff->SetTile({2, 2, 0}, kvtest::PlainTile("water"));
  layers.bluff->SetTile({3, 2, 0}, kvtest::PlainTile("water"));
  layers.deck->SetTile({3, 2, 0}, kvtest::PlainTile("old"));
  KvPpDeckPaint block;
  block.OnEnable();
  block.tiles.value(KvPpDeckValue{{{10, "Paint/Village/deck_10"}}});
  const std::vector<BpOverlayTile> deck = {{{2, 2}, 10}, {{3, 2}, 99}};
  KvApDeckPainter().Paint({&deck, layers.deck, layers.bluff, &block});
  EXPECT_EQ(SpriteAt(*layers.deck, 2, 2), "deck_10");
  EXPECT_EQ(SpriteAt(*layers.bluff, 2, 2), "");
  EXPECT_EQ(SpriteAt(*layers.deck, 3, 2), "");
  EXPECT_EQ(SpriteAt(*layers.bluff, 3, 2), "");
}

TEST(BillboardPainter, ListedCodesOnInteriorCellsOnly) {
  KvPpBillboardPaint block;
  block.OnEnable();
  block.tiles.value({{4, "Paint/Village/crop_4"}});
  KvBluePrint bp = Blueprint({"4444", "4.44", "4444"});
  kvtest::Layers layers;
  KvApEmptyPainter().Paint({&bp, layers.billboard, &block});
  EXPECT_EQ(SpriteAt(*layers.billboard, 2, 1), "crop_4");
  EXPECT_EQ(layers.billboard->tileCount(), 1u);
}

TEST(RoomGridPainter, LaysListedValuesAtTheRoomsPlaceAndLeavesOthersAlone) {
  KvRpTilemap block;
  block.OnEnable();
  block.tiles.value({{6, "Tiles/pillar_0"}});
  KvRpTilemapCells cells;
  cells.lines = "6 0 9\n0 6 0";  // top line first
  block.cells.value(cells);
  BpRoom room(1, RectInt(10, 20, 3, 2));
  kvtest::Layers layers;
  layers.billboard->SetTile({12, 21, 0}, kvtest::PlainTile("kept"));
  KvRpTilemapPainter().Paint({&room, layers.billboard, &block});
  EXPECT_EQ(SpriteAt(*layers.billboard, 11, 20), "pillar_0");  // bottom row, column 1
  EXPECT_EQ(SpriteAt(*layers.billboard, 10, 21), "pillar_0");  // top row, column 0
  EXPECT_EQ(SpriteAt(*layers.billboard, 12, 21), "kept");      // 9 is not listed
  EXPECT_EQ(layers.billboard->tileCount(), 3u);
}

// ---- cliff painter ---------------------------------------------------------------------------

TEST(CliffPainter, FacesRiseAboveCellsWithoutRaisedGroundBelowAndRoofEdgesTopThem) {
  kvtest::Layers layers;
  KvBluePrint bp = Blueprint({"########",
                              "########",
                              "##cc####",
                              "##cc####",
                              "########",
                              "########"});
  KvApCliffPainter painter;
  KvApCliffPainter::Data d;
  d.bp = &bp;
  d.floor = layers.floor;
  d.empty = layers.bluff;
  d.tileT = RuleTileOf({Rule({}, {"roof"})});
  d.tileM = RuleTileOf({Rule({}, {"middle"})});
  d.tileB = RuleTileOf({Rule({}, {"bottom"})});
  d.tileG = kvtest::PlainTile("ground");
  d.floorH = 0;
  d.roofH = 2;
  d.targetChecker = [](const BpTile& t) { return t.group == 11; };
  painter.Paint(d);
  // Row 2 is the lower cliff row: the bottom at y, one middle at y + 1, its roof edge at y + 2.
  EXPECT_EQ(SpriteAt(*layers.floor, 2, 2), "ground");
  EXPECT_EQ(SpriteAt(*layers.bluff, 2, 2), "bottom");
  EXPECT_EQ(SpriteAt(*layers.bluff, 2, 3), "middle");
  EXPECT_EQ(SpriteAt(*layers.bluff, 2, 4), "roof");
  // Row 3 has raised ground below: no face of its own, only its roof edge.
  EXPECT_EQ(SpriteAt(*layers.bluff, 2, 5), "roof");
  // The cell above row 2 is raised: ground at row 2's roof too.
  EXPECT_EQ(SpriteAt(*layers.floor, 2, 4), "ground");
  EXPECT_EQ(painter.data.roofH, 2);
}

}  // namespace
}  // namespace kv
