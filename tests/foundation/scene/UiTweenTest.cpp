/*
 * Checks the tweens that drive canvas objects: rectangle position and size, group and graphic
 * alpha, colour and slider value. Each test starts routines on host, steps 0.125 s frames and
 * reads the object back. The first slice runs inside StartRoutine, so Step(n) means n + 1 applied
 * frames.
 */
#include <gtest/gtest.h>

#include "support/FrameFixture.h"

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/scene/tween/TweenExtensions.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Time;
using engine::Vec2;
using kv::TweenExtensions;
using E = kv::EaseType;

namespace {

using kvtest::Frames;
using kvtest::Host;

class UiTweenTest : public ::testing::Test {
protected:
  UiTweenTest() : runner(Frames(0.125f)) {
    runner.Step();
    rect = RectTransform::Create("panel", &canvas->transform());
    rect->SetAnchor({0.5f, 0.5f}, {100, 50});
  }
  void Pause() {
    Time::setTimeScale(0.001f);
    // The new scale reaches the delta one frame later. Without this step, a scaled 0.5 s fade
    // started next would take a full first frame and drop to 0.75.
    runner.Step();
  }
  engine::testing::HeadlessRunner runner;
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  GameObject* canvas = engine::CreateRootCanvas("canvas", false);
  RectTransform* rect = nullptr;
};

TEST_F(UiTweenTest, RectMoveAndGroupFadeRunInRealTimeByDefault) {
  auto* group = rect->gameObject().AddComponent<engine::CanvasGroup>();
  auto* slowGroup = GameObject::Create("slow")->AddComponent<engine::CanvasGroup>();
  Pause();
  bool moved = false;
  // The move passes false, the first fade leaves the flag at its default, and the slow fade passes
  // true for scaled time. In 7 frames the slow one covers 0.00175 of its way, so its alpha stays
  // near 0.998.
  host->StartRoutine(TweenExtensions::MoveTo(rect, E::linear, 0.5f, {40, -20, 7}, false, {}, [&] { moved = true; }));
  host->StartRoutine(TweenExtensions::AlphaTo(group, E::linear, 0.5f, 0));
  host->StartRoutine(TweenExtensions::AlphaTo(slowGroup, E::linear, 0.5f, 0, {}, true));
  runner.Step(6);
  EXPECT_TRUE(moved);
  EXPECT_EQ(rect->anchoredPosition, (Vec2{40, -20}));
  EXPECT_EQ(group->alpha, 0);
  EXPECT_GT(slowGroup->alpha, 0.99f);
}

TEST_F(UiTweenTest, NegativeWidthMirrorsTheRectangle) {
  struct Seen {
    float width, scaleX;
  };
  std::vector<Seen> seen;
  // Width runs from 100 to -100, and index i holds factor (i + 1) / 8. At index 5 it is 100 - 200
  // * 0.75 = -50, stored as size 50 with a negative x scale. A width of exactly 0 still counts as
  // unflipped.
  host->StartRoutine(TweenExtensions::ScaleTo(rect, E::linear, 1, Vec2{-100, 80}, {}, [&](float) {
    seen.push_back({rect->size().x, rect->transform().localScale().x});
  }));
  runner.Step(10);
  ASSERT_GE(seen.size(), 8u);
  EXPECT_FLOAT_EQ(seen[3].width, 0);  // factor 0.5
  EXPECT_GT(seen[3].scaleX, 0);
  EXPECT_FLOAT_EQ(seen[5].width, 50);  // factor 0.75: width -50
  EXPECT_LT(seen[5].scaleX, 0);
  EXPECT_FLOAT_EQ(rect->size().x, 100);
  EXPECT_FLOAT_EQ(rect->size().y, 80);
  EXPECT_FLOAT_EQ(rect->transform().localScale().x, -1);

  // Going back reads the mirrored start as width -100 and unflips once the width turns positive.
  host->StartRoutine(TweenExtensions::ScaleTo(rect, E::linear, 0.5f, Vec2{100, 80}));
  runner.Step(6);
  EXPECT_FLOAT_EQ(rect->size().x, 100);
  EXPECT_FLOAT_EQ(rect->transform().localScale().x, 1);
}

TEST_F(UiTweenTest, WaveReturnsExactlyToItsOrigin) {
  rect->anchoredPosition = {3, 4};
  float highest = 4;
  // This ease moves nothing: its callback samples y while the wave runs, and its 2 s outlast the
  // 13 frames. The origin is 4, so passing 13 means a rise of more than 9.
  host->StartRoutine(TweenExtensions::RunEase(host, E::linear, 2, [&](float) { highest = std::max(highest, rect->anchoredPosition.y); }));
  host->StartRoutine(TweenExtensions::WaveIt(rect, 2, 10, 1));
  runner.Step(12);
  EXPECT_GT(highest, 13);
  EXPECT_EQ(rect->anchoredPosition, (Vec2{3, 4}));
}

TEST_F(UiTweenTest, PointMoveRunsANestedEaseThenCallsDone) {
  std::vector<float> factors;
  int64_t doneAt = -1;
  // This overload takes the end point before the duration. The nested ease also makes its first
  // step inside StartRoutine, giving 80 * 0.25 = 20, and it reports its end factor twice.
  host->StartRoutine(TweenExtensions::MoveTo(rect, E::linear, Vec2{80, 0}, 0.5f, [&](float f) { factors.push_back(f); },
                                             [&] { doneAt = Time::frameCount(); }));
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 20);
  runner.Step(6);
  EXPECT_EQ(factors, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1}));
  EXPECT_EQ(rect->anchoredPosition, (Vec2{80, 0}));
  EXPECT_GT(doneAt, 0);
}

