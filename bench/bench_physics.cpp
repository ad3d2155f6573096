// Box2D world step with 500 dynamic bodies inside a walled area and 50 moving kinematic triggers.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/testing/HeadlessRunner.h"

namespace {

using namespace engine;

class Counter : public Component, public ContactReceiver {
public:
  int64_t events = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++events; }
  void OnTriggerExit2D(Collider2D&) override { ++events; }
};

void BM_PhysicsStep500Bodies50Triggers(benchmark::State& state) {
  engine::testing::HeadlessRunner runner;
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> pos(2, 62), vel(-3, 3);
  auto* walls = GameObject::Create("walls");
  CellColliderGrid g(64, 64);
  for (int i = 0; i < 64; ++i) {
    g.Set(i, 0, CellCollider::Grid);
    g.Set(i, 63, CellCollider::Grid);
    g.Set(0, i, CellCollider::Grid);
    g.Set(63, i, CellCollider::Grid);
  }
  walls->AddComponent<TilemapCollider2D>()->SetGrid(g);
  for (int i = 0; i < 500; ++i) {
    auto* go = GameObject::Create("unit");
    go->transform().setPosition({pos(gen), pos(gen), 0});
    auto* rb = go->AddComponent<Rigidbody2D>(BodyType2D::Dynamic);
    rb->setConstraints(kFreezeRotation);
    go->AddComponent<CircleCollider2D>(0.35f);
    rb->setVelocity({vel(gen), vel(gen)});
  }
  std::vector<Counter*> counters;
  for (int i = 0; i < 50; ++i) {
    auto* go = GameObject::Create("trigger");
    go->transform().setPosition({pos(gen), pos(gen), 0});
    auto* rb = go->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    auto* c = go->AddComponent<CircleCollider2D>(1.5f);
    c->setIsTrigger(true);
    counters.push_back(go->AddComponent<Counter>());
    rb->setVelocity({vel(gen), vel(gen)});
  }
  Physics2D::Simulate(1.f / 60.f);
  for (auto _ : state) Physics2D::Simulate(1.f / 60.f);
  int64_t events = 0;
  for (auto* c : counters) events += c->events;
  state.counters["trigger_events"] = static_cast<double>(events);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep500Bodies50Triggers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
