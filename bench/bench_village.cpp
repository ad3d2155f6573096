// A village of 30 buildings, each with a queue of 20 crafting works, and 200 rocks, ticked for 600
// frames at 60 frames a second: works complete and drop their material in front of the doors, and
// every third frame the hero's pickaxe hits a rock, so a rock is mined out and yields every 30 frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/area/KvArea.h"
#include "model/building/KvBuilding.h"
#include "model/building/KvBuildingService.h"
#include "model/player/KvPlayerDAO.h"
#include "model/resource/KvResource.h"
#include "model/resource/KvResourceService.h"
#include "tests/model/combat/CombatDoubles.h"

namespace {

constexpr int kBuildings = 30;
constexpr int kWorksEach = 20;
constexpr int kResources = 200;
constexpr int kFrames = 600;
// The same code names the rock as a resource and the material it yields, so it appears in both
// rule tables.
constexpr int kRock = 31;
constexpr int kPlank = 22;
constexpr int kWood = 21;

// Rule tables built in memory by the constructor, so Initialize has nothing to load and reports
// success at once.
class VillageRules : public kv::RuleService {
public:
  engine::Task<bool> Initialize() { co_return true; }
  VillageRules() {
    acts.Add(0, kv::RuleAct{0, 1});
    resources.Add(kRock, kv::RuleResource{kRock, 10, 1, 0, 0});
    kv::RuleResourceMaterialSet mats(kRock);
    mats.materials.push_back(kv::RuleResourceMaterial{1, kRock, kRock, 1});
    resourceMaterials.Add(kRock, mats);
    for (int code : {kWood, kRock, kPlank}) {
      kv::RuleMaterial m;
      m.code = code;
      m.category = kv::KvResourceCategory::Nature;
      if (code == kPlank) {
        m.mat1 = kWood, m.mat1Count = 1;
        // Called once the ingredient fields are set, since it takes no arguments and has just the
        // rule itself to work from. OnAfterRead below follows the building's fields for the same
        // reason.
        m.BuildRecipe();
      }
      materials.Add(code, m);
    }
    kv::RulePickaxe pickaxe;
    pickaxe.level = 1, pickaxe.moreDrop = 1, pickaxe.moreDropRate = 50;
    pickaxes.Add(1, pickaxe);
    for (int code = 1; code <= kBuildings; ++code) {
      kv::RuleBuilding b;
      b.code = code, b.width = 3, b.height = 2, b.gateY = -1;
      b.OnAfterRead();
      buildings.Add(code, b);
    }
  }
};

// Answers for the area and the player. The area is borrowed: the benchmark owns it and sets
// current back to null before destroying it.
class VillageWorld : public kv::testing::FakeWorld {
public:
  kv::KvArea* current = nullptr;
  kv::KvPlayerDAO playerRecord;
  kv::KvArea* area() override { return current; }
  kv::KvPlayerDAO* player() override { return &playerRecord; }
};

// Keeps the world inside a bean, so it lives as long as the container does and services can reach
// it through KvIWorldSource.
class VillageHolder : public kv::Bean, public kv::KvIWorldSource {
public:
  VillageWorld world;
  kv::KvISharedRes* sharedWorld() override { return &world; }
};

void BM_VillageTick(benchmark::State& state) {
  using kv::BeanKind;
  using kv::BeanRowOf;
  // The rules are registered under the name "RuleService" in place of their own class name, so
  // that they stand in for the base service.
  kv::BeanContainer::Reset({
      {BeanKind::Service, "RuleService", kv::MakeBeanDef<VillageRules>()},
      BeanRowOf<VillageHolder>(BeanKind::Service),
      BeanRowOf<kv::KvBuildingService>(BeanKind::Service),
      BeanRowOf<kv::KvResourceService>(BeanKind::Service),
      BeanRowOf<kv::KvDropMaterialService>(BeanKind::Service),
      BeanRowOf<kv::KvDropItemService>(BeanKind::Service),
      BeanRowOf<kv::KvMaterialService>(BeanKind::Service),
      BeanRowOf<kv::KvEnemyService>(BeanKind::Service),
      BeanRowOf<kv::KvItemService>(BeanKind::Service),
      BeanRowOf<kv::KvHeroService>(BeanKind::Service),
      BeanRowOf<kv::KvEnemyRepository>(BeanKind::Repository),
      BeanRowOf<kv::KvItemRepository>(BeanKind::Repository),
      BeanRowOf<kv::KvHeroRepository>(BeanKind::Repository),
      BeanRowOf<kv::KvBuildingRepository>(BeanKind::Repository),
      BeanRowOf<kv::KvResourceRepository>(BeanKind::Repository),
      BeanRowOf<kv::KvDropMaterialRepository>(BeanKind::Repository),
      BeanRowOf<kv::KvDropItemRepository>(BeanKind::Repository),
      BeanRowOf<kv::KvChestMaterialRepository>(BeanKind::Repository),
      BeanRowOf<kv::KvBagMaterialRepository>(BeanKind::Repository),
  });
  if (!kv::BeanContainer::Initialize().Result()) {
    state.SkipWithError("beans did not start");
    return;
  }
  auto* holder = kv::BeanContainer::GetBean<VillageHolder>();
  auto* buildings = kv::BeanContainer::GetBean<kv::KvBuildingService>();
  auto* resources = kv::BeanContainer::GetBean<kv::KvResourceService>();
  auto* chest = kv::BeanContainer::GetBean<kv::KvMaterialService>();
  int completed = 0;

  for (auto _ : state) {
    state.PauseTiming();
    // The repositories belong to the container and outlive an iteration, so they are emptied here;
    // otherwise a new village would start on top of the records of the last one.
    kv::BeanContainer::GetBean<kv::KvChestMaterialRepository>()->Clear();
    kv::BeanContainer::GetBean<kv::KvBuildingRepository>()->Clear();
    kv::BeanContainer::GetBean<kv::KvResourceRepository>()->Clear();
    kv::BeanContainer::GetBean<kv::KvDropMaterialRepository>()->Clear();
    VillageWorld& world = holder->world;
    // Work starts are absolute play times. Without this reset the second iteration would begin at
    // about 10 s, with every work already due.
    world.clock.SetPlayTime(0);
    // One wood for each plank: 30 * 20 = 600, in the chest before any work is added.
    chest->AddToChest(kWood, kBuildings * kWorksEach, false);
    for (int code = 1; code <= kBuildings; ++code) {
      // Six columns 5 apart and rows 4 apart, so 3 x 2 buildings do not overlap. Code 7 lands at
      // (5, 4).
      buildings->NewBuilding(kv::KvAreaKey::village, code, {static_cast<float>(code % 6) * 5, (code / 6) * 4.f});
    }
    for (int i = 0; i < kResources; ++i) {
      // Rows of 20, starting to the right of the buildings. The integer division picks the row:
      // rock 45 lands at (45.5, 2.5).
      resources->NewResource(kv::KvAreaKey::village, kRock, {40.5f + i % 20, 0.5f + i / 20});
    }
    auto dao = std::make_shared<kv::KvAreaDAO>();
    dao->key = kv::KvAreaKey::village;
    auto area = std::make_unique<kv::KvArea>(dao, nullptr);
    world.current = area.get();
    // Boot runs after the buildings and rocks have been created and after world.current is set, so
    // the world can already answer area(). The loop below depends on the buildings it leaves in
    // the area.
    area->Boot(world);
    for (auto& [no, bd] : area->buildings) {
      // Staggered so that completions spread over the run: one work every 0.5 s per building.
      for (int w = 0; w < kWorksEach; ++w) {
        kv::KvBuildingWork work;
        work.type = kv::KvBuildingWorkType::MaterialCrafting;
        work.code = kPlank;
        work.amount = 1;
        // Building number 13 and w = 4 give 0.15 + 2 = 2.15 s. The duration of 0 makes a work due
        // as soon as it starts.
        work.start = static_cast<float>(no % 10) * 0.05f + static_cast<float>(w) * 0.5f;
        work.duration = 0;
        bd->AddWork(work);
      }
    }
    state.ResumeTiming();

    for (int frame = 0; frame < kFrames; ++frame) {
      // The clock moves first, so the area's tick sees the new time.
      world.clock.OnTick(1.0f / 60);
      if (frame % 3 == 0 && !area->resources.empty()) {
        kv::KvDamageSet hit;
        hit.damages.push_back(kv::KvDamage{{kv::KvUnitType::Hero, 1}, {}, 1, std::nullopt});
        // Hits go to the first rock in the map until it is removed, then to the next. The run
        // makes 200 hits, enough for 20 of the 200 rocks, so the map does not run dry.
        area->resources.begin()->second->Hit(hit);
      }
      area->OnTick(world.clock);
    }

    state.PauseTiming();
    // Taken before the area is destroyed and overwritten in each iteration, so the counter shows
    // the last run.
    completed = static_cast<int>(area->dropMaterials.size());
    world.current = nullptr;
    area.reset();
    state.ResumeTiming();
  }
  // The rate flag multiplies 600 by the iterations and divides by the time, and the invert flag
  // turns that into seconds per tick. An iteration of 6 ms reads as 10 microseconds.
  state.counters["per_tick"] =
      benchmark::Counter(static_cast<double>(kFrames), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
  state.counters["ground"] = completed;
  kv::BeanContainer::Reset();
}
// A fixed count, because the library would otherwise choose it from timed work alone and repeat
// the untimed setup as often as that took.
BENCHMARK(BM_VillageTick)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
