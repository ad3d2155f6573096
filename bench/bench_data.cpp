// Start-up data: the full rule load from resources/Rules, and a JSON record round trip of about 1 MB.
#include <benchmark/benchmark.h>

#include "engine/assets/Resources.h"
#include "foundation/json/JsonRecord.h"
#include "model/rules/RuleService.h"

namespace {

void BM_RuleLoad(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogType::Warning);
  for (auto _ : state) {
    engine::Resources::ClearCache();  // include reading the files, as at start-up
    // A new service for each pass, so no rules carry over from the one before.
    kv::RuleService rules;
    bool ok = rules.Initialize().Result();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("rule load failed");
  }
}
BENCHMARK(BM_RuleLoad)->Unit(benchmark::kMillisecond);

struct BenchStat {
  int type = 3;
  float minV = 1.5f, maxV = 2.25f;
  KV_RECORD(BenchStat, type, minV, maxV)
};
struct BenchUnit {
  int pk = 0;
  int code = 100;
  std::string name = "Enemy";
  float x = 12.5f, y = -3.25f;
  bool dead = false;
  std::optional<int> owner;
  // An int does not convert to BenchStat, so the braces pick the size constructor: three default
  // stats.
  std::vector<BenchStat> stats{3};
  KV_RECORD(BenchUnit, pk, code, name, x, y, dead, owner, stats)
};
struct BenchSlot {
  std::vector<BenchUnit> units;
  KV_RECORD(BenchSlot, units)
};

void BM_RecordRoundTrip1MB(benchmark::State& state) {
  BenchSlot slot;
  // Grows by 500 units and measures the whole text again, stopping at the first multiple of 500
  // that reaches 1,000,000 characters.
  while (kv::ToJsonText(slot).size() < 1'000'000) {
    for (int i = 0; i < 500; ++i) {
      BenchUnit u;
      // Numbers run on from the current size, so they start at 1 and never repeat.
      u.pk = static_cast<int>(slot.units.size()) + 1;
      slot.units.push_back(u);
    }
  }
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = kv::ToJsonText(slot);
    BenchSlot back;
    std::string error;
    if (!kv::FromJsonText(text, back, error)) state.SkipWithError(error.c_str());
    // Counts the text once per round trip, though it is both written and parsed, so the reported
    // rate covers the pair.
    bytes += text.size();
    benchmark::DoNotOptimize(back);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["records"] = static_cast<double>(slot.units.size());
}
BENCHMARK(BM_RecordRoundTrip1MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
