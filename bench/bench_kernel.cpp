// Kernel figures: random draws per second, and priority-queue push/pop of 100,000 items.
#include <benchmark/benchmark.h>

#include "foundation/data/PriorityQueue.h"
#include "foundation/math/KvRandom.h"

namespace {

void BM_KvRandomNextInt(benchmark::State& state) {
  kv::KvRandom g(42);
  for (auto _ : state) benchmark::DoNotOptimize(g.NextInt(100));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KvRandomNextInt);

void BM_KvRandomNextFloat(benchmark::State& state) {
  kv::KvRandom g(42);
  for (auto _ : state) benchmark::DoNotOptimize(g.NextFloat(1.f));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KvRandomNextFloat);

// Float priorities with many ties, as the corridor path finder inserts them.
void BM_PriorityQueuePushPop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<float> keys(static_cast<size_t>(n));
  kv::KvRandom g(7);
  // Keys are drawn outside the timed loop, so each iteration inserts the same sequence. Halves are
  // exact in a float, so equal draws give exactly equal priorities.
  for (float& k : keys) k = static_cast<float>(g.NextInt(1000)) * 0.5f;
  for (auto _ : state) {
    // A new queue each time, so its construction and any growth are timed with the pushes and
    // pops.
    kv::PriorityQueue<int, float> q(0.f);
    for (int i = 0; i < n; ++i) q.Insert(i, keys[static_cast<size_t>(i)]);
    // The sum depends on each popped value, which keeps the compiler from dropping the pops.
    long sum = 0;
    while (!q.IsEmpty()) sum += q.Pop();
    benchmark::DoNotOptimize(sum);
  }
  // One item is an insert together with its pop.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PriorityQueuePushPop)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
