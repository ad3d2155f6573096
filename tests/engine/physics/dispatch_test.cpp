// Event delivery while handlers change the world under it: receivers added, disabled or destroyed,
// bodies destroyed or made, queries and steps from inside a handler, pooled colliders coming back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/HeadlessRunner.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Writes "<ear> <event>:<other object>" to a shared log, then runs what the test gave it.
class Ear : public Component, public ContactReceiver {
public:
  Log* log = nullptr;
  std::string name;
  std::function<void(Collider2D&)> onEnter;

  void OnTriggerEnter2D(Collider2D& o) override {
    Write("enter:", o);
    // A copy: the handler may destroy this ear with its object.
    if (auto then = onEnter) then(o);
  }
  void OnTriggerStay2D(Collider2D& o) override { Write("stay:", o); }
  void OnTriggerExit2D(Collider2D& o) override { Write("exit:", o); }

private:
  void Write(const char* what, Collider2D& o) { log->push_back(std::string(name).append(" ").append(what).append(o.gameObject().name())); }
};

class Plain : public Component {};

class DispatchTest : public ::testing::Test {
protected:
  static GameObject* Make(const std::string& name, Vec2 at, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->transform().setPosition({at.x, at.y, 0});
    return go;
  }
  static GameObject* Unit(const std::string& name, Vec2 at, Vec2 velocity = {}) {
    auto* go = Make(name, at);
    auto* rb = go->AddComponent<Rigidbody2D>(BodyType2D::Dynamic);
    go->AddComponent<CircleCollider2D>(0.3f);
    rb->setVelocity(velocity);
    return go;
  }
  static GameObject* Zone(const std::string& name, Vec2 at, float radius) {
    auto* go = Make(name, at);
    go->AddComponent<CircleCollider2D>(radius)->setIsTrigger(true);
    return go;
  }
  Ear* Listen(GameObject* go, const std::string& name) {
    auto* ear = go->AddComponent<Ear>();
    ear->log = &log;
    ear->name = name;
    return ear;
  }
  Log Take() { return std::exchange(log, {}); }

  Log log;  // outlives the runner, whose tear-down still sends exits
  engine::testing::HeadlessRunner runner;
};

TEST_F(DispatchTest, StaysGoToTheReceiversThereAreAtEachStep) {
  auto* zone = Zone("zone", {0, 0}, 2);
  auto* z1 = Listen(zone, "z1");
  Unit("unit", {0, 0});
  runner.Step();
  EXPECT_EQ(Take(), (Log{"z1 enter:unit"}));
  auto* z2 = Listen(zone, "z2");  // hears the pair from its next step on, with no enter
  runner.Step();
  EXPECT_EQ(Take(), (Log{"z1 stay:unit", "z2 stay:unit"}));
  zone->AddComponent<Plain>();
  z2->setEnabled(false);
  runner.Step();
  EXPECT_EQ(Take(), (Log{"z1 stay:unit"}));
  z2->setEnabled(true);
  Destroy(z1);  // at the end of the frame, after this frame's step
  runner.Step();
  EXPECT_EQ(Take(), (Log{"z1 stay:unit", "z2 stay:unit"}));
  zone->AddComponent<Plain>();  // the object has as many components as before z1 went
  runner.Step();
  EXPECT_EQ(Take(), (Log{"z2 stay:unit"}));
  Destroy(z2);
  Listen(zone, "z3");
  runner.Step(2);
  EXPECT_EQ(Take(), (Log{"z2 stay:unit", "z3 stay:unit", "z3 stay:unit"}));

  // A trigger on a child rides on its actor's body: receivers on the actor hear it too, also
  // when they come later.
  auto* actor = Make("actor", {10, 0});
  actor->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
  auto* radar = Make("radar", {10, 0}, &actor->transform());
  radar->AddComponent<CircleCollider2D>(2.f)->setIsTrigger(true);
  Listen(radar, "radar");
  Unit("target", {11, 0});
  runner.Step();
  Take();
  auto* onActor = Listen(actor, "actor");
  runner.Step();
  EXPECT_EQ(Take(), (Log{"z3 stay:unit", "radar stay:target", "actor stay:target"}));
  Destroy(onActor);
  runner.Step(2);
  EXPECT_EQ(Take(), (Log{"z3 stay:unit", "radar stay:target", "actor stay:target", "z3 stay:unit", "radar stay:target"}));
}

