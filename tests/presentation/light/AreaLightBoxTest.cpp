/*
 * Checks that the light box turns an hour and an area's paint profile into the global ambient
 * colour, and tells listeners of each change. Boot binds the box to an area and lights it;
 * ResetLight then relights for a given hour, either at once or eased over two seconds. Each test
 * compares three views of the result: Lighting2D's ambient colour, the box's own target colour and
 * the colour and duration pairs recorded in fired. Lighting2D is static state that outlives the
 * box, so the tests set their starting light before they measure a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LightFixture.h"
#include "engine/render/Camera.h"
#include "presentation/light/KvAreaLightBox.h"

namespace lighttest {

using engine::Color;
using kv::KvAreaLightBox;

// Gives each test a fresh box that has not been booted, so a test can set the clock or camera
// before it calls Boot.
class AreaLightBoxTest : public LightSceneTest {
protected:
  void SetUp() override {
    LightSceneTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is checked here
    // before the scene is used.
    if (HasFatalFailure()) return;
    DropSceneLights();
    box = engine::GameObject::Create("LightBox")->AddComponent<KvAreaLightBox>();
    // Subscribed under this fixture's address, which is the key RemoveAll(this) uses later.
    // Listening from creation on means that announcements made during Boot are recorded too.
    box->onLightColor.Add(this, [this](const Color& c, const float& d) { fired.emplace_back(c, d); });
  }

  // The light block of the paint profile the world's current area is painted with.
  const kv::KvPpLight& CurrentAreaLight() {
    // Follows the same area to its light block without asking the box: area key to area profile,
    // its painters block, then the paint profile at the area's painterIndex. An index out of range
    // throws from at().
    auto* areas = kv::BeanContainer::GetBean<kv::KvAreaService>();
    auto profile = std::dynamic_pointer_cast<const kv::KvAreaProfile>(areas->GetAreaProfile(world()->area()->key()));
    const auto* painters = profile ? profile->GetBlock<kv::KvApPainters>() : nullptr;
    EXPECT_NE(painters, nullptr);
    // Static, so the reference returned after a failed lookup stays valid; the failure itself has
    // already been recorded.
    static const kv::KvPpLight none;
    if (!painters) return none;
    return PaintLight(painters->profiles.value().at(static_cast<size_t>(world()->area()->dao->painterIndex)).profile.name);
  }

  // Half a second into the hour rather than on its edge, so rounding cannot land the clock in the
  // hour before.
  void SetClockHour(int hour) { world()->clock.SetPlayTime(static_cast<float>(hour * world()->clock.hourSec()) + 0.5f); }

  KvAreaLightBox* box = nullptr;
  std::vector<std::pair<Color, float>> fired;
};

TEST_F(AreaLightBoxTest, EachHourTakesItsPartOfDayColourAtOnceAndAnnouncesIt) {
  box->Boot(*world()->area());
  const kv::KvPpLight& light = CurrentAreaLight();
  // Compares addresses, so the box must refer to the profile's own block, not to an equal copy.
  ASSERT_EQ(&box->litSetting(), &light) << "the light block of the area's paint profile";
  struct Row {
    int hour;
    Color expected;
    const char* part;
  };
  // Holds the first and last hour of each part: dawn 4 to 6, day 7 to 18, sunset 19 to 21, night
  // 22 to 3. Night runs over midnight, so both of its sides are listed, 22 and 23 as well as 0 and
  // 3.
  const Row rows[] = {
      {4, light.lightDawn.value(), "dawn"},     {6, light.lightDawn.value(), "dawn"},
      {7, light.lightDay.value(), "day"},       {18, light.lightDay.value(), "day"},
      {19, light.lightSunset.value(), "sunset"}, {21, light.lightSunset.value(), "sunset"},
      {22, light.lightNight.value(), "night"},  {23, light.lightNight.value(), "night"},
      {0, light.lightNight.value(), "night"},   {3, light.lightNight.value(), "night"},
  };
  for (const Row& row : rows) {
    const std::string what = std::to_string(row.hour) + " is " + row.part;
    // Start from a colour no row uses, so a missed write shows.
    engine::Lighting2D::ambientColor = Color{0.123f, 0.456f, 0.789f, 0.5f};
    fired.clear();
    box->ResetLight(row.hour, false);
    EXPECT_EQ(engine::Lighting2D::ambientColor, row.expected) << what;
    EXPECT_EQ(box->lightColor(), row.expected) << what;
    // Exactly one announcement per change; it also guards the fired[0] reads below.
    ASSERT_EQ(fired.size(), 1u) << what;
    EXPECT_EQ(fired[0].first, row.expected) << what;
    EXPECT_EQ(fired[0].second, 0.0f) << what;
  }
  // The authored parts of the day differ, so the table above tells them apart.
  EXPECT_NE(light.lightDawn.value(), light.lightDay.value());
  EXPECT_NE(light.lightSunset.value(), light.lightDay.value());
  EXPECT_NE(light.lightNight.value(), light.lightDay.value());
}

TEST_F(AreaLightBoxTest, BootLightsTheHourOfTheWorldClock) {
  const kv::KvPpLight& light = CurrentAreaLight();
  // Set before Boot, which takes its hour from the world's clock.
  SetClockHour(22);
  box->Boot(*world()->area());
  EXPECT_EQ(engine::Lighting2D::ambientColor, Color(light.lightNight.value()));
  // Only the last announcement is checked below, so the number of them during a boot is left open;
  // back() needs at least one.
  ASSERT_FALSE(fired.empty());
  EXPECT_EQ(fired.back().second, 0.0f) << "a boot lights at once";
}

TEST_F(AreaLightBoxTest, EasedChangeTakesTwoSecondsAndAnAtOnceChangeStopsIt) {
  box->Boot(*world()->area());
  const kv::KvPpLight& light = CurrentAreaLight();
  const Color day = light.lightDay.value(), night = light.lightNight.value();
  // Puts the map at the day colour at once, so the ease below has a known start; its announcement
  // is then cleared.
  box->ResetLight(7, false);
  fired.clear();

  box->ResetLight(22, true);
  // An eased change is announced once, when it starts, with the final colour and the duration, so
  // a listener can run its own ease alongside.
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].first, night);
  EXPECT_FLOAT_EQ(fired[0].second, 2.0f);
  EXPECT_EQ(box->lightColor(), night) << "the target at once";
  EXPECT_EQ(engine::Lighting2D::ambientColor, day) << "the map is eased, not set";

  runner.Step(60);  // 1 s: easeInOutQuad is half way
  const Color mid{(day.r + night.r) / 2, (day.g + night.g) / 2, (day.b + night.b) / 2, (day.a + night.a) / 2};
  ExpectColorNear(engine::Lighting2D::ambientColor, mid, 0.04f, "half way at 1 s");
  // The margins on both sides show that the light is really between the two colours, not already
  // at one end.
  EXPECT_GT(Luma(engine::Lighting2D::ambientColor), Luma(night) + 0.05f);
  EXPECT_LT(Luma(engine::Lighting2D::ambientColor), Luma(day) - 0.05f);
  // One frame more than the second that is left, 121 in all, so rounding in the summed frame times
  // cannot leave the ease unfinished.
  runner.Step(61);
  EXPECT_EQ(engine::Lighting2D::ambientColor, night) << "done after 2 s";

  box->ResetLight(7, true);
  // Half a second into a two second ease to day. The 120 frames after the change to night outlast
  // the 1.5 seconds left, so an ease still running would have ended on day.
  runner.Step(30);
  box->ResetLight(22, false);
  EXPECT_EQ(engine::Lighting2D::ambientColor, night);
  runner.Step(120);
  EXPECT_EQ(engine::Lighting2D::ambientColor, night) << "the stopped ease writes no more";
}

TEST_F(AreaLightBoxTest, DeadHeroDarkensTheHourToAQuarterValueAndComesBackEased) {
  box->Boot(*world()->area());
  kv::KvStats* stats = world()->hero()->stats();
  for (int hour : {7, 19, 22}) {
    const std::string what = "hour " + std::to_string(hour);
    // Restores the hero before the living colour is taken, as the hour before left the box's light
    // depending on its health.
    stats->hpRate = 1;
    box->ResetLight(hour, false);
    const Color alive = engine::Lighting2D::ambientColor;
    stats->Kill();
    ASSERT_TRUE(world()->hero()->IsDead());
    // The hour is unchanged, so the hero's death is the only thing that can alter the colour.
    box->ResetLight(hour, false);
    const Color dead = engine::Lighting2D::ambientColor;
    // Only red, green and blue are cut to a quarter and alpha is 1: a channel of 0.8 becomes 0.2.
    ExpectColorNear(dead, Color{alive.r * 0.25f, alive.g * 0.25f, alive.b * 0.25f, 1}, 1e-5f, what);
    EXPECT_GE(Luma(alive) - Luma(dead), 0.3f) << what << ": clearly darker";

    stats->hpRate = 1;
    box->ResetLight(hour, true);
    runner.Step(121);
    EXPECT_EQ(engine::Lighting2D::ambientColor, alive) << what << ": back to the living light";
  }
}

TEST_F(AreaLightBoxTest, NightIsClearlyDarkerThanDayInEveryAuthoredProfile) {
  box->Boot(*world()->area());
  box->ResetLight(12, false);
  const float day = Luma(engine::Lighting2D::ambientColor);
  box->ResetLight(1, false);
  EXPECT_GE(day - Luma(engine::Lighting2D::ambientColor), 0.25f) << "the booted area";
  for (const char* path : {"World/Act/Paint/Village", "World/Act/Paint/Cave", "World/Act/Paint/CaveCliff",
                           "World/Act/Paint/Boss"}) {
    const kv::KvPpLight& light = PaintLight(path);
    // ColorOfHour is static and takes the light block directly, so profiles can be compared
    // without booting an area for each.
    EXPECT_GE(Luma(KvAreaLightBox::ColorOfHour(light, 12)) - Luma(KvAreaLightBox::ColorOfHour(light, 1)), 0.2f) << path;
  }
}

TEST_F(AreaLightBoxTest, PreviewAreaIsLitAtNineAndTheCameraTakesTheProfileBackground) {
  auto* cam = engine::GameObject::Create("PreviewCamera")->AddComponent<engine::Camera>();
  // Magenta is a start value that makes a missed camera write show.
  cam->backgroundColor = Color{1, 0, 1, 1};
  box->mainCam = cam->WeakSelf<engine::Camera>();
  SetClockHour(22);  // the world's night must not reach an area outside it
  auto area = PreviewArea({1, 1});
  // An area with no world service has no clock to follow; Boot then uses hour 9, which falls in
  // the day part.
  ASSERT_EQ(area->ws, nullptr);
  box->Boot(*area);

  const kv::KvPpLight& cave = PaintLight("World/Act/Paint/Cave");
  EXPECT_EQ(&box->litSetting(), &cave);
  EXPECT_EQ(engine::Lighting2D::ambientColor, Color(cave.lightDay.value()));
  EXPECT_EQ(box->camColor(), Color(cave.cam.value()));
  EXPECT_EQ(cam->backgroundColor, Color(cave.cam.value()));
  EXPECT_NE(cam->backgroundColor, Color::Black()) << "the authored background, not the default";
  EXPECT_EQ(box->exposureCompensation(), cave.exposureCompensation.value());
}

TEST_F(AreaLightBoxTest, InstanceIsTheLiveBoxOnly) {
  EXPECT_EQ(KvAreaLightBox::instance(), box);
  engine::Destroy(&box->gameObject());
  // The destruction is given a frame to take effect before the instance is read again.
  runner.Step(1);
  EXPECT_EQ(KvAreaLightBox::instance(), nullptr);
}

TEST_F(AreaLightBoxTest, OneSettingsHandlerPerBoxAndNoneOnceItIsDestroyed) {
  auto* settings = kv::BeanContainer::GetBean<kv::SettingService>();
  // Taken before the first Boot, since the box adds its handler there and other handlers may
  // already be counted.
  const size_t before = settings->settingUpdateCount();
  box->Boot(*world()->area());
  box->Boot(*world()->area());
  box->Boot(*world()->area());
  EXPECT_EQ(settings->settingUpdateCount(), before + 1) << "booting another area keeps one handler";

  // A settings change switches the light map and relights at once.
  box->ResetLight(22, true);
  settings->value().shadowEffect = false;
  // The eased change just before left a duration of 2 as the last record, so the 0 found below can
  // only come from the relight that Sync triggers.
  settings->Sync();
  EXPECT_FALSE(engine::Lighting2D::enabled);
  ASSERT_FALSE(fired.empty());
  EXPECT_EQ(fired.back().second, 0.0f);

  box->onLightColor.RemoveAll(this);
  engine::Destroy(&box->gameObject());
  runner.Step(1);
  EXPECT_EQ(settings->settingUpdateCount(), before);
  // The box's handler would set enabled back to true here, so the flag staying false shows that
  // the handler went with the box.
  settings->value().shadowEffect = true;
  settings->Sync();
  EXPECT_FALSE(engine::Lighting2D::enabled) << "a destroyed box is not called";
}

}  // namespace lighttest
