/*
 * Feeds scripted taps and drags to a small UI scene and checks which object gets each pointer
 * callback, in what order and at which positions. A test builds its widgets, steps once before any
 * input, queues a gesture, then steps enough frames for it to play out. Tap and Drag only queue
 * events, so nothing is delivered until Step runs. Results are read from click counters bound to
 * buttons or from the recorder components attached to panels. Positions have their origin at the
 * bottom left, and a child's centre is measured from its parent's lower-left corner.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"

namespace uitest {
namespace {

using PointerTest = UiTest;

TEST_F(PointerTest, ClickReachesOnlyTheTopMostButton) {
  int below = 0, above = 0, other = 0;
  // Below spans x 210 to 510 and Above x 300 to 500, so x 420 lies in both while x 230 lies in
  // Below alone.
  MakeButton("Below", rootT(), {360, 780}, {300, 300}, &below);
  MakeButton("Above", rootT(), {400, 780}, {200, 200}, &above);  // later sibling: drawn on top
  MakeButton("Other", rootT(), {360, 200}, {100, 100}, &other);
  run->Step();
  run->Tap({420, 780});
  run->Step(3);
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  // Outside the top button but inside the lower one.
  run->Tap({230, 780});
  run->Step(3);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);
  EXPECT_EQ(other, 0);
}

TEST_F(PointerTest, SiblingOrderAndCanvasSortingDecideTheTop) {
  int a = 0, b = 0, c = 0;
  Button* first = MakeButton("A", rootT(), {360, 780}, {200, 200}, &a);
  MakeButton("B", rootT(), {360, 780}, {200, 200}, &b);
  // A was created first and would lie under B; moving it to the end of the sibling list must be
  // enough to make it win the tap.
  first->transform().SetAsLastSibling();
  run->Step();
  run->Tap({360, 780});
  run->Step(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // A second root canvas with a higher sorting order covers the first.
  GameObject* top = CreateRootCanvas("Top");
  top->GetComponent<Canvas>()->sortingOrder = 10;
  // The counters are not reset, so a staying at 1 shows that the second tap went to C and did not
  // also reach A underneath.
  MakeButton("C", &top->transform(), {360, 780}, {50, 50}, &c);
  run->Step();
  run->Tap({360, 780});
  run->Step(3);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(a, 1);
}

TEST_F(PointerTest, CanvasGroupAlphaZeroWithBlockingOffLetsClicksThrough) {
  int back = 0, front = 0;
  MakeButton("Back", rootT(), {360, 780}, {400, 400}, &back);
  // The overlay spans x 60 to 660 and y 480 to 1080, so Front at local (300, 300) lands on (360,
  // 780), the same centre as Back. One tap there can therefore tell which of the two is reached.
  RectTransform* overlay = Box("Overlay", rootT(), {360, 780}, {600, 600});
  overlay->gameObject().AddComponent<Image>()->color = Color::Black();
  // The group sits on the overlay, so its settings must cover the overlay's own image as well as
  // Front; if either still blocked, Back would get no click in the last two cases.
  auto* group = overlay->gameObject().AddComponent<CanvasGroup>();
  MakeButton("Front", &overlay->transform(), {300, 300}, {100, 100}, &front);
  run->Step();

  struct Case {
    float alpha;
    bool blocks;
    int back, front;  // clicks expected from one tap on the shared centre
  };
  // Alpha alone hides but still blocks; blocking off lets the tap reach what lies below.
  const Case cases[] = {{1, true, 0, 1}, {0, true, 0, 1}, {0, false, 1, 0}, {1, false, 1, 0}};
  for (const Case& c : cases) {
    // Both counters restart for each case, so the expected numbers are for a single tap and do not
    // depend on the order of the cases.
    back = front = 0;
    group->alpha = c.alpha;
    group->blocksRaycasts = c.blocks;
    run->Tap({360, 780});
    run->Step(3);
    EXPECT_EQ(back, c.back) << "alpha " << c.alpha << " blocks " << c.blocks;
    EXPECT_EQ(front, c.front) << "alpha " << c.alpha << " blocks " << c.blocks;
  }
}

TEST_F(PointerTest, NonInteractableGroupBlocksButDoesNotClick) {
  int back = 0, front = 0;
  MakeButton("Back", rootT(), {360, 780}, {400, 400}, &back);
  Button* b = MakeButton("Front", rootT(), {360, 780}, {200, 200}, &front);
  auto* g = b->gameObject().AddComponent<CanvasGroup>();
  // Interactable is a separate switch from blocksRaycasts, which stays untouched here: the front
  // button still absorbs the tap, so neither counter may move.
  g->interactable = false;
  run->Step();
  run->Tap({360, 780});
  run->Step(3);
  EXPECT_EQ(front, 0);
  EXPECT_EQ(back, 0);
  EXPECT_FALSE(b->IsInteractable());
}

TEST_F(PointerTest, SwitchedOffSurfaceMaskAndRaycasterHideTargets) {
  int inner = 0, back = 0;
  MakeButton("Back", rootT(), {360, 780}, {700, 700}, &back);
  RectTransform* popup = Box("Popup", rootT(), {360, 780}, {400, 400});
  // The popup gets its own canvas and raycaster, so its targets can be switched off by either
  // component while Back, on the root canvas, keeps working.
  auto* sub = popup->gameObject().AddComponent<Canvas>();
  auto* ray = popup->gameObject().AddComponent<GraphicRaycaster>();
  // The popup starts at (160, 580), so the clip is centred on (360, 780) and spans x 310 to 410.
  // Inner shares that centre but spans x 210 to 510, which makes x 480 a point of Inner that the
  // mask cuts away.
  RectTransform* clip = Box("Clip", &popup->transform(), {200, 200}, {100, 100});
  clip->gameObject().AddComponent<RectMask2D>();
  // Larger than its mask: only the masked part can be hit.
  MakeButton("Inner", &clip->transform(), {50, 50}, {300, 300}, &inner);
  run->Step();

  run->Tap({360, 780});
  run->Step(3);
  EXPECT_EQ(inner, 1);
  run->Tap({360 + 120, 780});  // inside Inner's rect, outside the mask
  run->Step(3);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(back, 1);

  // With the nested canvas off, the tap on the centre must fall through to Back. The counters run
  // on through the whole test, so back rises by one at each tap that misses Inner.
  sub->setEnabled(false);
  run->Tap({360, 780});
  run->Step(3);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(back, 2);

  sub->setEnabled(true);
  // The canvas is on again before the raycaster goes off, so this tap tests the raycaster by
  // itself.
  ray->setEnabled(false);
  run->Tap({360, 780});
  run->Step(3);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(back, 3);
}

// Records every pointer callback with its position and movement.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
  struct Entry {
    std::string kind;
    Vec2 position, delta;
  };
  std::vector<Entry> log;
  void OnPointerDown(PointerEventData& e) override { log.push_back({"down", e.position, e.delta}); }
  void OnPointerUp(PointerEventData& e) override { log.push_back({"up", e.position, e.delta}); }
  void OnPointerClick(PointerEventData& e) override { log.push_back({"click", e.position, e.delta}); }
  void OnBeginDrag(PointerEventData& e) override { log.push_back({"begin", e.position, e.delta}); }
  void OnDrag(PointerEventData& e) override { log.push_back({"drag", e.position, e.delta}); }
  void OnEndDrag(PointerEventData& e) override { log.push_back({"end", e.position, e.delta}); }
  // Joins the kinds with single spaces in order of arrival, so one string comparison checks both
  // the set of callbacks and their sequence. An empty log gives an empty string.
  std::string Kinds() const {
    std::string s;
    for (auto& e : log) s += (s.empty() ? "" : " ") + e.kind;
    return s;
  }
};

TEST_F(PointerTest, DragProtocolReportsPositionsAndMovement) {
  Image* pad = Panel("Pad", rootT(), {360, 400}, {720, 800});
  auto* rec = pad->gameObject().AddComponent<Recorder>();
  run->Step();
  run->Drag({100, 100}, {300, 200}, 4);
  run->Step(8);
  // Each move of the scripted drag is 50 x 25 pixels; the first passes the 10-pixel threshold. The
  // pressed object is its own drag target, so it keeps its click.
  EXPECT_EQ(rec->Kinds(), "down begin drag drag drag drag up click end");
  // Fatal on purpose: the checks below index the log up to entry 8 and would read past its end if
  // callbacks were missing.
  ASSERT_EQ(rec->log.size(), 9u);
  EXPECT_EQ(rec->log[0].position, Vec2(100, 100));
  // Begin is reported at the position of the move that crossed the threshold, (150, 125), not at
  // the press point. The same move also yields the first drag entry, so four moves give four drags
  // besides the begin.
  EXPECT_EQ(rec->log[1].position, Vec2(150, 125));
  EXPECT_EQ(rec->log[2].delta, Vec2(50, 25));
  EXPECT_EQ(rec->log[5].position, Vec2(300, 200));
  EXPECT_EQ(rec->log[8].position, Vec2(300, 200));
}

// Keeps the hit under the pointer seen at each drag step.
class HitRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
  std::vector<std::string> over;
  std::vector<Vec3> world;
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& e) override {
    // The hit is a handle that may be empty; a dash is stored then, so over and world stay the
    // same length and share an index.
    GameObject* go = e.pointerCurrentRaycast.gameObject.Get();
    over.push_back(go ? go->name() : "-");
    world.push_back(e.pointerCurrentRaycast.worldPosition);
  }
  void OnEndDrag(PointerEventData&) override {}
};

TEST_F(PointerTest, DragSeesWhatLiesUnderThePointerAtEachStep) {
  Image* pad = Panel("Pad", rootT(), {360, 780}, {720, 1560});
  auto* rec = pad->gameObject().AddComponent<HitRecorder>();
  // Created after the pad, so it lies on top, and it spans y 350 to 450. It has no drag handler of
  // its own; the pad goes on receiving the drag while the marker is under the pointer.
  Image* marker = Panel("Marker", rootT(), {360, 400}, {100, 100});
  marker->raycastTarget = true;
  run->Step();
  // The four moves end at y 300, 400, 500 and 600, so only the second is over the marker.
  run->Drag({360, 200}, {360, 600}, 4);  // passes over the marker at y 400
  run->Step(7);
  EXPECT_EQ(rec->over, (std::vector<std::string>{"Pad", "Marker", "Pad", "Pad"}));
  EXPECT_EQ(rec->world.at(1), Vec3(360, 400, 0));
}

TEST_F(PointerTest, SmallMovementStaysAClickAndLargeOneIsNot) {
  Image* pad = Panel("Pad", rootT(), {360, 780}, {720, 1560});
  auto* rec = pad->gameObject().AddComponent<Recorder>();
  run->Step();
  // The whole movement is 5 by 3 pixels, a distance of about 5.8 against a threshold of 10, so no
  // drag callbacks may appear.
  run->Drag({300, 300}, {305, 303}, 2);  // under the drag threshold
  run->Step(5);
  EXPECT_EQ(rec->Kinds(), "down up click");
  rec->log.clear();
  run->Drag({300, 300}, {400, 300}, 2);
  run->Step(5);
  // The drag handler is the pressed object itself, so it keeps its click as well.
  EXPECT_EQ(rec->Kinds(), "down begin drag drag up click end");
}

TEST_F(PointerTest, DragOnButtonInsideDragHandlerCancelsTheClick) {
  Image* list = Panel("List", rootT(), {360, 780}, {600, 1000});
  auto* rec = list->gameObject().AddComponent<Recorder>();
  int clicks = 0;
  Button* b = MakeButton("Cell", &list->transform(), {300, 500}, {200, 100}, &clicks);
  run->Step();
  // Each move is 40 pixels, so the first one already starts the drag. The button takes the press,
  // which is why the list's log has no down, up or click.
  run->Drag({360, 780}, {360, 900}, 3);
  run->Step(6);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(rec->Kinds(), "begin drag drag drag end");  // the drag went to the list, nearest drag handler
}

TEST_F(PointerTest, OnlyOneFingerIsFollowedAtATime) {
  Image* pad = Panel("Pad", rootT(), {360, 780}, {720, 1560});
  auto* rec = pad->gameObject().AddComponent<Recorder>();
  run->Step();
  run->Drag({100, 100}, {100, 300}, 4, /*finger*/ 1);
  // Queued before any frame runs, so both fingers are down during the same frames. Finger 2 stays
  // at x 500, so an x of 100 in every entry shows that nothing of it leaked into the log.
  run->Drag({500, 500}, {500, 800}, 4, /*finger*/ 2);
  run->Step(8);
  EXPECT_EQ(rec->Kinds(), "down begin drag drag drag drag up click end");
  for (auto& e : rec->log) EXPECT_EQ(e.position.x, 100) << e.kind;
}

