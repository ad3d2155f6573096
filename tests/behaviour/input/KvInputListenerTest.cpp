/*
 * Sends taps and drags through the fixture's scripted pointer and checks how the listener hands
 * them on. A tap goes to the touch subscribers; a drag is announced once, and during that
 * announcement a subscriber may capture it. A captured drag withholds clicks and synthetic taps
 * until the lift frees the captor. The pad is never booted here, so the captures come from the
 * test's own subscribers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"

namespace inputtest {
namespace {

// A subscriber that writes its name and what it heard into a shared log.
struct Subscriber {
  std::string name;
  std::vector<std::string>* log;
  std::vector<Vec3> world, screen;
  void OnTouch(const Vec3& w, const Vec3& s) {
    log->push_back(name);
    world.push_back(w);
    screen.push_back(s);
  }
};

class ListenerTest : public TouchInputTest {};

TEST_F(ListenerTest, ATapReachesEverySubscriberInOrderAtTheWorldPointUnderIt) {
  std::vector<std::string> log;
  Subscriber first{"first", &log}, second{"second", &log};
  listener->onTouch.Add(&first, &Subscriber::OnTouch);
  listener->onTouch.Add(&second, &Subscriber::OnTouch);

  // 78 pixels a world unit (780 / 10): one unit right of and two below the camera's centre.
  Tap({180 + 78, 390 - 156});
  ASSERT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(Near(first.world[0], {11, 18, 0})) << Str(first.world[0]);
  EXPECT_TRUE(Near(first.screen[0], {258, 234, 0})) << Str(first.screen[0]);
  EXPECT_TRUE(Near(second.world[0], first.world[0]));

  // Removal needs the same object and method pair that was added. The second subscriber stays, so
  // the next tap adds one entry to the two already logged.
  listener->onTouch.Remove(&first, &Subscriber::OnTouch);
  listener->worldCamera = nullptr;
  Tap({40, 700});
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log.back(), "second");
  EXPECT_TRUE(Near(second.world[1], {0, 0, 0})) << "no camera, no world point";
  EXPECT_TRUE(Near(second.screen[1], {40, 700, 0}));
}

TEST_F(ListenerTest, TheFirstCaptorOfADragTakesItAloneAndTheLiftIsNoTap) {
  std::vector<std::string> events;
  std::vector<bool> captures;
  std::vector<kv::DragInfo> seen;
  listener->onBeginDrag.Add(this, [&](const kv::DragInfo& info) {
    events.push_back("begin A");
    // Capturing happens inside the begin callback, and the returned flag tells whether this
    // subscriber got the drag. Callbacks run in the order they were added, so A asks before B.
    captures.push_back(listener->CaptureDragEvent(
        [&](const kv::DragInfo& d) {
          events.push_back("drag A");
          seen.push_back(d);
        },
        [&](const kv::DragInfo&) { events.push_back("end A"); }));
    EXPECT_TRUE(Near(info.anchorScreen, info.screenPos));
  });
  listener->onBeginDrag.Add(this, [&](const kv::DragInfo&) {
    events.push_back("begin B");
    captures.push_back(listener->CaptureDragEvent([&](const kv::DragInfo&) { events.push_back("drag B"); },
                                                  [&](const kv::DragInfo&) { events.push_back("end B"); }));
  });
  std::vector<std::string> log;
  Subscriber tapper{"tap", &log};
  listener->onTouch.Add(&tapper, &Subscriber::OnTouch);

  BeginDrag({100, 600}, {120, 600});
  Move({180, 390});
  // Synthetic taps are dropped like clicks while the drag is held.
  listener->FireTouchInfo({1, 2, 0}, {3, 4, 0});
  Up({180, 390});

  EXPECT_EQ(captures, (std::vector<bool>{true, false}));
  // B hears the announcement, but its refused capture leaves its drag and end callbacks uncalled.
  EXPECT_EQ(events, (std::vector<std::string>{"begin A", "begin B", "drag A", "drag A", "end A"}));
  ASSERT_GE(seen.size(), 2u);
  // The anchors stay where the drag began; the positions follow the finger.
  EXPECT_TRUE(Near(seen.back().anchorScreen, {120, 600}));
  // The drag began 60 pixels left of and 210 above the screen centre (180, 390), which is divided
  // by 78 pixels a unit and added to the camera's (10, 20).
  EXPECT_TRUE(Near(seen.back().anchorWorld, {10 - 60 / 78.f, 20 + 210 / 78.f, 0}));
  EXPECT_TRUE(Near(seen.back().screenPos, {180, 390}));
  EXPECT_TRUE(Near(seen.back().worldPos, {10, 20, 0}));
  EXPECT_TRUE(log.empty()) << "the click at the end of a captured drag is dropped";
  EXPECT_FALSE(listener->hasCaptor());

  // With the captor gone taps pass again, synthetic ones too.
  listener->FireTouchInfo({1, 2, 0}, {3, 4, 0});
  Tap({50, 50});
  EXPECT_EQ(log.size(), 2u);
  // The lambdas refer to locals of this body while the listener lives on in the fixture, so they
  // are taken off before the body ends.
  listener->onBeginDrag.RemoveAll(this);
}

TEST_F(ListenerTest, ADragNobodyCapturesOnlyTracksThePointerAndItsLiftIsATap) {
  int begins = 0;
  listener->onBeginDrag.Add(this, [&](const kv::DragInfo&) { ++begins; });
  std::vector<std::string> log;
  Subscriber tapper{"tap", &log};
  listener->onTouch.Add(&tapper, &Subscriber::OnTouch);

  BeginDrag({100, 700}, {130, 700});
  Move({150, 720});
  EXPECT_EQ(begins, 1);
  EXPECT_FALSE(listener->hasCaptor());
  EXPECT_TRUE(Near(listener->dragInfo.screenPos, {150, 720}));
  // The anchor is where the drag was recognised, not the press at x 100.
  EXPECT_TRUE(Near(listener->dragInfo.anchorScreen, {130, 700}));
  Up({150, 720});
  // The tap carries the place of the lift, not that of the press.
  ASSERT_EQ(tapper.screen.size(), 1u);
  EXPECT_TRUE(Near(tapper.screen[0], {150, 720, 0}));
  listener->onBeginDrag.RemoveAll(this);
}

}  // namespace
}  // namespace inputtest
