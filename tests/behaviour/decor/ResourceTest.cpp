// A minable resource on screen: a hit plays Hurt and returns to Idle when the clip ends, the last hit
// plays Death, and after the Death clip the actor and its body go back to the pool.
#include <gtest/gtest.h>

#include "behaviour/decor/DecorFixture.h"
#include "engine/testing/LogCapture.h"
#include "model/resource/KvResource.h"
#include "presentation/resource/KvResourceActor.h"
#include "presentation/resource/KvResourcePresenter.h"

namespace decortest {
namespace {

using kv::KvUnitState;

// Takes the first resource of a real floor through hits, death and regrowth. Hit sends damage to
// the model, the model's state decides which clip the actor's core plays, and the actor's end
// shows in the presenter's set and on the event bus. EnterFloor has to come first, since the
// resource and its actor belong to the floor. The model is checked right after a hit, the clip one
// step later.
class ResourceTest : public DecorSceneTest {
protected:
  kv::KvResourcePresenter* resources() {
    return dynamic_cast<kv::KvResourcePresenter*>(presenter()->parts.resourcePresenter);
  }
  kv::KvDamageSet Hit(kv::KvResource& r, float amount) {
    kv::KvDamageSet set;
    set.damages.push_back({hero()->key(), r.key(), amount, std::nullopt});
    r.Hit(set);
    return set;
  }
};

TEST_F(ResourceTest, AMinedResourceGoesHurtIdleDeathAndBackToThePool) {
  ASSERT_TRUE(EnterFloor());
  kv::KvArea* area = world()->area();
  ASSERT_FALSE(area->resources.empty()) << "the floor needs a resource";
  kv::KvResource* r = area->resources.begin()->second.get();
  auto* a = dynamic_cast<kv::KvResourceActor*>(r->actor);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(resources()->actors.contains(a));
  EXPECT_EQ(a->gameObject().name(), "Resource" + std::to_string(r->no()));
  kv::KvUnitActorCore* core = a->core_;
  ASSERT_NE(core, nullptr);

  Hit(*r, 1);
  ASSERT_FALSE(r->IsDead());
  runner.Step(1);
  EXPECT_EQ(core->currentAnim, KvUnitState::Hurt);
  // The clip's length in frames, cut to a whole number, plus three to get past its end: 0.5 s
  // gives 33.
  const int hurtFrames = static_cast<int>(core->GetAnimLen(KvUnitState::Hurt) * 60) + 3;
  runner.Step(hurtFrames);
  EXPECT_EQ(r->state(), KvUnitState::Idle) << "the Hurt clip's end";
  runner.Step(1);
  EXPECT_EQ(core->currentAnim, KvUnitState::Idle);

  bool returned = false;
  // Other resources may return as well, so just this one counts, and |= keeps an earlier hit.
  world()->eventBus().onResourceActorReturn.Add(this, [&](kv::KvResource* gone) { returned |= gone == r; });
  Hit(*r, 100000);
  ASSERT_TRUE(r->IsDead());
  {
    engine::testing::LogCapture log;
    // The blow above has already run the actor's death, so this second call may do no more than
    // log.
    a->OnDead();
    EXPECT_TRUE(log.Contains("duplicated dead message", engine::LogType::Error));
  }
  runner.Step(1);
  EXPECT_EQ(core->currentAnim, KvUnitState::Death);
  const float deathLen = core->GetAnimLen(KvUnitState::Death);
  ASSERT_GT(deathLen, 0);
  // Stops short of the end: a clip of 1 s gives 57 frames, 58 with the step above.
  runner.Step(static_cast<int>(deathLen * 60) - 3);
  EXPECT_FALSE(a->isInPool) << "the Death clip plays out first";
  ASSERT_TRUE(runner.RunUntil([&] { return a->isInPool; }, 30));
  EXPECT_TRUE(returned);
  EXPECT_FALSE(resources()->actors.contains(a));
  // The handler refers to locals of this test and must go before they do.
  world()->eventBus().onResourceActorReturn.RemoveAll(this);
}

TEST_F(ResourceTest, ARegrownResourcePopsInFromHalfSize) {
  ASSERT_TRUE(EnterFloor());
  kv::KvArea* area = world()->area();
  ASSERT_FALSE(area->resources.empty());
  kv::KvResource* r = area->resources.begin()->second.get();
  auto* a = dynamic_cast<kv::KvResourceActor*>(r->actor);
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->anchor->localScale().x, 1, 1e-5f) << "shown at the area's start without a pop";
  a->PlayBornAnim();
  // The bound lies midway between 0.5 and 1, leaving room for a pop that has already begun to
  // grow.
  EXPECT_LT(a->anchor->localScale().x, 0.75f) << "from half size";
  runner.Step(30);
  EXPECT_NEAR(a->anchor->localScale().x, 1, 1e-4f);
  EXPECT_NEAR(a->anchor->localScale().y, 1, 1e-4f);
}

}  // namespace
}  // namespace decortest