TEST_F(DispatchTest, HandlersChangingTheReceiversOfAnEvent) {
  enum class Act { AddReceiver, DisableNext, DestroyOwnObject, DestroyOther };
  struct Case {
    Act act;
    Log enter, next;
  };
  const Case cases[] = {
      // Made during the event: hears from the next step on; the one after the handler still hears it.
      {Act::AddReceiver, {"a enter:unit", "b enter:unit", "u enter:zone"},
       {"a stay:unit", "b stay:unit", "c stay:unit", "u stay:zone"}},
      {Act::DisableNext, {"a enter:unit", "u enter:zone"}, {"a stay:unit", "u stay:zone"}},
      // A pair counts as reported once its enter goes out, so the object destroyed in the handler
      // sends its exits at once to both sides; after that nobody hears of a collider that is gone.
      {Act::DestroyOwnObject, {"a enter:unit", "a exit:unit", "b exit:unit", "u exit:zone"}, {}},
      {Act::DestroyOther, {"a enter:unit", "a exit:unit", "b exit:unit", "u exit:zone"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.act));
    auto* zone = Zone("zone", {0, 0}, 2);
    auto* a = Listen(zone, "a");
    auto* b = Listen(zone, "b");
    auto* unit = Unit("unit", {0, 0});
    Listen(unit, "u");
    a->onEnter = [&, zone, b, unit, act = c.act](Collider2D&) {
      if (act == Act::AddReceiver) Listen(zone, "c");
      if (act == Act::DisableNext) b->setEnabled(false);
      if (act == Act::DestroyOwnObject) DestroyImmediate(zone);
      if (act == Act::DestroyOther) DestroyImmediate(unit);
    };
    runner.Step();
    EXPECT_EQ(Take(), c.enter);
    runner.Step();
    EXPECT_EQ(Take(), c.next);
    if (c.act != Act::DestroyOwnObject) DestroyImmediate(zone);
    if (c.act != Act::DestroyOther) DestroyImmediate(unit);
    Take();
  }
}

TEST_F(DispatchTest, AReceiverAddedAheadOfTheOneBeingCalledShiftsNobody) {
  // The radar's own receivers come first, then its actor's: one added to the radar while the
  // actor's are being called lands ahead of them.
  auto* actor = Make("actor", {0, 0});
  actor->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
  auto* radar = Make("radar", {0, 0}, &actor->transform());
  radar->AddComponent<CircleCollider2D>(2.f)->setIsTrigger(true);
  Listen(radar, "r1");
  auto* b1 = Listen(actor, "b1");
  Listen(actor, "b2");
  b1->onEnter = [&, radar](Collider2D&) { Listen(radar, "r2"); };
  Unit("unit", {1, 0});
  runner.Step();
  EXPECT_EQ(Take(), (Log{"r1 enter:unit", "b1 enter:unit", "b2 enter:unit"}));
  runner.Step();
  EXPECT_EQ(Take(), (Log{"r1 stay:unit", "r2 stay:unit", "b1 stay:unit", "b2 stay:unit"}));
}

TEST_F(DispatchTest, BodiesDestroyedAndMadeInHandlersLeaveTheOthersStepping) {
  // A row of units runs through a gate; the gate destroys every other one and has a new unit
  // made for each of the rest.
  auto* gate = Make("gate", {3, 0});
  gate->AddComponent<BoxCollider2D>(Vec2{0.2f, 4})->setIsTrigger(true);
  auto* ear = Listen(gate, "gate");
  std::vector<GameObject*> row, spawned;
  for (int i = 0; i < 10; ++i) row.push_back(Unit("u" + std::to_string(i), {-1.f * i, 0}, {2, 0}));
  ear->onEnter = [&](Collider2D& other) {
    GameObject& go = other.gameObject();
    if (go.name()[0] != 'u') return;
    int index = std::stoi(go.name().substr(1));
    if (index % 2 == 0) {
      DestroyImmediate(&go);
    } else {
      spawned.push_back(Unit("s" + std::to_string(index), {-20, 5.f + index}, {1, 0}));
    }
  };
  const int bodiesBefore = Physics2D::bodyCount();
  const int steps = 400;
  runner.Step(steps);
  for (int i = 0; i < 10; ++i) {
    std::string name = "u" + std::to_string(i);
    SCOPED_TRACE(name);
    EXPECT_EQ(std::count(log.begin(), log.end(), "gate enter:" + name), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "gate exit:" + name), 1);  // at once for the destroyed
  }
  EXPECT_EQ(Physics2D::bodyCount(), bodiesBefore - 5 + 5);
  for (int i = 1; i < 10; i += 2)
    EXPECT_NEAR(row[static_cast<size_t>(i)]->transform().position().x, -1.f * i + 2.f * steps / 60.f, 0.05f) << i;
  ASSERT_EQ(spawned.size(), 5u);
  for (GameObject* s : spawned) EXPECT_GT(s->transform().position().x, -20.f);
  // The survivors are found in the order they were made.
  std::vector<std::string> found;
  for (Collider2D* c : Physics2D::OverlapCircleAll({0, 0}, 30)) found.push_back(c->gameObject().name());
  EXPECT_EQ(found, (std::vector<std::string>{"gate", "u1", "u3", "u5", "u7", "u9", "s1", "s3", "s5", "s7", "s9"}));
}

