// The hero actor's queue rules, walks, timed actions, knock-back and light, on the real actor in the
// painted village.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light2D.h"
#include "model/rules/RuleService.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "behaviour/hero/HeroFixture.h"

namespace herotest {
namespace {

using kv::KvUnitActionType;
using kv::KvUnitState;

// Frame counts are turned into seconds with this step, and the tolerances below are given in
// frames.
constexpr float kFrame = 1.f / 60.f;

class HeroActorTest : public HeroSceneTest {};

TEST_F(HeroActorTest, QueueRules) {
  kv::KvHeroActor& a = *actor();
  // Names what must be current after the offer: the action already running, the last one of the
  // offered list, or none.
  enum class Runs { Setup, Offered, Nothing };
  struct Case {
    const char* what;
    bool irrevocable;
    bool stopFirst;
    std::vector<KvUnitActionType> offered;
    Runs runs;
  };
  const std::vector<Case> cases = {
      {"a new list replaces a revocable action", false, false, {KvUnitActionType::Wait}, Runs::Offered},
      {"an irrevocable action refuses the list", true, false, {KvUnitActionType::Wait}, Runs::Setup},
      {"a stopped irrevocable action refuses nothing", true, true, {KvUnitActionType::Wait}, Runs::Offered},
      {"a lone skill runs beside the queue", false, false, {KvUnitActionType::Skill1}, Runs::Setup},
      {"a skill in a longer list goes through the queue", false, false,
       {KvUnitActionType::Skill1, KvUnitActionType::Wait}, Runs::Offered},
      {"an empty list stops a living hero", false, false, {}, Runs::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have left a five-second action behind, perhaps an irrevocable one that
    // would refuse this case's setup.
    a.StopAction();
    runner.Step(1);
    // Five seconds far outlast the few frames of a case, so if this action is gone the queue rules
    // removed it and not its own end.
    kv::KvUnitActionPtr setup = Action(KvUnitActionType::Wait, 5000, c.irrevocable);
    a.PlayActions({setup});
    runner.Step(1);
    if (c.stopFirst) a.StopAction();
    std::vector<kv::KvUnitActionPtr> list;
    for (KvUnitActionType t : c.offered) list.push_back(Action(t, 5000));
    // Taken before the list is moved away. The last entry is the one to expect, since a leading
    // skill has ended by the time of the check.
    const kv::KvUnitActionPtr last = list.empty() ? nullptr : list.back();
    a.PlayActions(std::move(list));
    // A skill without a rule ends at once; one frame lets it.
    runner.Step(1);
    switch (c.runs) {
      case Runs::Setup: EXPECT_EQ(a.currentAction, setup); break;
      case Runs::Offered: EXPECT_EQ(a.currentAction, last); break;
      case Runs::Nothing: EXPECT_EQ(a.currentAction, nullptr); break;
    }
  }
  a.StopAction();
}

TEST_F(HeroActorTest, AnEmptyListLeavesADeadHeroAlone) {
  kv::KvHeroActor& a = *actor();
  a.PlayActions({Action(KvUnitActionType::Wait, 5000)});
  // Life drops to zero after the wait has started, so the empty list meets a dead hero with an
  // action still running.
  hero()->dao->stats.hpRate = 0;
  a.PlayActions({});
  EXPECT_TRUE(a.HasAction(KvUnitActionType::Wait));
  // Life is restored before the clean-up, so the hero does not leave this test dead.
  hero()->dao->stats.hpRate = 1;
  a.StopAction();
}

TEST_F(HeroActorTest, HurtLocksTheQueueForEightyPercentOfItsClip) {
  kv::KvHeroActor& a = *actor();
  // The lock is measured against the length of the clip in the art, so the test holds when the
  // clip is changed.
  const float clip = a.core_->GetAnimLen(KvUnitState::Hurt);
  ASSERT_GT(clip, 0.1f) << "the hero's art has a Hurt clip";
  a.PlayActions({Action(KvUnitActionType::Hurt)});
  EXPECT_EQ(hero()->state(), KvUnitState::Hurt);
  a.PlayActions({Action(KvUnitActionType::Wait, 5000)});
  EXPECT_EQ(a.currentAction->type, KvUnitActionType::Hurt) << "a hurt hero takes no orders";
  const int frames = StepUntilIdle(600);
  // A clip of 0.5 s, for example, should lock for 0.4 s or 24 frames, and 22 to 26 would pass.
  EXPECT_NEAR(frames * kFrame, 0.8f * clip, 2.5f * kFrame);
  EXPECT_EQ(hero()->state(), KvUnitState::Idle);
  a.PlayActions({Action(KvUnitActionType::Wait, 5000)});
  EXPECT_EQ(a.currentAction->type, KvUnitActionType::Wait);
  a.StopAction();
}

TEST_F(HeroActorTest, WaitLastsItsMilliseconds) {
  actor()->PlayActions({Action(KvUnitActionType::Wait, 500)});
  const int frames = StepUntilIdle(600);
  // 500 ms are 30 frames, and the tolerance admits 29 to 31.
  EXPECT_NEAR(frames * kFrame, 0.5f, 1.5f * kFrame);
}

TEST_F(HeroActorTest, AStateShowsOnTheNextFrameAndOnlyTheLastOfAFrame) {
  kv::KvHeroActor& a = *actor();
  hero()->SetState(KvUnitState::Jump);
  hero()->SetState(KvUnitState::Doing);
  // Setting a state does not touch the animation at once; the step below applies the last one set,
  // so Jump is never expected to show.
  EXPECT_NE(a.core_->currentAnim, KvUnitState::Doing);
  runner.Step(1);
  EXPECT_EQ(a.core_->currentAnim, KvUnitState::Doing);
  hero()->SetState(KvUnitState::Idle);
  runner.Step(1);
}

// Walks from where the hero stands to a free spot two units away and back.
TEST_F(HeroActorTest, AWalkOfRangeZeroEndsOnItsPointAndAWiderOneWithinItsRange) {
  kv::KvHeroActor& a = *actor();
  for (float range : {0.f, 0.5f}) {
    SCOPED_TRACE(range);
    // The goal is taken from where the hero stands now, so the second pass leads back from the end
    // of the first.
    const kv::KvVec to = hero()->pos().Add({range == 0 ? 2.f : -2.f, 0});
    a.PlayActions({WalkAction(to, range)});
    runner.Step(1);
    EXPECT_EQ(hero()->state(), KvUnitState::Walk);
    ASSERT_GT(StepUntilIdle(600), 0) << "the walk arrives";
    // The glide of a range-0 walk ends after the action.
    runner.Step(30);
    const float left = hero()->pos().Subtract(to).Len();
    if (range == 0) {
      EXPECT_LT(left, 1e-3f);
    } else {
      EXPECT_LT(left, 0.5f);
      // The lower bound tells the two kinds of walk apart: a ranged walk that also glided onto its
      // point would end near 0.
      EXPECT_GT(left, 0.05f) << "a ranged walk stops as soon as it is close enough";
    }
    EXPECT_EQ(hero()->state(), KvUnitState::Idle);
  }
}

TEST_F(HeroActorTest, TheActionLoopFiresStartAndDoneAndCallbacksInOrder) {
  kv::KvHeroActor& a = *actor();
  std::vector<std::string> seen;
  // The listeners are registered under this test object, the key by which RemoveAll drops them at
  // the end. They capture local variables, so they must not outlive the test body.
  a.onActionStart.Add(this, [&](const kv::KvUnitAction* act) { seen.push_back("start " + kv::EnumName(act->type)); });
  a.onActionDone.Add(this, [&](const kv::KvUnitAction* act) { seen.push_back("done " + kv::EnumName(act->type)); });
  auto first = Action(KvUnitActionType::Wait, 100);
  first->onStart = [&] { seen.push_back("onStart"); };
  first->onDone = [&] {
    seen.push_back("onDone");
    // Replacing the queue from a done callback keeps the new list whole.
    a.PlayActions({Action(KvUnitActionType::Stop), Action(KvUnitActionType::Wait, 50)});
  };
  a.PlayActions({first, Action(KvUnitActionType::Jump)});
  ASSERT_GT(StepUntilIdle(300), 0);
  // Each action's own onStart comes before the start event, but its onDone comes after the done
  // event. The queued Jump is missing because the first action's onDone replaced the list before
  // its turn.
  const std::vector<std::string> expected = {"onStart", "start Wait", "done Wait", "onDone",
                                             "start Stop", "done Stop", "start Wait", "done Wait"};
  EXPECT_EQ(seen, expected);
  a.onActionStart.RemoveAll(this);
  a.onActionDone.RemoveAll(this);
}

TEST_F(HeroActorTest, KnockBackMovesTheBodyAndGivesTheAgentBackOnceItSlows) {
  kv::KvHeroActor& a = *actor();
  const kv::KvVec start = hero()->pos();
  // A hit without power must neither move the body nor take its position away from the navigation
  // agent.
  kv::KvDamageSet still;
  a.OnHit(still);
  runner.Step(10);
  EXPECT_LT(hero()->pos().Subtract(start).Len(), 1e-3f) << "no power, no move";
  EXPECT_TRUE(a.nav->updatePosition());

  kv::KvDamageSet push;
  push.power = 6;
  push.direction = {0, 1};
  a.OnHit(push);
  // The push takes the position from the agent at once, before any frame has run, so the agent
  // cannot hold the body in place.
  EXPECT_FALSE(a.nav->updatePosition());
  runner.Step(2);
  // After two frames the body is still at least as fast as the recovery speed, so the hand-over
  // has yet to come.
  EXPECT_GE(a.rbody->velocity().Length(), kv::KvHeroActor::kRecoverSpeed);
  ASSERT_TRUE(runner.RunUntil([&] { return a.nav->updatePosition(); }, 120));
  // By the time the agent has the position back, the body has been brought to rest and not merely
  // slowed below the recovery speed.
  EXPECT_LT(a.rbody->velocity().Length(), 1e-3f);
  EXPECT_GT(hero()->pos().y - start.y, 0.1f) << "pushed along the hit's direction";
}

TEST_F(HeroActorTest, TheHeroLightGrowsAsTheAreaDarkens) {
  using engine::Color;
  // For these greys the alpha is 0.4 times the missing brightness: black gives 0.4, half grey 0.2
  // and white 0.
  EXPECT_NEAR(kv::KvHeroActor::HeroLightFor({0, 0, 0, 1}).a, 0.4f, 1e-6f);
  EXPECT_NEAR(kv::KvHeroActor::HeroLightFor({1, 1, 1, 1}).a, 0.f, 1e-6f);
  EXPECT_NEAR(kv::KvHeroActor::HeroLightFor({0.5f, 0.5f, 0.5f, 1}).a, 0.2f, 1e-6f);
  kv::KvHeroActor& a = *actor();
  // The change is eased over one second, so 30 frames land between the ends and 40 more pass the
  // 60 needed to finish.
  a.SetLightColor({0, 0, 0, 1}, 1);
  runner.Step(30);
  EXPECT_GT(a.light->color.a, 0.05f);
  EXPECT_LT(a.light->color.a, 0.35f) << "eased, half-way";
  runner.Step(40);
  EXPECT_NEAR(a.light->color.a, 0.4f, 1e-4f);
}

}  // namespace
}  // namespace herotest
