// A settled world steps, reports its stays and answers span queries without allocating: every
// operator new in this program is counted while the counter is armed.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/HeadlessRunner.h"

namespace {
bool armed = false;
long allocations = 0;

void* Allocate(std::size_t n) {
  if (armed) ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (armed) ++allocations;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace engine;

namespace {

class StayCounter : public Component, public ContactReceiver {
public:
  int stays = 0;
  void OnTriggerStay2D(Collider2D&) override { ++stays; }
};

TEST(PhysicsAllocationTest, SettledStepsAndSpanQueriesAllocateNothing) {
  engine::testing::HeadlessRunner runner;
  // Units resting in a zone (Box2D's sensor contacts) and a parked kinematic trigger on a wall
  // (the overlap pass of our own): both kinds of stay every step.
  auto* zone = GameObject::Create("zone");
  zone->AddComponent<CircleCollider2D>(4.f)->setIsTrigger(true);
  auto* zoneStays = zone->AddComponent<StayCounter>();
  for (int i = 0; i < 6; ++i) {
    auto* u = GameObject::Create("unit");
    u->transform().setPosition({i - 2.5f, 0, 0});
    u->AddComponent<Rigidbody2D>(BodyType2D::Dynamic);
    u->AddComponent<CircleCollider2D>(0.3f);
  }
  auto* wall = GameObject::Create("wall");
  wall->transform().setPosition({10, 0, 0});
  wall->AddComponent<BoxCollider2D>(Vec2{1, 4});
  auto* shot = GameObject::Create("shot");
  shot->transform().setPosition({10.5f, 0, 0});
  shot->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
  shot->AddComponent<CircleCollider2D>(0.2f)->setIsTrigger(true);
  auto* shotStays = shot->AddComponent<StayCounter>();
  std::array<Collider2D*, 4> found{};
  size_t n = 0;
  Collider2D* first = nullptr;
  for (int i = 0; i < 3; ++i) {  // the world's buffers grow here
    Physics2D::Simulate(1.f / 60.f);
    Physics2D::OverlapCircleNonAlloc({0, 0}, 5, found);
  }
  armed = true;
  for (int i = 0; i < 30; ++i) {
    Physics2D::Simulate(1.f / 60.f);
    n = Physics2D::OverlapCircleNonAlloc({0, 0}, 5, found);
    first = Physics2D::OverlapCircle({10, 0}, 1);
  }
  armed = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(zoneStays->stays, 6 * 32);
  EXPECT_EQ(shotStays->stays, 32);
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(found[0], zone->GetComponent<Collider2D>());
  EXPECT_EQ(first, wall->GetComponent<Collider2D>());
}

}  // namespace
