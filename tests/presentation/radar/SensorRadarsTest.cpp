// The collision radar of a dashing body (what it bumps into: a unit's actor or a wall) and the hero
// radar of object bodies (the hero coming and going while it may interact).
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "presentation/radar/RadarFixture.h"
#include "presentation/unit/KvColliderTag.h"
#include "presentation/unit/KvUnitActor.h"
#include "support/LogCapture.h"

namespace radartest {
namespace {

// A moving kind's actor as the collision radar sees it.
class StandInActor : public kv::KvUnitActor {
public:
  KvUnit* who = nullptr;
  KvUnit* unit() const override { return who; }
  KvVec pos() const override {
    const engine::Vec3 p = transform().position();
    return {p.x, p.y};
  }
};

struct Hit {
  KvUnit* unit;  // none for a wall
  Vec2 point, normal;
};

class CollisionRadarTest : public RadarTest {
protected:
  // A dynamic body with a unit-sized circle at the origin, its radar booted and reporting to hits.
  kv::KvUnitCollisionRadar* MakeDasher() {
    GameObject* go = GameObject::Create("Dasher", &stage->transform());
    go->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Dynamic);
    go->AddComponent<engine::CircleCollider2D>(0.5f);
    auto* radar = go->AddComponent<kv::KvUnitCollisionRadar>();
    radar->Boot();
    Report(*radar);
    return radar;
  }
  void Report(kv::KvUnitCollisionRadar& radar) {
    radar.onHitWall = [this](Vec2 p, Vec2 n) { hits.push_back({nullptr, p, n}); };
    radar.onUnitEnter = [this](KvUnit* u, Vec2 p, Vec2 n) { hits.push_back({u, p, n}); };
  }
  // A solid unit square whose left face stands at x = 1.5, in front of the dasher.
  GameObject* Obstacle() {
    GameObject* go = GameObject::Create("Obstacle", &stage->transform());
    go->transform().setPosition({2, 0, 0});
    go->AddComponent<engine::BoxCollider2D>(Vec2{1, 1});
    return go;
  }
  void Dash(kv::KvUnitCollisionRadar& radar, int frames = 40) {
    radar.gameObject().GetComponent<engine::Rigidbody2D>()->setVelocity({6, 0});
    runner.Step(frames);
  }
  std::vector<Hit> hits;
};

TEST_F(CollisionRadarTest, ADashReportsTheUnitOfAnActorOrAWallAndIgnoresOtherObstacles) {
  kv::KvEnemy* target = units.Enemy();
  kv::KvObject* chest = units.Object();
  struct Case {
    const char* name;
    std::function<void(GameObject&)> dress;
    std::optional<KvUnit*> reported;  // unset: nothing; none: a wall
  };
  const Case cases[] = {
      {"an actor's unit",
       [&](GameObject& go) { go.AddComponent<StandInActor>()->who = target; }, target},
      {"a wall", [](GameObject& go) { go.AddComponent<kv::KvColliderTag>()->_colliderType = kv::KvUnitColliderType::Wall; },
       nullptr},
      {"an object's core, not a wall",
       [&](GameObject& go) {
         auto* core = go.AddComponent<kv::KvUnitActorCore>();
         core->_colliderType = kv::KvUnitColliderType::ObjectCore;
         core->unit = chest;
       },
       std::nullopt},
      {"an untagged collider", [](GameObject&) {}, std::nullopt},
      {"an actor without a unit", [](GameObject& go) { go.AddComponent<StandInActor>(); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hits.clear();
    kv::KvUnitCollisionRadar* dasher = MakeDasher();
    GameObject* obstacle = Obstacle();
    c.dress(*obstacle);
    Dash(*dasher);
    if (!c.reported) {
      EXPECT_TRUE(hits.empty());
    } else {
      ASSERT_EQ(hits.size(), 1u);
      EXPECT_EQ(hits[0].unit, *c.reported);
      // The first contact, on the obstacle's face, with the normal pointing back at the dasher.
      EXPECT_NEAR(hits[0].point.x, 1.5f, 0.05f);
      EXPECT_NEAR(hits[0].point.y, 0.f, 0.05f);
      EXPECT_NEAR(hits[0].normal.x, -1.f, 1e-3f);
      EXPECT_NEAR(hits[0].normal.y, 0.f, 1e-3f);
    }
    engine::DestroyImmediate(&dasher->gameObject());
    engine::DestroyImmediate(obstacle);
  }
}

TEST_F(CollisionRadarTest, OnlyItsOwnColliderCounts) {
  kv::KvUnitCollisionRadar* dasher = MakeDasher();
  // A bumper on the same body, reaching ahead of the radar's circle: it touches the wall first and
  // keeps the circle off it.
  GameObject* bumper = GameObject::Create("Bumper", &dasher->transform());
  bumper->transform().setLocalPosition({0.8f, 0, 0});
  bumper->AddComponent<engine::BoxCollider2D>(Vec2{0.4f, 0.4f});
  GameObject* wall = Obstacle();
  wall->AddComponent<kv::KvColliderTag>()->_colliderType = kv::KvUnitColliderType::Wall;
  Dash(*dasher);
  EXPECT_TRUE(hits.empty());
}

TEST_F(CollisionRadarTest, BootCountsOnceUnsetsTheCallbacksAndDisablingCountsBack) {
  GameObject* go = GameObject::Create("Dasher", &stage->transform());
  go->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Dynamic);
  auto* circle = go->AddComponent<engine::CircleCollider2D>(0.5f);
  auto* radar = go->AddComponent<kv::KvUnitCollisionRadar>();
  EXPECT_EQ(radar->col, circle);
  EXPECT_FALSE(circle->enabled()) << "created with its collider off";
  EXPECT_EQ(radar->world(), &world());
  kvtest::LogCapture log;
  radar->Boot();
  EXPECT_TRUE(log.messages.empty());
  EXPECT_TRUE(circle->enabled());
  EXPECT_EQ(radar->eventRefCount, 1);
  Report(*radar);
  radar->setEnabled(false);
  EXPECT_EQ(radar->eventRefCount, 0);
  EXPECT_FALSE(circle->enabled());
  EXPECT_TRUE(radar->onHitWall && radar->onUnitEnter) << "the callbacks live until the next boot";
  radar->setEnabled(true);
  radar->Boot();
  EXPECT_FALSE(radar->onHitWall);
  EXPECT_FALSE(radar->onUnitEnter);
  radar->Boot();
  EXPECT_EQ(radar->eventRefCount, 2);
  EXPECT_TRUE(log.Contains("Event ref count has some bugs", engine::LogType::Error));
}

class HeroRadarTest : public RadarTest {
protected:
  // A gate's trigger at the origin; what it reports goes to enters and exits.
  kv::KvHeroRadar* MakeGate() {
    GameObject* go = GameObject::Create("Gate", &stage->transform());
    go->AddComponent<engine::CircleCollider2D>(1.f)->setIsTrigger(true);
    auto* radar = go->AddComponent<kv::KvHeroRadar>();
    radar->onHeroEnter.Add(this, [this](kv::KvHero* h) { enters.push_back(h); });
    radar->onHeroExit.Add(this, [this](kv::KvHero* h) { exits.push_back(h); });
    return radar;
  }
  std::vector<kv::KvHero*> enters, exits;
};

TEST_F(HeroRadarTest, ReportsTheHeroWhileItMayInteractAndAlwaysTheExitOfAReportedEntry) {
  struct Case {
    const char* name;
    bool interactAtEntry, interactAtExit;
    size_t enters, exits;
  };
  const Case cases[] = {
      {"interacting throughout", true, true, 1, 1},
      // The hero must not stay present for the gate after it left.
      {"interaction switched off inside", true, false, 1, 1},
      {"never interacting", false, false, 0, 0},
      {"interaction switched on inside", false, true, 0, 1},
  };
  MakeGate();
  // The gate's trigger rides on a body of its own, so it meets a settled hero body too.
  const std::pair<BodyKind, const char*> bodies[] = {
      {BodyKind::Kinematic, "moving actor"}, {BodyKind::Dynamic, "dynamic body"}, {BodyKind::Static, "settled body"}};
  for (const auto& [kind, bodyName] : bodies) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + bodyName);
      enters.clear();
      exits.clear();
      kv::KvHero* hero = units.Hero();
      GameObject* actor = Body(hero, {5, 0}, kind);
      runner.Step();
      hero->TurnInteration(c.interactAtEntry);
      MoveTo(actor, {0.5f, 0});
      runner.Step();
      EXPECT_EQ(enters.size(), c.enters);
      hero->TurnInteration(c.interactAtExit);
      MoveTo(actor, {5, 0});
      runner.Step();
      EXPECT_EQ(exits.size(), c.exits);
      for (kv::KvHero* h : enters) EXPECT_EQ(h, hero);
      for (kv::KvHero* h : exits) EXPECT_EQ(h, hero);
      engine::DestroyImmediate(actor);
    }
  }
}

TEST_F(HeroRadarTest, OtherUnitsAreNotTheHero) {
  MakeGate();
  GameObject* enemy = Body(units.Enemy(), {5, 0}, BodyKind::Kinematic);
  GameObject* pet = Body(units.Pet(), {-5, 0}, BodyKind::Kinematic);
  runner.Step();
  MoveTo(enemy, {0.5f, 0});
  MoveTo(pet, {-0.5f, 0});
  runner.Step();
  MoveTo(enemy, {5, 0});
  runner.Step();
  EXPECT_TRUE(enters.empty());
  EXPECT_TRUE(exits.empty());
}

}  // namespace
}  // namespace radartest
