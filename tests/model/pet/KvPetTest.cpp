/*
 * Checks the pet model over its record: booting, moving, behaviour, ticks, damage and crowd
 * control. Much of its work needs an actor, so tests attach a FakePetActor that records each call
 * it is told about. AddCc only puts an entry in a waiting list; the next OnTick that is allowed to
 * run puts it into effect. The tests therefore add an entry, advance the clock, tick, and then
 * look at the life, the state and the actor's records.
 */
#include <gtest/gtest.h>

#include "model/pet/PetFixture.h"
#include "model/unit/KvUnitUtil.h"

namespace kv {
namespace {

using testing::FakePetActor;
using testing::FakePetAI;
using testing::LogCapture;

class KvPetTest : public ::testing::Test, public testing::PetServices {
protected:
  // The maker is static and outlives a test. Clearing it keeps later pets from calling a lambda
  // that refers to locals already gone.
  void TearDown() override { KvPet::SetAIMaker(nullptr); }

  static KvCc Dot(float perSecond, float remain) {
    // Cc takes the remaining time before the amount, the reverse of this helper's own order.
    KvCc cc = Cc(KvCcType::DotDamage, remain, perSecond);
    return cc;
  }
};

TEST_F(KvPetTest, BootReadsTheRowAndIdentity) {
  auto pet = MakePet(1, {2, 3});
  EXPECT_EQ(pet->state(), KvUnitState::Idle);
  EXPECT_EQ(pet->type(), KvUnitType::Pet);
  EXPECT_EQ(pet->key(), KvUnitKey(KvUnitType::Pet, 1));
  EXPECT_FLOAT_EQ(pet->radius(), 0.3f);
  EXPECT_FLOAT_EQ(pet->attackRange(), 2);
  EXPECT_EQ(pet->hp(), 100);
  EXPECT_EQ(pet->totalLife(), 100);
  EXPECT_EQ(pet->gatePos(), (KvVec{2, 3}));
  EXPECT_EQ(pet->GetName(), "pet.1.name");
  EXPECT_EQ(KvUnitUtil::ToPet(pet.get()), pet.get());
  EXPECT_EQ(KvUnitUtil::ToEnemy(pet.get()), nullptr);

  // Without Boot the state stays None, and asking for a target answers null.
  KvPet unbooted(pets.Get(1));
  EXPECT_EQ(unbooted.state(), KvUnitState::None);
  EXPECT_EQ(unbooted.target(), nullptr);
}

TEST_F(KvPetTest, SetPositionNeedsAnActor) {
  auto pet = MakePet(1, {2, 3});
  pet->SetPosition({7, 7});
  EXPECT_EQ(pet->dao->pos, (KvVec{2, 3}));

  FakePetActor actor;
  pet->SetActor(&actor);
  // Starts from Walk so that the return to Idle shows: setting a position also stops the current
  // action.
  pet->SetState(KvUnitState::Walk);
  pet->SetPosition({7, 7});
  EXPECT_EQ(pet->dao->pos, (KvVec{7, 7}));
  EXPECT_EQ(actor.moves, (std::vector<KvVec>{{7, 7}}));
  EXPECT_EQ(actor.stops, 1);
  EXPECT_EQ(pet->state(), KvUnitState::Idle);
}

TEST_F(KvPetTest, WalkToFacesTheDestinationAndQueuesAWalk) {
  auto pet = MakePet(1, {1, 1});
  FakePetActor actor;
  pet->SetActor(&actor);
  pet->WalkTo({4, 5});
  // From (1, 1) to (4, 5) is (3, 4) with length 5, which gives the unit direction (0.6, 0.8).
  EXPECT_NEAR(pet->direction().x, 0.6f, 1e-5f);
  EXPECT_NEAR(pet->direction().y, 0.8f, 1e-5f);
  ASSERT_EQ(actor.actions.size(), 1u);
  EXPECT_EQ(actor.actions[0]->type, KvUnitActionType::Walk);
  EXPECT_EQ(actor.actions[0]->to, (KvVec{4, 5}));

  // A step of 0.0001 is too short to give a direction, so the result is zero and not a unit
  // vector.
  pet->WalkTo({1.0001f, 1});
  EXPECT_EQ(pet->direction(), (KvVec{0, 0}));
}

TEST_F(KvPetTest, TheBehaviourComesFromTheRegisteredMakerOnlyWithAnActor) {
  FakePetActor actor;
  auto plain = MakePet(1);
  plain->SetActor(&actor);
  EXPECT_EQ(plain->ai, nullptr);

  FakePetAI* made = nullptr;
  float harness = 0;
  // The maker writes to locals of this test by reference and runs inside SetActor, not in MakePet,
  // which is why made is still null after the pet is built.
  KvPet::SetAIMaker([&made, &harness](float length) {
    harness = length;
    auto ai = std::make_unique<FakePetAI>();
    made = ai.get();
    return ai;
  });
  auto pet = MakePet(2);
  EXPECT_EQ(made, nullptr);
  pet->SetActor(&actor);
  ASSERT_NE(made, nullptr);
  EXPECT_FLOAT_EQ(harness, 4);
  EXPECT_EQ(made->booted, pet.get());
  pet->OnTick(world.clock);
  EXPECT_EQ(made->ticks, 1);
  // Removing the actor also drops the behaviour, so made must not be read after this.
  pet->RemoveActor();
  EXPECT_EQ(pet->ai, nullptr);
}

TEST_F(KvPetTest, TicksDoNothingWithoutActorDuringScriptsOrOnceDead) {
  auto pet = MakePet(1);
  pet->AddCc(Dot(10, 5));
  Advance(0.5f);
  pet->OnTick(world.clock);
  EXPECT_EQ(pet->hp(), 100);
  // The entry is still waiting, which shows that the tick stopped before it handled crowd control.
  EXPECT_EQ(pet->attached.size(), 1u);

  FakePetActor actor;
  pet->SetActor(&actor);
  world.scriptPlaying = true;
  pet->OnTick(world.clock);
  EXPECT_EQ(pet->hp(), 100);
  EXPECT_TRUE(actor.ccAttached.empty());

  world.scriptPlaying = false;
  pet->Kill();
  EXPECT_EQ(actor.deaths, 1);
  LogCapture log;
  // The entry added at the start is still waiting, and a dead pet's tick leaves it there.
  pet->OnTick(world.clock);
  EXPECT_TRUE(log.Has("pet dead"));
  EXPECT_TRUE(actor.ccAttached.empty());
}

TEST_F(KvPetTest, HitsDoNotHurtButDamageOverTimeCanKill) {
  auto pet = MakePet(1);
  FakePetActor actor;
  pet->SetActor(&actor);
  KvDamageSet hit = From(KvUnitKey(KvUnitType::Enemy, 1), {80, 80});
  EXPECT_FLOAT_EQ(pet->Hit(hit), 0);
  EXPECT_EQ(pet->hp(), 100);

  pet->AddCc(Dot(100, 3));  // 50 per half-second tick
  pet->OnTick(world.clock);
  // The first tick moves the entry out of the waiting list and at once takes 50 from 100. The
  // actor hears of it through OnHit, yet the pet doesn't go into Hurt.
  ASSERT_EQ(actor.ccAttached.size(), 1u);
  EXPECT_TRUE(pet->attached.empty());
  EXPECT_EQ(pet->hp(), 50);
  EXPECT_EQ(actor.hits, 1);
  EXPECT_EQ(pet->state(), KvUnitState::Idle);

  Advance(0.5f);
  pet->OnTick(world.clock);
  EXPECT_TRUE(pet->IsDead());
  EXPECT_EQ(pet->state(), KvUnitState::Death);
  EXPECT_EQ(actor.deaths, 1);
  // Death is final: a later change of state is ignored.
  pet->SetState(KvUnitState::Idle);
  EXPECT_EQ(pet->state(), KvUnitState::Death);
}

TEST_F(KvPetTest, HurtLastsUntilItsEntryExpires) {
  auto pet = MakePet(1);
  FakePetActor actor;
  pet->SetActor(&actor);
  pet->AddCc(Cc(KvCcType::Hurt, 0.35f));
  Advance(0.1f);
  pet->OnTick(world.clock);
  EXPECT_EQ(pet->state(), KvUnitState::Hurt);
  // The 0.35 s count from the tick that put the entry into effect. The pet is still Hurt 0.1, 0.2
  // and 0.3 s later, and the tick at 0.4 s ends it.
  for (int i = 0; i < 3; ++i) {
    Advance(0.1f);
    pet->OnTick(world.clock);
    EXPECT_EQ(pet->state(), KvUnitState::Hurt) << i;
  }
  EXPECT_TRUE(actor.ccRemoved.empty());
  Advance(0.1f);
  pet->OnTick(world.clock);
  ASSERT_EQ(actor.ccRemoved.size(), 1u);
  EXPECT_EQ(actor.ccRemoved[0].front().type, KvCcType::Hurt);
  EXPECT_EQ(pet->state(), KvUnitState::Idle);
  EXPECT_EQ(actor.states.back(), std::make_pair(KvUnitState::Hurt, KvUnitState::Idle));
}

TEST_F(KvPetTest, ATickFollowsTheHerosRadar) {
  auto pet = MakePet(1, {0, 0});
  FakePetActor actor;
  pet->SetActor(&actor);
  auto enemy = Seen({1, 0});
  // The tick does the search itself; nothing here calls the attack core.
  pet->OnTick(world.clock);
  EXPECT_EQ(pet->target(), enemy.get());

  KvDamageSet set = From(pet->key(), {6});
  pet->Attack(*enemy, set);
  EXPECT_EQ(enemy->hp(), 94);
}

}  // namespace
}  // namespace kv
