// The painted world as the player sees it, at the design size on the game's own areas and paint
// profiles: the village by day and by night, a cave floor, a floor with cliffs and a boss floor.
// KEEP_SHOTS=<folder> keeps the frames as PNG files to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "areagen/paint/KvAreaPainter.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/light/LightFixture.h"
#include "presentation/world/WorldPresenter.h"

namespace lighttest {
namespace {

using engine::Color;

class AreaShotsTest : public LightSceneTest {
protected:
  kv::WorldPresenter* presenter() {
    return engine::GameObject::Find("World")->GetComponent<kv::WorldPresenter>();
  }
  kv::KvAreaPresenter* area() { return presenter()->parts.areaPresenter; }
  kv::KvCamera* camera() { return presenter()->parts.mainCam; }

  // Enters an area and waits until it is faded in and the camera has settled on the hero.
  bool Enter(kv::KvAreaKey key) {
    if (world()->activeArea() != key) world()->ChangeArea({key, kv::KvAreaEntranceMethod::Gate});
    if (!runner.RunUntil([&] { return world()->activeArea() == key && !camera()->mask->enabled(); }, 240))
      return false;
    runner.Step(40);
    return true;
  }
  void SetHour(int hour) {
    world()->clock.SetPlayTime(static_cast<float>(hour * world()->clock.hourSec()) + 0.5f);
    world()->eventBus().onTimeChange.Fire();
    // The light eases over two seconds.
    runner.Step(150);
  }
  SDL_Surface* Shot(const std::string& name) {
    SDL_Surface* shot = runner.Capture();
    if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/" + name + ".png");
    return shot;
  }
  static float MeanLuma(SDL_Surface* shot) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < shot->h; y += 4)
      for (int x = 0; x < shot->w; x += 4, ++n) sum += Luma(engine::testing::HeadlessRunner::PixelAt(shot, x, y));
    return static_cast<float>(sum / n);
  }
  // The pixel at a cell's centre, when the cell is in view.
  std::optional<Color> CellPixel(SDL_Surface* shot, int x, int y) {
    const engine::Vec2 p = camera()->cam->WorldToScreenPoint({x + 0.5f, y + 0.5f, 0});
    const int px = static_cast<int>(p.x), py = shot->h - 1 - static_cast<int>(p.y);
    if (px < 2 || py < 2 || px >= shot->w - 2 || py >= shot->h - 2) return std::nullopt;
    return engine::testing::HeadlessRunner::PixelAt(shot, px, py);
  }
  // Walls stand on the blueprint's empty cells in view (off the grid's border row, which the rule
  // tiles leave open) and are drawn; room cells are floored (a room's own profile may stand wall pieces
  // on them).
  void ExpectWallsWhereTheBlueprintHasThem(SDL_Surface* shot, const std::string& what) {
    const kv::KvBluePrint& bp = world()->area()->dao->bp;
    int walls = 0, floors = 0;
    for (int y = 1; y < bp.height - 1; ++y)
      for (int x = 1; x < bp.width - 1; ++x) {
        auto pixel = CellPixel(shot, x, y);
        if (!pixel) continue;
        const kv::BpTileType type = bp.map[y][x].type;
        const bool wall = area()->painter->wall->HasTile({x, y, 0});
        const std::string cell = what + ": cell " + std::to_string(x) + "," + std::to_string(y);
        if (type == kv::BpTileType::None) {
          ++walls;
          EXPECT_TRUE(wall) << cell;
          EXPECT_NE(*pixel, camera()->cam->backgroundColor) << cell << " drawn";
        } else if (type == kv::BpTileType::Room) {
          ++floors;
          EXPECT_TRUE(area()->painter->floor->HasTile({x, y, 0})) << cell;
        }
      }
    EXPECT_GT(walls, 5) << what << ": walls in view";
    EXPECT_GT(floors, 5) << what << ": floor in view";
  }
  // Points the camera at a cell, as a cut-scene would.
  struct CellTarget : kv::KvICamTarget {
    engine::Vec3 at;
    engine::Vec3 camFocusPos() const override { return at; }
    engine::Vec3 talkBoxPos() const override { return at; }
  };
};

