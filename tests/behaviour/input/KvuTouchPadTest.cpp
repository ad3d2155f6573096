/*
 * Checks the booted pad through its two sources of movement, a captured finger drag and the
 * movement keys. Drags reach it by way of the listener's capture and keys by way of Input, and
 * both report into the fixture's moves and dones, so the tests clear these between phases. Hiding
 * the pad, an open popup or an earlier captor keeps it silent. Fingers are given in screen pixels,
 * the pad's own parts and its taps in canvas units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InputFixture.h"

namespace inputtest {
namespace {

using engine::Keys::A;
using engine::Keys::D;
using engine::Keys::Left;
using engine::Keys::Right;
using engine::Keys::S;
using engine::Keys::W;

// Canvas units from the screen centre: 2 a pixel on this screen, both axes.
Vec2 Local(Vec2 screen) { return {(screen.x - 180) * 2, (screen.y - 390) * 2}; }
// The base's home: 280 units above the bottom of the 1400 units the interface shows.
constexpr Vec2 kHome{0, 280 - 700};

class PadTest : public TouchInputTest {
protected:
  void SetUp() override {
    TouchInputTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // BootPad could run on a null pad.
    if (!HasFatalFailure()) BootPad();
  }
  // The lift itself reports a done, so the records are cleared after it, not before.
  void ReleaseAll(Vec2 at) {
    Up(at);
    ClearRecords();
  }
};

TEST_F(PadTest, OnlyDragsBeginningInTheLowerSixtyPercentAreTaken) {
  struct Case {
    float y;  // where the drag begins, in pixels from the bottom (60 % is 468)
    bool taken;
  };
  // 468 is taken and 469 is not: the limit itself still belongs to the pad.
  for (Case c : {Case{468, true}, Case{469, false}, Case{20, true}, Case{700, false}}) {
    SCOPED_TRACE("drag beginning at y " + std::to_string(c.y));
    BeginDrag({150, c.y}, {180, c.y});
    EXPECT_EQ(pad->isTouchMoving, c.taken);
    EXPECT_EQ(listener->hasCaptor(), c.taken);
    // A taken drag reports in the frame it begins, before the finger moves any further.
    EXPECT_EQ(moves.size(), c.taken ? 1u : 0u);
    EXPECT_NEAR(pad->cg->alpha, c.taken ? pad->shownAlpha : pad->hiddenAlpha, 1e-6);
    // The base floats to where the drag began, or stays home.
    EXPECT_TRUE(Near(pad->anchor->anchoredPosition, c.taken ? Local({180, c.y}) : kHome));
    Up({180, c.y});
    EXPECT_EQ(dones, c.taken ? 1 : 0);
    // A drag left to others ends as a tap; the pad's own never does.
    EXPECT_EQ(taps.size(), c.taken ? 0u : 1u);
    ClearRecords();
  }
}

TEST_F(PadTest, TheKnobFollowsTheFingerUpToSixtyFourUnitsAndTheDirectionIsAUnitVector) {
  BeginDrag({180, 200}, {192, 200});
  ASSERT_TRUE(pad->isTouchMoving);
  // (192 - 180) * 2 = 24 and (200 - 390) * 2 = -380, measured from the point where the drag was
  // recognised.
  EXPECT_TRUE(Near(pad->anchorPos, {24, -380}));
  struct Case {
    Vec2 finger;  // pixels from where the drag began
    Vec2 knob;    // canvas units
    Vec3 dir;
  };
  // Finger offsets double in canvas units: (60, 80) becomes (120, 160), 200 long, and scaling by
  // 64 / 200 gives (38.4, 51.2). The direction is divided by the full length, so it stays a unit
  // vector with or without the clamp.
  const Case cases[] = {
      {{60, 80}, {38.4f, 51.2f}, {0.6f, 0.8f, 0}},   // 200 units away: clamped to 64
      {{15, 20}, {30, 40}, {0.6f, 0.8f, 0}},         // 50 units: the knob stays under the finger
      {{-100, 0}, {-64, 0}, {-1, 0, 0}},
      {{0, 0}, {0, 0}, {0, 0, 0}},                   // back where it began
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.dir));
    moves.clear();
    Move(Vec2{192, 200} + c.finger);
    EXPECT_TRUE(Near(pad->core->anchoredPosition, c.knob, 1e-3f));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(Near(moves[0], c.dir, 1e-5f)) << Str(moves[0]);
  }
  ReleaseAll({192, 200});
}

TEST_F(PadTest, AFingerHeldStillReportsZeroEveryFrameAndLiftingReportsDoneOnce) {
  BeginDrag({180, 200}, {192, 200});
  runner.Step(5);
  ASSERT_EQ(moves.size(), 6u) << "one report a frame, the drag's first frame included";
  // The finger rests on the anchor, so the offset has no length; the report is a zero vector
  // rather than a division by zero.
  for (Vec3 m : moves) EXPECT_TRUE(Near(m, {0, 0, 0})) << Str(m);
  EXPECT_EQ(dones, 0);

  Up({192, 200});
  EXPECT_EQ(dones, 1);
  EXPECT_FALSE(pad->isTouchMoving);
  EXPECT_TRUE(Near(pad->anchor->anchoredPosition, kHome));
  EXPECT_TRUE(Near(pad->core->anchoredPosition, {0, 0}));
  EXPECT_NEAR(pad->cg->alpha, 0.05f, 1e-6);
  moves.clear();
  runner.Step(3);
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(dones, 1);
}

TEST_F(PadTest, MovementKeysWalkInTheirCombinedDirectionAndReleasingReportsDoneOnce) {
  struct Case {
    const char* what;
    std::vector<int32_t> keys;
    bool moving;
    Vec3 dir;
  };
  // Two keys at right angles add up to (-1, 1), which is normalised to about (-0.707, 0.707), so
  // diagonals are no faster.
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {"A and D cancel out", {A, D}, false, {}},
      {"A and W", {A, W}, true, {-h, h, 0}},
      {"the arrows left and up", {Left, engine::Keys::Up}, true, {-h, h, 0}},
      {"S", {S}, true, {0, -1, 0}},
      {"D and the right arrow together", {D, Right}, true, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HoldKeys(c.keys);
    runner.Step(2);
    EXPECT_EQ(pad->isKeyMoving, c.moving);
    // HoldKeys steps one frame and two more follow, with one report each. Opposite keys sum to
    // zero and count as not moving, which is also why their release reports no done.
    ASSERT_EQ(moves.size(), c.moving ? 3u : 0u);
    for (Vec3 m : moves) EXPECT_TRUE(Near(m, c.dir, 1e-4f)) << Str(m);
    ReleaseKeys(c.keys);
    runner.Step(2);
    EXPECT_EQ(dones, c.moving ? 1 : 0);
    EXPECT_FALSE(pad->isKeyMoving);
    ClearRecords();
  }
  // M taps far below the visible area, through the scripted key press.
  runner.PressKey(engine::Keys::M);
  runner.Step();
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_TRUE(Near(taps[0], {0, -2000, 0}));
}

TEST_F(PadTest, HidesNestAndAFingerHeldThroughThemResumesAfterTheLastShow) {
  BeginDrag({180, 200}, {192, 200});
  Move({212, 200});
  ClearRecords();

  // The finger stays down from here to the last show, so no second drag begins: the pad has to
  // pick up the one it already had.
  pad->Hide();
  EXPECT_EQ(dones, 1) << "hiding a moving pad ends the move";
  EXPECT_FALSE(pad->canvas->enabled());
  HoldKeys({W});
  runner.Step(2);
  EXPECT_TRUE(moves.empty()) << "neither the finger nor the keys move a hidden pad";
  // Released before the pad shows again, so the single report after the last show can come from
  // the finger alone.
  ReleaseKeys({W});

  pad->Hide();
  pad->Show();
  runner.Step(2);
  EXPECT_FALSE(pad->canvas->enabled()) << "two hides need two shows";
  EXPECT_TRUE(moves.empty());

  pad->Show();
  EXPECT_TRUE(pad->canvas->enabled());
  runner.Step();
  ASSERT_EQ(moves.size(), 1u);
  // The finger was left at x 212, 20 pixels right of the anchor at 192.
  EXPECT_TRUE(Near(moves[0], {1, 0, 0}));
  EXPECT_TRUE(pad->isTouchMoving);
  ClearRecords();
  Up({212, 200});
  EXPECT_EQ(dones, 1);

  // A show without a hide is not banked against the next hide.
  pad->Show();
  pad->Hide();
  EXPECT_FALSE(pad->canvas->enabled());
  // The count stops at zero: had the extra show taken it to -1, this hide would have brought it to
  // 0 and left the pad visible.
  EXPECT_EQ(pad->hiddenCount, 1);
  pad->Show();
  EXPECT_TRUE(pad->canvas->enabled());
}

TEST_F(PadTest, NothingMovesWhilePopupIsOpen) {
  ListedPopup popup;
  world->AddPopup(&popup);
  BeginDrag({180, 200}, {192, 200});
  Move({192, 250});
  HoldKeys({D});
  runner.Step(2);
  // The drag began under the popup and is still held, so it reports once the popup is gone without
  // a new press.
  EXPECT_TRUE(moves.empty());
  EXPECT_FALSE(pad->isKeyMoving);

  world->RemovePopup(&popup);
  runner.Step();
  // The keys are polled first, then the held finger reports.
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_TRUE(Near(moves[0], {1, 0, 0}));
  EXPECT_TRUE(Near(moves[1], {0, 1, 0}));
  ReleaseKeys({D});
  ReleaseAll({192, 250});
}

TEST_F(PadTest, ATapDuringAPadDragIsNotReportedAndOneAfterItIsInCanvasUnits) {
  BeginDrag({180, 200}, {192, 200});
  listener->FireTouchInfo({0, 0, 0}, {270, 600, 0});
  Up({192, 200});
  EXPECT_TRUE(taps.empty());

  Tap({270, 600});
  ASSERT_EQ(taps.size(), 1u);
  // (270 - 180) * 2 = 180 and (600 - 390) * 2 = 420.
  EXPECT_TRUE(Near(taps[0], {180, 420, 0})) << Str(taps[0]);
}

TEST_F(PadTest, ADragAnotherSubscriberCapturedFirstLeavesThePadAtRest) {
  // Subscribed before the pad: its capture comes first.
  listener->onBeginDrag.RemoveAll(pad);
  int otherEnds = 0;
  listener->onBeginDrag.Add(this, [&](const kv::DragInfo&) {
    listener->CaptureDragEvent(nullptr, [&](const kv::DragInfo&) { ++otherEnds; });
  });
  // SetUp has already booted the pad once; dropping its subscription and booting again puts it
  // behind the test's captor.
  BootPad();

  BeginDrag({180, 200}, {192, 200});
  runner.Step(2);
  EXPECT_FALSE(pad->isTouchMoving);
  EXPECT_TRUE(moves.empty());
  EXPECT_NEAR(pad->cg->alpha, pad->hiddenAlpha, 1e-6);
  Up({192, 200});
  EXPECT_EQ(otherEnds, 1);
  EXPECT_EQ(dones, 0);
  listener->onBeginDrag.RemoveAll(this);
}

TEST_F(PadTest, OpacityFollowsTheAlphasAndTheCameraModeHidesThePadAlways) {
  struct Case {
    bool camMode;
    float rest, dragging, restAfter;
  };
  for (Case c : {Case{false, 0.3f, 0.8f, 0.2f}, Case{true, 0, 0, 0}}) {
    SCOPED_TRACE(c.camMode ? "camera mode" : "normal");
    // Set before the alphas, because SetHiddenAlpha applies the opacity at once and must already
    // see the mode.
    pad->camMode = c.camMode;
    pad->SetShownAlpha(0.8f);
    pad->SetHiddenAlpha(0.3f);
    EXPECT_NEAR(pad->cg->alpha, c.rest, 1e-6) << "the rest alpha applies at once";
    BeginDrag({180, 200}, {192, 200});
    EXPECT_NEAR(pad->cg->alpha, c.dragging, 1e-6);
    // A rest alpha set during a drag is stored and takes effect at the lift, hence 0.2 afterwards
    // and not 0.3.
    pad->SetHiddenAlpha(0.2f);
    EXPECT_NEAR(pad->cg->alpha, c.dragging, 1e-6) << "not while moving";
    Up({192, 200});
    EXPECT_NEAR(pad->cg->alpha, c.restAfter, 1e-6);
    ClearRecords();
  }
}

}  // namespace
}  // namespace inputtest
