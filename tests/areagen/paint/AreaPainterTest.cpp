// The area painter with the authored paint and room profiles: what stands on each layer after a
// repaint of a small blueprint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "PaintFixture.h"
#include "areagen/block/BlockProfileLoader.h"
#include "areagen/paint/KvTile.h"
#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

using kvtest::Blueprint;
using kvtest::SpriteAt;

std::shared_ptr<const KvAreaProfile> AreaWith(const std::string& painters, const std::string& bgm = "") {
  std::string text = R"({"bgm": ")" + bgm + R"(", "blocks": [)";
  if (!painters.empty()) text += R"({"class": "KvApPainters", "profiles": [)" + painters + "]}";
  text += "]}";
  BlockLoadReport report;
  auto p = BlockProfileLoader::LoadFromText<KvAreaProfile>(text, "test", &report);
  EXPECT_TRUE(report.Clean());
  return std::shared_ptr<const KvAreaProfile>(std::move(p));
}

std::string Painters(std::initializer_list<const char*> paths) {
  std::string out;
  for (const char* p : paths) out += std::string(out.empty() ? "" : ", ") + R"({"profile": ")" + p + R"("})";
  return out;
}

// Every cell of a layer with the sprite it shows, to compare two paints.
std::map<std::tuple<int, int>, std::string> Snapshot(const engine::Tilemap& map) {
  std::map<std::tuple<int, int>, std::string> out;
  map.ForEachTile([&](engine::Vec3Int c, const engine::TileData& d) { out[{c.x, c.y}] = d.sprite ? d.sprite->name : "?"; });
  return out;
}

class AreaPainterTest : public ::testing::Test {
protected:
  kvtest::Layers layers;
  KvAreaPainter* painter = layers.Painter();
};

const std::vector<std::string> kCaveRoom = {
    "############",
    "############",
    "############",
    "###......###",
    "###..rr..###",
    "###......###",
    "############",
    "############",
    "############",
    "############",
};

TEST_F(AreaPainterTest, CaveWallsStandWhereTheRockMeetsTheFloor) {
  const KvBluePrint bp = Blueprint(kCaveRoom);
  painter->Paint(AreaWith(Painters({"World/Act/Paint/Cave"}), "Bgm/cave"), 0, bp);
  // Floor row y 4..6, x 3..8.
  struct Sample {
    int x, y;
    const char* wall;
    const char* floor;
  } samples[] = {
      {5, 7, "wall_face", "ground_0"},   // floor below: the face the player sees
      {5, 3, "wall_top", "ground_0"},    // floor above
      {2, 5, "wall_right", "ground_0"},  // floor to the right
      {9, 5, "wall_left", "ground_0"},   // floor to the left
      {2, 7, "wall_corner", "ground_0"}, // floor only on a diagonal
      {5, 1, "ground_0", "ground_0"},    // solid rock: the empty tile
      {4, 5, "", "floor_1"},
      {5, 5, "", "rug_2"},
      {0, 0, "", ""},                    // the outermost ring
  };
  for (const Sample& s : samples) {
    EXPECT_EQ(SpriteAt(*layers.wall, s.x, s.y), s.wall) << s.x << "," << s.y;
    EXPECT_EQ(SpriteAt(*layers.floor, s.x, s.y), s.floor) << s.x << "," << s.y;
  }
  EXPECT_EQ(layers.wall->GetColliderType({5, 7, 0}), engine::TileColliderType::Grid);
  EXPECT_EQ(painter->GetBgm(), "Bgm/cave");
}

TEST_F(AreaPainterTest, ARepaintClearsAndLaysTheSameTiles) {
  const KvBluePrint bp = Blueprint(kCaveRoom);
  auto area = AreaWith(Painters({"World/Act/Paint/Cave"}));
  layers.deco->SetTile({20, 20, 0}, kvtest::PlainTile("stale"));
  painter->Paint(area, 0, bp);
  EXPECT_EQ(layers.deco->tileCount(), 0u);
  const auto floor = Snapshot(*layers.floor), wall = Snapshot(*layers.wall);
  painter->Paint(area, 0, bp);
  EXPECT_EQ(Snapshot(*layers.floor), floor);
  EXPECT_EQ(Snapshot(*layers.wall), wall);
  EXPECT_FALSE(wall.empty());
}

