/*
 * Builds small scenes on a headless runner and compares what the physics layer reports with what
 * the geometry predicts. A test places objects with Make or Body, hangs a Probe on whichever
 * object should listen, and advances the world a fixed number of steps. It then reads the probe's
 * log, the transforms or the overlap queries. Tests that loop over cases destroy their objects at
 * the end of a pass, because the passes share one runner and leftovers would show up in the next
 * one's events. The layer collision settings are static state, so the fixture resets them around
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/testing/HeadlessRunner.h"

using namespace engine;

namespace {

// Writes "enter:<other object>" and the like for every event it hears.
// Appending keeps GCC 12's -O3 restrict warning on literal + string quiet.
std::string Tag(const char* what, const std::string& name) { return std::string(what).append(name); }

class Probe : public Component, public ContactReceiver {
public:
  std::vector<std::string> log;
  std::vector<Collision2D> collisions;
  // Stays are counted instead of logged, so a test can compare the whole log without caring for
  // how many steps a pair overlapped.
  int stays = 0;
  void OnTriggerEnter2D(Collider2D& o) override { log.push_back(Tag("enter:", o.gameObject().name())); }
  void OnTriggerStay2D(Collider2D&) override { ++stays; }
  void OnTriggerExit2D(Collider2D& o) override { log.push_back(Tag("exit:", o.gameObject().name())); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    // In a Collision2D, collider belongs to the other object and otherCollider to the listener.
    // The struct is also copied into collisions, so that a test can read the contact's numbers
    // after the step is over.
    log.push_back(Tag("hit:", c.collider->gameObject().name()));
    collisions.push_back(c);
  }
  void OnCollisionExit2D(const Collision2D& c) override { log.push_back(Tag("unhit:", c.collider->gameObject().name())); }
  // Matches whole entries, so "enter:u1" does not count "enter:u10".
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

class PhysicsTest : public ::testing::Test {
protected:
  // The matrix is reached through static calls, not through the runner. Resetting it on both sides
  // keeps a pair ignored by one test out of the next.
  void SetUp() override { Physics2D::ResetLayerCollisions(); }
  void TearDown() override { Physics2D::ResetLayerCollisions(); }

  static GameObject* Make(const std::string& name, Vec2 at, int layer = 0) {
    auto* go = GameObject::Create(name);
    go->transform().setPosition({at.x, at.y, 0});
    go->setLayer(layer);
    return go;
  }
  // The body is added before the collider, so the collider finds a body to attach to from the
  // start. ChildTriggerRidesOnTheActorsBodyAndBothHearIt covers the opposite order. For a wall or
  // zone without a body, tests use Make and add the collider themselves.
  static GameObject* Body(const std::string& name, Vec2 at, BodyType2D type, float radius, bool trigger = false,
                          int layer = 0) {
    auto* go = Make(name, at, layer);
    go->AddComponent<Rigidbody2D>(type);
    go->AddComponent<CircleCollider2D>(radius)->setIsTrigger(trigger);
    return go;
  }
  engine::testing::HeadlessRunner runner;
};

TEST_F(PhysicsTest, KinematicProjectileTriggerHitsStaticWallAndUnitCore) {
  enum class Move { Transform, Velocity };
  enum class Wall { Box, Tilemap };
  for (Move move : {Move::Transform, Move::Velocity})
    for (BodyType2D unitType : {BodyType2D::Dynamic, BodyType2D::Kinematic})
      for (Wall wallKind : {Wall::Box, Wall::Tilemap}) {
        SCOPED_TRACE(::testing::Message() << "move " << int(move) << " unit " << int(unitType) << " wall " << int(wallKind));
        auto* wall = Make("wall", {5.5f, 0});
        // Both kinds of wall fill the same area, so one set of expectations serves both. The box,
        // 1 by 4 around (5.5, 0), spans x 5..6 and y -2..2. The grid's origin (-0.5, -2), taken
        // from the same centre, puts its column 0 there, and the other two columns stay empty.
        if (wallKind == Wall::Box) {
          wall->AddComponent<BoxCollider2D>(Vec2{1, 4});
        } else {
          CellColliderGrid g(3, 4, {-0.5f, -2});  // one column of wall cells at x = 5..6
          for (int y = 0; y < 4; ++y) g.Set(0, y, CellCollider::Grid);
          wall->AddComponent<TilemapCollider2D>()->SetGrid(g);
        }
        // The unit sits 0.1 off the shot's line, so with radii 0.3 and 0.1 they overlap from about
        // x = 2.11 to 2.89. At 0.1 per step that is several steps, and the exit comes long before
        // the wall.
        auto* unit = Body("unit", {2.5f, 0.1f}, unitType, 0.3f);
        auto* shot = Body("shot", {0, 0}, BodyType2D::Kinematic, 0.1f, true);
        auto* probe = shot->AddComponent<Probe>();
        const float speed = 6;
        if (move == Move::Velocity) shot->GetComponent<Rigidbody2D>()->setVelocity({speed, 0});
        // The shot moves 6 / 60 = 0.1 per step and its edge meets the wall's face when its centre
        // is at 5 - 0.1 = 4.9, after about 49 steps. The limit of 90 ends the loop if the wall is
        // never reported. Stopping at the first report is what makes the position check below
        // meaningful.
        for (int f = 0; f < 90 && probe->Count("enter:wall") == 0; ++f) {
          if (move == Move::Transform) {
            Vec3 p = shot->transform().position();
            shot->transform().setPosition({p.x + speed / 60.f, p.y, 0});
          }
          runner.Step();
        }
        ASSERT_GE(probe->log.size(), 3u);
        EXPECT_EQ(probe->log[0], "enter:unit");
        EXPECT_EQ(probe->log[1], "exit:unit");
        EXPECT_EQ(probe->log[2], "enter:wall");
        // The shot was within reach of the wall's face when it was told, not beyond it.
        EXPECT_NEAR(shot->transform().position().x, 4.9f, 0.15f);
        DestroyImmediate(wall);
        DestroyImmediate(unit);
        DestroyImmediate(shot);
      }
}

TEST_F(PhysicsTest, TriggerSwitchedOnOverUnitReportsEntryOnNextStep) {
  for (bool triggerHasBody : {false, true})
    for (BodyType2D unitType : {BodyType2D::Dynamic, BodyType2D::Kinematic}) {
      SCOPED_TRACE(::testing::Message() << "trigger body " << triggerHasBody << " unit " << int(unitType));
      auto* unit = Body("unit", {0, 0}, unitType, 0.4f);
      runner.Step(30);  // long at rest
      auto* area = Make("area", {0.3f, 0});
      if (triggerHasBody) area->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
      auto* col = area->AddComponent<CircleCollider2D>(1.f);
      col->setIsTrigger(true);
      auto* probe = area->AddComponent<Probe>();
      // Switched off before any step has run with it, so the overlap that already exists cannot
      // have been reported.
      col->setEnabled(false);
      runner.Step(3);
      EXPECT_TRUE(probe->log.empty());
      col->setEnabled(true);
      runner.Step();
      EXPECT_EQ(probe->log, (std::vector<std::string>{"enter:unit"}));
      runner.Step(3);
      // The step that sends the enter sends no stay for the same pair, so three more steps give
      // exactly three.
      EXPECT_EQ(probe->stays, 3);
      col->setEnabled(false);  // exit goes out at once
      EXPECT_EQ(probe->log, (std::vector<std::string>{"enter:unit", "exit:unit"}));
      col->setEnabled(true);
      runner.Step();
      // A second enter shows that switching off made the trigger forget the pair. Had it been
      // kept, this step would have sent a stay instead.
      EXPECT_EQ(probe->Count("enter:unit"), 2);
      DestroyImmediate(unit);
      DestroyImmediate(area);
    }
}

TEST_F(PhysicsTest, LayerMatrixKeepsPetsAndEnemiesApart) {
  const int pet = 8, enemy = 9, hero = 10;
  Layers::Define(pet, "Pet");
  Layers::Define(enemy, "Enemy");
  Layers::Define(hero, "Hero");
  Physics2D::IgnoreLayerCollision(pet, enemy);
  // Asked with the layers swapped: ignoring is symmetric, whichever order was used to set it.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(enemy, pet));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(hero, enemy));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(pet) & (1u << enemy), 0u);

  struct Case {
    int mover;
    bool meets;
  };
  for (Case c : {Case{pet, false}, Case{hero, true}}) {
    SCOPED_TRACE(c.mover);
    auto* target = Body("enemy", {2, 0}, BodyType2D::Dynamic, 0.5f, false, enemy);
    auto* probe = target->AddComponent<Probe>();
    // The sensor lies 3 units above the mover's path, and their radii add up to 1, so the first
    // half of the case cannot touch it. The mover is put on it later.
    auto* sensor = Body("enemyRadar", {0, 3}, BodyType2D::Kinematic, 0.5f, true, enemy);
    auto* sensorProbe = sensor->AddComponent<Probe>();
    auto* mover = Body("mover", {0, 0}, BodyType2D::Dynamic, 0.5f, false, c.mover);
    // At 3 units a second for one second a free mover ends at x = 3, past the target at 2. A mover
    // that collides is met at x = 1, where the two radii of 0.5 touch.
    mover->GetComponent<Rigidbody2D>()->setVelocity({3, 0});
    runner.Step(60);
    EXPECT_EQ(probe->Count("hit:mover"), c.meets ? 1 : 0);
    if (!c.meets) {
      EXPECT_GT(mover->transform().position().x, 2.5f);  // went straight through
    }
    mover->transform().setPosition({0, 3, 0});
    runner.Step(2);
    EXPECT_EQ(sensorProbe->Count("enter:mover"), c.meets ? 1 : 0);
    // The mover stands here too, but the mask keeps only colliders on the enemy layer, so the
    // sensor is the single result in both cases.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 3}, 0.1f, 1u << enemy).size(), 1u);
    DestroyImmediate(target);
    DestroyImmediate(sensor);
    DestroyImmediate(mover);
  }
}

TEST_F(PhysicsTest, CollisionEnterCarriesPointAndNormalForBothSides) {
  auto* wall = Make("wall", {3, 0});
  wall->AddComponent<BoxCollider2D>(Vec2{1, 6});
  auto* wallProbe = wall->AddComponent<Probe>();
  auto* ball = Body("ball", {0, 0}, BodyType2D::Dynamic, 0.5f);
  auto* probe = ball->AddComponent<Probe>();
  ball->GetComponent<Rigidbody2D>()->setVelocity({4, 0});
  runner.Step(60);
  ASSERT_EQ(probe->collisions.size(), 1u);
  const Collision2D& c = probe->collisions[0];
  EXPECT_EQ(c.collider, wall->GetComponent<Collider2D>());
  EXPECT_EQ(c.otherCollider, ball->GetComponent<Collider2D>());
  EXPECT_NEAR(c.normal.x, -1, 1e-3);  // from the wall towards the ball
  EXPECT_NEAR(c.normal.y, 0, 1e-3);
  // The wall is 1 wide around x = 3, so its near face is at 2.5. The relative velocity below is
  // the wall's minus the ball's, 0 - 4 = -4.
  EXPECT_NEAR(c.point.x, 2.5f, 0.1f);
  EXPECT_NEAR(c.relativeVelocity.x, -4, 0.5f);
  ASSERT_EQ(wallProbe->collisions.size(), 1u);
  // The same contact told to the wall has its normal turned round, since it points from the other
  // collider towards the listener.
  EXPECT_NEAR(wallProbe->collisions[0].normal.x, 1, 1e-3);
  EXPECT_LT(ball->transform().position().x, 2.1f);  // stopped by the wall
}

TEST_F(PhysicsTest, OverlapCircleFindsShapesInCreationOrder) {
  auto* a = Make("a", {0, 0});
  a->AddComponent<BoxCollider2D>(Vec2{1, 1});
  auto* b = Body("b", {1.2f, 0}, BodyType2D::Dynamic, 0.3f);
  auto* c = Body("c", {-1.1f, 0}, BodyType2D::Kinematic, 0.3f, true, 3);
  auto* far = Body("far", {5, 0}, BodyType2D::Dynamic, 0.3f);
  auto* edge = Make("edge", {0, 0});
  edge->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-3, 1.3f}, {3, 1.3f}});
  auto names = [](const std::vector<Collider2D*>& v) {
    std::vector<std::string> out;
    for (auto* x : v) out.push_back(x->gameObject().name());
    return out;
  };
  // Nearest points from the origin: b at 1.2 - 0.3 = 0.9 and c at 1.1 - 0.3 = 0.8 are inside the
  // radius of 1, while the edge at y = 1.3 is outside. The results follow creation order, not
  // distance, or c would come before b.
  EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 1.0f)), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 1.0f, Physics2D::kAllLayers, false)), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 1.0f, 1u << 3)), (std::vector<std::string>{"c"}));
  // This circle spans y from 0.45 to 1.35, so it reaches both the top of a at 0.5 and the edge at
  // 1.3.
  EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0.9f}, 0.45f)), (std::vector<std::string>{"a", "edge"}));
  EXPECT_EQ(Physics2D::OverlapCircle({5, 0.2f}, 0.05f), far->GetComponent<Collider2D>());
  // No step runs before the next query: a deactivated object leaves the results at once.
  b->SetActive(false);
  EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 1.0f)), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({20, 20}, 1.0f).empty());
  (void)c;
}

TEST_F(PhysicsTest, DeactivatedBodyStopsAndComesBackAtRestWhereItWasPut) {
  auto* zone = Make("zone", {0, 0});
  zone->AddComponent<CircleCollider2D>(2.f)->setIsTrigger(true);
  auto* zoneProbe = zone->AddComponent<Probe>();
  auto* unit = Body("unit", {0, 0}, BodyType2D::Dynamic, 0.3f);
  auto* rb = unit->GetComponent<Rigidbody2D>();
  rb->setVelocity({1, 0});
  runner.Step(2);
  EXPECT_EQ(zoneProbe->log, (std::vector<std::string>{"enter:unit"}));
  unit->SetActive(false);  // back to the pool
  EXPECT_EQ(zoneProbe->log, (std::vector<std::string>{"enter:unit", "exit:unit"}));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 3).size() == 1);
  unit->transform().setPosition({10, 10, 0});
  runner.Step(10);
  // An inactive body must not write its old position back over the transform while steps go on.
  EXPECT_EQ(unit->transform().position(), Vec3(10, 10, 0));
  unit->SetActive(true);
  // The velocity of 1 set before pooling is gone, so a reused unit does not drift off with its
  // former motion.
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
  EXPECT_EQ(rb->position(), Vec2(10, 10));
  runner.Step(5);
  EXPECT_EQ(unit->transform().position(), Vec3(10, 10, 0));
}

TEST_F(PhysicsTest, ImpulsesVelocitiesAndConstraints) {
  auto* unit = Body("unit", {0, 0}, BodyType2D::Dynamic, 0.5f);
  auto* rb = unit->GetComponent<Rigidbody2D>();
  rb->setMass(2);
  rb->AddForce({4, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2, 1e-4);  // impulse / mass
  runner.Step(30);
  EXPECT_NEAR(unit->transform().position().x, 1.0f, 0.02f);  // 2 u/s for half a second
  rb->setVelocity({});
  rb->setLinearDamping(5);
  rb->AddForce({4, 0}, ForceMode2D::Impulse);
  runner.Step(60);
  // Damping of 5 over one second leaves about e^-5 of the starting 2 units a second, near 0.015.
  EXPECT_LT(rb->velocity().x, 0.05f);  // damped to rest
  rb->setConstraints(kFreezeAll);
  Vec3 before = unit->transform().position();
  rb->AddForce({0, 10}, ForceMode2D::Impulse);
  runner.Step(10);
  EXPECT_NEAR(unit->transform().position().y, before.y, 1e-4);
  EXPECT_NEAR(unit->transform().position().x, before.x, 1e-4);
  // A kinematic body ignores impulses and moves where it is told.
  auto* k = Body("k", {0, 5}, BodyType2D::Kinematic, 0.5f);
  auto* krb = k->GetComponent<Rigidbody2D>();
  krb->AddForce({100, 0}, ForceMode2D::Impulse);
  krb->MovePosition({1, 5});
  runner.Step();
  EXPECT_NEAR(k->transform().position().x, 1.f, 1e-3);
  // More steps after the target is reached check that the move leaves no velocity behind to carry
  // the body past x = 1.
  runner.Step(5);
  EXPECT_NEAR(k->transform().position().x, 1.f, 1e-3);
}

TEST_F(PhysicsTest, PaintedTilesCollideAtOnceAndRebuildsSendNoNewEvents) {
  auto* map = Make("walls", {0, 0});
  auto* tiles = map->AddComponent<TilemapCollider2D>();
  CellColliderGrid g(10, 10);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 3; ++y) g.Set(x, y, CellCollider::Grid);
  g.Set(0, 3, CellCollider::Sprite);
  tiles->SetGrid(g);
  runner.Step();
  EXPECT_EQ(tiles->rects().size(), 2u);  // the 10x3 block and the cell on top of it
  // The floor's top is at y = 3 and the unit's lowest point at 3.6 - 0.5 = 3.1, so at 1 unit a
  // second it lands after about six steps. Its x of 4.5 keeps it clear of the extra cell at x
  // 0..1.
  auto* unit = Body("unit", {4.5f, 3.6f}, BodyType2D::Dynamic, 0.5f);
  auto* probe = unit->AddComponent<Probe>();
  unit->GetComponent<Rigidbody2D>()->setVelocity({0, -1});
  runner.Step(30);
  EXPECT_EQ(probe->Count("hit:walls"), 1);
  // Paint a wall far away and flush at once: the new cell collides before any step.
  EXPECT_EQ(Physics2D::OverlapCircle({8.5f, 8.5f}, 0.1f), nullptr);
  // SetCell only records the change, so the query after it still finds nothing.
  // ProcessTilemapChanges rebuilds the shapes without waiting for a step.
  tiles->SetCell(8, 8, CellCollider::Grid);
  EXPECT_EQ(Physics2D::OverlapCircle({8.5f, 8.5f}, 0.1f), nullptr);
  tiles->ProcessTilemapChanges();
  EXPECT_EQ(Physics2D::OverlapCircle({8.5f, 8.5f}, 0.1f), tiles);
  runner.Step(5);
  // The unit still rests on the floor of walls; the rebuild under it said nothing.
  EXPECT_EQ(probe->log, (std::vector<std::string>{"hit:walls"}));
  // Clearing the floor lets it go, with one exit.
  tiles->Clear();
  // Bodies in these scenes do not fall by themselves, so the unit needs a push. One second at 1
  // unit a second takes it from about 3.5 to 2.5, below the old floor top.
  unit->GetComponent<Rigidbody2D>()->setVelocity({0, -1});
  runner.Step(60);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"hit:walls", "unhit:walls"}));
  EXPECT_LT(unit->transform().position().y, 3.f);
}

TEST_F(PhysicsTest, HandlersMayReturnObjectsToThePoolMidDispatch) {
  // Every hit sends the unit back to the pool; the other shots' events must not touch it.
  auto* unit = Body("unit", {0, 0}, BodyType2D::Dynamic, 0.5f);
  // Deactivating the unit sends its exit from inside the enter handler, so the base call comes
  // first to keep the enter ahead of the exit in the log.
  struct Returner : Probe {
    void OnTriggerEnter2D(Collider2D& o) override {
      Probe::OnTriggerEnter2D(o);
      o.gameObject().SetActive(false);
    }
  };
  std::vector<Returner*> probes;
  // The shots stand at x 0, 0.1 and 0.2, all over the unit, so three enters are due in the same
  // step. The first handler to run removes the unit, and the other two must then go unsent.
  for (int i = 0; i < 3; ++i) {
    auto* shot = Body(Tag("shot", std::to_string(i)), {0.1f * i, 0}, BodyType2D::Kinematic, 0.2f, true);
    probes.push_back(shot->AddComponent<Returner>());
  }
  runner.Step(2);
  int enters = 0, exits = 0;
  for (auto* p : probes) enters += p->Count("enter:unit"), exits += p->Count("exit:unit");
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);  // only the shot that heard the unit come in hears it go
  EXPECT_FALSE(unit->activeSelf());
  Destroy(unit);
  runner.Step(2);
}

TEST_F(PhysicsTest, PolygonCollidersConcaveAndConvex) {
  auto* l = Make("L", {0, 0});
  // An L of two unit squares wide; its notch at (1.5, 1.5) is empty.
  l->AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_TRUE(l->GetComponent<Collider2D>()->OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(l->GetComponent<Collider2D>()->OverlapPoint({1.5f, 0.5f}));
  EXPECT_FALSE(l->GetComponent<Collider2D>()->OverlapPoint({1.5f, 1.5f}));
  auto* tri = Make("tri", {5, 0});
  tri->AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {0, 1}, {1, 0}});  // clockwise is fine
  EXPECT_TRUE(tri->GetComponent<Collider2D>()->OverlapPoint({5.2f, 0.2f}));
  // A Box2D polygon is convex, so the L has to be made of several pieces, while a triangle stays
  // whole in one fixture.
  EXPECT_EQ(tri->GetComponent<Collider2D>()->fixtures().size(), 1u);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, ChildTriggerRidesOnTheActorsBodyAndBothHearIt) {
  // A unit actor: the collider comes before the body, and its radar is a child object.
  auto* actor = Make("actor", {0, 0});
  // There is no body yet when this collider is made. It has to move over to the one added next,
  // which the attachedRigidbody check confirms.
  actor->AddComponent<CircleCollider2D>(0.4f);
  auto* rb = actor->AddComponent<Rigidbody2D>(BodyType2D::Dynamic);
  auto* actorProbe = actor->AddComponent<Probe>();
  auto* radar = GameObject::Create("radar", &actor->transform());
  auto* range = radar->AddComponent<CircleCollider2D>(1.5f);
  range->setIsTrigger(true);
  auto* radarProbe = radar->AddComponent<Probe>();
  EXPECT_EQ(actor->GetComponent<Collider2D>()->attachedRigidbody(), rb);
  EXPECT_EQ(range->attachedRigidbody(), rb);
  EXPECT_EQ(range->body(), rb->body());

  // The enemy's near side is at 4 - 0.4 = 3.6, out of the radar's reach of 1.5 until the actor
  // passes x = 2.1. At x = 3 the actor's own circle ends at 3.4, so the two never collide and its
  // speed stays undisturbed.
  auto* enemy = Body("enemy", {4, 0}, BodyType2D::Dynamic, 0.4f);
  runner.Step(2);
  EXPECT_TRUE(radarProbe->log.empty());
  rb->setVelocity({2, 0});  // the radar moves with the actor's body
  runner.Step(90);
  EXPECT_NEAR(actor->transform().position().x, 3, 0.05f);
  EXPECT_NEAR(radar->transform().position().x, 3, 0.05f);
  EXPECT_EQ(radarProbe->Count("enter:enemy"), 1);
  EXPECT_EQ(actorProbe->Count("enter:enemy"), 1);  // the body's object hears its children's triggers
  (void)enemy;
}

TEST_F(PhysicsTest, ChangingATriggersRadiusSettlesPairsWithoutReentering) {
  auto* radarGo = Make("radar", {0, 0});
  auto* radar = radarGo->AddComponent<CircleCollider2D>(2.f);
  radar->setIsTrigger(true);
  auto* probe = radarGo->AddComponent<Probe>();
  Body("near", {1, 0}, BodyType2D::Dynamic, 0.3f);
  Body("far", {3, 0}, BodyType2D::Dynamic, 0.3f);
  runner.Step();
  EXPECT_EQ(probe->log, (std::vector<std::string>{"enter:near"}));
  // Near still overlaps after the change, so it must not enter again. Only far, whose near side is
  // at 3 - 0.3 = 2.7, is new.
  radar->setRadius(4);
  runner.Step();
  EXPECT_EQ(probe->log, (std::vector<std::string>{"enter:near", "enter:far"}));
  // Now both are out of reach, near by 0.7 against 0.5, and each gets one exit.
  radar->setRadius(0.5f);
  runner.Step();
  EXPECT_EQ(probe->log, (std::vector<std::string>{"enter:near", "enter:far", "exit:near", "exit:far"}));
}

// Same scene, same steps: same positions and the same events in the same order.
TEST_F(PhysicsTest, RunsRepeatExactly) {
  auto run = [this] {
    std::vector<GameObject*> made;
    auto* log = Make("log", {0, 0});
    auto* zone = log->AddComponent<CircleCollider2D>(3.f);
    zone->setIsTrigger(true);
    auto* probe = log->AddComponent<Probe>();
    made.push_back(log);
    // Six columns by five rows, 1.1 apart with a diameter of 1, so no two units overlap at the
    // start. Velocities come from the index and not from a random source: i = 3 gives (21 % 5 - 2,
    // 9 % 5 - 2) = (-1, 2).
    for (int i = 0; i < 30; ++i) {
      auto* u = Body(Tag("u", std::to_string(i)), {static_cast<float>(i % 6) * 1.1f - 3, static_cast<float>(i / 6) * 1.1f - 3},
                     BodyType2D::Dynamic, 0.5f);
      u->GetComponent<Rigidbody2D>()->setVelocity({static_cast<float>((i * 7) % 5) - 2, static_cast<float>((i * 3) % 5) - 2});
      made.push_back(u);
    }
    runner.Step(120);
    std::vector<float> out;
    for (auto* go : made) out.push_back(go->transform().position().x), out.push_back(go->transform().position().y);
    // Copied before the objects go: the probe dies with its object, and destroying the zone would
    // add exits to its log.
    std::vector<std::string> events = probe->log;
    for (auto* go : made) DestroyImmediate(go);
    return std::make_pair(out, events);
  };
  auto a = run(), b = run();
  // Positions are compared for exact equality, without a tolerance, since the smallest drift
  // between runs would count as a difference.
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.second, b.second);
  // Two empty logs would also be equal, so this makes sure there were events to compare.
  EXPECT_FALSE(a.second.empty());
}

}  // namespace

namespace {

// Bad numbers from game code (a normalised zero vector, a division by zero) must leave the world
// as it was rather than poison Box2D's tree for every body.
TEST_F(PhysicsTest, NonFiniteInputsLeaveTheWorldUnchanged) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  auto* unit = Body("unit", {1, 1}, BodyType2D::Dynamic, 0.5f);
  auto* rb = unit->GetComponent<Rigidbody2D>();
  auto* other = Body("other", {5, 5}, BodyType2D::Dynamic, 0.5f);
  for (Vec2 bad : {Vec2{nan, 0}, Vec2{0, inf}, Vec2{-inf, nan}}) {
    rb->setVelocity(bad);
    rb->AddForce(bad, ForceMode2D::Impulse);
    rb->AddForce(bad);
    rb->MovePosition(bad);
    unit->GetComponent<CircleCollider2D>()->setOffset(bad);
    // Picks a component that is not finite in each case: NaN for (NaN, 0), infinity for (0, inf),
    // and NaN again for (-inf, NaN), as -inf is not NaN and the choice falls to y.
    unit->GetComponent<CircleCollider2D>()->setRadius(std::isnan(bad.x) ? bad.x : bad.y);
    EXPECT_TRUE(Physics2D::OverlapCircleAll(bad, 1).empty());
    runner.Step(2);
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
    EXPECT_EQ(unit->transform().position(), Vec3(1, 1, 0));
  }
  // A transform gone NaN keeps the body where it was.
  unit->transform().setPosition({nan, 1, 0});
  runner.Step(2);
  EXPECT_EQ(rb->position(), Vec2(1, 1));
  unit->transform().setPosition({1, 1, 0});
  // Finding the other unit where it was shows that the bad values did not spread to bodies that
  // never received them.
  auto found = Physics2D::OverlapCircleAll({5, 5}, 0.1f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->gameObject(), other);
  EXPECT_EQ(Physics2D::OverlapCircleAll({1.45f, 1}, 0.01f).size(), 1u);  // radius 0.5 kept
}

}  // namespace
