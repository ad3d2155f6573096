// Frame loop cost with 10,000 idle game objects, each with one component that does nothing.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/testing/HeadlessRunner.h"

namespace {

class Idle : public engine::Component {
protected:
  void Update() override {}
};

void BM_FrameLoopIdleObjects(benchmark::State& state) {
  engine::testing::HeadlessRunner runner;
  engine::SceneManager::Register("Bench", [&](engine::Scene&) {
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
  });
  engine::SceneManager::LoadSceneNow("Bench");
  runner.Step(2);
  for (auto _ : state) runner.app().Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameLoopIdleObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
