/*
 * Tests the scroll helpers, the menu item, the colour palette, the drag routing and the pager on a
 * bare canvas, with no scene loaded. Most scroll tests call View, which builds a scroll rect and
 * keeps its content in the fixture, then command a helper, step the runner and read the content's
 * anchoredPosition. The expected numbers follow from the scroll range, which is the content size
 * less the 400-unit view. Rules that need no frames, such as palette lookups and page snapping,
 * are checked by direct calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/ScrollRect.h"
#include "ui/menu/KvuManualScroll.h"
#include "ui/menu/KvuMenu.h"
#include "ui/sheet/KvuBodyScroll.h"
#include "ui/widgets/ScrollRectEx.h"

namespace {

engine::AppOptions Options() {
  // The last argument 0 keeps a driver already set in the environment. This runs in the runner's
  // initialiser, so the variable is in place before the application starts.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return {};
}

class MenuScrollTest : public ::testing::Test {
protected:
  MenuScrollTest() : runner(Options()), canvas(engine::CreateRootCanvas("Canvas")) {}

  // A 400 x 400 view over content of the given size, anchored at the view's top left.
  engine::ScrollRect* View(engine::Vec2 contentSize) {
    engine::RectTransform* view = engine::RectTransform::Create("View", &canvas->transform());
    view->sizeDelta = {400, 400};
    content = engine::RectTransform::Create("Content", &view->transform());
    // With anchor and pivot at the top left, the unscrolled position is 0. Scrolling down raises
    // y, and scrolling right makes x negative.
    content->anchorMin = content->anchorMax = {0, 1};
    content->pivot = {0, 1};
    content->sizeDelta = contentSize;
    auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    scroll->content = content->WeakSelf<engine::RectTransform>();
    // The rect itself does not pull the content back, so the ends seen in these tests are held by
    // the scroll helpers.
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    return scroll;
  }

  // Must stay declared before canvas: members are built in this order, and the canvas object needs
  // a running application.
  engine::testing::HeadlessRunner runner;
  engine::GameObject* canvas;
  engine::RectTransform* content = nullptr;
};

TEST_F(MenuScrollTest, VerticalRateJumpAndCentringGlide) {
  auto* s = canvas->AddComponent<kv::KvuManualScroll>();
  s->scrollRect = View({400, 1000});
  // 1000 of content less 400 of view leaves 600 to scroll, so rate 0.5 below is y = 300.
  EXPECT_FLOAT_EQ(s->GetScrollHeight(), 600);
  s->SetScroll(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 300);
  EXPECT_FLOAT_EQ(s->GetScrollRate(), 0.5f);
  // The glide puts the given point in the middle of the view: 250 - 400 / 2 = 50. For 100 the
  // result would be -100, which is held at 0.
  s->AutoScrollTo(250, 0.3f);
  runner.Step(25);
  EXPECT_NEAR(content->anchoredPosition.y, 50, 1e-3);
  s->AutoScrollTo(100, 0.3f);
  runner.Step(25);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);

  // 600 units a second is 10 a frame, so 120 frames would cover 1200 if the end at 600 did not
  // hold.
  s->StartAutoMoveDown(600);
  runner.Step(120);
  EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3) << "held at the end";
  s->StartAutoMoveUp(600);  // its first step comes at once
  runner.Step(30);
  // One step at the call and 30 after it make 31 steps of 10: 600 - 310 = 290.
  EXPECT_NEAR(content->anchoredPosition.y, 290, 1e-2);
  s->StopAutoMove();
  runner.Step(10);
  EXPECT_NEAR(content->anchoredPosition.y, 290, 1e-2);
}

TEST_F(MenuScrollTest, HorizontalScrollRunsTowardsTheEndAndStopsThere) {
  auto* s = canvas->AddComponent<kv::KvuManualScrollH>();
  s->scrollRect = View({1000, 400});
  s->SetScroll(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, -300);
  EXPECT_FLOAT_EQ(s->GetScrollRate(), 0.5f);
  s->SetScroll(0);
  s->StartAutoMoveRight(200);
  // The state is named for the way the content moves: scrolling towards the right end carries the
  // content left, to smaller x.
  EXPECT_EQ(s->moveState, kv::KvuManualScrollH::AutoMoveState::Left);
  // 180 frames at 200 units a second cover exactly the range of 600. The 60 frames that follow
  // show that the content stays there.
  runner.Step(180);
  EXPECT_NEAR(content->anchoredPosition.x, -600, 1e-3);
  runner.Step(60);
  EXPECT_NEAR(content->anchoredPosition.x, -600, 1e-3);
  s->StopAutoMove();
  // Centred like the vertical case, with the sign turned: 700 - 200 = 500, so x is -500.
  s->AutoScrollTo(700, 0.2f);
  runner.Step(20);
  EXPECT_NEAR(content->anchoredPosition.x, -500, 1e-3);
}

TEST_F(MenuScrollTest, ContentThatFitsHasNoRate) {
  auto* s = canvas->AddComponent<kv::KvuManualScroll>();
  s->scrollRect = View({400, 300});
  EXPECT_FLOAT_EQ(s->GetScrollHeight(), 0);
  // The height is held at 0 rather than going to -100, and the rate becomes not-a-number. Code
  // that uses the rate must test for that first, since comparisons with it are false.
  EXPECT_TRUE(std::isnan(s->GetScrollRate()));
}

// Keeps the argument of each OnSelected call in order, so a test can tell a repeated call from a
// single one.
class CountingDecorator : public kv::KvuMenuDecorator {
public:
  void OnSelected(bool on) override { calls.push_back(on); }
  std::vector<bool> calls;
};

TEST_F(MenuScrollTest, MenuTintsAndTellsDecoratorsOnlyOnChange) {
  engine::Image* img = engine::DefaultControls::Panel(&canvas->transform(), {100, 50}, engine::Color::White(), "Item");
  // Nothing hands the decorator to the menu. Sitting on the same object is what links them.
  auto* deco = img->gameObject().AddComponent<CountingDecorator>();
  auto* menu = img->gameObject().AddComponent<kv::KvuMenu>();
  menu->_key = "bag";
  // Red is the colour when selected and blue the colour when not.
  menu->_targets.push_back({img, engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1)});
  std::string clicked;
  menu->Display([&](const std::string& k) { clicked = k; }, true);
  EXPECT_EQ(img->color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(deco->calls, std::vector<bool>{true});

  // White is neither target colour, so a needless new tint would show up as a change.
  img->color = engine::Color::White();
  menu->SetSelected(true, true);  // already on
  runner.Step(10);
  EXPECT_EQ(deco->calls.size(), 1u);
  EXPECT_EQ(img->color, engine::Color::White());

  menu->SetSelected(false, true);
  runner.Step(12);
  EXPECT_NEAR(img->color.b, 1, 1e-4);
  EXPECT_NEAR(img->color.r, 0, 1e-4);
  EXPECT_EQ(deco->calls, (std::vector<bool>{true, false}));
  // The click passes the menu's _key to the callback that was given to Display.
  menu->OnClickItem();
  EXPECT_EQ(clicked, "bag");
}

TEST(ColorPaletteTest, LookupsFallBackToNoneAndHexDropsAlpha) {
  kv::KvuColorPalette p;
  p.itemNone = {0.1f, 0.1f, 0.1f, 1};
  p.itemRare = {1, 1, 0, 1};
  p.itemTxtSet = {0, 1, 0, 1};
  p.afFood = {1, 0, 1, 1};
  p.levelUp = {1, 0.5f, 0, 0.3f};
  EXPECT_EQ(p.GetItemColor(3), p.itemRare);
  // An index without a colour of its own gives the none colour, as 0 does here and 7 does for text
  // below.
  EXPECT_EQ(p.GetItemColor(0), p.itemNone);
  EXPECT_EQ(p.GetItemTextColor(7), p.itemNone);
  EXPECT_EQ(p.GetItemTextColor(5), p.itemTxtSet);
  EXPECT_EQ(p.GetArtifactColor(2), p.afFood);
  EXPECT_EQ(p.GetArtifactColor(4), p.afNone);
  // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex. The alpha of 0.3 leaves no trace.
  EXPECT_EQ(p.GetColorLevelUpHexColor(), "#FF8000");
  // Channels are clamped before conversion: 2 gives FF, -1 gives 00, and 0.2 * 255 = 51 gives 33.
  EXPECT_EQ(kv::KvuColorPalette::HexColor({2, -1, 0.2f, 1}), "#FF0033");
}

}  // namespace


namespace {

// Stands in for the sideways pager above a list and counts the drag events that reach it.
class RecordingPager : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
  void OnBeginDrag(engine::PointerEventData&) override { ++begins; }
  void OnDrag(engine::PointerEventData&) override { ++drags; }
  void OnEndDrag(engine::PointerEventData&) override { ++ends; }
  int begins = 0, drags = 0, ends = 0;
};

TEST_F(MenuScrollTest, VerticalListHandsSidewaysDragsToThePagerForTheirWholeLength) {
  // The pager sits on the canvas, an ancestor of the list, and is never passed to it. The list has
  // to find it through its parents.
  auto* pager = canvas->AddComponent<RecordingPager>();
  engine::RectTransform* view = engine::RectTransform::Create("List", &canvas->transform());
  content = engine::RectTransform::Create("Content", &view->transform());
  content->sizeDelta = {100, 1000};
  auto* list = view->gameObject().AddComponent<kv::ScrollRectEx>();
  list->content = content->WeakSelf<engine::RectTransform>();
  list->horizontal = false;

  EXPECT_TRUE(list->RoutesToParent({10, 3}));
  EXPECT_FALSE(list->RoutesToParent({3, 10}));
  // A tie stays with the list: the sideways part must be strictly larger to go to the parent.
  EXPECT_FALSE(list->RoutesToParent({5, 5}));

  engine::PointerEventData e;
  e.delta = {12, 2};
  list->OnBeginDrag(e);
  e.delta = {0, 30};  // later steps follow the start, however they move
  list->OnDrag(e);
  list->OnEndDrag(e);
  EXPECT_EQ(pager->begins, 1);
  EXPECT_EQ(pager->drags, 1);
  EXPECT_EQ(pager->ends, 1);
  // The choice is cleared when the drag ends, so the next drag is judged afresh.
  EXPECT_FALSE(list->routeToParent);

  e.delta = {1, 20};
  list->OnBeginDrag(e);
  list->OnDrag(e);
  list->OnEndDrag(e);
  EXPECT_EQ(pager->begins, 1) << "a mostly vertical drag scrolls the list";
}

TEST_F(MenuScrollTest, ScrollViewRecoversFromANotANumberPosition) {
  engine::RectTransform* view = engine::RectTransform::Create("List", &canvas->transform());
  view->sizeDelta = {400, 400};
  content = engine::RectTransform::Create("Content", &view->transform());
  content->sizeDelta = {400, 1000};
  auto* list = view->gameObject().AddComponent<kv::ScrollRectFix>();
  list->content = content->WeakSelf<engine::RectTransform>();
  // The speed is set to show that recovery also stops the list. Otherwise it would carry on from
  // the repaired position.
  list->velocity = {0, 500};
  content->anchoredPosition = {std::nanf(""), 40};
  runner.Step(1);
  EXPECT_FALSE(std::isnan(content->anchoredPosition.x));
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(list->velocity.y, 0);
  content->anchoredPosition = {0, std::nanf("")};
  runner.Step(1);
  // A broken y is replaced by 1, whereas a broken x above became 0.
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 1);
}

}  // namespace

namespace {

TEST(BodyScrollTest, SnapsToWholePagesAtMostOneFromTheStart) {
  // Five pages of 720 give a scroll range of four pages, 2880, so the last index is 4.
  const float page = 720, w = 4 * 720;
  // x and vx are the content's position and speed at release, and start is the page the drag began
  // on. The time is 0.7 s for a full page, scaled by the distance left and halved for a fling. In
  // the first row, -900 to -1440 is 540, so 0.7 * 540 / 720 * 0.5 = 0.2625 s.
  struct Case {
    float x, vx;
    int start, index;
    float duration;
  } cases[] = {
      {-900, -5000, 1, 2, 0.7f * 540 / 720 * 0.5f},  // flung hard towards the end: one page only
      {-360, 0, 0, 0, 0.35f},                          // exactly half a page at rest: halves to even
      {-1100, 0, 1, 2, 0.7f * 340 / 720},              // past half way to the next page
      {-100, 900, 1, 0, 0.7f * 100 / 720 * 0.5f},      // flung back past the start
      {-2880, -900, 4, 4, 0},                          // at the end already
  };
  for (const Case& c : cases) {
    auto snap = kv::KvuBodyScroll::SnapAfterDrag(c.x, c.vx, w, page, c.start, 5);
    EXPECT_EQ(snap.index, c.index) << c.x;
    EXPECT_FLOAT_EQ(snap.target, -c.index * page) << c.x;
    EXPECT_NEAR(snap.duration, c.duration, 1e-4) << c.x;
  }
}

TEST_F(MenuScrollTest, PagerScrollToWithoutTimeAnnouncesStartAndEndAtOnce) {
  auto* h = canvas->AddComponent<kv::KvuManualScrollH>();
  h->scrollRect = View({720 * 5, 400});
  auto* pager = canvas->AddComponent<kv::KvuBodyScroll>();
  pager->scrollH = h;
  // The pager and its scroll helper must share one rect, or the page sums and the movement would
  // concern different content.
  pager->scrollRect = h->scrollRect;
  pager->screenWidth = 720;
  std::vector<std::string> events;
  pager->onStartMoveTo = [&](int i) { events.push_back("start " + std::to_string(i)); };
  pager->onEndDrag = [&](int i) { events.push_back("end " + std::to_string(i)); };
  pager->ScrollTo(2, 0);
  // No frame is stepped before this check, so both callbacks must have run inside ScrollTo, start
  // first.
  EXPECT_EQ(events, (std::vector<std::string>{"start 2", "end 2"}));
  // 3600 wide in a 400 view: W = 3200, so page 2 (1440) is rate 0.45.
  EXPECT_NEAR(content->anchoredPosition.x, -1440, 1e-2);
}

}  // namespace
