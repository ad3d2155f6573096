/*
 * Checks a single NPC model: its fixed health, what it passes to its actor, how its behaviour is
 * chosen and ticked, and how the hero comes to talk to it. Fake actors record states, positions
 * and actions without carrying them out, and installed test behaviours write to a journal.
 * Behaviours are made when an actor is bound, so InstallBehaviours has to come before SetActor.
 */
#include <gtest/gtest.h>

#include "model/combat/CombatDoubles.h"
#include "model/npc/NpcFixture.h"

namespace kv::testing {
namespace {

class NpcTest : public NpcTestBase {};

TEST_F(NpcTest, CannotBeHurtAndAKillOnlyEndsItsActor) {
  auto npc = Booted(kStill, {4, 5});
  FakeNpcActor actor;
  npc->SetActor(&actor);
  EXPECT_EQ(npc->state(), KvUnitState::Idle);
  EXPECT_EQ(npc->key(), KvUnitKey(KvUnitType::Npc, kStill));
  EXPECT_EQ(npc->no(), npc->code());
  EXPECT_EQ(npc->gatePos(), (KvVec{4, 5}));
  EXPECT_EQ(npc->camFocusPos().z, 0);
  EXPECT_EQ(npc->stats(), nullptr);

  KvDamageSet hit;
  hit.damages.push_back(KvDamage{});
  EXPECT_EQ(npc->Hit(hit), 0);
  npc->Kill();
  npc->Kill();
  // Each Kill is passed on to the actor, without a check for an earlier one, while the NPC itself
  // stays alive at 100 health.
  EXPECT_EQ(actor.deaths, 2);
  EXPECT_FALSE(npc->IsDead());
  EXPECT_EQ(npc->hp(), 100);
  EXPECT_EQ(npc->hpRate(), 1);
  EXPECT_EQ(npc->state(), KvUnitState::Idle);
  EXPECT_NE(npcs().Get(kStill), nullptr);  // the script that removes an NPC deletes its record itself
}

TEST_F(NpcTest, StateAndPositionReachTheActorOnlyWhenTheyChange) {
  auto npc = Booted(kStill);
  npc->SetState(KvUnitState::Walk);  // no actor yet: kept, told to nobody
  FakeNpcActor actor;
  npc->SetActor(&actor);
  npc->SetState(KvUnitState::Walk);
  npc->SetState(KvUnitState::Death);  // no death guard
  npc->SetState(KvUnitState::Idle);
  // Setting Walk a second time is missing from the list because the state did not change. Leaving
  // Death for Idle is allowed and reported.
  EXPECT_EQ(actor.states, (std::vector<std::pair<KvUnitState, KvUnitState>>{
                              {KvUnitState::Walk, KvUnitState::Death}, {KvUnitState::Death, KvUnitState::Idle}}));

  npc->SetPosition({7, 8});
  EXPECT_EQ(npcs().Get(kStill)->pos, (KvVec{7, 8}));
  EXPECT_EQ(actor.positions, (std::vector<KvVec>{{7, 8}}));

  npc->direction({1, 0});
  npc->WalkTo({2, 3});
  ASSERT_EQ(actor.actions.size(), 1u);
  const KvUnitAction& walk = *actor.actions[0];
  EXPECT_EQ(walk.type, KvUnitActionType::Walk);
  EXPECT_EQ(walk.to, (KvVec{2, 3}));
  EXPECT_EQ(walk.range, 0);
  EXPECT_TRUE(walk.target.IsEmpty());
  // Ordering a walk does not turn the NPC; the direction set before it stays.
  EXPECT_EQ(npc->direction(), (KvVec{1, 0}));
}

TEST_F(NpcTest, TheRulePatternChoosesTheBehaviourWhenAnActorIsBound) {
  struct Case {
    int code;
    std::vector<std::string> journal;
  };
  InstallBehaviours();
  for (const Case& c : {Case{kStill, {}}, Case{kWanderer, {"boot RandomWalk Npc-3"}},
                        Case{kFollower, {"boot Follow Npc-5"}}}) {
    SCOPED_TRACE(c.code);
    journal.clear();
    auto npc = Booted(c.code);
    EXPECT_EQ(npc->ai, nullptr);  // booting alone makes none
    FakeNpcActor actor;
    npc->SetActor(&actor);
    EXPECT_EQ(journal, c.journal);
    // A behaviour exists exactly when one wrote its boot entry, so kStill has neither.
    EXPECT_EQ(npc->ai != nullptr, !c.journal.empty());
    npc->RemoveActor();
    EXPECT_EQ(npc->ai, nullptr);
    EXPECT_EQ(npc->actor, nullptr);
  }

  // The actor can still be bound without a maker; the NPC then simply has no behaviour.
  KvNpcAIFactory::SetMaker({});  // the behaviour code is not installed
  auto follower = Booted(kFollower);
  FakeNpcActor actor;
  follower->SetActor(&actor);
  EXPECT_EQ(follower->ai, nullptr);
}

TEST_F(NpcTest, TheBehaviourTicksOnlyWithAnActorAndNoScriptPlaying) {
  InstallBehaviours();
  auto npc = Booted(kWanderer);
  npc->OnTick(world().clock);
  FakeNpcActor actor;
  npc->SetActor(&actor);
  // Removes the boot entry, so that of the three ticks below the two outside the script are what
  // remains.
  journal.clear();
  npc->OnTick(world().clock);
  world().scriptPlaying = true;
  npc->OnTick(world().clock);
  world().scriptPlaying = false;
  npc->OnTick(world().clock);
  EXPECT_EQ(journal, (std::vector<std::string>{"tick", "tick"}));
}

TEST_F(NpcTest, TheHeroWalksUpToTheNpcAndThenTalks) {
  auto npc = Booted(kFollower, {6, 2});
  npc->OnTarget(hero.get());
  ASSERT_EQ(heroActor.actions.size(), 1u);
  KvUnitActionPtr walk = heroActor.actions[0];
  EXPECT_EQ(walk->type, KvUnitActionType::Walk);
  EXPECT_EQ(walk->target, npc->key());
  EXPECT_EQ(walk->range, 1.5f);
  EXPECT_FALSE(walk->irrevocable);
  ASSERT_TRUE(walk->onDone);

  // The fake actor never finishes a walk, so the test calls the callback itself. The talk is
  // queued from there and not by OnTarget.
  walk->onDone();
  ASSERT_EQ(heroActor.actions.size(), 2u);
  const KvUnitAction& talk = *heroActor.actions[1];
  EXPECT_EQ(talk.type, KvUnitActionType::Talk);
  EXPECT_EQ(talk.target, npc->key());
  EXPECT_TRUE(talk.irrevocable);

  // A walk that ends after the NPC has left the scene starts no talk.
  npc->OnTarget(hero.get());
  // Keeps its own handle on the action, so the callback can still be run once the NPC is gone. It
  // must notice that the NPC no longer exists; the count of 3 is the first walk, the talk and this
  // second walk.
  walk = heroActor.actions.back();
  npc.reset();
  walk->onDone();
  EXPECT_EQ(heroActor.actions.size(), 3u);
}

TEST_F(NpcTest, ACodeWithoutARuleRowIsLoggedAndStandsWithoutBehaviour) {
  InstallBehaviours();
  // The record can be created without a rule row; the gap is noticed at Boot, which logs it and
  // carries on.
  auto record = npcs().NewNpc(KvAreaKey::village, 9, {1, 1});
  auto npc = std::make_shared<KvNpc>(record);
  LogCapture log;
  npc->Boot(world());
  EXPECT_TRUE(log.Has("No npc rule for 9"));
  FakeNpcActor actor;
  npc->SetActor(&actor);
  EXPECT_EQ(npc->ai, nullptr);
  EXPECT_TRUE(journal.empty());
  npc->OnTick(world().clock);  // still ticks safely
}

}  // namespace
}  // namespace kv::testing
