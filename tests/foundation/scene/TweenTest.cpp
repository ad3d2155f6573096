/*
 * Runs tween routines on a headless runner with 0.125 s frames and checks the values written, the
 * frames on which callbacks come and what happens when a tween is stopped or loses its target.
 * StartRoutine runs a routine up to its first wait at once, so one frame is applied before the
 * first Step, and Step(n) leaves n + 1 frames applied. The expected numbers follow from this: a
 * 0.5 s linear tween moves by a quarter per frame.
 */
#include <gtest/gtest.h>

#include "support/FrameFixture.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/scene/tween/TweenExtensions.h"

using engine::GameObject;
using engine::Time;
using engine::Vec3;
using kv::TweenExtensions;
using E = kv::EaseType;

namespace {

using kvtest::Frames;
using kvtest::Host;

// Members are built in the order declared, so the runner exists before the first GameObject is
// created, and host and target exist when the constructor body steps. Routines are started on
// host, apart from target, so a test can destroy target without destroying the object that carries
// the routine.
class TweenTest : public ::testing::Test {
protected:
  TweenTest() : runner(Frames(0.125f)) {
    runner.Step();  // a frame has run, so the first step sees a full frame's delta
  }
  engine::testing::HeadlessRunner runner;
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  GameObject* target = GameObject::Create("target");
};

struct Sample {
  int64_t frame;
  float value;
};

// A quarter of 8 is 2, so x goes 2, 4, 6, 8 on frames start to start + 3. The end is written again
// on start + 4 and done follows on start + 5, so done must not be expected on the frame that first
// reaches the end.
TEST_F(TweenTest, MoveToWritesTheEndTwiceAndCompletesOnTheFrameAfter) {
  std::vector<Sample> writes;
  int64_t doneFrame = -1;
  const int64_t start = Time::frameCount();
  host->StartRoutine(TweenExtensions::MoveTo(
      &target->transform(), E::linear, 0.5f, {8, 4, 0},
      [&](float f) { writes.push_back({Time::frameCount(), target->transform().localPosition().x}); },
      [&] { doneFrame = Time::frameCount(); }));
  runner.Step(8);

  ASSERT_EQ(writes.size(), 5u);
  const float expected[] = {2, 4, 6, 8, 8};
  for (size_t i = 0; i < writes.size(); ++i) {
    EXPECT_EQ(writes[i].frame, start + static_cast<int64_t>(i));
    EXPECT_FLOAT_EQ(writes[i].value, expected[i]);
  }
  EXPECT_EQ(doneFrame, start + 5);
  EXPECT_EQ(target->transform().localPosition(), (Vec3{8, 4, 0}));
}

// 0.125 s of 0.25 s gives factor 0.5, and 6 + (10 - 6) * 0.5 = 8; a start of 0 would give 5. No
// Step is needed, because StartRoutine already makes the first write.
TEST_F(TweenTest, StartValueIsReadWhenTheRoutineFirstRunsNotWhenItIsMade) {
  auto routine = TweenExtensions::MoveTo(&target->transform(), E::linear, 0.25f, {10, 0, 0});
  target->transform().setLocalPosition({6, 0, 0});
  host->StartRoutine(std::move(routine));
  EXPECT_FLOAT_EQ(target->transform().localPosition().x, 8);  // half way from 6, not from 0
}

// easeOutBack passes 1 before it settles, and RunEase hands that factor on as it is. ScaleTo must
// hold what it writes at the end value: unclamped, factor 1.05 would take a scale going from 1 to
// 2 up to 2.05.
TEST_F(TweenTest, OvershootReachesCallbacksButNeverTheWrittenValue) {
  float maxFactor = 0, maxScale = 0;
  host->StartRoutine(TweenExtensions::RunEase(host, E::easeOutBack, 1, [&](float f) { maxFactor = std::max(maxFactor, f); }));
  host->StartRoutine(TweenExtensions::ScaleTo(&target->transform(), E::easeOutBack, 1, {2, 2, 2}, {},
                                              [&](float) { maxScale = std::max(maxScale, target->transform().localScale().x); }));
  runner.Step(12);
  EXPECT_GT(maxFactor, 1.05f);
  EXPECT_FLOAT_EQ(maxScale, 2);
  EXPECT_EQ(target->transform().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, StoppedTweenKeepsItsLastValueAndCallsNoDone) {
  bool done = false;
  auto handle = host->StartRoutine(
      TweenExtensions::MoveTo(&target->transform(), E::linear, 1, {8, 0, 0}, {}, [&] { done = true; }));
  runner.Step(2);  // 3 frames applied: 1, 2, 3
  handle.Stop();
  // Ten more frames would carry a live tween to 8 and call done, so both checks below would fail
  // if Stop had no effect.
  runner.Step(10);
  EXPECT_FALSE(done);
  EXPECT_FLOAT_EQ(target->transform().localPosition().x, 3);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
  bool done = false;
  host->StartRoutine(TweenExtensions::MoveTo(&target->transform(), E::linear, 1, {8, 0, 0}, {}, [&] { done = true; }));
  engine::Destroy(target);
  runner.Step(12);
  EXPECT_FALSE(done);
}

TEST_F(TweenTest, ScaledTweenCrawlsWhilePausedAndRealTimeOneKeepsItsPace) {
  GameObject* other = GameObject::Create("other");
  Time::setTimeScale(0.001f);
  runner.Step();  // the pause reaches the frame's delta on the next frame
  // Scaled time adds 0.000125 s per frame, so 7 frames bring this tween to 0.00175 of its way,
  // well under the 1.01 limit. The other one ignores the scale and needs 4 frames.
  host->StartRoutine(TweenExtensions::ScaleTo(target, E::linear, 0.5f, {3, 3, 3}, true));
  host->StartRoutine(TweenExtensions::ScaleTo(other, E::linear, 0.5f, {3, 3, 3}, false));
  runner.Step(6);
  EXPECT_LT(target->transform().localScale().x, 1.01f);
  EXPECT_EQ(other->transform().localScale(), (Vec3{3, 3, 3}));
  Time::setTimeScale(1);
}

// Factor 0.5 between 350 and 10 is 180: the angle is interpolated as a plain number and goes the
// long way round, where a shortest turn would be passing 0.
TEST_F(TweenTest, RotationIsNotWrapped) {
  target->transform().setLocalRotation(350);
  host->StartRoutine(TweenExtensions::RotationTo(target, E::linear, 0.25f, 10));
  EXPECT_FLOAT_EQ(target->transform().localRotation(), 180);
}

// The scale rises to the magnitude at half progress and then returns. With a length of 0.25 s the
// first frame lands exactly on the peak, so it is the first sample.
TEST_F(TweenTest, BubblePeaksAtItsMagnitudeAndEndsAtUnitScaleBeforeDone) {
  std::vector<Vec3> scales;
  std::vector<std::string> order;
  host->StartRoutine(TweenExtensions::RunBubble(
      host, {1.2f, 0.8f},
      [&](Vec3 s) {
        scales.push_back(s);
        order.push_back("ease");
      },
      [&] { order.push_back("done"); }, 0.25f));
  runner.Step(5);
  ASSERT_GE(scales.size(), 2u);
  EXPECT_EQ(scales.front(), (Vec3{1.2f, 0.8f, 1}));  // progress 0.5
  EXPECT_EQ(scales.back(), (Vec3{1, 1, 1}));
  EXPECT_EQ(order.back(), "done");
  EXPECT_EQ(order[order.size() - 2], "ease");
}

TEST_F(TweenTest, BubbleAxesLeaveOneSlowlyAndOneQuickly) {
  Vec3 first{};
  bool seen = false;
  // Only the sample made inside StartRoutine is kept. In the rising half u is twice the progress,
  // and each axis is 1 + (2 - 1) * ease(u).
  host->StartRoutine(TweenExtensions::RunBubble(host, {2, 2}, [&](Vec3 s) {
    if (!seen) first = s;
    seen = true;
  }, {}, 1));
  // Progress 0.125: u = 0.25, x by easeInQuad (0.0625), y by easeOutQuad (0.4375).
  EXPECT_FLOAT_EQ(first.x, 1.0625f);
  EXPECT_FLOAT_EQ(first.y, 1.4375f);
}

TEST_F(TweenTest, BounceEndsAtUnitScaleWhateverTheStart) {
  target->transform().setLocalScale({3, 0.5f, 2});
  auto* c = target->AddComponent<Host>();
  host->StartRoutine(TweenExtensions::TweenBounce(c));
  runner.Step(30);
  EXPECT_EQ(target->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, WaitDoneCallsBackAfterTheNestedRoutine) {
  int64_t nestedDone = -1, waitDone = -1;
  host->StartRoutine(TweenExtensions::WaitDone(
      host, TweenExtensions::RunEase(host, E::linear, 0.25f, [](float) {}, [&] { nestedDone = Time::frameCount(); }),
      [&] { waitDone = Time::frameCount(); }));
  runner.Step(5);
  // Both frame numbers start at -1, so the equality alone would also hold if neither callback ran.
  EXPECT_GT(nestedDone, 0);
  EXPECT_EQ(waitDone, nestedDone);
}

}  // namespace

namespace {

// Nested tweens torn down while suspended (the runner's shutdown destroys every waiting routine).
TEST_F(TweenTest, NestedTweensDestroyedMidWayReleaseTheirStateOnce) {
  int eased = 0;
  host->StartRoutine(TweenExtensions::RunBubble(host, {1.2f, 1.2f}, [&](Vec3) { ++eased; }, [] {}, 1));
  host->StartRoutine(TweenExtensions::TweenBounce(host));
  host->StartRoutine(TweenExtensions::WaitDone(host, TweenExtensions::RunEase(host, E::linear, 1, [](float) {}), [] {}));
  // Three frames into 1 s tweens, the bubble and the waited ease are still suspended when the body
  // returns. The local eased is gone before the fixture's teardown, so destroying the routines may
  // release the lambdas but must not call them.
  runner.Step(2);
  EXPECT_GT(eased, 0);
}

}  // namespace

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace {

TEST_F(TweenTest, SpriteAlphaAndMaterialTint) {
  auto* sprite = target->AddComponent<engine::SpriteRenderer>();
  sprite->color = {0.5f, 0.5f, 0.5f, 1};
  auto material = engine::Material::Sprite("tinted");
  material->SetColor("_TintColor", {0, 0, 0, 1});
  host->StartRoutine(TweenExtensions::AlphaTo(sprite, E::linear, 0.5f, 0));
  host->StartRoutine(TweenExtensions::TintColorTo(material, E::linear, 0.5f, engine::Color{1, 0.5f, 0, 1}));
  runner.Step(1);  // two frames applied: factor 0.5
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-6f);
  EXPECT_EQ(sprite->color.r, 0.5f);
  EXPECT_NEAR(material->GetColor("_TintColor").r, 0.5f, 1e-6f);
  EXPECT_NEAR(material->GetColor("_TintColor").g, 0.25f, 1e-6f);
  runner.Step(5);
  EXPECT_NEAR(sprite->color.a, 0, 1e-6f);
  EXPECT_NEAR(material->GetColor("_TintColor").r, 1, 1e-6f);

  // A material that goes away ends its tween without touching anything.
  auto gone = engine::Material::Sprite("gone");
  host->StartRoutine(TweenExtensions::TintColorTo(gone, E::linear, 1, engine::Color{1, 1, 1, 1}));
  gone.reset();
  runner.Step(3);
}

}  // namespace
