// A bean container with the unit services a build creates records through, rule rows for the codes
// the tests place, and a build result over an empty grid.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "areagen/build/KvAreaBuildHelper.h"
#include "model/history/WorldDoubles.h"
#include "model/material/KvMaterialService.h"

namespace kv::testing {

// Object codes by footprint, resource and building codes.
inline constexpr int kObject3x2 = 10, kGate = 20, kWallTorch = 30, kGroundTorch = 31, kChest = 40;
// Tests also place kNpc + 1, which has its own rule row below, so that number must stay free.
inline constexpr int kRock = 101, kHerb = 102, kBuilding2x2 = 5, kNpc = 7;

// Registered under the name "RuleService", so the services read these rows. The constructor fills
// the tables, which leaves Initialize nothing to load.
class BuildRules : public RuleService {
public:
  engine::Task<bool> Initialize() { co_return true; }
  BuildRules() {
    for (int act : {0, 2}) acts.Add(act, RuleAct{act, 9});
    // Width and height decide which cells AddObject takes: 3 by 2 for kObject3x2 gives six.
    auto object = [this](int code, int w, int h) {
      objets.Add(code, RuleObject{code, KvObjectType::None, w, h, 0, 0, 0});
    };
    object(kObject3x2, 3, 2);
    object(kGate, 1, 1);
    object(kWallTorch, 1, 1);
    object(kGroundTorch, 1, 1);
    object(kChest, 2, 1);
    // The 5 comes back as the hp of a placed rock.
    resources.Add(kRock, RuleResource{kRock, 5, 0, 0, 0});
    resources.Add(kHerb, RuleResource{kHerb, 1, 0, 0, 0});
    for (int code : {1, 3}) {
      RuleEnemy enemy;
      enemy.code = code;
      enemies.Add(code, enemy);
    }
    for (int code : {kNpc, kNpc + 1}) {
      RuleNpc n;
      n.code = code;
      npc.Add(code, n);
    }
    RuleBuilding b;
    b.code = kBuilding2x2;
    b.width = b.height = 2;
    buildings.Add(kBuilding2x2, b);
  }
};

// Each test gets a new container, result and helper. The helper is made last, from the seeded
// generator, and released before the container is reset.
class BuildFixture : public ::testing::Test {
protected:
  const KvAreaKey dungeon{2, 1};
  KvAreaBuildResult r;
  std::unique_ptr<KvAreaBuildHelper> helper;

  void SetUp() override {
    auto rows = GameRows({"KvEnemyService", "KvEnemyRepository", "KvObjectService", "KvObjectRepository",
                          "KvResourceService", "KvResourceRepository", "KvNpcService", "KvNpcRepository",
                          "KvBuildingService", "KvBuildingRepository", "KvMaterialService",
                          "KvChestMaterialRepository", "KvBagMaterialRepository"});
    // Stops here if a name in the list matches no row, rather than failing later inside a service.
    ASSERT_EQ(rows.size(), 13u);
    rows.push_back({BeanKind::Service, "RuleService", MakeBeanDef<BuildRules>()});
    rows.push_back(BeanRowOf<WorldHolder>(BeanKind::Service));
    BeanContainer::Reset(rows);
    ASSERT_TRUE(BeanContainer::Initialize().Result());
    // A fixed seed makes the random picks repeat from run to run.
    r.random.seed(12345);
    Area(30, 30);
    helper = std::make_unique<KvAreaBuildHelper>(dungeon, r.random);
  }
  void TearDown() override {
    helper.reset();
    BeanContainer::Reset();
  }

  template <class T>
  T& Get() {
    return *BeanContainer::GetBean<T>();
  }

  // Replaces the whole map but leaves rooms and occupied cells alone, so tests that change the
  // grid assign a fresh result first.
  void Area(int w, int h, BpTile fill = {}) {
    r.bp.width = w;
    r.bp.height = h;
    r.bp.map = MakeGrid(w, h, fill);
  }
  // Rows come first: map[y][x]. There is no range check, so callers must stay inside the grid.
  BpTile& At(int x, int y) { return r.bp.map[static_cast<size_t>(y)][static_cast<size_t>(x)]; }
  // Floor of `code` over the rectangle, numbered no.
  BpRoom Room(int no, RectInt rect, int code = 7) {
    // The max bounds are exclusive: {5, 5, 10, 8} fills x 5 to 14 and y 5 to 12.
    for (int y = rect.yMin; y < rect.yMax(); ++y) {
      for (int x = rect.xMin; x < rect.xMax(); ++x) At(x, y) = {BpTileType::Room, code, no, 0};
    }
    r.bp.rooms.push_back(BpRoom(no, rect));
    return r.bp.rooms.back();
  }
  // The 3 by 3 block around c, the shape that gates, chests and stairs take.
  static std::unordered_set<KvVecInt> Block9(KvVecInt c) {
    std::unordered_set<KvVecInt> s;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) s.insert({c.x + dx, c.y + dy});
    return s;
  }
};

}  // namespace kv::testing
