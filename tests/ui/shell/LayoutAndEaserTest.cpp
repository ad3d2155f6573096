/*
 * Checks the arithmetic that fits the layout to a screen, the step tables behind popup animations,
 * and one popup taken through showing and hiding. The layout tests start an app at a chosen pixel
 * size and read the scaler's results after an explicit refresh. The step tables are computed
 * without an app, while the popup test steps frames with the game clock almost stopped.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "ui/panel/MyLayoutScaler.h"
#include "ui/popup/PopupBase.h"
#include "ui/popup/PopupPanelEasers.h"
#include "ui/popup/KvuPopups.h"

namespace {

engine::AppOptions Screen(int w, int h) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::AppOptions o;
  o.width = w;
  o.height = h;
  return o;
}

// The smallest canvas the scaler can work on. It needs a running app for the screen size, so each
// test creates its runner first.
struct ScaledCanvas {
  ScaledCanvas() {
    go = engine::GameObject::Create("Canvas");
    go->AddComponent<engine::RectTransform>();
    scaler = go->AddComponent<kv::MyLayoutScaler>();
    go->AddComponent<engine::Canvas>();
    main = engine::RectTransform::Create("Main", &go->transform());
    scaler->target = main->WeakSelf<engine::RectTransform>();
    // No frame is stepped in these tests, so the scaler has to be refreshed by hand, here and
    // after a change of safe area.
    scaler->Refresh();
  }
  engine::GameObject* go;
  kv::MyLayoutScaler* scaler;
  engine::RectTransform* main;
};

TEST(MyLayoutScalerTest, TallPhoneKeeps720By1400AndACutOutPushesTheTopDown) {
  engine::testing::HeadlessRunner runner(Screen(1080, 2340));
  ScaledCanvas c;
  // Units per pixel: 720 / 1080 = 2/3, which makes the 2340 pixels of height 1560 units.
  EXPECT_NEAR(c.scaler->GetScale(), 2.f / 3.f, 1e-5);
  EXPECT_NEAR(c.scaler->GetOriginSize().x, 720, 1e-3);
  EXPECT_NEAR(c.scaler->GetOriginSize().y, 1560, 1e-3);
  EXPECT_NEAR(c.scaler->GetCropSize().x, 720, 1e-3);
  EXPECT_NEAR(c.scaler->GetCropSize().y, 1400, 1e-3);
  EXPECT_NEAR(c.main->size().y, 1400, 1e-3) << "design height 1560 leaves room without a cut-out";
  EXPECT_NEAR(c.main->anchoredPosition.y, 0, 1e-3);

  // A 300-pixel notch is 200 units: 1400 - (1560 - 200) = 40 units too many, taken off the top.
  runner.app().setSafeArea({0, 0, 1080, 2040});
  c.scaler->Refresh();
  EXPECT_NEAR(c.main->size().y, 1360, 1e-3);
  // Half of the 40 units lost: moving the centre down by 20 leaves the bottom edge where it was.
  EXPECT_NEAR(c.main->anchoredPosition.y, -20, 1e-3);
  EXPECT_NEAR(c.main->size().x, 720, 1e-3);
}

TEST(MyLayoutScalerTest, ShortScreenShowsAtLeast1280Units) {
  engine::testing::HeadlessRunner runner(Screen(720, 1080));
  ScaledCanvas c;
  // max(720 / 720, 1280 / 1080): height decides.
  EXPECT_NEAR(c.scaler->GetScale(), 1280.f / 1080.f, 1e-5);
  EXPECT_NEAR(c.scaler->GetCropSize().y, 1280, 1e-2);
  // The full width would be 720 * 1280 / 1080, about 853 units; the crop holds it to 720.
  EXPECT_NEAR(c.scaler->GetCropSize().x, 720, 1e-2);
}

TEST(PopupEaserTest, BubbleStepsGrowForSmallPopups) {
  auto steps = kv::PopupPanelEaserBubble::BornSteps({200, 100});
  // The first step is wide and flat, the second narrow and tall, and the last settles at normal
  // size.
  EXPECT_NEAR(steps[0].scale.x, 1.06f, 1e-5);
  EXPECT_NEAR(steps[0].scale.y, 0.88f, 1e-5);
  EXPECT_NEAR(steps[1].scale.x, 0.95f, 1e-5);
  EXPECT_NEAR(steps[1].scale.y, 1.1f, 1e-5);
  EXPECT_FLOAT_EQ(steps[3].scale.x, 1);
  EXPECT_FLOAT_EQ(steps[0].duration + steps[1].duration + steps[2].duration + steps[3].duration, 0.2f);
}

TEST(PopupEaserTest, ShakeStepsShrinkAndReturn) {
  auto steps = kv::KvuPopups::ShakeSteps(0.6f, 3, true);
  ASSERT_EQ(steps.size(), 4u);
  // Lengths follow 1 - (i / 3)^2: 1, 8/9, 5/9, 0.
  const float lengths[] = {1, 8.f / 9.f, 5.f / 9.f, 0};
  // The base time is 0.6 / 4 = 0.15 s, shortened along with the length; the last step has length 0
  // and takes the time of the one before.
  const float times[] = {0.15f, 0.15f * 8 / 9, 0.15f * 5 / 9, 0.15f * 5 / 9};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(steps[i].first, lengths[i], 1e-3) << i;
    EXPECT_NEAR(steps[i].second, times[i], 1e-4) << i;
  }
  auto none = kv::KvuPopups::ShakeSteps(0.6f, 0, true);
  // With no shakes there is still one step, which lasts the whole duration.
  ASSERT_EQ(none.size(), 1u);
  EXPECT_NEAR(none[0].second, 0.6f, 1e-6);
}

// Gives the popup base a concrete easer, the pop one, so that its showing and hiding can be
// tested.
class PlainPopup : public kv::PopupBase {
public:
  std::unique_ptr<kv::PopupPanelEaser> GetPopupEaser() override { return std::make_unique<kv::PopupPanelEaserPop>(this); }
};

TEST(PopupEaserTest, PopFadesInRealTimeWhilePausedAndRefusesToCloseAtFirst) {
  engine::testing::HeadlessRunner runner(Screen(360, 780));
  engine::GameObject* canvas = engine::CreateRootCanvas("Canvas");
  engine::Image* bg = engine::DefaultControls::Panel(&canvas->transform(), {300, 300}, engine::Color::White(), "Popup");
  bg->gameObject().AddComponent<engine::Canvas>()->setEnabled(false);
  auto* cg = bg->gameObject().AddComponent<engine::CanvasGroup>();
  auto* popup = bg->gameObject().AddComponent<PlainPopup>();

  // Set before the popup is shown, so its whole life runs with the game practically paused.
  engine::Time::setTimeScale(0.001f);
  popup->Display({});
  EXPECT_TRUE(popup->canvas()->enabled());
  EXPECT_FALSE(popup->Hide()) << "within its minimum display";
  runner.Step(12);  // 0.2 s of real time: the 0.15 s fade is over whatever the time scale
  EXPECT_NEAR(cg->alpha, 1, 1e-4);
  EXPECT_NEAR(popup->transform().localScale().x, 1, 1e-4);
  EXPECT_FALSE(popup->Hide());
  // Closing is still refused after 12 frames and accepted after 16, so the minimum display ends
  // between 0.2 and about 0.27 s of real time.
  runner.Step(4);
  EXPECT_TRUE(popup->Hide());
  // The popup counts as hidden at once, but its canvas stays enabled until the fade out has
  // finished.
  EXPECT_FALSE(popup->isShown());
  EXPECT_TRUE(popup->canvas()->enabled()) << "the hide animation still plays";
  runner.Step(12);
  EXPECT_FALSE(popup->canvas()->enabled());
  EXPECT_NEAR(cg->alpha, 0, 1e-4);
  // The time scale is global and would carry over into later tests.
  engine::Time::setTimeScale(1);
}

}  // namespace
