// What goes into a unit radar's sets through the physics world: bodies entering and leaving the
// circle between fixed steps, in the body set-ups the game uses, and the colliders that are no unit.
#include <functional>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "presentation/radar/RadarFixture.h"
#include "presentation/unit/KvColliderTag.h"
#include "presentation/unit/KvUnitActorCoreAnimator.h"

namespace radartest {
namespace {

using kv::KvUnitType;

// Moves real bodies in and out of a booted radar's circle and steps the physics, then checks the
// enter and exit events together with the sets. A change of position counts only after the next
// step, so each move is followed by a Step before anything is expected. Unit bodies have a radius
// of 0.25, so with a radar of radius 1 they touch it when the centres are less than 1.25 apart.
// The entered and exited lists belong to the fixture and keep growing, so tests that run through
// several cases clear what they compare.
class RadarMembershipTest : public RadarTest {};

TEST_F(RadarMembershipTest, EachKindGoesToItsSetInEntryOrderAndALateEntryTakesTheLeaversPlace) {
  kv::KvUnitRadar* radar = BootedRadar({0, 0}, 1);
  kv::KvEnemy* e1 = units.Enemy();
  kv::KvEnemy* e2 = units.Enemy();
  kv::KvEnemy* e3 = units.Enemy();
  kv::KvEnemy* e4 = units.Enemy();
  kv::KvHero* hero = units.Hero();
  kv::KvNpc* npc = units.Npc();
  kv::KvObject* object = units.Object();
  kv::KvResource* resource = units.Resource();
  kv::KvBuilding* building = units.Building();
  kv::KvPet* pet = units.Pet();
  // Every body waits outside; each step lets one in.
  const std::vector<KvUnit*> order = {e1, e2, hero, e3, npc, object, resource, building, pet};
  std::vector<GameObject*> bodies;
  // The bodies wait at x = 10, 12 and so on up to 26, well beyond the reach of 1.25.
  for (size_t i = 0; i < order.size(); ++i) bodies.push_back(Body(order[i], {10.f + 2.f * static_cast<float>(i), 0}));
  GameObject* late = Body(e4, {-10, 0});
  // This step shows that bodies outside raise no event when they first appear in physics.
  runner.Step();
  EXPECT_TRUE(entered.empty());
  // One body per step makes the entry order certain; several entering in the same step would leave
  // it to the physics. The last stands at (0.8, 0.3), about 0.85 from the centre, so all of them
  // stay inside.
  for (size_t i = 0; i < order.size(); ++i) {
    MoveTo(bodies[i], {0.1f * static_cast<float>(i), 0.3f});
    runner.Step();
  }
  // Pets go into no set but are announced like the others.
  EXPECT_EQ(entered, order);
  // The hero came in between e2 and e3 but sits in its own set and leaves no gap here.
  EXPECT_EQ(radar->GetUnits(KvUnitType::Enemy), (std::vector<KvUnit*>{e1, e2, e3}));
  EXPECT_EQ(radar->GetUnits(KvUnitType::Hero), (std::vector<KvUnit*>{hero}));
  EXPECT_EQ(radar->GetUnits(KvUnitType::Npc), (std::vector<KvUnit*>{npc}));
  EXPECT_EQ(radar->GetUnits(KvUnitType::Object), (std::vector<KvUnit*>{object}));
  EXPECT_EQ(radar->GetUnits(KvUnitType::Resource), (std::vector<KvUnit*>{resource}));
  EXPECT_EQ(radar->GetUnits(KvUnitType::Building), (std::vector<KvUnit*>{building}));
  EXPECT_EQ(radar->enemyCount(), 3);

  // Only e2 moves, so it alone may be reported as gone.
  MoveTo(bodies[1], {10, 10});
  runner.Step();
  EXPECT_EQ(exited, (std::vector<KvUnit*>{e2}));
  EXPECT_FALSE(radar->IsInRadar(*e2));
  // e4 comes in after e2 left and walks in e2's place, before e3.
  MoveTo(late, {-0.3f, 0});
  runner.Step();
  // After a removal the set's order is no longer the order of entry. Code that walks the set, such
  // as the nearest query on a tie, sees e4 before e3.
  EXPECT_EQ(radar->enemyUnits(), (std::vector<KvUnit*>{e1, e4, e3}));
  // Leaving the pet announces it too.
  MoveTo(bodies[8], {10, -10});
  runner.Step();
  EXPECT_EQ(exited, (std::vector<KvUnit*>{e2, pet}));
}

TEST_F(RadarMembershipTest, DeadEnemiesStayInTheSetButNoNearestQueryReturnsThem) {
  kv::KvUnitRadar* radar = BootedRadar({0, 0}, 2);
  // This enemy is dead before its body ever touches the circle.
  kv::KvEnemy* bornDead = units.Enemy({0, 0}, true);
  kv::KvEnemy* dying = units.Enemy({0.5f, 0});
  Body(bornDead, {0, 0});
  Body(dying, {0.5f, 0});
  runner.Step();
  ASSERT_EQ(radar->enemyCount(), 2) << "a dead unit goes in like a living one";
  // The asker is in the set itself and is not left out: as the only living enemy it gets itself
  // back.
  EXPECT_EQ(radar->GetNearestEnemy(*dying), dying);
  // Killing changes only the stats; no body moves and no topic fires, so nothing takes the unit
  // out of the set. Callers that walk the set must therefore expect dead units.
  Units::Kill(dying->dao->stats);
  runner.Step(3);
  EXPECT_EQ(radar->enemyUnits(), (std::vector<KvUnit*>{bornDead, dying}));
  EXPECT_TRUE(radar->IsInRadar(*bornDead));
  EXPECT_TRUE(radar->IsInRadar(*dying));
  EXPECT_EQ(radar->GetNearestEnemy(*dying), nullptr);
  EXPECT_EQ(radar->GetNearest(*dying, 0x1ff), nullptr);
}

// The radar meets unit bodies whatever carries either side: Box2D alone reports none of the pairs of
// two non-dynamic bodies.
TEST_F(RadarMembershipTest, EntersAndLeavesBetweenFixedStepsInTheGamesBodySetUps) {
  enum class RadarOn { OwnObject, KinematicActor };
  struct Case {
    const char* name;
    RadarOn radarOn;
    BodyKind body;
  };
  const Case cases[] = {
      {"own object, settled body", RadarOn::OwnObject, BodyKind::Static},
      {"own object, moving actor", RadarOn::OwnObject, BodyKind::Kinematic},
      {"own object, dynamic body", RadarOn::OwnObject, BodyKind::Dynamic},
      {"moving actor, settled body", RadarOn::KinematicActor, BodyKind::Static},
      {"moving actor, moving actor", RadarOn::KinematicActor, BodyKind::Kinematic},
      {"moving actor, dynamic body", RadarOn::KinematicActor, BodyKind::Dynamic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists are compared whole below, so events of the case before must not remain.
    entered.clear();
    exited.clear();
    GameObject* carrier = nullptr;
    kv::KvUnitRadar* radar = nullptr;
    if (c.radarOn == RadarOn::OwnObject) {
      radar = MakeRadar({0, 0}, 1);
      carrier = &radar->gameObject();
      // Nothing above it moves it: it rides on a kinematic body of its own.
      auto* rb = carrier->GetComponent<engine::Rigidbody2D>();
      ASSERT_NE(rb, nullptr);
      EXPECT_EQ(rb->bodyType(), engine::BodyType2D::Kinematic);
    } else {
      carrier = GameObject::Create("RadarActor", &stage->transform());
      carrier->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
      // The parent has to carry its rigidbody before the radar is created under it, because the
      // radar then gets none of its own.
      radar = MakeRadar({0, 0}, 1, &carrier->transform());
      EXPECT_EQ(radar->gameObject().GetComponent<engine::Rigidbody2D>(), nullptr) << "the actor's body carries it";
    }
    radar->Boot();
    // Listening comes after Boot because Boot clears the radar's listeners.
    Listen(*radar);
    kv::KvEnemy* enemy = units.Enemy();
    GameObject* body = Body(enemy, {5, 0}, c.body);
    runner.Step(2);
    EXPECT_TRUE(entered.empty());
    // The radar comes to the unit...
    MoveTo(carrier, {4.5f, 0});
    runner.Step();
    EXPECT_EQ(entered, (std::vector<KvUnit*>{enemy}));
    EXPECT_TRUE(radar->IsInRadar(*enemy));
    // ...and the unit goes away.
    MoveTo(body, {8, 0});
    runner.Step();
    EXPECT_EQ(exited, (std::vector<KvUnit*>{enemy}));
    EXPECT_FALSE(radar->IsInRadar(*enemy));
    // A radar left at 4.5 would take in the next case's enemy at 5 and add to the shared lists.
    engine::DestroyImmediate(carrier);
    engine::DestroyImmediate(body);
  }
}

TEST_F(RadarMembershipTest, TheUnitOfAColliderIsItsCoresElseItsAnimationRelaysElseNone) {
  kv::KvEnemy* viaCore = units.Enemy();
  kv::KvEnemy* viaRelay = units.Enemy();
  kv::KvEnemy* relayBehindCore = units.Enemy();
  struct Case {
    const char* name;
    // Puts onto the body's object the components that the unit is looked up from.
    std::function<void(GameObject&)> dress;
    KvUnit* unit;
  };
  const Case cases[] = {
      {"core", [&](GameObject& go) { go.AddComponent<kv::KvUnitActorCore>()->unit = viaCore; }, viaCore},
      {"animation relay", [&](GameObject& go) { go.AddComponent<kv::KvUnitActorCoreAnimator>()->unit = viaRelay; },
       viaRelay},
      {"core before relay",
       [&](GameObject& go) {
         // The relay is added first on purpose: a lookup that took the first component added would
         // give viaRelay and fail.
         go.AddComponent<kv::KvUnitActorCoreAnimator>()->unit = viaRelay;
         go.AddComponent<kv::KvUnitActorCore>()->unit = relayBehindCore;
       },
       relayBehindCore},
      {"a wall tag is no unit",
       [](GameObject& go) { go.AddComponent<kv::KvColliderTag>()->_colliderType = kv::KvUnitColliderType::Wall; },
       nullptr},
      {"a bare collider", [](GameObject&) {}, nullptr},
  };
  // One radar serves all the cases, so each body has to be gone before the next one comes.
  kv::KvUnitRadar* radar = BootedRadar({0, 0}, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    entered.clear();
    GameObject* go = GameObject::Create("Body", &stage->transform());
    go->transform().setPosition({5, 0, 0});
    go->AddComponent<engine::CircleCollider2D>(0.25f);
    c.dress(*go);
    // The lookup is asked directly first, then again through the trigger below, so a failure tells
    // which of the two is wrong.
    EXPECT_EQ(kv::UnitOfCollider(*go->GetComponent<engine::Collider2D>()), c.unit);
    MoveTo(go, {0.2f, 0});
    runner.Step();
    // A collider without a unit must raise no event at all, not an event with a null unit.
    EXPECT_EQ(entered, c.unit ? std::vector<KvUnit*>{c.unit} : std::vector<KvUnit*>{});
    engine::DestroyImmediate(go);
    // The object is destroyed while inside the circle; this step lets the radar take its unit out.
    runner.Step();
  }
  EXPECT_EQ(radar->enemyUnits(), std::vector<KvUnit*>{}) << "every body left with its object";
}

}  // namespace
}  // namespace radartest
