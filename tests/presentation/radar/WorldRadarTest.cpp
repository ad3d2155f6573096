// Radars in the real world scene: the camera's radar of the visible area, booted by the camera's boot,
// and the painted wall layer that a dash reports as a wall.
#include <cmath>
#include <optional>
#include <vector>

#include "areagen/paint/KvAreaPainter.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Tilemap.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/radar/RadarFixture.h"
#include "presentation/world/IWorldPresenter.h"
#include "presentation/light/LightFixture.h"
#include "presentation/world/WorldFixture.h"

namespace radartest {
namespace {

// Fixture for radars in the started world scene. A test places its own objects through Make, and
// the destructor body destroys them while the member units still exists, because members go only
// after that body has run.
class WorldRadarTest : public worldtest::WorldSceneTest {
protected:
  // The game's area generator, so the area is painted with its walls.
  WorldRadarTest() { kv::BeanContainer::Reset(lighttest::LightBeans()); }
  ~WorldRadarTest() override {
    // Before the units they carry go.
    for (GameObject* go : made) engine::DestroyImmediate(go);
  }
  kv::IWorldPresenter& presenters() { return *service()->presenters; }
  // Creates an object without a parent and records it in made, so the destructor destroys it even
  // when an assertion ends the test early.
  GameObject* Make(const char* name, Vec2 at) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition({at.x, at.y, 0});
    made.push_back(go);
    return go;
  }
  // Raw pointers that the destructor destroys without a further check, so a test that destroys one
  // of these objects itself has to take it out of this list.
  std::vector<GameObject*> made;
  Units units;
};

TEST_F(WorldRadarTest, TheCameraCarriesARadarBootedWithItThatReachesTheCornersOfTheView) {
  ASSERT_TRUE(StartUpIntoWorld());
  runner.Step(60);  // past the area's zoom and the camera's settling on the hero
  kv::KvCamera* camera = presenters().mainCam();
  ASSERT_NE(camera, nullptr);
  // The cast gives null for a radar of another type, and the assertion below then ends the test
  // before its members are read.
  auto* radar = dynamic_cast<kv::KvUnitRadar*>(camera->radar);
  ASSERT_NE(radar, nullptr);
  EXPECT_EQ(radar->eventRefCount, 1);
  ASSERT_NE(radar->col, nullptr);
  EXPECT_TRUE(radar->col->enabled());
  EXPECT_TRUE(radar->col->isTrigger());
  const float halfHeight = camera->orthographicSize();
  // The view is 360 by 780, so the half width follows from the half height: 7.8 gives 3.6, and the
  // radius has to be their hypotenuse, about 8.59.
  const float halfWidth = halfHeight * 360.f / 780.f;
  EXPECT_NEAR(radar->col->radius(), std::hypot(halfWidth, halfHeight), 1e-3f);

  const engine::Vec3 c = radar->transform().position();
  kv::KvEnemy* corner = units.Enemy();
  kv::KvEnemy* beyond = units.Enemy();
  // The corner unit stands at 95 % of both halves, so at 95 % of the radius, inside the circle but
  // near the view's edge. The other stands 1 past the radius, and its own circle of 0.25 still
  // leaves a gap of 0.75.
  for (auto [unit, at] : {std::pair{corner, Vec2{c.x - 0.95f * halfWidth, c.y + 0.95f * halfHeight}},
                          std::pair{beyond, Vec2{c.x + radar->col->radius() + 1, c.y}}}) {
    GameObject* body = Make("Body", at);
    body->AddComponent<engine::CircleCollider2D>(0.25f);
    body->AddComponent<kv::KvUnitActorCore>()->unit = unit;
  }
  runner.Step(2);
  EXPECT_TRUE(radar->IsInRadar(*corner));
  EXPECT_FALSE(radar->IsInRadar(*beyond));
}

TEST_F(WorldRadarTest, ThePaintedWallLayerIsTaggedAWallThatADashReports) {
  ASSERT_TRUE(StartUpIntoWorld());
  runner.Step(5);
  kv::KvAreaPresenter* area = presenters().areaPresenter();
  ASSERT_NE(area, nullptr);
  GameObject& layer = area->painter->wall->gameObject();
  auto* tag = layer.GetComponent<kv::KvColliderTag>();
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->colliderType(), kv::KvUnitColliderType::Wall);
  auto* walls = layer.GetComponent<engine::TilemapCollider2D>();
  ASSERT_NE(walls, nullptr);

  // A wall cell with two open cells to its left, on every collider of the area.
  const engine::CellColliderGrid& grid = walls->grid();
  // Looks the same cell up in the grid of every collider of the area, since any other filled layer
  // would stop the dasher before it reaches the wall.
  auto open = [&](int x, int y) {
    for (engine::TilemapCollider2D* c : area->colliders)
      if (c->grid().At(x, y) != engine::CellCollider::None) return false;
    return true;
  };
  std::optional<engine::Vec3Int> wall;
  // x starts at 2 so that x - 2 stays inside the grid. The test on wall in both loops ends the
  // search at the first match.
  for (int y = 0; y < grid.height && !wall; ++y)
    for (int x = 2; x < grid.width && !wall; ++x)
      if (grid.At(x, y) != engine::CellCollider::None && open(x - 1, y) && open(x - 2, y)) wall = {x, y, 0};
  ASSERT_TRUE(wall) << "the starting area has walls";
  const engine::Vec3 base = layer.transform().position();
  // The left edge of the wall cell and the middle of its row. With base 0, origin -10 on both
  // axes, cell size 1 and cell (4, 3), face is -6 and row is -6.5.
  const float face = base.x + grid.origin.x + static_cast<float>(wall->x) * grid.cellSize;
  const float row = base.y + grid.origin.y + (static_cast<float>(wall->y) + 0.5f) * grid.cellSize;

  // One and a half cells left of the face is the middle of the second open cell, so the circle
  // starts clear of the wall and has a free run at it.
  GameObject* dasher = Make("Dasher", {face - 1.5f * grid.cellSize, row});
  auto* rb = dasher->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Dynamic);
  dasher->AddComponent<engine::CircleCollider2D>(0.4f);
  auto* radar = dasher->AddComponent<kv::KvUnitCollisionRadar>();
  // Boot comes before the callbacks are set because it clears both of them; it also switches on
  // the collider, which is off after creation.
  radar->Boot();
  struct WallHit {
    Vec2 point, normal;
  };
  std::vector<WallHit> hits;
  std::vector<KvUnit*> bumped;
  radar->onHitWall = [&hits](Vec2 p, Vec2 n) { hits.push_back({p, n}); };
  radar->onUnitEnter = [&bumped](KvUnit* u, Vec2, Vec2) { bumped.push_back(u); };
  rb->setVelocity({6, 0});
  runner.RunUntil([&] { return !hits.empty(); }, 60);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(bumped.empty());
  EXPECT_NEAR(hits[0].point.x, face, 0.05f);
  EXPECT_NEAR(hits[0].point.y, row, 0.05f);
  EXPECT_NEAR(hits[0].normal.x, -1.f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.y, 0.f, 1e-3f);
  // The callbacks capture this test's locals: the dasher goes now.
  engine::DestroyImmediate(dasher);
  // The dasher was the only entry and is already destroyed; left in the list, it would be
  // destroyed a second time by the destructor.
  made.clear();
}

}  // namespace
}  // namespace radartest
