// The widgets' forms that need no scene: the stepped gauge, the clock, the minimap's pixels and tags,
// the hero bar's width and the bar gauge's change overlay.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Texture.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "hud/dashboard/KvuGauge.h"
#include "hud/dashboard/KvuMinimap.h"
#include "hud/dashboard/KvuNavButtons.h"
#include "hud/dashboard/KvuTimeBox.h"
#include "hud/dashboard/KvuUnitGauges.h"
#include "model/area/KvBluePrint.h"
#include "model/rules/RuleEnums.h"
#include "support/FrameFixture.h"

namespace hudtest {
namespace {

// The table pins the rounding at its awkward points. A rate of 0.5 gives 4.5, which goes to the
// even 4, so the result is (4 + 3) / 16 = 7/16, the same as for 0.4, where 3.6 rounds up. Between
// 0.05 (0.45, down to 0) and 0.06 (0.54, up to 1) lies the first step. Rates below 0 and above 1
// end on the lowest and highest value.
TEST(SteppedGauge, MovesInNineStepsFromThreeToTwelveSixteenths) {
  struct Case {
    float rate;
    float value;
  };
  // 9 r to the nearest integer, halves to even, plus 3, over 16.
  for (const Case& c : {Case{0, 3 / 16.f}, Case{0.4f, 7 / 16.f}, Case{1, 12 / 16.f}, Case{0.5f, 7 / 16.f},
                        Case{0.05f, 3 / 16.f}, Case{0.06f, 4 / 16.f},
                        Case{-1, 3 / 16.f}, Case{2, 12 / 16.f}}) {
    EXPECT_FLOAT_EQ(kv::KvuGauge::Stepped(c.rate), c.value) << "rate " << c.rate;
  }
}

// Midnight stays "0AM" instead of turning into 12, while noon is "12PM", so only hours from 13 on
// have 12 taken off.
TEST(TimeBox, ShowsTheHourInTwelveHourFormKeepingZeroAm) {
  const std::pair<int, const char*> cases[] = {{0, "0AM"}, {1, "1AM"}, {11, "11AM"}, {12, "12PM"},
                                               {13, "1PM"}, {23, "11PM"}};
  for (const auto& [hour, text] : cases) EXPECT_EQ(kv::KvuTimeBox::HourText(hour), text) << hour;
}

// From 60 life on, ten life add 5 to the width, and half steps round to even: 75 is 1.5 steps
// above 60, rounds to 2 and gives 70, and 85 is 2.5 steps, also 2, so 70 again. The result is held
// between 60 and 90, as -10 and 500 show.
TEST(HeroBar, WidthFollowsTotalLifeInStepsOfFive) {
  const std::pair<float, float> cases[] = {{0, 60},  {60, 60},  {65, 60},  {69, 65}, {70, 65},  {75, 70},  {85, 70},
                                           {95, 80}, {110, 85}, {120, 90}, {500, 90}, {-10, 60}};
  for (const auto& [life, width] : cases) EXPECT_FLOAT_EQ(kv::KvuHeroHpGauge::BarWidth(life), width) << life;
}

TEST(HeroButton, ExperienceIsSteppedWithinTheLevelAndEmptyAtTheTop) {
  kv::RuleService rules;
  // The second number is the total experience at which a level begins, so level 1 runs from 0 to
  // 100. A total of 50 is half of it, which steps to 7/16; 300 at level 2 is (300 - 100) / 200 =
  // 1, hence 12/16.
  for (const auto& [level, exp] : {std::pair{1, 0}, {2, 100}, {3, 300}}) rules.heroLevels.Add(level, {level, exp});
  rules.maxHeroLevel = 3;
  EXPECT_FLOAT_EQ(kv::KvuHeroButton::ExpValue(rules, 1, 0), 3 / 16.f);
  EXPECT_FLOAT_EQ(kv::KvuHeroButton::ExpValue(rules, 1, 50), 7 / 16.f);
  EXPECT_FLOAT_EQ(kv::KvuHeroButton::ExpValue(rules, 2, 300), 12 / 16.f);
  // A plain 0 can't come from the stepping, whose lowest value is 3/16, so the top level has to be
  // answered before it.
  EXPECT_FLOAT_EQ(kv::KvuHeroButton::ExpValue(rules, 3, 500), 0) << "the top level shows no progress at all";
}

TEST(Minimap, ColoursEachTileTypeAndLeavesOthersClear) {
  using kv::BpTileType;
  // Built inside a lambda so that the finished blueprint can be const.
  const kv::KvBluePrint bp = [] {
    kv::KvBluePrint b;
    b.width = 7;
    b.height = 2;
    b.map.assign(2, std::vector<kv::BpTile>(7));
    // Type 9 stands in for a value the picture has no colour for; it must come out as clear as
    // type 0.
    const int types[7] = {0, 1, 2, 3, 4, 5, 9};
    for (int x = 0; x < 7; ++x) b.map[0][x].type = static_cast<BpTileType>(types[x]);
    b.map[1][0].type = BpTileType::Wall;  // marks which way is up
    return b;
  }();
  auto texture = kv::KvuMinimap::DrawTexture(bp);
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->width(), 7);
  ASSERT_EQ(texture->height(), 2);
  SDL_Surface* s = texture->surface();
  // Rows are counted from the top of the surface and stepped by its pitch in bytes, since SDL may
  // pad a row. Decoding through the surface's own format keeps the check free of channel order,
  // but the read assumes 32-bit pixels.
  auto pixel = [s](int x, int row) {
    Uint8 r, g, b, a;
    const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + row * s->pitch);
    SDL_GetRGBA(line[x], s->format, &r, &g, &b, &a);
    return std::array<int, 4>{r, g, b, a};
  };
  const std::array<int, 4> clear{0, 0, 0, 0}, grey{128, 128, 128, 255}, white{255, 255, 255, 255};
  // Grid row 0 is the bottom row of the picture.
  const std::array<int, 4> bottom[7] = {clear, grey, white, grey, grey, grey, clear};
  for (int x = 0; x < 7; ++x) EXPECT_EQ(pixel(x, 1), bottom[x]) << "tile " << x;
  // The wall at grid row 1 lands in the upper picture row. Drawn the other way up, this pixel
  // would show the type 0 tile and be clear.
  EXPECT_EQ(pixel(0, 0), white);
  EXPECT_EQ(pixel(1, 0), clear);
}

