/*
 * Drives a KvCamera through a headless runner at a fixed step and checks its position, size,
 * shake, mask, colour and life alert after a counted number of frames. The fixture builds the
 * object tree by hand, wires the camera's fields and steps once, so Start has run before a test
 * body begins. A test then calls a camera method, steps by Frames(seconds) and reads the
 * transform, the anchor, the mask or a routine handle. Eases advance only with steps, so a check
 * right after a call sees just what the call did itself. Following a moving target also needs
 * Boot, which is left to the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/camera/KvICamRadar.h"
#include "presentation/camera/KvLifeAlert.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenterBase.h"
#include "ui/panel/MyLayoutScaler.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using kv::EaseType;
using kv::KvCamera;
using kv::KvCamShake;

namespace {

constexpr float kDt = 0.05f;

// A focus point that a test moves by writing pos. The camera's target list holds plain pointers,
// so a Target has to live through every step in which the camera follows it.
struct Target : kv::KvICamTarget {
  Vec3 pos;
  explicit Target(Vec3 p) : pos(p) {}
  Vec3 camFocusPos() const override { return pos; }
  Vec3 talkBoxPos() const override { return pos; }
};

// The 360 x 780 view fixes the aspect that the size and radar checks repeat: at size 5 the half
// width is 5 * 360 / 780, about 2.31.
engine::AppOptions Options() {
  engine::AppOptions o;
  o.fixedDelta = kDt;
  o.width = 360;
  o.height = 780;
  return o;
}

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Rounds instead of truncating, because 0.05f is not exact and a quotient just under a whole
// number would lose a frame. Frames(0.5f) is 10. Tests add a frame or two where a routine needs
// them to finish.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds / kDt)); }

class KvCameraTest : public ::testing::Test {
protected:
  KvCameraTest() : runner(Options()) {
    auto* root = GameObject::Create("KvCamera");
    // Camera and mask hang under the anchor, and the anchor under the root. Following moves the
    // root and shaking moves the anchor, so pos() and shake() can be read independently of each
    // other.
    auto* anchorGo = GameObject::Create("anchor", &root->transform());
    auto* camGo = GameObject::Create("cam", &anchorGo->transform());
    auto* maskGo = GameObject::Create("mask", &anchorGo->transform());
    auto* alertGo = engine::CreateRootCanvas("lifeAlert", false);
    alertGo->AddComponent<engine::CanvasGroup>();
    alert = alertGo->AddComponent<kv::KvLifeAlert>();
    // The references are filled in after AddComponent but before the Step below, since that step
    // runs Start, which sets up the camera and the mask through them.
    camera = root->AddComponent<KvCamera>();
    camera->cam = camGo->AddComponent<engine::Camera>();
    camera->anchor = &anchorGo->transform();
    camera->mask = maskGo->AddComponent<engine::SpriteRenderer>();
    // Fades begin from this state: fully transparent and disabled, so a fade-out has to enable the
    // mask itself.
    camera->mask->color = Color::Clear();
    camera->mask->setEnabled(false);
    camera->lifeAlert = alert;
    runner.Step();  // Start
  }

  Vec3 pos() const { return camera->transform().localPosition(); }
  Vec3 shake() const { return camera->anchor->localPosition(); }
  float maskAlpha() const { return camera->mask->color.a; }
  float alertAlpha() const { return alert->cg->alpha; }

  engine::testing::HeadlessRunner runner;
  KvCamera* camera = nullptr;
  kv::KvLifeAlert* alert = nullptr;
};

TEST_F(KvCameraTest, StartSetsUpTheStageAndWaitsForTheUserInterfaceForItsSize) {
  EXPECT_EQ(camera->cam->transparencySortAxis.y, 1.f);
  EXPECT_EQ(camera->mask->drawMode, engine::SpriteRenderer::DrawMode::Sliced);
  EXPECT_EQ(camera->mask->size.x, 30.f);
  EXPECT_EQ(camera->mask->size.y, 20.f);
  // The colour stage is a pointer to the camera's own adjustments, not a copy. Writes through
  // either are seen by both, and a test can set the pointer to null to take the stage away.
  EXPECT_EQ(camera->colorAdjustments, &camera->cam->colorAdjustments);
  EXPECT_EQ(camera->colorAdjustments->saturation, 0.f);
  EXPECT_FALSE(camera->ready);
  // No scene user interface in this test: the size keeps being retried.
  EXPECT_TRUE(camera->sizeRoutine.IsRunning());
  runner.Step(3);
  EXPECT_TRUE(camera->sizeRoutine.IsRunning());
  EXPECT_EQ(camera->orthographicSize(), 5.f);
  // Half extents in world units: the orthographic size is the half height, and the width follows
  // from the aspect of the view.
  const auto half = camera->GetScreenSize();
  EXPECT_FLOAT_EQ(half.x, 5.f * 360.f / 780.f);
  EXPECT_FLOAT_EQ(half.y, 5.f);
}

TEST_F(KvCameraTest, AimsAtTheMeanOfItsTargets) {
  // The mean is taken per component: x (2 + 6) / 2 = 4, y (4 + 0) / 2 = 2, z (1 - 1) / 2 = 0. An
  // empty list aims at the origin instead of dividing by zero.
  Target a({2, 4, 1}), b({6, 0, -1});
  struct Case {
    const char* name;
    std::vector<kv::KvICamTarget*> list;
    Vec3 aim;
  };
  const Case cases[] = {
      {"none", {}, {0, 0, 0}},
      {"one", {&a}, {2, 4, 1}},
      {"two", {&a, &b}, {4, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    camera->SetTargets(c.list, 0);
    // Without easing the camera is on the aim in the same call, unsmoothed.
    EXPECT_FLOAT_EQ(pos().x, c.aim.x);
    EXPECT_FLOAT_EQ(pos().y, c.aim.y);
    EXPECT_FLOAT_EQ(pos().z, c.aim.z);
  }
}

TEST_F(KvCameraTest, SetTargetReturnsThePreviousTargets) {
  Target a({1, 0, 0}), b({2, 0, 0}), c({3, 0, 0});
  camera->SetTargets({&a, &b}, 0);
  // The returned list lets a caller borrow the camera and hand it back. Restoring {a, b} puts it
  // on their mean, (1 + 2) / 2 = 1.5.
  auto previous = camera->SetTarget(&c, 0);
  EXPECT_EQ(previous, (std::vector<kv::KvICamTarget*>{&a, &b}));
  EXPECT_EQ(camera->targets, (std::vector<kv::KvICamTarget*>{&c}));
  camera->SetTargets(previous, 0);
  EXPECT_FLOAT_EQ(pos().x, 1.5f);
}

TEST_F(KvCameraTest, FollowsOnlyOnceReadyThroughTheMovingAverage) {
  Target hero({0, 0, 0});
  camera->SetTarget(&hero, 0);
  hero.pos = {4, 0, 0};
  // The target has moved, but without Boot the per-frame follow does nothing, so the camera stays
  // where SetTarget put it.
  runner.Step(3);
  EXPECT_EQ(pos().x, 0.f) << "not booted yet";

  camera->Boot(nullptr);
  EXPECT_TRUE(camera->ready);
  runner.Step();
  const float first = pos().x;
  EXPECT_GT(first, 0.f);
  EXPECT_LT(first, 4.f) << "smoothed, not a jump";
  float last = first;
  // While old samples at 0 leave the averaging window and samples at 4 enter, the mean can only
  // rise, so x must not fall from one frame to the next.
  for (int i = 0; i < Frames(0.2f); ++i) {
    runner.Step();
    EXPECT_GE(pos().x, last);
    last = pos().x;
  }
  // Once the 0.25 s window holds only the new position, the camera is on it.
  runner.Step(Frames(0.25f));
  EXPECT_FLOAT_EQ(pos().x, 4.f);

  // Paused, the filter holds its average.
  hero.pos = {8, 0, 0};
  // With time scale 0 frames still run but no game time passes, so the target's jump to 8 must not
  // enter the average.
  engine::Time::setTimeScale(0);
  runner.Step(5);
  EXPECT_FLOAT_EQ(pos().x, 4.f);
  engine::Time::setTimeScale(1);
}

TEST_F(KvCameraTest, TheCentreStaysInsideTheCameraArea) {
  // Corner and size: the centre may lie in x from 2 to 12 and y from 3 to 7. Each axis is limited
  // by itself, so (20, 40) becomes (12, 7) and (-4, 5) becomes (2, 5).
  camera->camArea = engine::Rect{2, 3, 10, 4};
  struct Case {
    Vec3 target;
    Vec3 centre;
  };
  const Case cases[] = {
      {{5, 5, 0}, {5, 5, 0}},     // inside: as it is
      {{-4, 5, 0}, {2, 5, 0}},    // left of it
      {{20, 40, 0}, {12, 7, 0}},  // beyond the far corner
      {{7, -1, 0}, {7, 3, 0}},    // below it
  };
  for (const Case& c : cases) {
    Target t(c.target);
    camera->SetTarget(&t, 0);
    EXPECT_FLOAT_EQ(pos().x, c.centre.x) << c.target.x << ", " << c.target.y;
    EXPECT_FLOAT_EQ(pos().y, c.centre.y) << c.target.x << ", " << c.target.y;
  }
  // A side shorter than nothing (a blueprint narrower than the view) holds the centre on its middle.
  camera->camArea = engine::Rect{2, 3, -2, 4};
  Target far({30, 5, 0});
  camera->SetTarget(&far, 0);
  EXPECT_FLOAT_EQ(pos().x, 1.f);
  // With no area set the target is used as it is, so the same target now gives 30.
  camera->camArea.reset();
  camera->SetTarget(&far, 0);
  EXPECT_FLOAT_EQ(pos().x, 30.f);
}

TEST_F(KvCameraTest, FocusEaseFollowsAMovingTargetAndSuspendsTheFilter) {
  camera->Boot(nullptr);
  Target from({0, 0, 0}), to({10, 4, 3});
  camera->SetTarget(&from, 0);
  camera->SetTarget(&to, 1.f);
  EXPECT_TRUE(camera->focusRoutine.IsRunning());
  runner.Step(Frames(0.5f));
  EXPECT_GT(pos().x, 0.f);
  EXPECT_LT(pos().x, 10.f);
  // Halfway through, depth is still 0 although the target's z is 3: the ease is moving x and y
  // only.
  EXPECT_EQ(pos().z, 0.f);
  // Moving the target in mid-ease shows that the aim is read again as the ease runs. An aim fixed
  // at the start would end on 10, not 12.
  to.pos = {12, 4, 3};
  runner.Step(Frames(0.5f) + 2);
  EXPECT_FALSE(camera->focusRoutine.IsRunning());
  EXPECT_NEAR(pos().x, 12.f, 1e-3f);
  EXPECT_NEAR(pos().y, 4.f, 1e-3f);
  // The filter starts afresh after the ease.
  runner.Step();
  // Samples kept from before the ease would pull the average back towards the old position in this
  // frame.
  EXPECT_NEAR(pos().x, 12.f, 1e-3f);
}

TEST_F(KvCameraTest, TargetWithoutEasingStopsARunningFocusEase) {
  camera->Boot(nullptr);
  Target far({10, 0, 0}), near({-2, 0, 0});
  camera->SetTarget(&far, 1.f);
  runner.Step(3);
  // The running ease has to be stopped as well as overridden; left alive, it would go on pulling
  // the camera towards x = 10 in the frames below.
  camera->SetTarget(&near, 0);
  EXPECT_FALSE(camera->focusRoutine.IsRunning());
  runner.Step(Frames(0.5f));
  EXPECT_FLOAT_EQ(pos().x, -2.f);
}

TEST_F(KvCameraTest, ZoomReachesTheSizeInItsDuration) {
  struct Case {
    EaseType ease;
    float duration, zoom;
  };
  // Cases run on one camera, so each starts from the size the last one left: 5 to 2.5, then 10,
  // then 5, then 4. Zoom divides baseSize, not the current size, so zooms do not multiply up.
  const Case cases[] = {{EaseType::linear, 0.5f, 2}, {EaseType::easeOutQuad, 1.f, 0.5f}, {EaseType::easeInOutQuad, 0.2f, 1},
                       {EaseType::easeOutQuad, 0, 1.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoom);
    const float from = camera->orthographicSize();
    const float goal = camera->baseSize / c.zoom;
    camera->Zoom(c.ease, c.duration, c.zoom);
    // Splits the duration to look once in mid-ease. For 0.5 s that is 5 frames, then 5 more plus
    // one for the end. With duration 0 the first step count is 0 and the single extra frame must
    // be enough.
    runner.Step(Frames(c.duration) / 2);
    if (goal != from && c.duration > 0) {
      EXPECT_GT(std::abs(camera->orthographicSize() - from), 0.f);
      EXPECT_GT(std::abs(goal - camera->orthographicSize()), 0.f);
    }
    runner.Step(Frames(c.duration) - Frames(c.duration) / 2 + 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), goal);
    EXPECT_EQ(camera->baseSize, 5.f);
  }
}

TEST_F(KvCameraTest, ZoomRejectsAZoomThatIsNotPositiveAndLeavesTheRunningOne) {
  camera->Zoom(EaseType::linear, 0.5f, 2);
  // NaN needs its own case because every ordered comparison with it is false, so a test for zoom
  // <= 0 would let it through. A rejected call must return before it touches the running routine.
  for (float bad : {0.f, -1.f, std::nanf("")}) {
    camera->Zoom(EaseType::linear, 0.1f, bad);
    EXPECT_TRUE(camera->zoomRoutine.IsRunning());
  }
  runner.Step(Frames(0.5f) + 1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.5f);
}

// Records what the camera asks of its radar.
struct RadarRecorder : kv::KvICamRadar {
  std::vector<kv::World*> boots;
  std::vector<float> ranges;
  void Boot(kv::World* world) override { boots.push_back(world); }
  void SetRange(float radius) override { ranges.push_back(radius); }
};

TEST_F(KvCameraTest, BootsItsRadarAndKeepsItsCircleOnTheCornersOfTheViewAsItZooms) {
  RadarRecorder radar;
  camera->radar = &radar;
  // The radar radius is the half diagonal of the view, so the circle passes through its corners:
  // about 5.51 at size 5, and 6.88 at 5 / 0.8 = 6.25.
  const auto corner = [](float size) { return std::hypot(size * 360.f / 780.f, size); };
  runner.Step();
  ASSERT_EQ(radar.ranges.size(), 1u);
  EXPECT_FLOAT_EQ(radar.ranges.back(), corner(5));
  camera->Boot(nullptr);
  EXPECT_EQ(radar.boots, (std::vector<kv::World*>{nullptr}));
  runner.Step(3);
  EXPECT_EQ(radar.ranges.size(), 1u) << "an unchanged view leaves the circle alone";
  camera->Zoom(EaseType::linear, 0.2f, 0.8f);
  runner.Step(Frames(0.2f) + 1);
  EXPECT_GT(radar.ranges.size(), 2u) << "the circle grows with the zoom";
  EXPECT_FLOAT_EQ(radar.ranges.back(), corner(5 / 0.8f));
  // The radar is a local and is destroyed before the fixture's camera, so the pointer is cleared
  // while it is still valid.
  camera->radar = nullptr;
}

TEST_F(KvCameraTest, ZoomInAndBackPunchesByTheScalerAndShareTheZoomSlot) {
  for (float scaler : {1.f, 0.5f, 0.f}) {
    SCOPED_TRACE(scaler);
    camera->shakeMagnitudeScaler = scaler;
    camera->PlayZoomInAndBackEffect();
    float least = 5;
    for (int i = 0; i < Frames(0.5f) + 3; ++i) {
      runner.Step();
      least = std::min(least, camera->orthographicSize());
    }
    // The punch takes 4 percent of the size, times the scaler: down to 4.8 at 1, 4.9 at 0.5, and
    // no change at 0.
    EXPECT_FLOAT_EQ(least, 5.f * (1 - 0.04f * scaler));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.f);
  }
  camera->shakeMagnitudeScaler = 1;
  camera->PlayZoomInAndBackEffect();
  runner.Step();
  // Both effects use one routine slot, so this call ends the punch. If the two ran side by side,
  // the punch would write the size back towards 5.
  camera->Zoom(EaseType::linear, 0.2f, 2);
  runner.Step(Frames(0.5f) + 3);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.5f) << "the punch stopped, it does not come back to 5";
}

// The largest offset of the anchor during a shake, and whether it came home.
struct ShakeTrace {
  float most = 0;
  bool home = false;
};

// Steps the given number of frames and samples the anchor after each. Coming home means an offset
// of exactly zero and a finished routine, so a shake that merely passes through the centre does
// not count.
ShakeTrace Trace(engine::testing::HeadlessRunner& runner, KvCamera* camera, int frames) {
  ShakeTrace t;
  for (int i = 0; i < frames; ++i) {
    runner.Step();
    t.most = std::max(t.most, Length(camera->anchor->localPosition()));
  }
  t.home = Length(camera->anchor->localPosition()) == 0.f && !camera->shakeRoutine.IsRunning();
  return t;
}

TEST_F(KvCameraTest, PresetShakesReachTheirAmplitudeAndComeHome) {
  struct Case {
    KvCamShake shake;
    float magnitude;
  };
  const Case cases[] = {{KvCamShake::Lower, 0.5f}, {KvCamShake::Low, 0.6f}, {KvCamShake::Normal, 0.8f},
                        {KvCamShake::High, 1.2f},  {KvCamShake::Higher, 1.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shake));
    camera->PlayShake(c.shake);
    const auto t = Trace(runner, camera, 20);
    // Amplitude is magnitude * 0.15, and the sampled peak may fall up to 10 percent short of it.
    // For Higher that allows 0.2025 to 0.225.
    EXPECT_LE(t.most, c.magnitude * 0.15f + 1e-5f);
    EXPECT_GE(t.most, c.magnitude * 0.15f * 0.9f - 1e-5f);
    EXPECT_TRUE(t.home);
  }
}

TEST_F(KvCameraTest, NoShakeForNoneAnUnknownPresetOrNoWaves) {
  // Casts values outside the presets on purpose: an enum argument can hold them, and they must
  // start no routine rather than pick some default shake.
  for (int preset : {0, 6, -1}) {
    camera->PlayShake(static_cast<KvCamShake>(preset));
    EXPECT_FALSE(camera->shakeRoutine.IsRunning());
  }
  camera->PlayShake(1.f, 0.1f, 0);
  EXPECT_FALSE(camera->shakeRoutine.IsRunning());
  EXPECT_EQ(Trace(runner, camera, 5).most, 0.f);
}

TEST_F(KvCameraTest, ScalerZeroGivesNoShake) {
  camera->shakeMagnitudeScaler = 0;
  camera->PlayShake(KvCamShake::Higher);
  camera->PlayShake(3.f, 0.5f, 4);
  const auto t = Trace(runner, camera, 20);
  EXPECT_EQ(t.most, 0.f);
  EXPECT_TRUE(t.home);
}

TEST_F(KvCameraTest, NewShakeReplacesTheRunningOneFromWhereTheAnchorIs) {
  camera->PlayShake(4.f, 4.f, 2);  // steps of 1.7 s, amplitude 0.6
  runner.Step(4);
  const Vec3 reached = shake();
  ASSERT_GT(Length(reached), 0.f);
  camera->PlayShake(0.5f, 0.2f, 1);  // amplitude 0.075, step 0.17 s
  EXPECT_LE(Length(shake()), Length(reached)) << "moves on from where the stopped shake left it";
  // These 12 frames, 0.6 s, are enough for the short shake to finish. Only 0.8 s have then passed
  // since the long one began, less than a single one of its steps.
  const auto t = Trace(runner, camera, Frames(0.4f) + 4);
  EXPECT_LE(t.most, Length(reached)) << "the long shake went on out to at least 0.54";
  EXPECT_TRUE(t.home) << "the long shake would still be out";
}

TEST_F(KvCameraTest, ShakeAfterWaitsItsDelayInGameTime) {
  camera->PlayShakeAfter(KvCamShake::Higher, 0.3f);
  // Five frames make 0.25 s, still short of the delay; two more make 0.35 s, just past it.
  runner.Step(Frames(0.3f) - 1);
  EXPECT_FALSE(camera->shakeRoutine.IsRunning());
  runner.Step(2);
  EXPECT_TRUE(camera->shakeRoutine.IsRunning());
}

TEST_F(KvCameraTest, FadesReachTheirAlphaInTheirDuration) {
  camera->FadeOut(0.2f);
  EXPECT_TRUE(camera->mask->enabled());
  runner.Step(Frames(0.1f));
  EXPECT_GT(maskAlpha(), 0.f);
  EXPECT_LT(maskAlpha(), 1.f);
  runner.Step(Frames(0.1f) + 1);
  // Compares the whole colour, not only alpha, so the mask must be opaque and black.
  EXPECT_EQ(camera->mask->color, Color::Black());
  EXPECT_FALSE(camera->fadeRoutine.IsRunning());

  camera->FadeIn(0.5f);
  EXPECT_EQ(maskAlpha(), 1.f) << "0.05 s delay";
  // Time since FadeIn is 0.25 s here, 0.40 s at the next check and 0.55 s at the one after, which
  // is the 0.05 s delay plus the 0.5 s ease.
  runner.Step(Frames(0.25f));
  EXPECT_GT(maskAlpha(), 0.f);
  EXPECT_LT(maskAlpha(), 1.f);
  runner.Step(Frames(0.2f) - 1);
  EXPECT_GT(maskAlpha(), 0.f);
  EXPECT_TRUE(camera->mask->enabled());
  runner.Step(Frames(0.1f) + 1);
  EXPECT_EQ(maskAlpha(), 0.f);
  runner.Step();  // hidden once the ease has ended
  EXPECT_FALSE(camera->mask->enabled());
}

TEST_F(KvCameraTest, FadeInRightAfterFadeOutStartsFromThePartlyBlackMask) {
  camera->FadeOut(0.2f);
  runner.Step(Frames(0.1f));
  const float partly = maskAlpha();
  ASSERT_GT(partly, 0.f);
  ASSERT_LT(partly, 1.f);
  // The fade-in replaces the running fade-out and begins at the mask's present alpha. Starting
  // from full black would show as a flash, which the maximum taken below would catch.
  camera->FadeIn(0.5f);
  float most = 0;
  for (int i = 0; i < Frames(0.4f); ++i) {
    runner.Step();
    most = std::max(most, maskAlpha());
    EXPECT_TRUE(camera->mask->enabled());
  }
  EXPECT_LE(most, partly) << "the fade-out stopped";
  runner.Step(Frames(0.2f) + 1);
  EXPECT_FALSE(camera->mask->enabled());
}

TEST_F(KvCameraTest, FillBlackCoversAtOnceWithoutStoppingTheFade) {
  camera->FadeIn(0.2f);
  // FillBlack writes the mask but leaves the fade slot alone, so the running fade-in still carries
  // the alpha back to 0 after its 0.05 s delay and 0.2 s ease.
  camera->FillBlack();
  EXPECT_TRUE(camera->mask->enabled());
  EXPECT_EQ(camera->mask->color, Color::Black());
  EXPECT_TRUE(camera->fadeRoutine.IsRunning());
  runner.Step(Frames(0.25f) + 1);
  EXPECT_EQ(maskAlpha(), 0.f);
}

TEST_F(KvCameraTest, SaturationAndColourFilterGoToTheCamerasColourAdjustments) {
  auto& adj = camera->cam->colorAdjustments;
  // So short a duration is applied within the call: no step is run before the check.
  camera->SetSaturation(-100, 0.001f);
  EXPECT_EQ(adj.saturation, -100.f);
  camera->SetSaturation(50, 0.5f);
  runner.Step(Frames(0.25f));
  EXPECT_GT(adj.saturation, -100.f);
  EXPECT_LT(adj.saturation, 50.f);
  camera->SetSaturation(20, 0);  // stops the ease
  runner.Step(Frames(0.5f));
  EXPECT_EQ(adj.saturation, 20.f);

  camera->SetColorFilter({0.5f, 0.6f, 1, 1});
  EXPECT_EQ(adj.colorFilter, Color(0.5f, 0.6f, 1, 1));
  EXPECT_EQ(camera->GetColorFilter(), Color(0.5f, 0.6f, 1, 1));
  camera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
  EXPECT_EQ(camera->cam->backgroundColor, Color(0.1f, 0.2f, 0.3f, 1));
}

TEST_F(KvCameraTest, WithoutAColourStageSaturationDoesNothing) {
  // Without the stage a call must neither write nor start an ease, and the filter getter falls
  // back to white. The camera's own adjustments still exist, so a stray write would show there.
  camera->colorAdjustments = nullptr;
  camera->SetSaturation(-100, 0);
  camera->SetSaturation(-100, 1);
  EXPECT_FALSE(camera->saturationRoutine.IsRunning());
  EXPECT_EQ(camera->cam->colorAdjustments.saturation, 0.f);
  EXPECT_EQ(camera->GetColorFilter(), Color::White());
}

TEST_F(KvCameraTest, LifeAlertPulsesWhileOnAndFadesOutWhenOff) {
  EXPECT_FALSE(alert->canvas->enabled()) << "off from creation";
  // A known start for the first leg, which has to climb from 0 to 1.
  alert->cg->alpha = 0;
  camera->TurnOnLifeAlert();
  EXPECT_TRUE(alert->canvas->enabled());
  // Up to 1 in 0.5 s, down to 0 in the next 0.5 s, then up again (a frame more per leg for the ease's end).
  struct Leg {
    float seconds;
    bool up;
  };
  for (const Leg leg : {Leg{0.5f, true}, Leg{0.5f, false}, Leg{0.5f, true}}) {
    SCOPED_TRACE(leg.up);
    float most = 0, least = 1;
    for (int i = 0; i < Frames(leg.seconds) + 1; ++i) {
      runner.Step();
      most = std::max(most, alertAlpha());
      least = std::min(least, alertAlpha());
    }
    EXPECT_FLOAT_EQ(leg.up ? most : least, leg.up ? 1.f : 0.f);
    EXPECT_TRUE(alert->canvas->enabled());
  }

  camera->TurnOffLifeAlert();
  // Partway through the fade the canvas must still be on; it is switched off only once alpha has
  // reached 0, or the rest of the fade would not be seen.
  runner.Step(Frames(0.125f));
  EXPECT_TRUE(alert->canvas->enabled());
  runner.Step(Frames(0.125f) + 2);
  EXPECT_EQ(alertAlpha(), 0.f);
  EXPECT_FALSE(alert->canvas->enabled());
  EXPECT_FALSE(alert->colorRoutine.IsRunning());
}

TEST_F(KvCameraTest, LifeAlertOffWhileOffStillRunsItsFade) {
  alert->cg->alpha = 0.6f;
  // Turning off does not depend on the alert having been turned on: the fade starts from whatever
  // alpha is there, here 0.6, and disables the canvas at its end.
  camera->TurnOffLifeAlert();
  EXPECT_TRUE(alert->colorRoutine.IsRunning());
  runner.Step(2);
  EXPECT_LT(alertAlpha(), 0.6f);
  EXPECT_GT(alertAlpha(), 0.f);
  runner.Step(Frames(0.25f) + 1);
  EXPECT_EQ(alertAlpha(), 0.f);
  EXPECT_FALSE(alert->canvas->enabled());
}

// Does without the fixture, as it needs another view height and only a bare camera: no anchor,
// mask or alert is set, and Start and the size routine must cope with that.
TEST(KvCameraSizeTest, TakesItsSizeFromTheSceneUserInterfaceOnceItIsThere) {
  auto options = Options();
  options.height = 640;
  engine::testing::HeadlessRunner runner(options);
  auto* go = GameObject::Create("KvCamera");
  auto* camera = go->AddComponent<KvCamera>();
  camera->cam = go->AddComponent<engine::Camera>();
  // With no main user interface the size stays at its default of 5 and the routine keeps waiting.
  runner.Step(3);
  EXPECT_EQ(camera->baseSize, 5.f);

  auto* uiGo = engine::CreateRootCanvas("ui", false);
  auto* ui = uiGo->AddComponent<kv::UIPresenterBase>();
  ui->canvasScaler_ = uiGo->AddComponent<kv::MyLayoutScaler>();
  kv::App::setMainUI(ui);
  ASSERT_FLOAT_EQ(ui->canvasScaler_->GetOriginSize().y, 1280.f);
  runner.Step(2);
  // 1280 canvas units tall: 16 world units visible.
  EXPECT_FLOAT_EQ(camera->baseSize, 8.f);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 8.f);
  EXPECT_FALSE(camera->sizeRoutine.IsRunning());
  // App keeps this pointer beyond the test, while the object belongs to this test's runner, so it
  // is cleared for the tests that follow.
  kv::App::setMainUI(nullptr);
}

}  // namespace