TEST_F(PointerTest, WithMultiTouchEachFingerGetsItsOwnDragButNotOfTheSameObject) {
  EventSystem::current().multiTouch = true;
  Image* left = Panel("Left", rootT(), {180, 780}, {360, 1560});
  Image* right = Panel("Right", rootT(), {540, 780}, {360, 1560});
  auto* l = left->gameObject().AddComponent<Recorder>();
  auto* r = right->gameObject().AddComponent<Recorder>();
  run->Step();
  run->Drag({100, 100}, {100, 300}, 4, 1);
  run->Drag({500, 100}, {500, 300}, 4, 2);
  // Left covers x 0 to 360, so fingers 1 and 3 both press it. Only begins are counted for it,
  // because the rule under test is one drag per object, not which other callbacks the extra finger
  // causes.
  run->Drag({120, 100}, {120, 300}, 4, 3);  // a second finger on the left panel
  run->Step(8);
  EXPECT_EQ(r->Kinds(), "down begin drag drag drag drag up click end");
  int begins = 0;
  for (auto& e : l->log) begins += e.kind == "begin";
  EXPECT_EQ(begins, 1);
  // The setting belongs to the current event system, not to this test's objects. The EXPECT checks
  // above do not leave the function on failure, so this line is still reached; an ASSERT would
  // skip it.
  EventSystem::current().multiTouch = false;
}

