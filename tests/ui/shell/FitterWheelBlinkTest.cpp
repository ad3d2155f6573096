/*
 * Steps a headless app frame by frame to check widgets whose result depends on text size or on
 * time. The tests share one fixture that owns the runner and a root canvas, and the blink tests
 * extend it with a hand-wired overlay panel. Expected values come from frame counts at 1/60 s
 * multiplied by the time scale, except where an animation runs in real time. The time scale is
 * global, so the fixture puts it back to 1 after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/panel/Panels.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/SmallControls.h"
#include "ui/widgets/TextFitters.h"

namespace {

engine::AppOptions Options() {
  // The last argument 0 keeps an audio driver already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return {};
}

// Replaces the box's layout with a counter, so a test can tell how often a fitter asked its parent
// to arrange.
class ArrangeCounter : public kv::Box {
public:
  void Arrange() override { ++arranged; }
  int arranged = 0;
};

class SmallWidgetsTest : public ::testing::Test {
protected:
  // The runner is declared before the canvas and so is built first: the canvas is created in an
  // app that already exists.
  SmallWidgetsTest() : runner(Options()), canvas(engine::CreateRootCanvas("Canvas")) {}
  ~SmallWidgetsTest() override { engine::Time::setTimeScale(1); }
  engine::testing::HeadlessRunner runner;
  engine::GameObject* canvas;
};

TEST_F(SmallWidgetsTest, FitterSizesItselfToItsTextOnOneLineAndArrangesTheBoxAbove) {
  engine::RectTransform* outer = engine::RectTransform::Create("Outer", &canvas->transform());
  auto* box = outer->gameObject().AddComponent<ArrangeCounter>();
  engine::Text* label = engine::DefaultControls::Label(&outer->transform(), "", 28, {10, 10}, "Label");
  // Set to wrap on purpose, so the later check proves that adding the fitter changed it.
  label->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  auto* fitter = label->gameObject().AddComponent<kv::TextOutFitter>();
  fitter->padding = {24, 12};
  EXPECT_EQ(fitter->target, label);
  EXPECT_EQ(label->horizontalOverflow, engine::HorizontalWrapMode::Overflow) << "the fitter never wraps";

  fitter->SetText("Hi");
  float line = label->Measure(0).y;
  ASSERT_GT(line, 0);
  // Wider than the 720 units it measures in: still one line, the box grows past it.
  std::string longText(90, 'W');
  fitter->SetText(longText);
  float wide = label->Measure(0).x;
  ASSERT_GT(wide, 720);
  EXPECT_NEAR(fitter->GetSize().x, wide + 24, 0.01f);
  EXPECT_NEAR(fitter->GetSize().y, line + 12, 0.01f);
  // Each SetText arranges the parent once: two calls so far, and a third below.
  EXPECT_EQ(box->arranged, 2);

  fitter->SetText("Hi");
  EXPECT_NEAR(fitter->GetSize().x, label->Measure(0).x + 24, 0.01f) << "shrinks back";
  EXPECT_EQ(box->arranged, 3);
  fitter->SetPosition(5, -7);
  EXPECT_EQ(RectOf(*label)->anchoredPosition, (engine::Vec2{5, -7}));
}

TEST_F(SmallWidgetsTest, WheelTurnsBySpeedTimesGameTimeAboutItsAxis) {
  struct Case {
    kv::WheelAxis axis;
    float timeScale;
    int frames;
    float rotation, scaleX, scaleY;
  };
  // 180 degrees per second at 1/60 s frames.
  const Case cases[] = {
      {kv::WheelAxis::Z, 1, 30, 90, 1, 1},
      {kv::WheelAxis::Z, 0.5f, 30, 45, 1, 1},  // game time: slowed with the clock
      {kv::WheelAxis::Y, 1, 60, 0, -1, 1},     // half a turn about the vertical axis mirrors x
      {kv::WheelAxis::X, 1, 40, 0, 1, -0.5f},  // 120 degrees about the horizontal axis
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.axis));
    engine::GameObject* go = engine::GameObject::Create("Wheel", &canvas->transform());
    auto* wheel = go->AddComponent<kv::Wheel>();
    wheel->axis = c.axis;
    runner.Step(1);  // started
    // The starting frame may already have turned the wheel, so rotation, scale and angle are
    // zeroed before the measured frames.
    go->transform().setLocalRotation(0);
    go->transform().setLocalScale({1, 1, 1});
    wheel->angle = 0;
    engine::Time::setTimeScale(c.timeScale);
    runner.Step(c.frames);
    engine::Time::setTimeScale(1);
    // Adding 360 before the remainder lets a quarter turn reported as -270 also read as 90.
    EXPECT_NEAR(std::fmod(go->transform().localRotation() + 360, 360), c.rotation, 0.05f);
    EXPECT_NEAR(go->transform().localScale().x, c.scaleX, 1e-3);
    // Turning about X or Y shows as the cosine of the angle on the other axis: 40 frames make 120
    // degrees, hence -0.5.
    EXPECT_NEAR(go->transform().localScale().y, c.scaleY, 1e-3);
    engine::DestroyImmediate(go);
  }
}

class BlinkPanelTest : public SmallWidgetsTest {
protected:
  BlinkPanelTest() {
    engine::Image* bg = engine::DefaultControls::Panel(&canvas->transform(), {720, 1560}, engine::Color::White(), "Blink");
    panel = bg->gameObject().AddComponent<kv::BlinkPanel>();
    panel->cv = bg->gameObject().AddComponent<engine::Canvas>();
    panel->cg = bg->gameObject().AddComponent<engine::CanvasGroup>();
    panel->background = bg;
    // Starts disabled, so finding it enabled later proves the panel switched it on.
    panel->cv->setEnabled(false);
  }
  kv::BlinkPanel* panel = nullptr;
};

TEST_F(BlinkPanelTest, BlinkHoldsForGameTimeThenFadesOutInRealTime) {
  const engine::Color red{1, 0, 0, 1};
  panel->StartRoutine(panel->Blink(0.5f, red));
  // No frame has been stepped yet: the routine runs up to its first wait as soon as it is started.
  EXPECT_TRUE(panel->cv->enabled());
  EXPECT_EQ(panel->background->color, red);
  EXPECT_FLOAT_EQ(panel->cg->alpha, 1);
  runner.Step(25);
  EXPECT_FLOAT_EQ(panel->cg->alpha, 1) << "still holding";
  // 31 frames are about 0.517 s, just past the 0.5 s hold, so the fade has begun before the clock
  // is slowed.
  runner.Step(6);
  // The world pauses meanwhile: the fade keeps its speed.
  engine::Time::setTimeScale(0.001f);
  // 12 frames are 0.2 s of real time but only 0.0002 s of game time; a fade on the game clock
  // would hardly have moved.
  runner.Step(12);
  EXPECT_GT(panel->cg->alpha, 0.05f);
  EXPECT_LT(panel->cg->alpha, 0.95f);
  runner.Step(20);
  EXPECT_FLOAT_EQ(panel->cg->alpha, 0);
  EXPECT_FALSE(panel->cv->enabled());
}

TEST_F(BlinkPanelTest, BeginFadeAndEndDriveTheOverlayInGameTime) {
  panel->Begin({0, 0, 1, 1}, 0.8f);
  EXPECT_TRUE(panel->cv->enabled());
  EXPECT_FLOAT_EQ(panel->cg->alpha, 0.8f);
  engine::Time::setTimeScale(0.5f);
  panel->StartRoutine(panel->Fade(kv::EaseType::linear, 0.5f, 0.2f));
  runner.Step(30);  // 0.25 s of game time
  // Half of the 0.5 s fade from 0.8 to 0.2 is done: 0.8 - 0.6 / 2 = 0.5.
  EXPECT_NEAR(panel->cg->alpha, 0.5f, 0.03f);
  // 62 frames at half speed come to about 0.517 s of game time, past the end of the fade.
  runner.Step(32);
  EXPECT_FLOAT_EQ(panel->cg->alpha, 0.2f);
  EXPECT_TRUE(panel->cv->enabled()) << "a fade leaves the overlay on";
  panel->End();
  EXPECT_FALSE(panel->cv->enabled());
}

}  // namespace
