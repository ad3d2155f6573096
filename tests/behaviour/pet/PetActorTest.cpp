// The pet's actor and presenter: an actor per pet with its body, leash and light; actors go with the
// area and come back with the next one (never in the gym); at an area start the pet stands at the
// gate the hero came through; the queue's rules for hurt and dead pets.
#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Light2D.h"
#include "engine/render/Mesh.h"
#include "foundation/events/KvEventBus.h"
#include "model/area/KvArea.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/projectile/PxLineDrawer.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "support/LogCapture.h"
#include "behaviour/pet/PetFixture.h"

namespace pettest {
namespace {

using kv::KvUnitState;

class PetActorTest : public PetSceneTest {};

TEST_F(PetActorTest, TheHerosPetIsShownWithItsBodyLeashAndLight) {
  kv::KvPetActor* a = actorOf(pet);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject().name(), "Pet101:" + std::to_string(pet->no()));
  EXPECT_EQ(petPresenter()->actors.at(pet->key()), a);
  ASSERT_NE(a->core_, nullptr);
  EXPECT_EQ(a->core_->code(), 1);
  EXPECT_EQ(&a->transform().parent()->gameObject(),
            presenter()->areaPresenter()->GetBucketFor(kv::KvUnitType::Pet));
  EXPECT_NE(pet->ai, nullptr);
  EXPECT_EQ(a->debugBT, &aiOf(pet)->tree);
  // The record follows the actor.
  runner.Step(2);
  EXPECT_LT(pet->pos().Subtract(a->pos()).Len(), 1e-4f);

  // The leash is drawn, and from its lower end upwards.
  ASSERT_NE(a->harness, nullptr);
  EXPECT_EQ(a->harness->pet, pet);
  EXPECT_EQ(a->harness->hero, hero());
  ASSERT_TRUE(a->harness->line->rd && a->harness->line->rd->mesh);
  EXPECT_FALSE(a->harness->line->rd->mesh->vertices.empty());
  EXPECT_EQ(a->harness->line->color, (engine::Color{0, 0, 0, 0.5f}));

  kv::KvPetHarness* leash = a->harness;
  struct Case {
    kv::KvVec heroAt, petAt;
    kv::KvPetHarness::Segment segment;
  };
  // dy is measured from 0.1 under the hero to 0.01 under the pet; the leash starts 0.25 up.
  const Case cases[] = {
      {{12, 12}, {10, 10}, {0, 0.25f, 2, 1.91f}},
      {{8, 9}, {10, 10}, {-2, -1.09f + 0.25f, 2, 1.09f}},
      {{10, 10.09f}, {10, 10}, {0, 0.25f, 0, 0}},
  };
  const kv::KvVec heroAt = hero()->pos();
  for (const Case& c : cases) {
    hero()->dao->pos = c.heroAt;
    pet->dao->pos = c.petAt;
    const kv::KvPetHarness::Segment s = leash->Leash();
    EXPECT_NEAR(s.x, c.segment.x, 1e-4f);
    EXPECT_NEAR(s.y, c.segment.y, 1e-4f);
    EXPECT_NEAR(s.dx, c.segment.dx, 1e-4f);
    EXPECT_NEAR(s.dy, c.segment.dy, 1e-4f);
    EXPECT_GE(s.dy, 0) << "drawn upwards";
  }
  hero()->dao->pos = heroAt;

