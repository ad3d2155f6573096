#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "InputFixture.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Selectable.h"

namespace inputtest {
namespace {

using engine::Color;
using engine::testing::HeadlessRunner;

class TemplatesTest : public TouchInputTest {};

TEST_F(TemplatesTest, ThePadAndTheRipplesLieOverTheInputPanelAndUnderTheRestOfTheHud) {
  engine::Transform& hud = world->defaultUI()->transform();
  ASSERT_GE(hud.childCount(), 4u);
  EXPECT_EQ(hud.GetChild(0), &listener->transform());
  EXPECT_EQ(hud.GetChild(1), &pad->transform());
  EXPECT_EQ(hud.GetChild(2), &input.effects->transform());
  EXPECT_EQ(hud.GetChild(3)->gameObject().name(), "Popups");

  // A button of the HUD keeps its own clicks; the panel takes the pointer everywhere else.
  BootPad();
  engine::Button* button = engine::DefaultControls::LabeledButton(&hud, "Button", {200, 100});
  engine::RectOf(*button)->anchoredPosition = {0, 400};  // screen (180, 590)
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  runner.Step();
  Tap({180, 590});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(taps.empty());
  Tap({40, 590});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(taps.size(), 1u);
}

// Pixels of the drawn frame, y from the bottom as the input gives it.
class Shot {
public:
  explicit Shot(HeadlessRunner& runner) : s_(runner.Capture()) {}
  ~Shot() { SDL_FreeSurface(s_); }
  bool ok() const { return s_ != nullptr; }
  Color At(Vec2 p) const {
    return HeadlessRunner::PixelAt(s_, static_cast<int>(p.x), static_cast<int>(kScreenH - 1 - p.y));
  }

private:
  SDL_Surface* s_;
};

bool Light(Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.6f; }
bool Dark(Color c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.2f; }
std::string Rgb(Color c) {
  return std::to_string(c.R8()) + "," + std::to_string(c.G8()) + "," + std::to_string(c.B8());
}

TEST_F(TemplatesTest, ThePadIsDrawnWhereTheFingerWentDownWithTheKnobTowardTheDrag) {
  BootPad();
  // The base is 100 pixels wide: its rim lies 44 to 50 pixels left of its centre.
  const Vec2 begin{112, 300};
  const Vec2 rim = begin - Vec2{47, 0};
  const Vec2 knob = begin + Vec2{30, 0};  // 60 units right: under the 64-unit clamp
  {
    Shot rest(runner);
    ASSERT_TRUE(rest.ok());
    EXPECT_TRUE(Dark(rest.At(rim))) << Rgb(rest.At(rim));
    EXPECT_TRUE(Dark(rest.At(knob))) << Rgb(rest.At(knob));
  }
  BeginDrag({100, 300}, begin);
  Move(knob);
  Shot held(runner);
  ASSERT_TRUE(held.ok());
  if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/touchpad.png");
  EXPECT_TRUE(Light(held.At(rim))) << "the base's rim: " << Rgb(held.At(rim));
  EXPECT_TRUE(Light(held.At(knob))) << "the knob: " << Rgb(held.At(knob));
  EXPECT_TRUE(Dark(held.At(begin))) << "the base's glassy middle, the knob gone from it: " << Rgb(held.At(begin));
  // Nothing at the base's home.
  EXPECT_TRUE(Dark(held.At({180 - 47, 180}))) << Rgb(held.At({180 - 47, 180}));
  Up(knob);
}

}  // namespace
}  // namespace inputtest
