// One dungeon floor built and furnished from its authored profile, layout included: the sketch, the
// cliffs, painter and floor, rugs and the decoration of every room with its units created in the
// model's tables. Goal: under one 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "areagen/build/KvAreaBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanRegistry.h"

namespace {

// Rows come back in the table's order, not that of names, and a name without a row is skipped
// silently.
std::vector<kv::BeanRow> GameRows(std::initializer_list<const char*> names) {
  std::vector<kv::BeanRow> rows;
  for (const kv::BeanRow& row : kv::GameBeanTable()) {
    if (std::find(names.begin(), names.end(), row.name) != names.end()) rows.push_back(row);
  }
  return rows;
}

void Boot() {
  // The library may call a benchmark function several times while it settles the iteration count,
  // and three captures share this start-up; the static initializer runs it once per process.
  static bool booted = [] {
    engine::Debug::SetConsoleLevel(engine::LogType::Error);
    // Set before the container starts, so beans that use the persistent data path during
    // initialization get the temporary directory.
    engine::Paths::SetPersistentDataPath(engine::testing::MakeTempDir("benchbuild"));
    auto rows = GameRows(
        {"SettingService", "StringBundleService", "TimeService", "RuleService", "WorldService", "KvAreaService",
         "KvAreaGenerator", "KvHistoryService", "KvEnemyService", "KvMaterialService", "KvArtifactService",
         "KvPetService", "KvBuildingService", "KvNpcService", "KvObjectService", "KvResourceService",
         "KvPetRepository", "KvArtifactRepository", "WorldRepository", "KvAreaRepository", "KvEnemyRepository",
         "KvChestMaterialRepository", "KvBagMaterialRepository", "KvActionHistoryRepository",
         "KvPlayHistoryRepository", "KvPlaySummaryRepository", "KvBuildingRepository", "KvBuildingBpRepository",
         "KvNpcRepository", "KvObjectRepository", "KvResourceRepository", "KvDropMaterialService",
         "KvDropItemService", "KvItemService", "KvHeroService", "KvPlayerService", "KvSkillService",
         "KvDropMaterialRepository", "KvDropItemRepository", "KvItemRepository", "KvPlayerRepository",
         "KvHeroRepository", "KvScriptLogRepository", "WorldSaveService", "KvQuestService", "KvQuestRepository",
         "KvRewardService"});
    // The reset installs the chosen rows and so has to precede Initialize; Result then yields the
    // outcome before any floor is built.
    kv::BeanContainer::Reset(rows);
    return kv::BeanContainer::Initialize().Result();
  }();
  (void)booted;
}

// Booting stays outside the timed loop. Each iteration uses a new builder, so no builder state
// carries over between floors.
void BM_BuildFloor(benchmark::State& state, kv::KvAreaKey key) {
  Boot();
  size_t units = 0;
  for (auto _ : state) {
    kv::KvAreaBuildResult r = kv::KvAreaBuilder().Build(key, 0);
    units += r.enemies.size() + r.objects.size() + r.resources.size();
    benchmark::DoNotOptimize(r);
  }
  // Average per build: 120 units over 3 iterations reports 40. Only enemies, objects and resources
  // are counted.
  state.counters["units"] = static_cast<double>(units) / static_cast<double>(state.iterations());
}

}  // namespace

// The key is passed on as the function's extra argument, and the middle name labels the row in the
// report.
BENCHMARK_CAPTURE(BM_BuildFloor, act1_floor1, kv::KvAreaKey{1, 1})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildFloor, act4_floor6, kv::KvAreaKey{4, 6})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildFloor, village, kv::KvAreaKey{0, 1})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
