/*
 * Checks the easing curves against precomputed numbers, then steps EaseRunner through simulated
 * frames, and finally samples the Bezier and Catmull-Rom paths. The curve and path tests are pure
 * calculations. The runner takes its step from the global engine clock, so each of its tests must
 * begin a frame before calling Run, and the fixture resets the clock around every test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "foundation/scene/ease/Ease.h"
#include "foundation/scene/ease/EaseRunner.h"

using kv::Ease;
using kv::EaseRunner;
using E = kv::EaseType;

namespace {

// Expected output of a curve going from 0 to 1, at progress 0.3 and 0.8. For easeInQuad that is
// 0.3 * 0.3 = 0.09 and 0.8 * 0.8 = 0.64. The two points lie on either side of 0.5, so both halves
// of the in-out curves are covered.
struct CurvePoint {
  E type;
  float at03, at08;
};

// Values worked out from the curve definitions in double precision, independent of the code.
const CurvePoint kCurves[] = {
    {E::easeInQuad, 0.0900000f, 0.6400000f},      {E::easeOutQuad, 0.5100000f, 0.9600000f},
    {E::easeInOutQuad, 0.1800000f, 0.9200000f},   {E::easeInCubic, 0.0270000f, 0.5120000f},
    {E::easeOutCubic, 0.6570000f, 0.9920000f},    {E::easeInOutCubic, 0.1080000f, 0.9680000f},
    {E::easeInQuart, 0.0081000f, 0.4096000f},     {E::easeOutQuart, 0.7599000f, 0.9984000f},
    {E::easeInOutQuart, 0.0648000f, 0.9872000f},  {E::easeInQuint, 0.0024300f, 0.3276800f},
    {E::easeOutQuint, 0.8319300f, 0.9996800f},    {E::easeInOutQuint, 0.0388800f, 0.9948800f},
    {E::easeInSine, 0.1089935f, 0.6909830f},      {E::easeOutSine, 0.4539905f, 0.9510565f},
    {E::easeInOutSine, 0.2061074f, 0.9045085f},   {E::easeInExpo, 0.0078125f, 0.2500000f},
    {E::easeOutExpo, 0.8750000f, 0.9960938f},     {E::easeInOutExpo, 0.0312500f, 0.9921875f},
    {E::easeInCirc, 0.0460608f, 0.4000000f},      {E::easeOutCirc, 0.7141428f, 0.9797959f},
    {E::easeInOutCirc, 0.1000000f, 0.9582576f},   {E::linear, 0.3000000f, 0.8000000f},
    {E::spring, 0.7614199f, 0.9723576f},          {E::easeInBounce, 0.0693750f, 0.6975000f},
    {E::easeOutBounce, 0.6806250f, 0.9400000f},   {E::easeInOutBounce, 0.0450000f, 0.8862500f},
    {E::easeInBack, -0.0801995f, 0.2941978f},     {E::easeOutBack, 0.9071323f, 1.0464506f},
    {E::easeInOutBack, -0.0788335f, 1.0925557f},  {E::easeInElastic, -0.0039062f, -0.1250000f},
    {E::easeOutElastic, 0.8750000f, 1.0019531f},  {E::easeInOutElastic, 0.0239389f, 1.0039062f},
};

TEST(EaseTest, EveryCurveAtTwoInteriorPoints) {
  // Catches a row that is dropped or added by mistake. The unknown-type test below treats 32 as
  // already out of range.
  ASSERT_EQ(std::size(kCurves), 32u);
  for (const auto& c : kCurves) {
    // The rows share the same source lines, so the type number is what tells a failing curve
    // apart.
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_NEAR(Ease::Run(c.type, 0, 1, 0.3f), c.at03, 2e-6f);
    EXPECT_NEAR(Ease::Run(c.type, 0, 1, 0.8f), c.at08, 2e-6f);
  }
}

TEST(EaseTest, CurvesScaleBetweenFromAndTo) {
  for (const auto& c : kCurves) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Checks from + (to - from) * curve: easeInQuad at 0.3 gives 10 + 20 * 0.09 = 11.8. The
    // tolerance is wider than above because the table's rounding error grows with the range.
    EXPECT_NEAR(Ease::Run(c.type, 10, 30, 0.3f), 10 + 20 * c.at03, 1e-4f);
    // A falling range must work too: easeInQuad at 0.8 gives 5 - 10 * 0.64 = -1.4.
    EXPECT_NEAR(Ease::Run(c.type, 5, -5, 0.8f), 5 - 10 * c.at08, 1e-4f);
  }
}

TEST(EaseTest, EndPointsAndLimits) {
  struct Case {
    E type;
    float t, expected, tolerance;
  };
  // For easeOutQuad at 3 the formula t * (2 - t) gives -3, and the expected 0 shows that the
  // result is limited, not the progress; limiting the progress to 1 would give 1. The easeOutExpo
  // end is 1 - 2^-10 = 0.9990234.
  const Case cases[] = {
      // Expo never quite reaches its ends: tweens with it stop short of their target.
      {E::easeOutExpo, 1, 0.9990234f, 1e-7f},
      {E::easeInOutExpo, 1, 0.99951172f, 1e-7f},
      {E::easeInExpo, 0, 0.0009765625f, 1e-9f},
      // Elastic without its end special cases.
      {E::easeOutElastic, 1, 1.000488f, 1e-6f},
      {E::easeInElastic, 0, -0.000488f, 1e-6f},
      // Limited curves versus unlimited ones beyond 1.
      {E::easeInQuad, 1.5f, 1, 0},
      {E::linear, -0.5f, 0, 0},
      {E::easeOutQuad, 3, 0, 0},
      {E::easeInBack, 1.5f, 5.2893f, 1e-3f},
      {E::spring, 0.5f, 1.0510f, 1e-4f},
      {E::spring, 1, 1, 0},
      {E::spring, 2, 1, 0},
      {E::easeOutBounce, 1, 1, 1e-6f},
      {E::easeInBounce, 0, 0, 1e-6f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // A tolerance of 0 in a row demands the exact value.
    EXPECT_NEAR(Ease::Run(c.type, 0, 1, c.t), c.expected, c.tolerance);
  }
}

TEST(EaseTest, NamedFunctionsAgreeWithRun) {
  // Exact comparison, so the named functions and Run must do the same arithmetic, not just come
  // close.
  EXPECT_EQ(Ease::easeOutBounce(2, 4, 0.6f), Ease::Run(E::easeOutBounce, 2, 4, 0.6f));
  EXPECT_EQ(Ease::easeInOutElastic(2, 4, 0.6f), Ease::Run(E::easeInOutElastic, 2, 4, 0.6f));
  EXPECT_EQ(Ease::spring(2, 4, 0.6f), Ease::Run(E::spring, 2, 4, 0.6f));
}

TEST(EaseTest, UnknownTypeYieldsZeroNotFrom) {
  for (int bad : {32, -1, 1000}) {
    // 0 lies outside the range 7 to 9, so a tween given a bad type jumps to 0 and does not rest at
    // its start.
    EXPECT_EQ(Ease::Run(static_cast<E>(bad), 7, 9, 0.5f), 0.f) << bad;
  }
}

class EaseRunnerTest : public ::testing::Test {
protected:
  // The clock and its time scale are global. Without the resets, the pause scale set in one test
  // would slow the runners of the next.
  void SetUp() override { engine::Time::Reset(); }
  void TearDown() override { engine::Time::Reset(); }
  static void Frame(float dt) { engine::Time::BeginFrame(dt); }

  // Runs the tween loop shape (while IsPlaying: Run; next frame) and records what each frame applied;
  // the entry after the last value is the frame on which the loop completes.
  static std::vector<float> Drive(EaseRunner& r, float dt, bool scaled, int maxFrames = 100) {
    std::vector<float> applied;
    for (int i = 0; i < maxFrames; ++i) {
      Frame(dt);
      // Asking has a side effect: the first IsPlaying call that finds the end sets the latch but
      // still answers true. The loop therefore gets one more Run after the end was reached.
      if (!r.IsPlaying()) return applied;
      applied.push_back(r.Run(scaled));
    }
    // Turns a runner that never completes into a test failure instead of an endless loop.
    ADD_FAILURE() << "runner never finished";
    return applied;
  }
};

TEST_F(EaseRunnerTest, ProgressAdvancesAndTheEndIsAppliedTwiceBeforeCompletion) {
  EaseRunner r(E::linear, 0.5f);
  // Elapsed time goes 0.2, 0.4, then 0.6 capped to 0.5, so progress is 0.4, 0.8 and 1. In the
  // fourth frame IsPlaying latches and still says yes, so 1 is applied again. The fifth frame ends
  // the loop.
  std::vector<float> applied = Drive(r, 0.2f, true);
  ASSERT_EQ(applied.size(), 4u);  // the fifth test reports the end
  EXPECT_NEAR(applied[0], 0.4f, 1e-6f);
  EXPECT_NEAR(applied[1], 0.8f, 1e-6f);
  EXPECT_EQ(applied[2], 1.f);
  EXPECT_EQ(applied[3], 1.f);
  EXPECT_TRUE(r.isDone);
  EXPECT_EQ(r.deltaTimes, 0.5f);  // elapsed time stops at the duration
}

TEST_F(EaseRunnerTest, LatchIsSetByTheFirstTestThatFindsTheEndAndThatTestStillSaysRunning) {
  EaseRunner r(E::linear, 0.1f);
  Frame(0.2f);
  r.Run();
  EXPECT_FALSE(r.isDone);
  EXPECT_FALSE(r.IsDone());  // latches, still answers "not done"
  EXPECT_TRUE(r.isDone);
  EXPECT_TRUE(r.IsDone());
  EXPECT_FALSE(r.IsPlaying());

  // A fresh runner shows that IsPlaying sets the latch in the same way as IsDone.
  EaseRunner q(E::linear, 0.1f);
  Frame(0.2f);
  q.Run();
  EXPECT_TRUE(q.IsPlaying());  // latches
  EXPECT_FALSE(q.IsPlaying());
}

TEST_F(EaseRunnerTest, ZeroDurationAppliesTheEndOnTwoFramesAndCompletesOnTheThird) {
  EaseRunner r(E::easeOutQuad, 0);
  // Dividing elapsed time by a duration of 0 must not leak out as NaN: progress counts as 1 from
  // the first frame, and easeOutQuad at 1 is 1.
  std::vector<float> applied = Drive(r, 0.2f, true);
  EXPECT_EQ(applied, (std::vector<float>{1.f, 1.f}));
  EXPECT_EQ(r.deltaTimes, 0.f);
}

TEST_F(EaseRunnerTest, ScaledRunnerCrawlsAtPauseScaleAndUnscaledOneDoesNot) {
  engine::Time::setTimeScale(0.001f);
  EaseRunner scaled(E::linear, 0.5f), real(E::linear, 0.5f);
  for (int i = 0; i < 3; ++i) {
    Frame(0.1f);
    scaled.Run(true);
    real.Run(false);
  }
  // Three frames of 0.1 s at scale 0.001 make 0.0003 s, and 0.0003 / 0.5 = 0.0006. The unscaled
  // runner gets 0.3 / 0.5 = 0.6.
  EXPECT_NEAR(scaled.process, 0.0006f, 1e-6f);
  EXPECT_NEAR(real.process, 0.6f, 1e-6f);
}

TEST_F(EaseRunnerTest, ResultIsNotClampedSoOvershootReachesTheCaller) {
  EaseRunner r(E::easeOutBack, 1);
  float peak = 0;
  // At progress 0.6 easeOutBack gives about 1.099, so a result cut off at 1 would fail the check
  // below.
  for (float f : Drive(r, 0.05f, true)) peak = std::max(peak, f);
  EXPECT_GT(peak, 1.05f);
}

}  // namespace

#include "foundation/scene/ease/EasePaths.h"

namespace {

using engine::Vec3;

TEST(EasePathsTest, BezierSlicesRunFromFirstToFourthPoint) {
  // The fifth point is bait: the curve uses the first four and must not be pulled towards it.
  std::vector<Vec3> pts{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {9, 9, 9}};
  auto out = kv::EasePaths::SimpleBezier(pts, 4);
  // Four slices need five points, since both ends are included. The middle one has weights 1/8,
  // 3/8, 3/8, 1/8, which gives x = 3/8 + 1/8 = 0.5 and y = 3/8 + 3/8 = 0.75.
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out.front(), pts[0]);
  EXPECT_EQ(out.back(), pts[3]);
  EXPECT_FLOAT_EQ(out[2].x, 0.5f);
  EXPECT_FLOAT_EQ(out[2].y, 0.75f);
}

TEST(EasePathsTest, CatmullRomThroughThreeNodes) {
  std::vector<Vec3> nodes{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  auto seq = kv::EasePaths::NewCatmullRom(nodes, 2, false);
  std::vector<Vec3> out;
  while (auto p = seq.Next()) out.push_back(*p);
  // Two segments with two slices each give 1 + 3 * 2 = 7 points, so the nodes land on indexes 0, 3
  // and 6.
  ASSERT_EQ(out.size(), 7u);  // 1 + (slices + 1) per segment
  EXPECT_EQ(out[0], nodes[0]);
  EXPECT_EQ(out[3], nodes[1]);
  EXPECT_EQ(out[6], nodes[2]);

  auto looped = kv::EasePaths::NewCatmullRom(nodes, 2, true);
  // A looped sequence keeps producing points, so it must be pulled a fixed number of times and not
  // drained as above.
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(looped.Next().has_value());
  // One node makes no segment, and the sequence is empty from the start.
  EXPECT_FALSE(kv::EasePaths::NewCatmullRom(std::vector<Vec3>{{1, 1, 1}}, 2, false).Next().has_value());
}

}  // namespace
