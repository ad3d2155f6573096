// Navigation: mesh build for a 128 x 128 area, 1,000 path queries, 200 crowd agents for 600 frames.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/testing/HeadlessRunner.h"

namespace {

using namespace engine;

// Rooms of 14 x 14 cells behind one-cell walls, joined by three-cell doors, a sea pond with a deck.
NavGrid DungeonGrid() {
  NavGrid g(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      bool wall = x % 16 == 0 || y % 16 == 0 || x == 127 || y == 127;
      bool door = (x % 16 == 0 && (y % 16) >= 7 && (y % 16) <= 9) || (y % 16 == 0 && (x % 16) >= 7 && (x % 16) <= 9);
      if (x == 0 || y == 0 || x == 127 || y == 127) door = false;
      g.Set(x, y, wall && !door ? NavGrid::kNotWalkable : NavMesh::kWalkable);
    }
  for (int y = 36; y < 44; ++y)
    for (int x = 36; x < 44; ++x) g.Set(x, y, y == 40 ? NavMesh::kDeck : NavMesh::kSea);
  return g;
}

Vec2 RandomFloor(const NavGrid& g, std::mt19937& gen) {
  std::uniform_int_distribution<int> c(1, 126);
  for (;;) {
    int x = c(gen), y = c(gen);
    if (g.At(x, y) == NavMesh::kWalkable) return {x + 0.5f, y + 0.5f};
  }
}

void BM_NavMeshBuild128(benchmark::State& state) {
  engine::testing::HeadlessRunner runner;
  auto* s = GameObject::Create("surface")->AddComponent<NavMeshSurface>();
  s->SetSource(DungeonGrid());
  for (auto _ : state) benchmark::DoNotOptimize(s->BuildNavMesh());
  state.counters["polygons"] = s->polygonCount();
}
BENCHMARK(BM_NavMeshBuild128)->Unit(benchmark::kMillisecond);

void BM_NavPathQueries1000(benchmark::State& state) {
  engine::testing::HeadlessRunner runner;
  NavGrid g = DungeonGrid();
  auto* s = GameObject::Create("surface")->AddComponent<NavMeshSurface>();
  s->SetSource(g);
  s->BuildNavMesh();
  std::mt19937 gen(3);
  std::vector<std::pair<Vec2, Vec2>> pairs;
  for (int i = 0; i < 1000; ++i) pairs.push_back({RandomFloor(g, gen), RandomFloor(g, gen)});
  int64_t complete = 0;
  for (auto _ : state) {
    NavMeshPath path;
    for (auto& [a, b] : pairs)
      if (NavMesh::CalculatePath(a, b, NavMesh::AreaMask({"Walkable", "Deck"}), path) && path.status == NavPathStatus::Complete)
        ++complete;
  }
  state.counters["complete_per_1000"] = static_cast<double>(complete) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_NavPathQueries1000)->Unit(benchmark::kMillisecond);

void BM_NavCrowd200Agents600Frames(benchmark::State& state) {
  engine::testing::HeadlessRunner runner;
  NavGrid g = DungeonGrid();
  auto* s = GameObject::Create("surface")->AddComponent<NavMeshSurface>();
  s->SetSource(g);
  s->BuildNavMesh();
  for (auto _ : state) {
    state.PauseTiming();
    std::mt19937 gen(5);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
      auto* go = GameObject::Create("agent");
      Vec2 p = RandomFloor(g, gen);
      go->transform().setPosition({p.x, p.y, 0});
      auto* a = go->AddComponent<NavMeshAgent>();
      a->setRadius(0.4f);
      a->setSpeed(3);
      a->setStoppingDistance(0.5f);
      a->SetDestination(RandomFloor(g, gen));
      agents.push_back(a);
    }
    state.ResumeTiming();
    for (int f = 0; f < 600; ++f) s->UpdateCrowd(1.f / 60.f);
    state.PauseTiming();
    for (auto* a : agents) DestroyImmediate(&a->gameObject());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(BM_NavCrowd200Agents600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
