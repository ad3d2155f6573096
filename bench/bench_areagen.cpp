// Layout sketching: layouts per second for the default cave options and for a large layout, and the
// cost per 1,000 cells of the cropped grid. Goal: a 128 x 128 layout well inside one 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "areagen/sketch/BluePrintSketcher.h"
#include "engine/core/Log.h"

namespace {

void Sketch(benchmark::State& state, kv::BpSketchOption option) {
  int64_t cells = 0, layouts = 0;
  int seed = 1;
  for (auto _ : state) {
    option.seed = seed++;
    auto bp = kv::BluePrintSketcher().Build(option);
    if (bp) {
      cells += static_cast<int64_t>(bp->width) * bp->height;
      ++layouts;
    }
    benchmark::DoNotOptimize(bp);
  }
  state.counters["layouts/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cells"] = layouts ? static_cast<double>(cells) / static_cast<double>(layouts) : 0;
  // Seconds per 1,000 cells as an inverted rate: shown in ms/kcell with --benchmark_counters_tabular.
  state.counters["ms/kcell"] = benchmark::Counter(static_cast<double>(cells) / 1000.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}

void BM_SketchDefault(benchmark::State& state) { Sketch(state, kv::BpSketchOption{}); }

void BM_SketchRooms(benchmark::State& state) {
  kv::BpSketchOption o;
  o.mapType = kv::BpMapType::Room;
  o.roomCount = 10;
  o.roomSize = 7;
  o.roomDistance = 1.6f;
  Sketch(state, o);
}

void BM_SketchLarge(benchmark::State& state) {
  kv::BpSketchOption o;
  o.roomCount = 25;
  o.roomSize = 9;
  o.addingLineRate = 0.3f;
  o.extendRoom = true;
  o.mapPadding = 4;
  Sketch(state, o);
}

}  // namespace

BENCHMARK(BM_SketchDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SketchRooms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SketchLarge)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The sketcher logs each layout's seed at debug level; keep the table readable.
  engine::Debug::SetConsoleLevel(engine::LogType::Warning);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
