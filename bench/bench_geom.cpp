// Delaunay edges and spanning tree of 40 room centres.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/geom/Triangulation.h"

namespace {

void BM_Triangulate40Points(benchmark::State& state) {
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> c(10, 118);
  std::vector<engine::Vec2> pts;
  // Whole coordinates from 10 to 118 under a fixed seed, so each run triangulates the same 40
  // points. Points may coincide or share a row or column. The braces draw x before y.
  for (int i = 0; i < 40; ++i) pts.push_back({static_cast<float>(c(gen)), static_cast<float>(c(gen))});
  std::vector<uint32_t> colors(pts.size(), 0);
  for (auto _ : state) benchmark::DoNotOptimize(engine::geom::Triangulate(pts, colors, {0, 0, 100, 100}));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Triangulate40Points)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
