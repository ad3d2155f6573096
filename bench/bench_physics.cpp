// Box2D world step with 500 dynamic bodies inside a walled area and 50 moving kinematic triggers,
// through the engine and, beside it, the same scene stepped on Box2D alone.
//
// Both build their bodies in the same order with the same settings, so the two worlds step alike
// and count the same trigger enters, exits and stays; a fixed number of steps keeps the counts
// comparable. Compare with --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/testing/HeadlessRunner.h"

namespace {

using namespace engine;

constexpr int kUnits = 500, kTriggers = 50, kSize = 64;
constexpr float kUnitRadius = 0.35f, kTriggerRadius = 1.5f, kDt = 1.f / 60.f;
// Ten seconds of play: the triggers are still crossing the area at the end.
constexpr int kSteps = 600;

struct Scene {
  std::mt19937 gen{7};
  std::uniform_real_distribution<float> pos{2, 62}, vel{-3, 3};
};

class Counter : public Component, public ContactReceiver {
public:
  int64_t events = 0, stays = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++events; }
  void OnTriggerStay2D(Collider2D&) override { ++stays; }
  void OnTriggerExit2D(Collider2D&) override { ++events; }
};

void BM_PhysicsStep500Bodies50Triggers(benchmark::State& state) {
  engine::testing::HeadlessRunner runner;
  Scene s;
  auto* walls = GameObject::Create("walls");
  CellColliderGrid g(kSize, kSize);
  for (int i = 0; i < kSize; ++i) {
    g.Set(i, 0, CellCollider::Grid);
    g.Set(i, kSize - 1, CellCollider::Grid);
    g.Set(0, i, CellCollider::Grid);
    g.Set(kSize - 1, i, CellCollider::Grid);
  }
  walls->AddComponent<TilemapCollider2D>()->SetGrid(g);
  for (int i = 0; i < kUnits; ++i) {
    auto* go = GameObject::Create("unit");
    go->transform().setPosition({s.pos(s.gen), s.pos(s.gen), 0});
    auto* rb = go->AddComponent<Rigidbody2D>(BodyType2D::Dynamic);
    rb->setConstraints(kFreezeRotation);
    go->AddComponent<CircleCollider2D>(kUnitRadius);
    rb->setVelocity({s.vel(s.gen), s.vel(s.gen)});
  }
  std::vector<Counter*> counters;
  for (int i = 0; i < kTriggers; ++i) {
    // Built inactive, as templates are, so the collider is a trigger from its first shape on.
    auto* go = GameObject::Create("trigger");
    go->SetActive(false);
    go->transform().setPosition({s.pos(s.gen), s.pos(s.gen), 0});
    auto* rb = go->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    go->AddComponent<CircleCollider2D>(kTriggerRadius)->setIsTrigger(true);
    counters.push_back(go->AddComponent<Counter>());
    go->SetActive(true);
    rb->setVelocity({s.vel(s.gen), s.vel(s.gen)});
  }
  Physics2D::Simulate(kDt);
  for (auto _ : state) Physics2D::Simulate(kDt);
  int64_t events = 0, stays = 0;
  for (auto* c : counters) events += c->events, stays += c->stays;
  state.counters["trigger_events"] = static_cast<double>(events);
  state.counters["stay_events"] = static_cast<double>(stays);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep500Bodies50Triggers)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);

// The same scene on Box2D alone: a contact listener for the triggers' sensor contacts, an overlap
// pass of its own for triggers against walls and each other (Box2D pairs no two non-dynamic
// bodies), stays counted per touching pair, positions copied out for drawing.
class BareScene : public b2ContactListener {
public:
  static constexpr int kWalls = kTriggers;  // the partner index of the wall body

  int64_t events = 0, stays = 0;