TEST_F(DispatchTest, QueriesAndStepsFromInsideAHandler) {
  auto* zone = Zone("zone", {0, 0}, 3);
  auto* ear = Listen(zone, "zone");
  for (int i = 0; i < 3; ++i) Unit("u" + std::to_string(i), {i - 1.f, 0});
  std::vector<std::vector<std::string>> seen;
  bool stepped = false;
  ear->onEnter = [&](Collider2D&) {
    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapCircleAll({0, 0}, 5)) names.push_back(c->gameObject().name());
    std::array<Collider2D*, 2> two{};
    size_t n = Physics2D::OverlapCircleNonAlloc({0, 0}, 5, two);
    for (size_t i = 0; i < n; ++i) names.push_back(two[i]->gameObject().name());
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 5, {}), 0u);
    EXPECT_EQ(Physics2D::OverlapCircle({1, 0}, 0.1f, Physics2D::kAllLayers, false)->gameObject().name(), "u2");
    seen.push_back(names);
    // A nested step delivers its own batch; the outer one goes on after it.
    if (!stepped) {
      stepped = true;
      Physics2D::Simulate(1.f / 60.f);
    }
  };
  runner.Step();
  // Enters in the order Box2D began the contacts, stays in the order the colliders were made.
  EXPECT_EQ(Take(), (Log{"zone enter:u2", "zone stay:u2", "zone enter:u1", "zone enter:u0"}));
  const std::vector<std::string> all{"zone", "u0", "u1", "u2", "zone", "u0"};
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>(3, all)));
  runner.Step();
  EXPECT_EQ(Take(), (Log{"zone stay:u0", "zone stay:u1", "zone stay:u2"}));
}

TEST_F(DispatchTest, APooledColliderComingBackKeepsItsPlaceInTheOrder) {
  auto* zone = Zone("zone", {0, 0}, 3);
  Listen(zone, "zone");
  std::vector<GameObject*> units;
  for (int i = 0; i < 3; ++i) units.push_back(Unit("u" + std::to_string(i), {i - 1.f, 0}));
  runner.Step(2);
  EXPECT_EQ(Take(), (Log{"zone enter:u2", "zone enter:u1", "zone enter:u0", "zone stay:u0", "zone stay:u1", "zone stay:u2"}));
  for (int round = 0; round < 3; ++round) {
    units[0]->SetActive(false);
    EXPECT_EQ(Take(), (Log{"zone exit:u0"}));
    Unit("late" + std::to_string(round), {20, 20});  // made meanwhile, elsewhere
    runner.Step();
    EXPECT_EQ(Take(), (Log{"zone stay:u1", "zone stay:u2"}));
    units[0]->SetActive(true);
    runner.Step(2);
    EXPECT_EQ(Take(), (Log{"zone enter:u0", "zone stay:u1", "zone stay:u2", "zone stay:u0", "zone stay:u1", "zone stay:u2"}));
    std::vector<std::string> found;
    for (Collider2D* c : Physics2D::OverlapCircleAll({0, 0}, 2)) found.push_back(c->gameObject().name());
    EXPECT_EQ(found, (std::vector<std::string>{"zone", "u0", "u1", "u2"}));
  }
}

}  // namespace