TEST_F(AreaPainterTest, VillageSeaGetsAShoreDeepWaterFurtherOutAndDecksOverIt) {
  std::vector<std::string> rows(16, "################");
  for (int y = 6; y <= 9; ++y) rows[static_cast<size_t>(15 - y)].replace(6, 4, "....");
  rows[15 - 7][7] = '4';
  KvBluePrint bp = Blueprint(rows);
  bp.deck = {{{7, 12}, 10}};
  painter->Paint(AreaWith(Painters({"World/Act/Paint/Village"})), 0, bp);
  // Land at x 6..9, y 6..9.
  EXPECT_EQ(SpriteAt(*layers.bluff, 7, 10), "shore_bottom");  // land below
  EXPECT_EQ(SpriteAt(*layers.bluff, 7, 5), "shore_top");      // land above
  EXPECT_EQ(SpriteAt(*layers.bluff, 5, 7), "shore_right");
  EXPECT_EQ(SpriteAt(*layers.bluff, 10, 7), "shore_left");
  EXPECT_EQ(SpriteAt(*layers.bluff, 5, 5), "shore_corner");
  EXPECT_TRUE(layers.bluff->IsAnimated({12, 12, 0}));  // deep, two cells or more from land
  EXPECT_NE(std::dynamic_pointer_cast<KvTile>(layers.bluff->GetTile({12, 12, 0})), nullptr);
  EXPECT_EQ(SpriteAt(*layers.bluff, 7, 7), "");        // land stays dry
  EXPECT_EQ(SpriteAt(*layers.bluff, 1, 1), "");        // the three-cell margin
  // The deck replaces the water under it.
  EXPECT_EQ(SpriteAt(*layers.deck, 7, 12), "deck_10");
  EXPECT_EQ(SpriteAt(*layers.bluff, 7, 12), "");
  // Shore cells block; floors, crops and the fields under them are laid.
  EXPECT_EQ(SpriteAt(*layers.wall, 7, 10), "rocks");
  EXPECT_EQ(layers.wall->GetColliderType({7, 10, 0}), engine::TileColliderType::Grid);
  EXPECT_EQ(SpriteAt(*layers.floor, 6, 6), "grass_1");
  EXPECT_EQ(SpriteAt(*layers.floor, 7, 7), "field_4");
  EXPECT_EQ(SpriteAt(*layers.billboard, 7, 7), "crop_4");
  EXPECT_EQ(painter->GetBgm(), "");
}

TEST_F(AreaPainterTest, CliffsPaintTheirGroupsAndTheirLedges) {
  std::vector<std::string> rows = kCaveRoom;
  rows[1] = "####cccc####";  // y 8
  rows[2] = "####ccCC####";  // y 7, right above the floor
  const KvBluePrint bp = Blueprint(rows);
  painter->Paint(AreaWith(Painters({"World/Act/Paint/CaveCliff"})), 0, bp);
  EXPECT_EQ(SpriteAt(*layers.floor, 4, 7), "cliff_ground_11");
  EXPECT_EQ(SpriteAt(*layers.floor, 6, 7), "cliff_ground_12");
  EXPECT_EQ(SpriteAt(*layers.bluff, 4, 7), "cliff_bottom");  // floor below
  EXPECT_EQ(SpriteAt(*layers.bluff, 5, 8), "cliff_top");     // rock above
  // Cliffs are not walls, but the rock beside them is.
  EXPECT_EQ(SpriteAt(*layers.wall, 4, 7), "");
  EXPECT_EQ(SpriteAt(*layers.wall, 5, 8), "");
  EXPECT_EQ(SpriteAt(*layers.wall, 3, 8), "wall_right");
}

