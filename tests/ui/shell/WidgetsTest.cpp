/*
 * Checks the small widgets on a bare canvas, without the app's start-up or scenes. The fixture
 * builds a headless runner and a root canvas, and the tests add widgets, call them directly and
 * compare sizes, positions and callbacks. Frames are stepped only where something is animated; the
 * fitter and box results are expected in the same frame as the call.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/SmallControls.h"
#include "ui/widgets/TextFitters.h"

namespace {

engine::AppOptions Options() {
  // The last argument 0 keeps a driver already chosen in the environment. The variable has to be
  // set before the runner starts SDL, which is why it sits in the function that supplies the
  // runner's options.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return {};
}

class CountingBox : public kv::Box {
public:
  // Does not call the base, so layouts are counted and nothing is moved.
  void Arrange() override { ++arranged; }
  int arranged = 0;
};

class WidgetsTest : public ::testing::Test {
protected:
  WidgetsTest() : runner(Options()), canvas(engine::CreateRootCanvas("Canvas")) {}

  // grandparent (box) / parent (no box) / bubble (fitter) / text
  kv::TextOutFitterLimit* Bubble(const std::string& text) {
    engine::RectTransform* outer = engine::RectTransform::Create("Outer", &canvas->transform());
    box = outer->gameObject().AddComponent<CountingBox>();
    engine::RectTransform* middle = engine::RectTransform::Create("Middle", &outer->transform());
    engine::RectTransform* bubble = engine::RectTransform::Create("Bubble", &middle->transform());
    label = engine::DefaultControls::Label(&bubble->transform(), text, 28, {10, 10}, "Text");
    auto* fitter = bubble->gameObject().AddComponent<kv::TextOutFitterLimit>();
    fitter->target = label;
    fitter->padding = {20, 10};
    fitter->margin = {4, 4};
    return fitter;
  }
  // Width 0 measures without wrapping, so this is the height of the text on its unbroken lines.
  float OneLine() { return label->Measure(0).y; }

  // Declared before the canvas on purpose: members are built in this order, and the canvas needs a
  // running engine.
  engine::testing::HeadlessRunner runner;
  engine::GameObject* canvas;
  CountingBox* box = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(WidgetsTest, LimitedFitterKeepsItsMinimumAndWrapsAtItsMaximum) {
  kv::TextOutFitterLimit* fitter = Bubble("Hi");
  fitter->RefreshSize();
  float line = OneLine();
  EXPECT_NEAR(RectOf(*label)->size().x, 80.001f, 1e-3) << "a short word gets the minimum width";
  EXPECT_NEAR(fitter->GetContentSize().x, 100, 1e-3);
  EXPECT_NEAR(fitter->GetContentSize().y, line + 10, 0.01f);
  // The text's 80 plus 20 of padding gives a content width of 100; the padding of 20 and the
  // margin of 4 are then added to reach 124.
  EXPECT_NEAR(fitter->GetSize().x, 124, 1e-3) << "padding counts again, with the margin";
  EXPECT_EQ(box->arranged, 1) << "the grandparent's box is arranged";

  std::string longText = "A long sentence that needs far more than three hundred and sixty units to fit on one line";
  fitter->SetText(longText);
  ASSERT_GT(label->Measure(0).x, 360);
  EXPECT_NEAR(RectOf(*label)->size().x, 360.001f, 1e-3);
  EXPECT_NEAR(fitter->GetContentSize().y, label->Measure(360).y + 10.001f, 0.01f);
  EXPECT_GT(fitter->GetContentSize().y, 2 * line);
  // SetText refreshes the size by itself, and each refresh arranges the box once.
  EXPECT_EQ(box->arranged, 2);
}

TEST_F(WidgetsTest, LimitedFitterScalesItsBoxWithTheText) {
  kv::TextOutFitterLimit* fitter = Bubble("Hello there");
  label->transform().setLocalScale({0.5f, 0.5f, 1});
  fitter->RefreshSize();
  // The minimum of 80 applies before scaling, and the padding is not scaled: a text 140 wide gives
  // 140 * 0.5 + 20 = 90.
  float w = std::max(80.f, label->Measure(0).x);
  EXPECT_NEAR(fitter->GetContentSize().x, w * 0.5f + 20, 0.01f);
  EXPECT_NEAR(fitter->GetContentSize().y, OneLine() * 0.5f + 10, 0.01f);
}

TEST_F(WidgetsTest, RadioDisplaysAtOnceAndSlidesOnTap) {
  engine::Image* bg = engine::DefaultControls::Panel(&canvas->transform(), {80, 40}, engine::Color::White(), "Radio");
  engine::Image* knob = engine::DefaultControls::Panel(&bg->transform(), {36, 36}, engine::Color::White(), "Knob");
  auto* radio = bg->gameObject().AddComponent<kv::Radio>();
  radio->background = bg;
  radio->core = knob;
  std::vector<bool> calls;
  radio->Display(true, [&](bool on) { calls.push_back(on); });
  EXPECT_FLOAT_EQ(RectOf(*knob)->anchoredPosition.x, 20);
  EXPECT_EQ(bg->color, radio->onColor);
  EXPECT_TRUE(calls.empty());

  radio->OnClickItem();
  // The callback reports the new state at the tap, before the knob has moved; Display above stayed
  // silent.
  EXPECT_EQ(calls, std::vector<bool>{false});
  runner.Step(6);  // 0.1 s of 0.2 s
  float mid = RectOf(*knob)->anchoredPosition.x;
  EXPECT_GT(mid, -20);
  EXPECT_LT(mid, 20);
  runner.Step(10);
  EXPECT_FLOAT_EQ(RectOf(*knob)->anchoredPosition.x, -20);
  EXPECT_EQ(bg->color, radio->offColor);
}

TEST_F(WidgetsTest, BoxAgencyAnswersOverEnabledBoxesOnly) {
  EXPECT_FALSE(kv::BoxAgency::instance().Contains(0, 0));
  engine::GameObject* go = engine::GameObject::Create("Box", &canvas->transform());
  auto* b = go->AddComponent<kv::Box>();
  b->width = 100;
  b->height = 40;
  go->transform().setLocalPosition({10, 0, 0});
  // Centred on (10, 0) with half sizes 50 and 20, the box spans x from -40 to 60 and y from -20 to
  // 20, so this point is its corner.
  EXPECT_TRUE(kv::BoxAgency::instance().Contains(60, 20)) << "bounds included";
  EXPECT_FALSE(kv::BoxAgency::instance().Contains(61, 0));
  go->SetActive(false);
  EXPECT_FALSE(kv::BoxAgency::instance().Contains(10, 0));
  // Enabled again so that the destruction below has a registered box to remove. The agency is
  // shared, and a leftover entry would reach later tests.
  go->SetActive(true);
  engine::DestroyImmediate(go);
  EXPECT_TRUE(kv::BoxAgency::instance().realEstates.empty());
}

}  // namespace
