/*
 * Runs the World scene headless and tests the craft alert, the sheets that slide up from the
 * bottom and the developer label. StartWorld has to come first: it brings up the beans, loads the
 * scene and stores the presenter in world. The sheet fixtures then build their own objects under
 * the presenter's kvuPopups and hand them to the sheet components. Tests call Display, Hide or a
 * drag and step frames of 1/60 s, reading the state between steps because slides and timers need
 * time to pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "ui/alert/KvuIconAlert.h"
#include "ui/menu/KvuManualScroll.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/WorldUIPresenter.h"
#include "ui/shell/ShellFixture.h"
#include "ui/sheet/KvuBodyScroll.h"
#include "ui/sheet/KvuBottomUpPopupBase.h"
#include "ui/sheet/KvuBottomUpPopupScroll.h"
#include "ui/sheet/KvuBottomUpTab.h"
#include "support/LogCapture.h"

namespace shelltest {

// Hands out one sprite per code and notes the codes asked for.
class FakeSprites : public kv::Bean, public kv::KvIMaterialSprites {
public:
  // Keeps order and repeats, so a test can check that each Display asks once.
  std::vector<int> asked;
  std::map<int, engine::SpritePtr> sprites;
  engine::SpritePtr GetMaterial(int code) override {
    asked.push_back(code);
    // A new code gets a null entry here, which the reference lets the block below fill in place. A
    // second request for 13 returns the same mat_13 sprite.
    auto& s = sprites[code];
    if (!s) {
      auto sprite = std::make_shared<engine::Sprite>();
      sprite->name = "mat_" + std::to_string(code);
      s = sprite;
    }
    return s;
  }
};

// Counts the hooks a sheet calls on its pages. The overrides do not call the base versions.
class RecordingTab : public kv::KvuBottomUpTab {
public:
  void OnShow() override { ++shows; }
  void OnHide() override { ++hides; }
  void PrepareHide() override { ++prepared; }
  int shows = 0, hides = 0, prepared = 0;
};

// Counts refreshes, so a test can show that one change of tab causes exactly one.
class TabbedSheet : public kv::KvuBottomUpPopupBase {
public:
  void RefreshUI() override { ++refreshes; }
  int refreshes = 0;
};

class WorldSceneUiTest : public ShellTest {
protected:
  // A failed ASSERT leaves this function but not its caller, and world may then still be null.
  // Callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
  void StartWorld(bool withSprites) {
    if (withSprites) {
      using kv::BeanKind;
      // Replaces the table set by the ShellTest constructor, and must happen before Initialize
      // reads it. This table has the sprite source but no TimeService. Without the flag the
      // constructor's table stays, which has no sprite source.
      kv::BeanContainer::Reset({kv::BeanRowOf<kv::GoPooler>(BeanKind::Service),
                                kv::BeanRowOf<kv::SettingService>(BeanKind::Service),
                                kv::BeanRowOf<kv::SoundService>(BeanKind::Service),
                                kv::BeanRowOf<kv::StringBundleService>(BeanKind::Service),
                                kv::BeanRowOf<FakeSprites>(BeanKind::Module), kv::BeanRowOf<kv::App>(BeanKind::Controller)});
    }
    auto beans = kv::BeanContainer::Initialize();
    ASSERT_TRUE(runner.RunUntil([&] { return beans.IsCompleted(); }, 60));
    // World is loaded directly here, without passing through the intro, so the ready flag is set
    // by hand before the load.
    kv::App::setReady(true);
    engine::SceneManager::LoadSceneNow("World");
    runner.Step(2);
    // The cast gives null if the main UI is of another kind, which the next line catches.
    world = dynamic_cast<kv::WorldUIPresenter*>(kv::App::mainUI());
    ASSERT_NE(world, nullptr);
  }
  // Returns how often a panel is listed, not just whether it is. An open tabbed sheet is listed
  // twice, once while it slides out, and then not at all.
  int Entries(const kv::IPopupPanel* p) const {
    return static_cast<int>(std::count(world->popups().begin(), world->popups().end(), p));
  }
  kv::WorldUIPresenter* world = nullptr;
};

TEST_F(WorldSceneUiTest, CraftAlertShowsTheCraftedIconAndHidesAfterTheFirstTimerEvenWhenShownAgain) {
  ASSERT_NO_FATAL_FAILURE(StartWorld(true));
  kv::KvuCraftAlert* alert = world->craftAlert;
  ASSERT_NE(alert, nullptr);
  auto* sprites = kv::BeanContainer::GetBean<FakeSprites>();
  EXPECT_FALSE(alert->isShown());
  EXPECT_FALSE(alert->canvas()->enabled());

  // The timer is 0.75 s, or 45 frames, from this call. The steps below add up to 30 + 14 = 44
  // frames with the alert still shown, then 46 with it hidden, so the second Display does not
  // restart it.
  alert->Display(13);
  EXPECT_TRUE(alert->isShown());
  EXPECT_TRUE(alert->canvas()->enabled());
  ASSERT_NE(alert->matIcon->sprite, nullptr);
  EXPECT_EQ(alert->matIcon->sprite->name, "mat_13");
  EXPECT_TRUE(alert->matIcon->enabled());
  runner.Step(30);  // 0.5 s
  alert->Display(21);
  EXPECT_EQ(alert->matIcon->sprite->name, "mat_21") << "the second craft replaces the icon";
  EXPECT_EQ(sprites->asked, (std::vector<int>{13, 21}));

  bool closed = false;
  // The pointers are passed as parameters because a coroutine copies those into its own frame,
  // while lambda captures stay in the lambda object. The flag must outlive the routine.
  auto wait = [](kv::KvuCraftAlert* a, bool* done) -> engine::Routine {
    co_await a->WaitFroClose();
    *done = true;
  };
  alert->StartRoutine(wait(alert, &closed));
  runner.Step(14);  // 0.73 s after the first
  EXPECT_TRUE(alert->isShown());
  runner.Step(2);
  EXPECT_FALSE(alert->isShown()) << "0.75 s after the first display";
  runner.Step(18);
  EXPECT_TRUE(closed);
  runner.Step(60);
  // isShown turns false first and the canvas is switched off later, so the two are checked at
  // different times.
  EXPECT_FALSE(alert->canvas()->enabled());
}

TEST_F(WorldSceneUiTest, CraftAlertWithoutASpriteSourceLeavesTheIconEmptyAndSaysWhy) {
  ASSERT_NO_FATAL_FAILURE(StartWorld(false));
  // Capturing starts once the world is up, so messages from startup cannot upset the exact
  // comparison below.
  kvtest::LogCapture errors;
  world->craftAlert->Display(7);
  EXPECT_EQ(world->craftAlert->matIcon->sprite, nullptr);
  EXPECT_FALSE(world->craftAlert->matIcon->enabled()) << "empty, not a blank square";
  EXPECT_EQ(errors.messages, std::vector<std::string>{"No Material Sprite for 7"});
}

// A tabbed sheet of three pages in a pager, with two tab buttons.
class TabbedSheetTest : public WorldSceneUiTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartWorld(false));
    engine::GameObject* go =
        kv::MakePopupSurface(&world->kvuPopups->transform(), "Tabs", {720, 1400}, engine::Color(0, 0, 0, 0));
    engine::Image* board = engine::DefaultControls::Panel(&go->transform(), {720, 1200}, engine::Color::FromBytes(80, 120, 80), "Board");
    board->gameObject().AddComponent<kv::KvuBottomUpPopupScrollBoard>();
    engine::RectTransform* view = engine::RectTransform::Create("Pager", &board->transform());
    view->sizeDelta = {720, 1000};
    content = engine::RectTransform::Create("Content", &view->transform());
    // Anchored at the top left, page 0 is at x = 0, page 1 at -720 and page 2 at -1440.
    content->anchorMin = content->anchorMax = {0, 1};
    content->pivot = {0, 1};
    content->sizeDelta = {720 * 3, 1000};
    auto* scrollRect = view->gameObject().AddComponent<engine::ScrollRect>();
    scrollRect->content = content->WeakSelf<engine::RectTransform>();
    scrollRect->vertical = false;
    auto* h = view->gameObject().AddComponent<kv::KvuManualScrollH>();
    h->scrollRect = scrollRect;
    auto* pager = view->gameObject().AddComponent<kv::KvuBodyScroll>();
    pager->scrollH = h;
    pager->scrollRect = scrollRect;
    // Must match the number of pages built below and the content width of three times 720.
    pager->SetTabSize(3);
    sheet = go->AddComponent<TabbedSheet>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* page = kv::MakePopupSurface(&content->transform(), "Page", {720, 1000}, engine::Color::White());
      auto* tab = page->AddComponent<RecordingTab>();
      tab->canvas = page->GetComponent<engine::Canvas>();
      // The index must equal the tab's place in sheet->tabs, since tabs are asked for by number.
      tab->index = i;
      tabs.push_back(tab);
      sheet->tabs.push_back(tab);
    }
    // There are two buttons for three pages, so page 2 has no button and ShowTab(2) must work
    // without one.
    for (int i = 0; i < 2; ++i) {
      engine::Image* icon = engine::DefaultControls::Panel(&board->transform(), {60, 60}, engine::Color::White(), "Button");
      auto* button = icon->gameObject().AddComponent<kv::KvuBottomUpTabButton>();
      button->canvas = icon->gameObject().AddComponent<engine::CanvasGroup>();
      button->icon = RectOf(*icon);
      sheet->tabButtons.push_back(button);
    }
    // Gives the sheet a frame to start with its lists filled. The tests then find each tab's popup
    // set, although nothing here sets it.
    runner.Step(1);
  }
  std::vector<bool> Shown() const {
    std::vector<bool> v;
    // isShown is an optional. A tab that has not been told either way counts as hidden.
    for (auto* t : tabs) v.push_back(t->isShown.value_or(false));
    return v;
  }
  TabbedSheet* sheet = nullptr;
  std::vector<RecordingTab*> tabs;
  engine::RectTransform* content = nullptr;
};

TEST_F(TabbedSheetTest, OpensOnTheAskedTabAndCountsAsOpenUntilItIsOffScreen) {
  for (auto* t : tabs) EXPECT_EQ(t->popup, sheet) << "every page knows its sheet";
  sheet->Display(1);
  EXPECT_EQ(sheet->lastTabIndex, 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  EXPECT_FLOAT_EQ(sheet->tabButtons[1]->canvas->alpha, 1);
  EXPECT_FLOAT_EQ(sheet->tabButtons[1]->icon->transform().localScale().x, 1.28f) << "at once, no easing";
  EXPECT_FLOAT_EQ(sheet->tabButtons[0]->canvas->alpha, 0.5f);
  EXPECT_NEAR(content->anchoredPosition.x, -720, 0.01f) << "paged at once";
  EXPECT_EQ(Entries(sheet), 2);
  EXPECT_GE(sheet->refreshes, 1);
  EXPECT_NEAR(sheet->rt()->anchoredPosition.y, -330, 2) << "the slide starts from 330 below";
  float h = world->GetSceneSize().y;
  EXPECT_FLOAT_EQ(sheet->anchor->sizeDelta().y, h);
  // The anchor is as tall as the scene and starts almost that far below its resting place at 0,
  // which it reaches within the 20 frames.
  EXPECT_LT(sheet->anchor->anchoredPosition().y, -h * 0.9f);
  runner.Step(20);
  EXPECT_NEAR(sheet->anchor->anchoredPosition().y, 0, 1e-3);
  EXPECT_NEAR(sheet->rt()->anchoredPosition.y, 0, 1e-3);

  // Mid-paging the pager shows the page it leaves and the one it comes to.
  sheet->OnDrag(2);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true}));
  // Read after OnDrag, so the single extra refresh expected below belongs to ShowTab alone.
  int refreshes = sheet->refreshes;
  sheet->ShowTab(2);
  runner.Step(30);
  EXPECT_NEAR(content->anchoredPosition.x, -1440, 0.5f);
  EXPECT_EQ(sheet->lastTabIndex, 2);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(sheet->refreshes, refreshes + 1);

  EXPECT_TRUE(sheet->Hide());
  // Hidden pages are told as well, not just the one in view.
  for (auto* t : tabs) EXPECT_EQ(t->prepared, 1);
  EXPECT_EQ(Entries(sheet), 1) << "still open while it slides out";
  runner.Step(20);
  EXPECT_EQ(Entries(sheet), 0);
  EXPECT_FALSE(sheet->isShown());
  EXPECT_FALSE(sheet->gameObject().activeSelf());

  sheet->Display(0);  // an inactive sheet opens again
  EXPECT_TRUE(sheet->gameObject().activeSelf());
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST(PullDownRuleTest, AReleaseClosesOnlyFarEnoughDownOrAfterAFlick) {
  // The rows fit one rule: the board's y plus the flick, with the flick counted as no lower than
  // -300, must be below -400. So -150 with -5000 is -450 and closes, while -450 with 200 is -250
  // and goes back.
  struct Case {
    float boardY, flickY;
    bool closes;
  } cases[] = {
      {-150, -5000, true},   // a fast flick counts at most 300 down
      {-150, 0, false},      // the same place at rest goes back
      {-101, -300, true},    // -401
      {-100, -300, false},   // exactly -400 is not below
      {-450, 200, false},    // a flick back up saves it
      {-450, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kv::KvuBottomUpPopupScroll::ClosesOnRelease(c.boardY, c.flickY), c.closes) << c.boardY << " " << c.flickY;
}

// A one-page sheet whose list (1000 high in a 400 view) can pull it down.
class PullDownTest : public WorldSceneUiTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartWorld(false));
    engine::GameObject* go =
        kv::MakePopupSurface(&world->kvuPopups->transform(), "Sheet", {720, 1400}, engine::Color(0, 0, 0, 0));
    engine::Image* board = engine::DefaultControls::Panel(&go->transform(), {720, 1200}, engine::Color::FromBytes(80, 120, 80), "Board");
    board->gameObject().AddComponent<kv::KvuBottomUpPopupScrollBoard>();
    engine::RectTransform* view = engine::RectTransform::Create("List", &board->transform());
    view->sizeDelta = {600, 400};
    content = engine::RectTransform::Create("Content", &view->transform());
    content->anchorMin = content->anchorMax = {0, 1};
    content->pivot = {0, 1};
    content->sizeDelta = {600, 1000};
    // Added before the list, which picks it up from the same object as its scrollV. The assertion
    // further down checks that link.
    auto* manual = view->gameObject().AddComponent<kv::KvuManualScroll>();
    list = view->gameObject().AddComponent<kv::KvuBottomUpPopupScroll>();
    list->content = content->WeakSelf<engine::RectTransform>();
    list->horizontal = false;
    list->movementType = engine::ScrollRect::MovementType::Unrestricted;
    manual->scrollRect = list;
    // The sheet looks for its list while being added, so the board and the list must already
    // exist. The check on the next line runs before a frame has passed.
    sheet = go->AddComponent<kv::KvuSingleBottomUpPopupBase>();
    ASSERT_EQ(sheet->scroll, list);
    ASSERT_EQ(list->scrollV, manual);
    sheet->Display({});
    // Lets the slide in finish. Measured earlier, the origin below would be a point the list is
    // still moving away from.
    runner.Step(20);
    ASSERT_EQ(list->anchor, sheet->anchor) << "the sheet hands its board to the list";
    ASSERT_EQ(list->target, sheet);
    // The list's local zero point in screen pixels, where each pull begins.
    origin = RectOf(*list)->localToScreen().Apply({0, 0});
    // Pointer events are in pixels and the expected distances in canvas units. Dividing units by
    // this value turns them into pixels.
    unitsPerPixel = 1 / world->canvas()->scaleFactor;
  }
  // A drag down by `units` canvas units in `steps` frames; a held finger rests a frame before release.
  void Pull(float units, int steps, bool hold = false) {
    engine::PointerEventData e;
    e.position = origin;
    // A downward first movement makes this a vertical drag. The later steps change position and
    // leave delta alone.
    e.delta = {0, -1};
    list->OnBeginDrag(e);
    for (int i = 1; i <= steps; ++i) {
      // Time has to pass between moves for the drag to have a speed: 150 units take 5 a frame over
      // 30 steps, but 50 a frame over 3.
      runner.Step(1);
      // Screen y grows upwards, so a pull down subtracts. Each point is worked out from the
      // origin, which keeps rounding errors from adding up.
      e.position = {origin.x, origin.y - units / unitsPerPixel * i / steps};
      list->OnDrag(e);
    }
    if (hold) {
      runner.Step(1);
      // Repeating the last position after a frame means no movement before release, so the pull
      // ends at rest.
      list->OnDrag(e);
    }
    list->OnEndDrag(e);
  }
  kv::KvuSingleBottomUpPopupBase* sheet = nullptr;
  kv::KvuBottomUpPopupScroll* list = nullptr;
  engine::RectTransform* content = nullptr;
  engine::Vec2 origin;
  float unitsPerPixel = 1;
};

TEST_F(PullDownTest, ATinyPullMovesNothingASlowOneSpringsBackAFlickCloses) {
  Pull(4, 2);
  EXPECT_NEAR(sheet->anchor->anchoredPosition().y, 0, 1e-3) << "within the 5-unit threshold";
  EXPECT_NEAR(content->anchoredPosition.y, -4, 1e-3) << "a plain list scroll";
  EXPECT_TRUE(sheet->isShown());

  // The small pull left the list near -4, so the next check compares with this value and not with
  // 0.
  float listY = content->anchoredPosition.y;
  Pull(150, 30, true);
  EXPECT_LT(sheet->anchor->anchoredPosition().y, -140) << "the board followed the finger";
  EXPECT_GE(content->anchoredPosition.y, listY - 5) << "the list stopped scrolling once the board took over";
  runner.Step(8);
  EXPECT_NEAR(sheet->anchor->anchoredPosition().y, 0, 1e-3) << "sprang back";
  EXPECT_TRUE(sheet->isShown());

  // The distance is the same as in the slow pull, and -150 alone is not below -400. With the flick
  // at its limit of -300 the sum is -450, which closes the sheet.
  Pull(150, 3);  // 50 units a frame: a flick
  EXPECT_FALSE(world->HasPopup()) << "the flick closed the sheet";
  // HasPopup is false before a frame has passed, while the sheet itself gets 20 frames to slide
  // out.
  runner.Step(20);
  EXPECT_FALSE(sheet->isShown());
}

}  // namespace shelltest

namespace shelltest {

TEST_F(WorldSceneUiTest, DeveloperLabelShowsOnlyInDevelopment) {
  ASSERT_NO_FATAL_FAILURE(StartWorld(false));  // no intro: still Development
  ASSERT_NE(world->devMessage, nullptr);
  EXPECT_TRUE(world->devMessage->activeSelf());

  world->SwitchScene(kv::SceneType::Intro);  // the intro sets Production
  ASSERT_TRUE(RunUntilScene("Intro"));
  // The test asks for nothing here: the intro goes on to World by itself.
  ASSERT_TRUE(RunUntilScene("World"));
  // The member world still points to the first scene's presenter, so the new one has to be
  // fetched.
  auto* again = dynamic_cast<kv::WorldUIPresenter*>(kv::App::mainUI());
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->devMessage->activeSelf());
}

}  // namespace shelltest