TEST(Minimap, TagsChestsGatesWaypointsPortalsAndSelectionsOnly) {
  using kv::KvObjectType;
  // Walks raw values instead of names, so the kinds that must stay untagged are checked as well.
  for (int t = 0; t <= 10; ++t) {
    const auto type = static_cast<KvObjectType>(t);
    const bool tagged = type == KvObjectType::Chest || type == KvObjectType::Gate || type == KvObjectType::Waypoint ||
                        type == KvObjectType::Portal || type == KvObjectType::Selection;
    EXPECT_EQ(kv::KvuMinimap::HasTag(type), tagged) << t;
  }
}

// A gauge wired by hand and 100 units wide, so that a rate reads directly as a position: 0.6 is 60
// units.
class GaugeOverlayTest : public ::testing::Test {
protected:
  GaugeOverlayTest() : runner(kvtest::Frames(1.f / 60)) {
    engine::RectTransform* rt = engine::RectTransform::Create("Gauge", nullptr);
    rt->sizeDelta = {100, 10};
    gauge = rt->gameObject().AddComponent<kv::KvuGauge>();
    gauge->slider = rt->gameObject().AddComponent<engine::Slider>();
    engine::RectTransform* fg = engine::RectTransform::Create("Fill", &rt->transform());
    gauge->foreground = fg->gameObject().AddComponent<engine::Image>();
    // A dark colour leaves room for lightening: the gain test expects red 0.9 and green 1.0, each
    // 0.8 above the value set here.
    gauge->foreground->color = {0.1f, 0.2f, 0.1f, 1};
    engine::RectTransform* ov = engine::RectTransform::Create("Overlay", &rt->transform());
    // The gauge sets the overlay's width only; the loss test checks that this height of 8
    // survives.
    ov->sizeDelta = {0, 8};
    gauge->overlay = ov->gameObject().AddComponent<engine::Image>();
  }
  engine::RectTransform* overlay() const { return engine::RectOf(*gauge->overlay); }

  engine::testing::HeadlessRunner runner;
  kv::KvuGauge* gauge = nullptr;
};

TEST_F(GaugeOverlayTest, ALossShowsWhiteRightOfTheValueAndShrinksAfterADelay) {
  gauge->SetValue(1.f, false);
  EXPECT_FALSE(gauge->overlay->gameObject().activeSelf());
  // In this overload the total comes first, so 6 of 10 is 0.6. The lost part runs from 60 to 100,
  // which is why the overlay starts at 60 and is 40 wide.
  gauge->SetValue(10, 6, true);
  EXPECT_FLOAT_EQ(gauge->slider->value(), 0.6f);
  ASSERT_TRUE(gauge->overlay->gameObject().activeSelf());
  EXPECT_EQ(overlay()->pivot, (engine::Vec2{0, 0.5f}));
  EXPECT_FLOAT_EQ(overlay()->anchoredPosition.x, 60);
  EXPECT_FLOAT_EQ(overlay()->sizeDelta.x, 40);
  EXPECT_FLOAT_EQ(overlay()->sizeDelta.y, 8);
  EXPECT_EQ(gauge->overlay->color, engine::Color::White());
  // Three frames are 0.05 seconds, still within the delay; twenty more are enough for the whole
  // shrink.
  runner.Step(3);
  EXPECT_FLOAT_EQ(overlay()->sizeDelta.x, 40) << "held for the delay";
  runner.Step(20);
  EXPECT_NEAR(overlay()->sizeDelta.x, 0, 1e-3f);
}

TEST_F(GaugeOverlayTest, AGainShowsTheLightenedForegroundLeftOfTheValue) {
  gauge->SetValue(0.2f, false);
  gauge->SetValue(0.5f, true);
  ASSERT_TRUE(gauge->overlay->gameObject().activeSelf());
  // With the pivot on its right side the overlay ends at the new value, 50 units in from the
  // gauge's right edge, and reaches back 30 units to the old one.
  EXPECT_EQ(overlay()->pivot, (engine::Vec2{1, 0.5f}));
  EXPECT_FLOAT_EQ(overlay()->anchoredPosition.x, -50);
  EXPECT_FLOAT_EQ(overlay()->sizeDelta.x, 30);
  EXPECT_NEAR(gauge->overlay->color.r, 0.9f, 1e-5f);
  EXPECT_NEAR(gauge->overlay->color.g, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(gauge->overlay->color.a, 1);
}

TEST_F(GaugeOverlayTest, AChangeUnderOneUnitOfWidthMovesOnlyTheSlider) {
  gauge->SetValue(0.5f, false);
  // The step is 0.005 of 100 units, half a unit, so no overlay appears although the slider still
  // takes the exact value.
  gauge->SetValue(0.505f, true);
  EXPECT_FLOAT_EQ(gauge->slider->value(), 0.505f);
  EXPECT_FALSE(gauge->overlay->gameObject().activeSelf());
  gauge->SetValue(0, 0, true);
  EXPECT_FLOAT_EQ(gauge->slider->value(), 0) << "a total of 0 reads as empty, not as a division";
}

}  // namespace
}  // namespace hudtest