  BareScene() : world_({0, 0}) {
    world_.SetAllowSleeping(false);
    world_.SetContactListener(this);
    Scene s;
    b2FixtureDef fd;
    fd.density = 1;
    fd.friction = 0;
    fd.restitution = 0;
    b2CircleShape circle;
    for (int i = 0; i < kUnits; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = {s.pos(s.gen), s.pos(s.gen)};  // braces: left to right, as the engine's
      def.fixedRotation = true;
      def.allowSleep = false;
      b2Body* b = world_.CreateBody(&def);
      circle.m_radius = kUnitRadius;
      fd.shape = &circle;
      b->CreateFixture(&fd);
      b2MassData md;
      b->GetMassData(&md);
      md.I *= 1 / md.mass;
      md.mass = 1;
      b->SetMassData(&md);
      b->SetLinearVelocity({s.vel(s.gen), s.vel(s.gen)});
      moving_.push_back(b);
    }
    for (int i = 0; i < kTriggers; ++i) {
      b2BodyDef def;
      def.type = b2_kinematicBody;
      def.position = {s.pos(s.gen), s.pos(s.gen)};  // braces: left to right, as the engine's
      def.allowSleep = false;
      def.userData.pointer = static_cast<uintptr_t>(i + 1);
      b2Body* b = world_.CreateBody(&def);
      circle.m_radius = kTriggerRadius;
      fd.shape = &circle;
      fd.isSensor = true;
      triggers_[i] = b->CreateFixture(&fd);
      fd.isSensor = false;
      b->SetLinearVelocity({s.vel(s.gen), s.vel(s.gen)});
      moving_.push_back(b);
    }
    // The engine's tilemap builds its body at the first step, after the units: last here too.
    b2BodyDef def;
    def.userData.pointer = static_cast<uintptr_t>(kWalls + 1);
    b2Body* w = world_.CreateBody(&def);
    const int rects[4][4] = {{0, 0, kSize, 1}, {0, 1, 1, kSize - 1}, {kSize - 1, 1, 1, kSize - 1}, {1, kSize - 1, kSize - 2, 1}};
    for (const auto& r : rects) {
      b2PolygonShape box;
      box.SetAsBox(r[2] * 0.5f, r[3] * 0.5f, {r[0] + r[2] * 0.5f, r[1] + r[3] * 0.5f}, 0);
      fd.shape = &box;
      w->CreateFixture(&fd);
    }
    drawn_.resize(moving_.size());
  }

  void Step() {
    ++step_;
    world_.Step(kDt, 8, 3);
    for (size_t i = 0; i < moving_.size(); ++i) {
      const b2Transform& xf = moving_[i]->GetTransform();
      drawn_[i] = {xf.p.x, xf.p.y, xf.q.GetAngle()};
    }
    Overlaps();
    for (const Touching& t : touching_)
      if (t.since < step_) stays += t.sides;
  }

private:
  struct Touching {
    b2Contact* contact;
    int sides;  // trigger fixtures in the pair: each hears the event
    int since;
  };
  struct Drawn {
    float x, y, angle;
  };

  static int Sides(b2Contact* c) { return c->GetFixtureA()->IsSensor() + c->GetFixtureB()->IsSensor(); }

  void BeginContact(b2Contact* c) override {
    if (int n = Sides(c)) {
      events += n;
      touching_.push_back({c, n, step_});
    }
  }
  void EndContact(b2Contact* c) override {
    if (int n = Sides(c)) {
      events += n;
      for (size_t i = 0; i < touching_.size(); ++i)
        if (touching_[i].contact == c) {
          touching_[i] = touching_.back();
          touching_.pop_back();
          break;
        }
    }
  }

  // Triggers against walls and other triggers, as the engine's overlap pass finds them.
  void Overlaps() {
    struct Query : b2QueryCallback {
      std::vector<b2Fixture*>* found;
      bool ReportFixture(b2Fixture* f) override {
        found->push_back(f);
        return true;
      }
    } q;
    q.found = &found_;
    for (auto& row : now_) row.fill(false);
    for (int i = 0; i < kTriggers; ++i) {
      b2Fixture* f = triggers_[i];
      b2Body* body = f->GetBody();
      found_.clear();
      world_.QueryAABB(&q, f->GetAABB(0));
      for (b2Fixture* other : found_) {
        b2Body* ob = other->GetBody();
        if (ob == body || ob->GetType() == b2_dynamicBody) continue;
        int j = static_cast<int>(ob->GetUserData().pointer) - 1;
        if (j == kWalls ? now_[i][j] : now_[std::min(i, j)][std::max(i, j)]) continue;
        if (b2TestOverlap(f->GetShape(), 0, other->GetShape(), 0, body->GetTransform(), ob->GetTransform())) {
          if (j == kWalls) now_[i][j] = true;
          else now_[std::min(i, j)][std::max(i, j)] = true;
        }
      }
    }
    for (int i = 0; i < kTriggers; ++i)
      for (int j = i + 1; j <= kWalls; ++j) {
        int sides = j == kWalls ? 1 : 2;
        if (now_[i][j] != was_[i][j]) events += sides;
        else if (now_[i][j]) stays += sides;
      }
    std::swap(now_, was_);
  }

  b2World world_;
  std::vector<b2Body*> moving_;
  std::vector<Drawn> drawn_;
  std::array<b2Fixture*, kTriggers> triggers_{};
  std::vector<Touching> touching_;
  std::vector<b2Fixture*> found_;
  std::array<std::array<bool, kTriggers + 1>, kTriggers> now_{}, was_{};
  int step_ = 0;
};

void BM_PhysicsStep500Bodies50TriggersBare(benchmark::State& state) {
  BareScene scene;
  scene.Step();
  for (auto _ : state) scene.Step();
  state.counters["trigger_events"] = static_cast<double>(scene.events);
  state.counters["stay_events"] = static_cast<double>(scene.stays);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep500Bodies50TriggersBare)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);

}  // namespace

BENCHMARK_MAIN();
