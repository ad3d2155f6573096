/*
 * Checks how a scroll view moves its content under scripted drags, flicks and direct position
 * changes, for the different movement types and with inertia on or off. The shared fixture builds
 * a 3000-unit list in a 1000-unit view, and the tests read the content's anchored position after
 * stepping frames. The move that crosses the drag threshold does not scroll, so expected distances
 * are one move shorter than the gesture. The pager test builds its own horizontal view, and
 * SmoothDamp is tested without a scene.
 */
#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

class ScrollTest : public UiTest {
protected:
  void SetUp() override {
    // The base set-up must come first, since the root and the runner used below come from it.
    UiTest::SetUp();
    Image* view = Panel("Scroll", rootT(), {360, 780}, {600, 1000}, Color::FromBytes(40, 40, 40));
    view->gameObject().AddComponent<RectMask2D>();
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = RectTransform::Create("Content", &view->transform());
    // Anchored to the view's top edge with the pivot at its own top, the content sits at y 0 when
    // scrolled to the start. Moving up raises y, to 3000 - 1000 = 2000 at the end; the tests'
    // limits rest on these numbers.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 3000};
    scroll->content = content->WeakSelf<RectTransform>();
    run->Step();
  }
  float y() const { return content->anchoredPosition.y; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollTest, FlickScrollsOnWithInertiaOvershootsElasticallyAndSettlesAtTheEnd) {
  // 600 pixels up in 6 frames: a fast flick towards the end of a 3000-unit list in a 1000-unit view.
  run->Drag({360, 400}, {360, 1000}, 6);
  run->Step(7);
  float atRelease = y();
  EXPECT_NEAR(atRelease, 500, 1) << "the first 100 pixels pass the drag threshold";
  EXPECT_GT(scroll->velocity.y, 1000);
  run->Step(10);
  EXPECT_GT(y(), atRelease + 300) << "keeps moving after release";
  // The overshoot is short, so the maximum is sampled after every frame; looking only at the end
  // would miss it.
  float furthest = y();
  for (int i = 0; i < 240; ++i) {
    run->Step();
    furthest = std::max(furthest, y());
  }
  EXPECT_GT(furthest, 2000.5f) << "the elastic edge lets it pass the end for a moment";
  EXPECT_NEAR(y(), 2000, 0.5f);
  // An exact comparison: the movement has to come to a full stop, not just become very slow.
  EXPECT_EQ(scroll->velocity, Vec2{});
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
}

TEST_F(ScrollTest, PullPastTheStartRubberBandsAndReturns) {
  // The finger moves 400 in steps of 100 and the first step is lost to the threshold, so at most
  // 300 could reach the content even without the rubber band.
  run->Drag({360, 1000}, {360, 600}, 4);  // pull down while at the top
  run->Step(4);
  float pulled = y();
  EXPECT_LT(pulled, -50);
  EXPECT_GT(pulled, -400) << "the rubber band gives less than the finger moved";
  run->Step(120);
  EXPECT_NEAR(y(), 0, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(ScrollTest, ClampedNeverLeavesTheBounds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  float lo = 0, hi = 0;
  run->Drag({360, 1000}, {360, 700}, 3);
  for (int i = 0; i < 10; ++i) {
    run->Step();
    lo = std::min(lo, y());
  }
  // Steps of 250 leave 750 units of dragging after the first, so the rest of the way to 2000 must
  // come from inertia, which has to stop at the edge without passing it.
  run->Drag({360, 300}, {360, 1300}, 4);
  for (int i = 0; i < 200; ++i) {
    run->Step();
    hi = std::max(hi, y());
  }
  EXPECT_GE(lo, -0.01f);
  EXPECT_LE(hi, 2000.01f);
  EXPECT_NEAR(y(), 2000, 0.01f);
}

TEST_F(ScrollTest, UnrestrictedKeepsGoingAndNoInertiaStopsAtOnce) {
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  scroll->inertia = false;
  run->Drag({360, 1000}, {360, 700}, 3);
  run->Step(4);
  // Three moves of 100, less the first, give the full 200 with no rubber band. The second check,
  // 30 frames later, shows that it neither springs back to 0 nor glides on.
  EXPECT_NEAR(y(), -200, 1);
  run->Step(30);
  EXPECT_NEAR(y(), -200, 1);
  EXPECT_EQ(scroll->velocity, Vec2{});
}

TEST_F(ScrollTest, NormalisedPositionMapsToContentPosition) {
  struct Case {
    float normalized, y;
  };
  // Vertically 1 is the top and 0 the bottom, so y = (1 - n) * 2000; for example 0.25 gives 1500.
  // No frame is stepped in between, so the setter must take effect at once.
  for (Case c : {Case{1, 0}, Case{0, 2000}, Case{0.5f, 1000}, Case{0.25f, 1500}}) {
    scroll->setVerticalNormalizedPosition(c.normalized);
    EXPECT_NEAR(y(), c.y, 0.02f) << c.normalized;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-4f);
  }
  // Content no taller than the view: nothing to scroll.
  content->sizeDelta = {0, 800};
  // The loop left the content at y 1500, so it is put back to the start before the empty range is
  // checked.
  content->anchoredPosition = {};
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, ValueChangedReportsNormalisedPositionAndStopMovementHalts) {
  // The starting value of -1 would itself pass the check that last.y is below 1, so the call count
  // is what proves that a report arrived.
  Vec2 last{-1, -1};
  int calls = 0;
  scroll->onValueChanged.AddListener([&](Vec2 v) {
    last = v;
    ++calls;
  });
  run->Drag({360, 400}, {360, 1000}, 6);
  run->Step(8);
  EXPECT_GT(calls, 0);
  EXPECT_LT(last.y, 1);
  // The flick is still gliding on inertia here, and the content is far from both ends, so any
  // later change of y would be leftover velocity.
  scroll->StopMovement();
  float at = y();
  run->Step(5);
  EXPECT_NEAR(y(), at, 0.001f);
}

TEST_F(UiTest, HorizontalPagerScrollsLeftAndReportsItsRate) {
  Image* view = Panel("Pager", rootT(), {360, 780}, {600, 400});
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->vertical = false;
  scroll->inertia = false;
  RectTransform* content = RectTransform::Create("Pages", &view->transform());
  // Anchored and pivoted at the left edge, the content starts at x 0 and moves to negative x, down
  // to 600 - 2000 = -1400. Unlike the vertical rate, the horizontal one is 0 at the start and 1 at
  // the far end.
  content->anchorMin = {0, 0};
  content->anchorMax = {0, 1};
  content->pivot = {0, 0.5f};
  content->sizeDelta = {2000, 0};
  scroll->content = content->WeakSelf<RectTransform>();
  run->Step();
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
  run->Drag({500, 780}, {100, 780}, 4);  // 400 to the left; the first 100 pass the threshold
  run->Step(8);
  EXPECT_NEAR(content->anchoredPosition.x, -300, 0.5f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 300.f / 1400, 1e-4f);
  EXPECT_EQ(content->anchoredPosition.y, 0) << "no vertical movement";
  scroll->setHorizontalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition.x, -1400, 0.02f);
}

TEST(SmoothDampTest, ReachesTargetWithoutOvershoot) {
  float v = 0, x = 0;
  float prev = 0;
  for (int i = 0; i < 120; ++i) {
    // The velocity v is carried from call to call, so it has to live outside the loop. The 120
    // steps make 2 seconds, twenty times the smoothing time, which leaves ample time to arrive.
    x = SmoothDamp(x, 100, v, 0.1f, 1.f / 60);
    EXPECT_GE(x, prev);
    EXPECT_LE(x, 100.0001f);
    prev = x;
  }
  EXPECT_NEAR(x, 100, 0.01f);
}

}  // namespace
}  // namespace uitest
