// Frame loop cost with 10,000 idle game objects, each with one component that does nothing, beside
// its bare twin: a plain two-pass loop over 10,000 heap objects with the same flag checks (active,
// enabled) and a virtual Update and LateUpdate each. Compare medians of alternating rounds:
//   bench_frame_loop --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//
// IdleObjects defines Update only, as most components define at most one of the two; BothPhases
// makes the engine call twice per object, as the bare loop does. The bare objects are 16 bytes,
// two to a cache line, while a call on an engine component reads a line of its own; the
// component-sized twin separates that footprint from the cost of dispatch.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/testing/HeadlessRunner.h"

// External linkage: in an anonymous namespace the compiler sees every override and may inline the calls.
namespace bare {

struct Behaviour {
  virtual ~Behaviour() = default;
  virtual void Update() {}
  virtual void LateUpdate() {}
  bool active = true;
  bool enabled = true;
};

struct Idle : Behaviour {
  void Update() override {}
};

struct IdleBothPhases : Behaviour {
  void Update() override {}
  void LateUpdate() override {}
};

struct ComponentSized : IdleBothPhases {
  std::byte state[sizeof(engine::Component) - sizeof(IdleBothPhases)]{};
};

}  // namespace bare

namespace {

constexpr int kObjects = 10000;

class Idle : public engine::Component {
protected:
  void Update() override {}
};

class IdleBothPhases : public engine::Component {
protected:
  void Update() override {}
  void LateUpdate() override {}
};

template <class C>
void RunEngineLoop(benchmark::State& state) {
  engine::testing::HeadlessRunner runner;
  engine::SceneManager::Register("Bench", [&](engine::Scene&) {
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("idle")->AddComponent<C>();
  });
  engine::SceneManager::LoadSceneNow("Bench");
  runner.Step(2);
  for (auto _ : state) runner.app().Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameLoopIdleObjects(benchmark::State& state) { RunEngineLoop<Idle>(state); }
BENCHMARK(BM_FrameLoopIdleObjects)->Arg(kObjects)->Unit(benchmark::kMicrosecond);

void BM_FrameLoopIdleBothPhases(benchmark::State& state) { RunEngineLoop<IdleBothPhases>(state); }
BENCHMARK(BM_FrameLoopIdleBothPhases)->Arg(kObjects)->Unit(benchmark::kMicrosecond);

// The same two passes written directly, without the engine.
template <class B>
void RunBareLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<bare::Behaviour>> objects;
  for (int i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<B>());
  for (auto _ : state) {
    for (auto& o : objects)
      if (o->active && o->enabled) o->Update();
    for (auto& o : objects)
      if (o->active && o->enabled) o->LateUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareTwoPassLoop(benchmark::State& state) { RunBareLoop<bare::Idle>(state); }
BENCHMARK(BM_BareTwoPassLoop)->Arg(kObjects)->Unit(benchmark::kMicrosecond);

void BM_BareTwoPassLoopComponentSized(benchmark::State& state) { RunBareLoop<bare::ComponentSized>(state); }
BENCHMARK(BM_BareTwoPassLoopComponentSized)->Arg(kObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