TEST_F(PointerTest, EventTriggerForwardsByKind) {
  Image* pad = Panel("Pad", rootT(), {360, 780}, {720, 1560});
  auto* trigger = pad->gameObject().AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  // No listener is added for the plain drag kind, so drag steps leave no trace in seen. The second
  // click comes from the drag, since the pad is both pressed object and drag target.
  trigger->Add(EventTrigger::Type::PointerClick, [&](PointerEventData& e) { seen.push_back("click"); });
  trigger->Add(EventTrigger::Type::BeginDrag, [&](PointerEventData& e) { seen.push_back("begin"); });
  trigger->Add(EventTrigger::Type::EndDrag, [&](PointerEventData& e) { seen.push_back("end"); });
  run->Step();
  run->Tap({200, 200});
  run->Step(3);
  run->Drag({200, 200}, {200, 400}, 2);
  run->Step(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"click", "begin", "click", "end"}));
}

TEST_F(PointerTest, DestroyedPressTargetIsForgotten) {
  int clicks = 0;
  Button* b = MakeButton("Gone", rootT(), {360, 780}, {200, 200}, &clicks);
  run->Step();
  // Down and Up are scheduled separately, with frames between them, so that the button can be
  // destroyed in the middle of a press. After the next Step, b must not be used.
  run->Schedule({0, ScriptEvent::Kind::Down, 0, {360, 780}});
  run->Step(1);
  Destroy(&b->gameObject());
  run->Step(1);  // gone at the end of this frame, while the finger is still down
  run->Schedule({0, ScriptEvent::Kind::Up, 0, {360, 780}});
  run->Step(3);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace uitest
