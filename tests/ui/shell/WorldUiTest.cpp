/*
 * Exercises the World scene's user interface: popups, alerts, toasts, push alerts, sheets, tabs,
 * pointing labels, retried calls and the render interval. The shared fixture starts the beans
 * itself, marks the app ready and loads World directly, so the Intro is not involved. Tests then
 * call the presenter or its popup registry and step frames, at 60 a second, to let routines and
 * animations run. Popups built by the tests join the registry only through RegisterChildren, which
 * has to come before Boot and any opening by type. Small recording classes stand in for the
 * dashboard and the store review, so that calls and their balance can be checked.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "ui/alert/CommonToastMessage.h"
#include "engine/core/Log.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/review/ReviewPresenter.h"
#include "ui/sheet/KvuBottomUpTab.h"
#include "ui/sheet/KvuSingleBottomUpPopupBase.h"
#include "ui/alert/PointingLabel.h"
#include "ui/widgets/TextFitters.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "ui/panel/Panels.h"
#include "ui/panel/WaitingPanel.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupPanelEasers.h"
#include "ui/scenes/WorldUIPresenter.h"
#include "ui/shell/ShellFixture.h"

namespace shelltest {

using kv::AlertBoxResult;
using kv::AlertBoxType;
using kv::KvuPopupType;

// Holds keys the way the dashboard does: hidden while any is held.
class RecordingDashboard : public kv::IKvuDashboard {
public:
  // Keys are kept in a list, not a set: a key hidden twice needs two Show calls before it is gone.
  void Hide(const std::string& key, float) override { held.push_back(key); }
  void Show(const std::string& key, float) override {
    auto it = std::find(held.begin(), held.end(), key);
    // A Show without a matching Hide is noted separately, because erasing the end iterator would
    // be undefined behaviour.
    if (it == held.end()) unknownShows.push_back(key);
    else held.erase(it);
  }
  bool hidden() const { return !held.empty(); }
  std::vector<std::string> held, unknownShows;
};

// A popup that counts its displays and uses a real easer, so the rule that nothing closes while it
// pops open applies to it as well.
class TestPopup : public kv::PopupBaseBP {
public:
  explicit TestPopup(KvuPopupType type) : type(type) {}
  int GetKey() override { return static_cast<int>(type); }
  void OnDisplay(const std::any& param) override {
    // The count covers every display, including one made while the popup is already shown.
    PopupBaseBP::OnDisplay(param);
    ++displays;
  }
  std::unique_ptr<kv::PopupPanelEaser> GetPopupEaser() override {
    return std::make_unique<kv::PopupPanelEaserPop>(this);
  }
  KvuPopupType type;
  int displays = 0;
};

class WorldUiTest : public ShellTest {
protected:
  void SetUp() override {
    auto beans = kv::BeanContainer::Initialize();
    ASSERT_TRUE(runner.RunUntil([&] { return beans.IsCompleted(); }, 60));
    // Has to come before the load: a World scene started while the app is not ready goes to the
    // Intro instead.
    kv::App::setReady(true);
    engine::SceneManager::LoadSceneNow("World");
    runner.Step(2);
    // The cast gives null if another presenter is the main one. A fatal failure in SetUp makes the
    // framework skip the test body, so the tests can use the pointer unchecked.
    world = dynamic_cast<kv::WorldUIPresenter*>(kv::App::mainUI());
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(world->started());
    ASSERT_NE(world->kvuPopups, nullptr);
  }
  TestPopup* AddPopup(KvuPopupType type, engine::Color color, engine::Vec2 size) {
    // The surface is placed under the registry's own transform, where RegisterChildren looks for
    // it later.
    engine::GameObject* go = kv::MakePopupSurface(&world->kvuPopups->transform(), "Popup", size, color);
    return go->AddComponent<TestPopup>(type);
  }
  void Back() {
    runner.PressKey(engine::Keys::Escape);
    // Two frames let the key press be read and handled before the caller checks the result.
    runner.Step(2);
  }
  kv::WorldUIPresenter* world = nullptr;
};

TEST_F(WorldUiTest, BackClosesOnlyTheTopPopupAndTheDashboardWaitsForTheLast) {
  TestPopup* bag = AddPopup(KvuPopupType::Bag, engine::Color::FromBytes(200, 60, 60), {500, 600});
  TestPopup* chest = AddPopup(KvuPopupType::Chest, engine::Color::FromBytes(60, 60, 200), {400, 300});
  world->kvuPopups->RegisterChildren();
  RecordingDashboard dashboard;
  // The second argument tells whether the hero is already dead; true would open the wrap-up popup
  // straight away.
  world->kvuPopups->Boot(&dashboard, false);

  world->kvuPopups->OpenPopup(KvuPopupType::Bag);
  runner.Step(20);
  world->kvuPopups->OpenPopup(KvuPopupType::Chest);
  // No frame is stepped after the second opening, so its key must be taken within the call and not
  // in a later routine step.
  EXPECT_EQ(dashboard.held, (std::vector<std::string>{"Popup: Bag", "Popup: Chest"}));
  ASSERT_EQ(world->popups().size(), 2u);
  EXPECT_EQ(world->popups().back(), chest);
  EXPECT_EQ(world->kvuPopups->GetTop(), chest);

  Back();  // inside the pop easer's 0.25 s: nothing closes
  EXPECT_TRUE(chest->isShown());
  runner.Step(20);
  SDL_Surface* shot = runner.Capture();
  ASSERT_NE(shot, nullptr);
  engine::Color centre = engine::testing::HeadlessRunner::PixelAt(shot, 180, 390);
  engine::Color outside = engine::testing::HeadlessRunner::PixelAt(shot, 20, 200);
  SDL_FreeSurface(shot);
  if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/popup.png");
  // The two popups have opposite colours, bag mostly red and chest mostly blue, so a blue centre
  // proves the drawing order.
  EXPECT_GT(centre.b, 0.7f);  // the chest popup on top
  EXPECT_LT(centre.r, 0.3f);
  EXPECT_LT(outside.g, 0.06f);  // twice dimmed ground

  Back();
  EXPECT_FALSE(chest->isShown());
  EXPECT_TRUE(bag->isShown());
  // The popup counts as hidden at once, but its opening routine returns the dashboard key some
  // frames later.
  runner.Step(5);
  EXPECT_EQ(dashboard.held, (std::vector<std::string>{"Popup: Bag"}));
  // The chest's key is back, yet the bag still holds its own, so the dashboard stays hidden.
  EXPECT_TRUE(dashboard.hidden());

  Back();
  EXPECT_FALSE(bag->isShown());
  runner.Step(5);
  EXPECT_FALSE(dashboard.hidden());
  EXPECT_TRUE(dashboard.unknownShows.empty());
  EXPECT_FALSE(world->HasPopup());
  EXPECT_TRUE(world->kvuPopups->opened.empty());
}

TEST_F(WorldUiTest, RegistryOpensTwiceHidesAllAndIgnoresUnknownTypes) {
  TestPopup* bag = AddPopup(KvuPopupType::Bag, engine::Color::White(), {300, 300});
  world->kvuPopups->RegisterChildren();
  RecordingDashboard dashboard;
  world->kvuPopups->Boot(&dashboard, false);

  world->kvuPopups->OpenPopup(KvuPopupType::Bag);
  world->kvuPopups->OpenPopup(KvuPopupType::Bag);
  EXPECT_EQ(bag->displays, 2) << "a shown popup refreshes its content";
  EXPECT_EQ(world->popups().size(), 1u);
  // Each opening adds an entry here, while the presenter's popup list holds the shown popup once.
  EXPECT_EQ(world->kvuPopups->opened.size(), 2u);
  EXPECT_TRUE(world->kvuPopups->IsOpened(KvuPopupType::Bag));

  world->kvuPopups->OpenPopup(KvuPopupType::Minimap);  // nobody registered it
  // The two keys belong to the two openings of the bag. The unregistered type takes none, as no
  // popup would ever give it back.
  EXPECT_EQ(dashboard.held.size(), 2u);

  // Lets the pop animation end, since a popup still opening would refuse to close.
  runner.Step(20);
  world->kvuPopups->OnAreaTearDown();
  EXPECT_FALSE(bag->isShown());
  EXPECT_FALSE(world->kvuPopups->IsOpened(KvuPopupType::Bag));
  runner.Step(3);
  EXPECT_FALSE(dashboard.hidden()) << "both opening routines gave their key back";
}

TEST_F(WorldUiTest, AlertsQueueOneAtATimeAndAnswerTheirButtons) {
  auto first = world->ShowAlertAsync("one", AlertBoxType::Ok);
  // Queued behind the first alert: its task stays pending until its own box is shown and answered.
  auto second = world->ShowAlertAsync("two", AlertBoxType::YesNo);
  ASSERT_NE(Alert(), nullptr);
  EXPECT_EQ(AlertText(), "one");
  // Half a second without an answer, to show that the waiting alert does not replace the current
  // one.
  runner.Step(30);
  EXPECT_EQ(AlertText(), "one");
  Press("Ok");
  ASSERT_TRUE(runner.RunUntil([&] { return AlertText() == "two"; }, 60));
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_EQ(first.Result(), AlertBoxResult::Ok);

  // Waits out the opening animation, so that the refusal below comes from the alert's type and not
  // from its timing.
  runner.Step(20);
  Alert()->OnClickBlackPanel();  // a yes-or-no question ignores the backdrop and the back key
  Back();
  runner.Step(10);
  EXPECT_FALSE(second.IsCompleted());
  Press("No");
  ASSERT_TRUE(runner.RunUntil([&] { return second.IsCompleted(); }, 60));
  EXPECT_EQ(second.Result(), AlertBoxResult::No);
  EXPECT_EQ(Alert(), nullptr);
}

TEST_F(WorldUiTest, ToastShowsAndGoesAndTheWaitingPanelCountsItsHolders) {
  world->ShowToastAlert("Saved");
  std::vector<kv::CommonToastMessage*> toasts;
  world->alertLayer()->gameObject().GetComponentsInChildren(toasts);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]->message->text(), "Saved");
  // 12 frames are 0.2 s, past the 0.1 s fade-in and well inside the hold.
  runner.Step(12);
  EXPECT_NEAR(toasts[0]->panel->alpha, 1, 1e-4);
  // With the 12 frames before, 132 frames or 2.2 s have passed, more than the 1.7 s the toast
  // lasts.
  runner.Step(120);  // 0.1 s in, 0.8 s held, 0.8 s out
  EXPECT_FALSE(toasts[0]->gameObject().activeSelf());

  // A Hide without a holder must leave the count at 0. At -1, the next Show would only bring it
  // back to 0.
  world->HideWaitingPanel();
  EXPECT_EQ(world->waitingPanelRefCount(), 0);
  EXPECT_EQ(world->waitingPanel(), nullptr);
  world->ShowWaitingPanel();
  world->ShowWaitingPanel();
  kv::WaitingPanel* panel = world->waitingPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->gameObject().name(), "Waiting");
  runner.Step(3);
  EXPECT_LE(panel->panel->alpha, 0.05f + 1e-4) << "nearly transparent for its first 0.1 s";
  // One of two holders leaves, so the panel has to stay; the next call releases the last one.
  world->HideWaitingPanel();
  EXPECT_TRUE(panel->gameObject().activeSelf());
  world->HideWaitingPanel();
  EXPECT_FALSE(panel->gameObject().activeSelf());
  // Repeats the unmatched Hide, now with an existing panel, before showing that the same panel is
  // used again.
  world->HideWaitingPanel();
  EXPECT_EQ(world->waitingPanelRefCount(), 0);
  world->ShowWaitingPanel();
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(world->waitingPanel(), panel) << "one panel per scene";
}

TEST_F(WorldUiTest, SystemAlertTypesBeforeItCanClose) {
  ASSERT_NE(world->kvuAlerts, nullptr);
  auto* alert = world->kvuAlerts->GetAlert<kv::KvuSystemAlert>(kv::KvuAlertType::System);
  ASSERT_NE(alert, nullptr);
  // Steps are numbered from 0, so two steps means indexes 0 and 1, and the finished text is the
  // one at TypingSteps - 1.
  EXPECT_EQ(kv::KvuSystemAlert::TypingSteps("ab"), 2u);
  // Characters not typed yet stay in the string inside a tag with zero alpha, so the text has its
  // full length from the first step.
  EXPECT_EQ(kv::KvuSystemAlert::TypedText("ab", 0), "a<color=#FFFFFF00>b _</color>");
  EXPECT_EQ(kv::KvuSystemAlert::TypedText("ab", 1), "ab <color=#FFFFFF00>_</color>");

  // The spaces at both ends are there to be trimmed; the comparison with the stored message shows
  // it.
  world->kvuAlerts->OpenAlert(kv::KvuAlertType::System, std::string("  Need a key to open.  "));
  EXPECT_EQ(alert->message, "Need a key to open.");
  EXPECT_EQ(world->kvuAlerts->opened.size(), 1u);
  runner.Step(3);
  world->kvuAlerts->HideAll();  // refused while typing; the list is emptied anyway
  EXPECT_TRUE(alert->isShown());
  EXPECT_TRUE(world->kvuAlerts->opened.empty());
  // Typing has to finish first, as the alert accepts a close only after that.
  ASSERT_TRUE(runner.RunUntil([&] { return alert->isDone; }, 120));
  EXPECT_EQ(alert->messageLabel->text(), kv::KvuSystemAlert::TypedText(alert->message, kv::KvuSystemAlert::TypingSteps(alert->message) - 1));
  Back();
  EXPECT_FALSE(alert->isShown());
}

}  // namespace shelltest

namespace shelltest {

// The number of steps is rounded up so that the whole distance is covered. From 1400 to -720 is
// 2120 units, or 26.5 steps of 80; 27 steps end at 1400 - 2160 = -760, past the target. An equal
// start and end gives no steps, and the sign of the step follows the direction.
TEST(TransitionBlindTest, StepsOf80CoverTheScene) {
  struct Case {
    float from, to;
    int count;
    float end;
  } cases[] = {{1280, -720, 25, -720}, {1400, -720, 27, -760}, {-720, 1280, 25, 1280}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    auto [count, step] = kv::TransitionPanelBlind::MoveSteps(c.from, c.to);
    EXPECT_EQ(count, c.count) << c.from;
    EXPECT_FLOAT_EQ(c.from + count * step, c.end) << c.from;
  }
}

TEST_F(WorldUiTest, PushAlertSlidesInAndOutAndCloseTapsDoNotRepeat) {
  world->ShowPushAlert("Title", "Body");
  std::vector<kv::PushAlert*> alerts;
  world->pushLayer()->gameObject().GetComponentsInChildren(alerts);
  ASSERT_EQ(alerts.size(), 1u);
  kv::PushAlert* alert = alerts[0];
  EXPECT_TRUE(alert->isShown);
  EXPECT_EQ(alert->titleText->text(), "Title");
  EXPECT_GT(alert->body->anchoredPosition.y, 250) << "starts 310 units up";
  // 35 frames are about 0.58 s, enough for the slide to end at 0.
  runner.Step(35);
  EXPECT_NEAR(alert->body->anchoredPosition.y, 0, 1e-3);
  alert->OnClickHide();
  // The first tap has already cleared isShown; a second one must not start another slide or return
  // the alert to its pool twice.
  alert->OnClickHide();  // already closing
  EXPECT_FALSE(alert->isShown);
  runner.Step(35);
  // The object is switched off and not destroyed, which is why the pointer can still be read here.
  EXPECT_FALSE(alert->gameObject().activeSelf()) << "back in its pool";
}

TEST_F(WorldUiTest, SpinnerHiddenDuringItsFadeInFadesOutAndStops) {
  engine::Image* img = engine::DefaultControls::Panel(&world->defaultUI()->transform(), {80, 80}, engine::Color::White(), "Spin");
  auto* cg = img->gameObject().AddComponent<engine::CanvasGroup>();
  auto* spinner = img->gameObject().AddComponent<kv::Spinner>();
  spinner->canvasGroup = cg;
  spinner->icon = img;
  runner.Step(30);  // half a second into the first sweep: 1 - 0.5
  EXPECT_NEAR(img->fillAmount, 0.5f, 0.05f);
  EXPECT_NEAR(cg->alpha, 1, 1e-4);
  // After 90 frames the second sweep is half done. It runs with a negative horizontal scale, which
  // mirrors the icon.
  runner.Step(60);  // mirrored sweep fills up
  EXPECT_LT(img->transform().localScale().x, 0);
  spinner->Display();
  // Three frames leave the fade-in unfinished, so Hide has to start from a partial alpha.
  runner.Step(3);
  float during = cg->alpha;
  spinner->Hide();
  runner.Step(2);
  // Falls within two frames only if the running fade-in was stopped; otherwise it would go on
  // raising the alpha.
  EXPECT_LT(cg->alpha, during);
  runner.Step(20);
  EXPECT_FALSE(img->gameObject().activeSelf());
}

}  // namespace shelltest

namespace shelltest {

TEST(PointingLabelTest, BubbleKeepsOffTheEdgesButStaysOverItsArrow) {
  struct Case {
    float e, a, b, h;
  } cases[] = {
      {380, 150, 400, -110},  // would reach 530 > 368: -162, limited to -110
      {300, 40, 400, 0},      // fits
      {-380, 100, 400, 60},   // too close to the left: 112, limited to 60
      {-360, 50, 400, 10},    // left edge, within the limit
      {0, 30, 400, 0},        // no room to shift: limit 0
      {390, 30, 400, 0},
  };
  // First row: 380 + 150 = 530 is 162 past 400 - 32 = 368, but the shift may not exceed 150 - 40 =
  // 110. Third row: -380 - 100 = -480 is 112 past -368 and is limited to 100 - 40 = 60. With 30
  // the limit would be negative and is held at 0.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(kv::PointingLabel::HorizontalShift(c.e, c.a, c.b), c.h) << c.e << " " << c.a;
}

TEST_F(WorldUiTest, PointingLabelSitsBelowItsElementAndHidesAfterItsTime) {
  engine::Image* element =
      engine::DefaultControls::Panel(&world->defaultUI()->transform(), {120, 60}, engine::Color::White(), "Element");
  RectOf(*element)->anchoredPosition = {0, 200};
  kv::GoItemRef<kv::PointingLabel> label =
      world->ShowPointingLabel("Tap here", 0.5f, RectOf(*element), {0, 0}, kv::PointingDirection::UpSide);
  // The reference is asked anew each time, because Get returns null once the label has gone back
  // to its pool.
  ASSERT_NE(label.Get(), nullptr);
  EXPECT_NEAR(label->panel->alpha, 0, 1e-5) << "invisible until it has its size";
  runner.Step(3);
  EXPECT_NEAR(label->panel->alpha, 1, 1e-5);
  // The element is centred at 200 and 60 high, so its lower edge is at 170; a gap of 16 puts the
  // label at 154.
  EXPECT_FLOAT_EQ(label->rect->anchoredPosition.y, 200 - 30 - 16);
  // Placed directly after its element among the siblings, so it is drawn over the element.
  EXPECT_EQ(label->transform().GetSiblingIndex(), element->transform().GetSiblingIndex() + 1);
  EXPECT_GT(label->textFitter->GetContentSize().x, 80);
  // Together with the three frames before, this makes 33 frames or 0.55 s, just past the duration
  // of 0.5 s.
  runner.Step(30);
  EXPECT_EQ(label.Get(), nullptr) << "hidden and back in its pool after 0.5 s";

  kv::GoItemRef<kv::PointingLabel> kept =
      world->ShowPointingLabel("Stay", 0, RectOf(*element), {0, 0}, kv::PointingDirection::DownSide);
  runner.Step(90);
  ASSERT_NE(kept.Get(), nullptr) << "duration 0 stays until hidden by hand";
  kept->Hide();
  // Hiding by hand ends the reference within the call; no frame is needed.
  EXPECT_EQ(kept.Get(), nullptr);
}

}  // namespace shelltest

namespace shelltest {

// A store whose request hands over the number 42 and whose launch reports an error, so the test
// can follow the value through and see which error is logged.
class FailingReview : public kv::IStoreReview {
public:
  engine::Task<Request> RequestReviewFlow() override {
    ++requests;
    co_return Request{"", 42};
  }
  engine::Task<std::string> LaunchReviewFlow(std::any info) override {
    // The cast throws if the flow passes on anything but the int it was given, so the info has to
    // arrive unchanged.
    launchedWith = std::any_cast<int>(info);
    co_return std::string("LaunchBroken");
  }
  int requests = 0, launchedWith = 0;
};

TEST_F(WorldUiTest, ReviewAsksFirstThenLogsTheLaunchsOwnError) {
  // Shared ownership keeps the fake readable after the presenter has used it.
  auto review = std::make_shared<FailingReview>();
  kv::IStoreReview::Set(review);
  std::vector<std::string> errors;
  // The callback writes to a local vector by reference, so it has to be removed before the test
  // returns.
  int id = engine::Debug::AddCallback([&](const std::string& m, const std::string&, engine::LogType t) {
    if (t == engine::LogType::Error) errors.push_back(m);
  });
  // The flow runs as a routine on the presenter and advances with the frames; the handle tells
  // when it has ended.
  engine::RoutineHandle run = world->Run(kv::ReviewPresenter::ShowReviewPopup());
  ASSERT_TRUE(RunUntilAlert(10));
  EXPECT_EQ(AlertText(), "Thank you! The store's review page opens next.");
  EXPECT_EQ(review->requests, 0) << "the flow waits for the alert";
  Press("Ok");
  ASSERT_TRUE(runner.RunUntil([&] { return !run.IsRunning(); }, 60));
  EXPECT_EQ(review->requests, 1);
  EXPECT_EQ(review->launchedWith, 42);
  EXPECT_EQ(errors, std::vector<std::string>{"LaunchBroken"});
  engine::Debug::RemoveCallback(id);
  // The store is a global setting; clearing it keeps this fake out of later tests.
  kv::IStoreReview::Set(nullptr);
}

}  // namespace shelltest

namespace shelltest {

class TestSheet : public kv::KvuSingleBottomUpPopupBase {
public:
  void OnDisplay(const std::any&) override { ++displays; }
  int displays = 0;
};

TEST_F(WorldUiTest, SheetSlidesUpAndTheBackKeyClosesItEvenUnderAnotherPopup) {
  engine::GameObject* go = kv::MakePopupSurface(&world->kvuPopups->transform(), "Sheet", {720, 1400}, engine::Color(0, 0, 0, 0));
  engine::Image* board = engine::DefaultControls::Panel(&go->transform(), {720, 600}, engine::Color::FromBytes(90, 140, 90), "Board");
  // The board is in place before the sheet component is added, and the sheet's anchor is expected
  // immediately afterwards, without a frame between.
  board->gameObject().AddComponent<kv::KvuBottomUpPopupScrollBoard>();
  auto* sheet = go->AddComponent<TestSheet>();
  ASSERT_NE(sheet->anchor, nullptr);

  // Displayed directly and not through the registry, so neither a popup type nor a dashboard key
  // is involved.
  sheet->Display({});
  EXPECT_EQ(sheet->displays, 1);
  EXPECT_TRUE(sheet->isShown());
  EXPECT_TRUE(sheet->canvas()->enabled());
  float h = world->GetSceneSize().y;
  EXPECT_FLOAT_EQ(sheet->anchor->sizeDelta().y, h);
  // The anchor is as tall as the scene and starts about one height below it: in a scene 1400 high,
  // under -1260.
  EXPECT_LT(sheet->anchor->anchoredPosition().y, -h * 0.9f);
  runner.Step(20);
  EXPECT_NEAR(sheet->anchor->anchoredPosition().y, 0, 1e-3);
  EXPECT_NEAR(sheet->rt()->anchoredPosition.y, 0, 1e-3);

  TestPopup* top = AddPopup(KvuPopupType::Bag, engine::Color::White(), {200, 200});
  top->Display({});
  runner.Step(20);
  ASSERT_EQ(world->popups().back(), top);
  // A single press has to close both: the popup because it is on top, the sheet because it does
  // not check for that.
  Back();
  EXPECT_FALSE(top->isShown());
  runner.Step(20);
  EXPECT_FALSE(sheet->isShown()) << "a sheet answers the back key without the top test";
  EXPECT_FALSE(sheet->canvas()->enabled());
  // Closing leaves the sheet's own rectangle lowered by 330; it was at 0 while the sheet was open.
  EXPECT_NEAR(sheet->rt()->anchoredPosition.y, -330, 1e-3);
  EXPECT_FALSE(world->HasPopup());
}

}  // namespace shelltest

namespace shelltest {

// A free coroutine keeps its own copy of the argument, so the lambdas below can return its task
// without being coroutines that depend on their captures.
engine::Task<bool> Answer(bool ok) { co_return ok; }

TEST_F(WorldUiTest, ApiRetriesAFailedCallUntilTheRetryIsDeclined) {
  int calls = 0;
  // The first call counts to 1 and answers false, the second counts to 2 and answers true.
  auto method = [&calls]() -> engine::Task<bool> { return Answer(++calls >= 2); };
  auto task = world->Api(method);
  EXPECT_EQ(world->waitingPanelRefCount(), 1);
  ASSERT_TRUE(RunUntilAlert(60)) << "the first call fails: a Retry alert";
  // The panel is released while the question is on screen, so that it does not cover the alert.
  EXPECT_EQ(world->waitingPanelRefCount(), 0);
  EXPECT_EQ(AlertText(), "Loading failed. Try again?");
  Press("Retry");
  ASSERT_TRUE(runner.RunUntil([&] { return task.IsCompleted(); }, 120));
  EXPECT_TRUE(task.Result());
  EXPECT_EQ(calls, 2);

  auto failing = []() -> engine::Task<bool> { return Answer(false); };
  auto declined = world->Api(failing);
  ASSERT_TRUE(RunUntilAlert(60));
  runner.Step(20);
  // On a Retry alert the backdrop does close the box, and the call takes that as declining, unlike
  // the yes-or-no alert that ignores it.
  Alert()->OnClickBlackPanel();
  ASSERT_TRUE(runner.RunUntil([&] { return declined.IsCompleted(); }, 60));
  EXPECT_FALSE(declined.Result());
}

TEST_F(WorldUiTest, DemandRenderingHoldsEveryFrameUntilTheLastKeyGoes) {
  auto& app = runner.app();
  EXPECT_EQ(app.renderFrameInterval, 2) << "the world renders every second frame";
  world->AddDemandRendering("hero");
  // Keys form a set here, unlike the dashboard's: added twice, the key is gone after one removal.
  world->AddDemandRendering("hero");
  world->AddDemandRendering("script");
  EXPECT_EQ(app.renderFrameInterval, 1);
  world->RemoveDemandRendering("hero");
  EXPECT_EQ(app.renderFrameInterval, 1);
  world->RemoveDemandRendering("script");
  EXPECT_EQ(app.renderFrameInterval, 2);

  world->DefaultRenderFrameInterval(1);
  world->AddDemandRendering("boss");  // not recorded at interval 1
  // At interval 1 every frame is rendered anyway, so the key was dropped. Had it been kept,
  // raising the interval to 3 would leave rendering held at 1.
  world->DefaultRenderFrameInterval(3);
  EXPECT_EQ(app.renderFrameInterval, 3);
  EXPECT_TRUE(world->onDemandRenderings().empty());
}

}  // namespace shelltest

namespace shelltest {

class CountingTab : public kv::KvuBottomUpTab {
public:
  void OnShow() override { ++shows; }
  void OnHide() override { ++hides; }
  int shows = 0, hides = 0;
};

TEST_F(WorldUiTest, TabsSwitchOnlyOnChangeAndTheirButtonsGrowWhenShown) {
  engine::GameObject* page = kv::MakePopupSurface(&world->defaultUI()->transform(), "Page", {720, 600}, engine::Color::White());
  auto* tab = page->AddComponent<CountingTab>();
  tab->canvas = page->GetComponent<engine::Canvas>();
  tab->Show(false);  // the first call always applies
  tab->Show(false);
  // Two calls but one count: the first applies the state even though nothing was shown before, the
  // second finds no change.
  EXPECT_EQ(tab->hides, 1);
  tab->Show(true);
  EXPECT_EQ(tab->shows, 1);
  EXPECT_TRUE(tab->canvas->enabled());

  engine::Image* icon = engine::DefaultControls::Panel(&world->defaultUI()->transform(), {60, 60}, engine::Color::White(), "Tab");
  auto* button = icon->gameObject().AddComponent<kv::KvuBottomUpTabButton>();
  button->canvas = icon->gameObject().AddComponent<engine::CanvasGroup>();
  button->icon = RectOf(*icon);
  // With false as the second argument the look is applied at once; with true, as below, it is
  // animated over some frames.
  button->Show(false, false);
  EXPECT_FLOAT_EQ(button->canvas->alpha, 0.5f);
  button->Show(true, true);
  // 8 frames land inside the growth, and the 12 after them bring it to 20 frames, when it has
  // finished.
  runner.Step(8);
  float mid = icon->transform().localScale().x;
  EXPECT_GT(mid, 1);
  EXPECT_LT(mid, 1.28f);
  runner.Step(12);
  EXPECT_NEAR(icon->transform().localScale().x, 1.28f, 1e-4);
  EXPECT_NEAR(button->canvas->alpha, 1, 1e-4);
}

}  // namespace shelltest

namespace shelltest {

TEST_F(WorldUiTest, HeroDeathClosesEveryPopupNewestFirstAndOpensTheWrapUpLater) {
  TestPopup* bag = AddPopup(KvuPopupType::Bag, engine::Color::White(), {300, 300});
  TestPopup* chest = AddPopup(KvuPopupType::Chest, engine::Color::White(), {300, 300});
  // Registered but left closed, since the registry itself has to open it after the death.
  TestPopup* wrapUp = AddPopup(KvuPopupType::WrapUp, engine::Color::White(), {300, 300});
  world->kvuPopups->RegisterChildren();
  RecordingDashboard dashboard;
  world->kvuPopups->Boot(&dashboard, false);
  world->kvuPopups->OpenPopup(KvuPopupType::Bag);
  world->kvuPopups->OpenPopup(KvuPopupType::Chest);
  runner.Step(20);

  world->kvuPopups->OnHeroDead();
  EXPECT_FALSE(bag->isShown());
  EXPECT_FALSE(chest->isShown());
  // The wrap-up is still closed at 140 frames and open at 152, about 2.53 s, so its delay lies
  // between the two.
  runner.Step(140);  // 2.33 s
  EXPECT_FALSE(wrapUp->isShown());
  runner.Step(12);
  EXPECT_TRUE(wrapUp->isShown());
  EXPECT_TRUE(world->kvuPopups->IsOpened(KvuPopupType::WrapUp));
  // Only the new key is held, so the bag and the chest gave theirs back when they were closed.
  EXPECT_EQ(dashboard.held, std::vector<std::string>{"Popup: WrapUp"});
}

TEST_F(WorldUiTest, AWorldBootedWithADeadHeroOpensTheWrapUpAtOnce) {
  TestPopup* wrapUp = AddPopup(KvuPopupType::WrapUp, engine::Color::White(), {300, 300});
  world->kvuPopups->RegisterChildren();
  // A null dashboard is accepted, and the popup opens within the call, before any frame is
  // stepped.
  world->kvuPopups->Boot(nullptr, true);
  EXPECT_TRUE(wrapUp->isShown());
}

}  // namespace shelltest