TEST_F(AreaShotsTest, TheVillageByDayAndNightACaveACliffFloorAndTheBoss) {
  ASSERT_TRUE(Enter(kv::KvAreaKey::village));
  SetHour(12);
  SDL_Surface* day = Shot("village_day");
  ASSERT_NE(day, nullptr);
  const float dayLuma = MeanLuma(day);

  // The sea has a shore: its cells next to land are drawn unlike the open water.
  const kv::KvBluePrint& bp = world()->area()->dao->bp;
  engine::Tilemap* bluff = area()->painter->bluff;
  double shore = 0, open = 0;
  int shores = 0, opens = 0;
  auto water = [&](int x, int y) { return bluff->HasTile({x, y, 0}); };
  for (int y = 2; y < bp.height - 2; ++y)
    for (int x = 2; x < bp.width - 2; ++x) {
      if (!water(x, y)) continue;
      int landNear = 0, landFar = 0;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          if (water(x + dx, y + dy)) continue;
          (std::abs(dx) <= 1 && std::abs(dy) <= 1 ? landNear : landFar)++;
        }
      auto pixel = CellPixel(day, x, y);
      if (!pixel) continue;
      if (landNear > 0) {
        shore += Luma(*pixel);
        ++shores;
      } else if (landFar == 0) {
        open += Luma(*pixel);
        ++opens;
      }
    }
  ASSERT_GT(shores, 0) << "shore in view";
  ASSERT_GT(opens, 0) << "open water in view";
  EXPECT_GT(std::abs(shore / shores - open / opens), 0.03) << "shore " << shore / shores << " water " << open / opens;
  SDL_FreeSurface(day);

  SetHour(23);
  SDL_Surface* night = Shot("village_night");
  const float nightLuma = MeanLuma(night);
  SDL_FreeSurface(night);
  EXPECT_LT(nightLuma, dayLuma * 0.75f) << "night " << nightLuma << " day " << dayLuma;
  SetHour(12);

  struct Floor {
    kv::KvAreaKey key;
    const char* name;
  };
  for (Floor floor : {Floor{{1, 1}, "cave"}, Floor{{1, 3}, "boss"}}) {
    ASSERT_TRUE(Enter(floor.key)) << floor.name;
    SDL_Surface* shot = Shot(floor.name);
    ASSERT_NE(shot, nullptr);
    ExpectWallsWhereTheBlueprintHasThem(shot, floor.name);
    EXPECT_GT(MeanLuma(shot), 0.05f) << floor.name << " is lit";
    SDL_FreeSurface(shot);
  }

  // Cliffs come with the cliff paint profile and a fired cliff: the first later floor that has them,
  // looked at from one of its cliff cells.
  std::optional<engine::Vec3Int> cliffCell;
  for (kv::KvAreaKey key : {kv::KvAreaKey{2, 1}, kv::KvAreaKey{2, 2}, kv::KvAreaKey{3, 1}, kv::KvAreaKey{3, 2},
                            kv::KvAreaKey{4, 3}, kv::KvAreaKey{4, 4}, kv::KvAreaKey{4, 6}}) {
    ASSERT_TRUE(Enter(key)) << key.act << "_" << key.level;
    const kv::KvBluePrint& floorBp = world()->area()->dao->bp;
    for (int y = 0; y < floorBp.height && !cliffCell; ++y)
      for (int x = 0; x < floorBp.width && !cliffCell; ++x)
        if (area()->painter->bluff->HasTile({x, y, 0})) cliffCell = engine::Vec3Int{x, y, 0};
    if (cliffCell) break;
  }
  ASSERT_TRUE(cliffCell) << "a floor with cliffs";
  CellTarget target;
  target.at = {cliffCell->x + 0.5f, cliffCell->y + 2.5f, 0};
  camera()->SetTarget(&target, 0);
  runner.Step(40);
  SDL_Surface* cliffs = Shot("cliffs");
  ASSERT_NE(cliffs, nullptr);
  auto pixel = CellPixel(cliffs, cliffCell->x, cliffCell->y);
  ASSERT_TRUE(pixel);
  EXPECT_NE(*pixel, camera()->cam->backgroundColor) << "the cliff is drawn";
  SDL_FreeSurface(cliffs);
  camera()->SetTarget(world()->hero(), 0);
}

}  // namespace
}  // namespace lighttest