  // The pet's glow: none in full daylight, 0.4 in a black light, eased over the light box's time.
  ASSERT_NE(a->light, nullptr);
  a->SetLightColor({1, 1, 1, 1}, 0);
  EXPECT_FLOAT_EQ(a->light->color.a, 0);
  a->SetLightColor({0, 0, 0, 1}, 0);
  EXPECT_FLOAT_EQ(a->light->color.a, 0.4f);
  EXPECT_FLOAT_EQ(kv::KvPetActor::PetLightFor({0.5f, 0.5f, 0.5f, 1}).a, 0.2f);
  a->SetLightColor({1, 1, 1, 1}, 2);
  runner.Step(60);
  EXPECT_GT(a->light->color.a, 0.05f);
  EXPECT_LT(a->light->color.a, 0.35f);
  runner.Step(70);
  EXPECT_NEAR(a->light->color.a, 0, 1e-4f);
}

TEST_F(PetActorTest, ActorsGoWithTheAreaComeBackWithTheNextAndNeverInTheGym) {
  kv::KvPetActor* first = actorOf(pet);
  int returns = 0;
  world()->eventBus().onPetActorReturn.Add(this, [&](kv::KvPet* p) { returns += p == pet; });

  ASSERT_TRUE(EnterArea({99, 1}));
  EXPECT_EQ(returns, 1);
  EXPECT_TRUE(first->isInPool);
  EXPECT_EQ(pet->actor, nullptr);
  EXPECT_EQ(pet->ai, nullptr);
  EXPECT_TRUE(petPresenter()->actors.empty()) << "no pet in the gym";

  ASSERT_TRUE(EnterArea(kFloor));
  kv::KvPetActor* again = actorOf(pet);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(petPresenter()->actors.size(), 1u);
  EXPECT_TRUE(again->navOn());
  EXPECT_TRUE(again->collider2D->enabled());
  world()->eventBus().onPetActorReturn.RemoveAll(this);
}

TEST_F(PetActorTest, OnAreaStartThePetStandsAtTheGateItCameThroughOrBelowTheHero) {
  // Floor 1 -> floor 2 through floor 2's gate back to floor 1; then home after a death, by no gate.
  const std::pair<kv::KvAreaKey, kv::KvAreaEntranceMethod> entries[] = {
      {{1, 2}, kv::KvAreaEntranceMethod::Gate}, {kv::KvAreaKey::village, kv::KvAreaEntranceMethod::HeroBack}};
  for (const auto& [to, method] : entries) {
    bool started = false;
    world()->eventBus().onAreaStart.Add(this, [&](kv::KvAreaKey, kv::KvAreaKey, kv::KvUnit*) { started = true; });
    world()->ChangeArea({to, method});
    ASSERT_TRUE(runner.RunUntil([&] { return started; }, 300)) << to.code();
    world()->eventBus().onAreaStart.RemoveAll(this);
    kv::KvPetActor* a = actorOf(pet);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->collider2D->enabled()) << "colliders off while the pets are placed";
    runner.Step(1);
    kv::KvUnit* gate = world()->lastGate;
    kv::KvVec expected = hero()->pos().Add({0, -0.5f});
    if (gate && gate->type() == kv::KvUnitType::Object) {
      ASSERT_NE(gate->core(), nullptr);
      const engine::Vec3 anchor = gate->core()->gateAnchorPosition();
      expected = {anchor.x, anchor.y};
    }
    EXPECT_LT(pet->pos().Subtract(expected).Len(), 1e-3f) << to.code() << " gate " << (gate != nullptr);
    EXPECT_LT(a->pos().Subtract(expected).Len(), 1e-3f);
    EXPECT_EQ(pet->state(), KvUnitState::Idle);
    if (method == kv::KvAreaEntranceMethod::Gate) {
      EXPECT_TRUE(gate && gate->type() == kv::KvUnitType::Object) << "floor 2 has a gate back to floor 1";
    } else {
      EXPECT_EQ(gate, nullptr);
    }
    ASSERT_TRUE(runner.RunUntil([&] { return a->navOn() && a->collider2D->enabled(); }, 20));
  }
}

TEST_F(PetActorTest, QueueRulesForHurtAndDeadPets) {
  kv::KvPetActor* a = actorOf(pet);
  // A walk far away is stopped by an empty list.
  auto walk = std::make_shared<kv::KvUnitAction>();
  walk->type = kv::KvUnitActionType::Walk;
  walk->to = pet->pos().Add({30, 0});
  a->PlayActions({walk});
  ASSERT_EQ(a->currentAction, walk);
  a->PlayActions({});
  EXPECT_EQ(a->currentAction, nullptr);
  EXPECT_TRUE(a->actions.empty());

  // A hurt crowd control plays Hurt and empties the queue; actions wait until it is over.
  a->PlayActions({walk});
  kv::KvCc hurt;
  hurt.type = kv::KvCcType::Hurt;
  hurt.remain = 0.5f;
  pet->AddCc(hurt);
  runner.Step(2);
  EXPECT_EQ(pet->state(), KvUnitState::Hurt);
  EXPECT_EQ(a->core_->currentAnim, KvUnitState::Hurt);
  EXPECT_EQ(a->currentAction, nullptr);
  a->PlayActions({walk});
  EXPECT_EQ(a->currentAction, nullptr) << "refused while hurt";
  ASSERT_TRUE(runner.RunUntil([&] { return pet->state() != KvUnitState::Hurt; }, 60));

  // An irrevocable action keeps its place.
  auto hold = std::make_shared<kv::KvUnitAction>(*walk);
  hold->irrevocable = true;
  a->PlayActions({hold});
  a->PlayActions({walk});
  EXPECT_EQ(a->currentAction, hold);
  a->StopAction();

  // A dead pet: the list is dropped and the actor goes back after its death clip.
  pet->dao->stats.Kill();
  a->PlayActions({});
  a->PlayActions({walk});
  EXPECT_EQ(a->currentAction, nullptr);
  a->OnDead();
  const float back = a->core_->GetAnimLen(KvUnitState::Death) + 0.3f;
  EXPECT_FALSE(a->navOn());
  runner.Step(static_cast<int>(back * 60) - 3);
  EXPECT_FALSE(a->isInPool);
  ASSERT_TRUE(runner.RunUntil([&] { return a->isInPool; }, 10));
  EXPECT_EQ(pet->actor, nullptr);
  EXPECT_EQ(petPresenter()->actors.count(pet->key()), 0u);
}

TEST_F(PetActorTest, APetWithoutABodyOrAnAttackIsLogged) {
  kvtest::LogCapture log;
  kv::KvPet* follower = GivePet(2);
  runner.Step(2);
  ASSERT_NE(actorOf(follower), nullptr);
  EXPECT_TRUE(log.Contains("No Attack for: 2", engine::LogType::Error));

  kv::KvPetFactory* factory = presenter()->unitFactory()->petFactory();
  kv::KvUnitActorCore* body = factory->cores.at(3);
  factory->cores.erase(3);
  kv::KvPet* ghost = GivePet(3);
  factory->cores[3] = body;
  EXPECT_TRUE(log.Contains("Pet 3 is not ready yet", engine::LogType::Error));
  EXPECT_EQ(ghost->actor, nullptr);
  EXPECT_EQ(petPresenter()->actors.size(), 2u);
}

}  // namespace
}  // namespace pettest