TEST_F(AreaPainterTest, DecoratedRoomsLayTheirGridsAndOverlayWallsAndAMissingRoomIsSkipped) {
  KvBluePrint bp = Blueprint(kCaveRoom);
  bp.rooms.emplace_back(1, RectInt(2, 3, 18, 24));
  bp.rooms.back().deco = "NoSuchRoom";
  bp.rooms.emplace_back(2, RectInt(2, 3, 18, 24));
  bp.rooms.back().deco = "BossRoom1";
  bp.rooms.emplace_back(3, RectInt(0, 0, 4, 4));
  bp.rooms.back().deco = "";
  bp.rooms.emplace_back(4, RectInt(3, 4, 6, 3));
  bp.rooms.back().deco = "NormalFight";
  bp.overlayWalls = {{{4, 6}, 7}, {{5, 6}, 8}};
  kvtest::LogCapture errors;
  painter->Paint(AreaWith(Painters({"World/Act/Paint/Cave"})), 0, bp);
  EXPECT_TRUE(errors.Contains("no room profile for NoSuchRoom", engine::LogType::Error));
  // BossRoom1's pillars: grid rows 18 and 12 (bottom first), columns 3 and 14, from the room's corner.
  for (auto [x, y] : {std::pair{5, 21}, {16, 21}, {5, 15}, {16, 15}}) EXPECT_EQ(SpriteAt(*layers.billboard, x, y), "pillar_0");
  EXPECT_EQ(layers.billboard->tileCount(), 4u);
  // NormalFight's edge tile: the overlay walls of its code only.
  EXPECT_EQ(SpriteAt(*layers.wall, 4, 6), "wall_0");
  EXPECT_EQ(SpriteAt(*layers.wall, 5, 6), "");
}

class AreaPainterDispatchTest : public AreaPainterTest {
protected:
  // Paint profiles of the test's own, in a resource root of its own.
  void SetUp() override {
    roots = engine::Resources::Roots();
    root = engine::testing::MakeTempDir("paint_profiles");
    std::filesystem::create_directories(root / "World/Act/Paint");
    Write("Twice", R"({"blocks": [
        {"class": "KvPpDefaultPaint", "tiles": [{"code": 1, "tile": "Paint/Cave/floor_1"}]},
        {"class": "KvPpLight"},
        {"class": "KvPpDefaultPaint", "tiles": [{"code": 1, "tile": "Paint/Cave/floor_3"},
                                                {"code": 1, "tilemap": "Deco", "tile": "Paint/Cave/rug_2"}]}]})");
    engine::Resources::AddRoot(root, true);
  }
  void TearDown() override {
    engine::Resources::SetRoots(roots);
    engine::Resources::ClearCache();
    BlockProfileLoader::ClearCache();
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root / "World/Act/Paint" / (name + ".json")) << text;
  }
  std::filesystem::path root;
  std::vector<std::filesystem::path> roots;
};

TEST_F(AreaPainterDispatchTest, BlocksRunInListOrderTheLightIsSkippedAndTheIndexPicksTheProfile) {
  const KvBluePrint bp = Blueprint(kCaveRoom);
  painter->Paint(AreaWith(Painters({"World/Act/Paint/Cave", "World/Act/Paint/Twice"})), 1, bp);
  EXPECT_EQ(SpriteAt(*layers.floor, 4, 5), "floor_3");  // the later block wins on its layer
  EXPECT_EQ(SpriteAt(*layers.deco, 4, 5), "rug_2");
  EXPECT_EQ(layers.wall->tileCount(), 0u);              // Cave's walls were not chosen
}

TEST_F(AreaPainterDispatchTest, WithoutAUsablePainterTheLayersStayClearAndRoomsArePainted) {
  KvBluePrint bp = Blueprint(kCaveRoom);
  bp.rooms.emplace_back(1, RectInt(3, 4, 6, 3));
  bp.rooms.back().deco = "NormalFight";
  bp.overlayWalls = {{{4, 6}, 7}};
  struct Case {
    const char* what;
    std::string painters;
    int index;
    const char* error;  // "" for none
  } cases[] = {
      {"no painters block", "", 0, ""},
      {"index past the list", Painters({"World/Act/Paint/Cave"}), 3, "no painter 3"},
      {"negative index", Painters({"World/Act/Paint/Cave"}), -1, "no painter -1"},
      {"missing paint profile", Painters({"World/Act/Paint/Missing"}), 0, "no paint profile for World/Act/Paint/Missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layers.floor->SetTile({1, 1, 0}, kvtest::PlainTile("stale"));
    kvtest::LogCapture errors;
    painter->Paint(AreaWith(c.painters), c.index, bp);
    if (*c.error) {
      EXPECT_TRUE(errors.Contains(c.error, engine::LogType::Error));
    } else {
      EXPECT_TRUE(errors.messages.empty());
    }
    EXPECT_EQ(layers.floor->tileCount(), 0u);
    EXPECT_EQ(layers.wall->tileCount(), 1u);
    EXPECT_EQ(SpriteAt(*layers.wall, 4, 6), "wall_0");
  }
}

}  // namespace
}  // namespace kv