TEST_F(UiTweenTest, GraphicAlphaMovesOnlyAlphaAndColorMovesAll) {
  auto* image = rect->gameObject().AddComponent<engine::Image>();
  image->color = {0.2f, 0.4f, 0.6f, 1};
  host->StartRoutine(TweenExtensions::AlphaTo(image, E::linear, 0.5f, 0.2f));
  runner.Step(5);
  EXPECT_EQ(image->color.r, 0.2f);
  EXPECT_EQ(image->color.g, 0.4f);
  EXPECT_EQ(image->color.b, 0.6f);
  EXPECT_NEAR(image->color.a, 0.2f, 1e-6f);
  host->StartRoutine(TweenExtensions::ColorTo(image, E::linear, 0.5f, Color{1, 0, 0, 1}));
  runner.Step(5);
  EXPECT_NEAR(image->color.r, 1, 1e-6f);
  EXPECT_NEAR(image->color.g, 0, 1e-6f);
  EXPECT_NEAR(image->color.b, 0, 1e-6f);
  EXPECT_NEAR(image->color.a, 1, 1e-6f);
}

}  // namespace

namespace {

TEST_F(UiTweenTest, SliderValueEasesToItsEndAndListenersHearEachStep) {
  auto* slider = rect->gameObject().AddComponent<engine::Slider>();
  slider->maxValue = 10;
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  host->StartRoutine(TweenExtensions::ValueTo(slider, E::linear, 0.5f, 8));
  runner.Step(2);
  EXPECT_GT(slider->value(), 0);
  EXPECT_LT(slider->value(), 8);
  runner.Step(5);
  EXPECT_NEAR(slider->value(), 8, 1e-5f);
  ASSERT_FALSE(heard.empty());
  EXPECT_NEAR(heard.back(), 8, 1e-5f);
}

TEST_F(UiTweenTest, PointMoveDestroyedMidWayReleasesItsStateOnce) {
  host->StartRoutine(TweenExtensions::MoveTo(rect, E::linear, Vec2{80, 0}, 1, [](float) {}, [] {}));
  // Three of eight frames are applied, with x at about 30, so the move and its nested ease are
  // both still waiting at teardown.
  runner.Step(2);
  EXPECT_GT(rect->anchoredPosition.x, 0);
}

}  // namespace
