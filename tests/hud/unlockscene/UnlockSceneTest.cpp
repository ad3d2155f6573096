// The unlock board, the blueprint popup and a guide book in the real world scene, headless: buying a
// cell, solving the page lock, reading a scroll and turning a book's papers. KEEP_SHOTS=<folder> keeps
// the screenshots.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/setting/SettingService.h"
#include "foundation/util/Bec.h"
#include "hud/popups/book/KvuBlueprintPopup.h"
#include "hud/popups/book/KvuBookPopup.h"
#include "hud/popups/unlock/KvuPuzzleLock.h"
#include "hud/popups/unlock/KvuUnlockCell.h"
#include "hud/popups/unlock/KvuUnlockEffect.h"
#include "hud/popups/unlock/KvuUnlockPage.h"
#include "hud/popups/unlock/KvuUnlockPopup.h"
#include "hud/popups/unlock/UnlockViews.h"
#include "hud/scene/HudFixture.h"
#include "model/history/KvHistoryService.h"
#include "model/material/KvMaterialService.h"
#include "model/player/KvPlayerDAO.h"
#include "support/FrameFixture.h"
#include "support/LogCapture.h"
#include "ui/alert/CommonAlertBox.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/popup/KvuPopups.h"
#include "ui/widgets/TextLocale.h"

namespace unlockscenetest {
namespace {

using kv::KvuPopupType;
using State = kv::KvuUnlockCell::State;

class UnlockSceneTest : public hudtest::HudSceneTest {
protected:
  // The popups must be registered before a test asks for one with GetPopup.
  UnlockSceneTest() { kv::RegisterUnlockPopups(); }

  kv::KvuPopups* popups() { return ui()->popups; }
  kv::KvuAlerts* alerts() { return ui()->alerts; }
  kv::KvuUnlockPopup* board() { return popups()->GetPopup<kv::KvuUnlockPopup>(KvuPopupType::Unlock); }
  kv::KvuUnlockInfoPopup* info() { return popups()->GetPopup<kv::KvuUnlockInfoPopup>(KvuPopupType::UnlockInfo); }
  kv::KvPlayerDAO* player() { return world()->player(); }
  kv::KvHistoryService* history() { return kv::BeanContainer::GetBean<kv::KvHistoryService>(); }

  bool OpenBoard() {
    popups()->OpenPopup(KvuPopupType::Unlock);
    // Opened once every cell of every page has faded in.
    return runner.RunUntil(
        [&] {
          kv::KvuUnlockPopup* b = board();
          // The checks go from the board inwards: shown and faded in, the strip at rest on the
          // middle tab at x 0, the pages made, then no cell still fading or bouncing.
          if (!b || !b->isShown() || b->anchor->alpha < 1 || b->pageBox->moveRoutine.IsRunning()) return false;
          if (b->pageBox->rt()->anchoredPosition.x != 0 || b->pageBox->pages.empty()) return false;
          for (kv::KvuUnlockPage* p : b->pageBox->pages)
            for (kv::KvuUnlockCell* c : p->items)
              if (c->showRoutine.IsRunning() || c->jellyRoutine.IsRunning()) return false;
          // pages is known to be non-empty here from the check above, so front() is valid. Without
          // this line a board with no cells would pass, as the loop finds nothing running.
          return !b->pageBox->pages.front()->items.empty();
        },
        600);
  }

  bool CloseBoard() {
    kv::Bec::instance().Clear();
    board()->OnClickHide();
    return runner.RunUntil([&] { return !board()->isShown(); }, 300);
  }

  kv::KvuUnlockCell* CellOf(int no) {
    // Searches the pages out of view as well; null means that no cell carries this unlock number.
    for (kv::KvuUnlockPage* p : board()->pageBox->pages)
      for (kv::KvuUnlockCell* c : p->items)
        if (c->rule && c->rule->no == no) return c;
    return nullptr;
  }

  kv::KvuSystemAlert* systemAlert() { return alerts()->GetAlert<kv::KvuSystemAlert>(kv::KvuAlertType::System); }

  // Lets the system alert finish typing and closes it.
  bool CloseSystemAlert() {
    kv::KvuSystemAlert* a = systemAlert();
    // Hide runs only once isDone is set, and its result ends the wait, so a refused Hide is tried
    // again later. The second wait is needed because the alert may stay shown for some frames
    // after Hide accepts.
    return runner.RunUntil([&] { return a->isDone && a->Hide(); }, 600) &&
           runner.RunUntil([&] { return !a->isShown(); }, 60);
  }

  // The setting is shared, so a test that switches the language sets English again before it ends.
  void Language(const std::string& code) {
    kv::BeanContainer::GetBean<kv::SettingService>()->value().language = code;
    kv::TextLocale::RefreshAll();
  }
};

TEST_F(UnlockSceneTest, TheBoardLaysOutEveryRowOnItsPageAndBuyingACellBouncesTheCellsThatChanged) {
  ASSERT_NE(board(), nullptr);
  ASSERT_NE(info(), nullptr);
  // Set before the board opens, so the cells get their states from an empty collection. The single
  // point lets the first purchase through and makes the second one fail.
  player()->unlockedSet.clear();
  player()->remainUnlockPoint = 1;
  ASSERT_TRUE(OpenBoard());
  std::map<int, size_t> perPage;
  // The expected counts come from the rule table itself, so the comparison holds when rows are
  // added to a page.
  for (const auto& [no, rule] : kv::BeanContainer::GetBean<kv::RuleService>()->unlocks.entries()) ++perPage[rule.page];
  ASSERT_EQ(board()->pageBox->pages.size(), 3u);
  for (kv::KvuUnlockPage* p : board()->pageBox->pages) EXPECT_EQ(p->items.size(), perPage[p->page]) << p->page;
  EXPECT_EQ(board()->remainPointText->text(), "Points left: 1");
  EXPECT_EQ(board()->pageBox->rt()->anchoredPosition, (engine::Vec2{0, 0})) << "slid in to the middle tab";
  Shot("unlock_board_en");

  kv::KvuUnlockCell* first = CellOf(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->state, State::Opened) << "no prerequisites";
  kv::KvuUnlockCell* locked = CellOf(20);
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->state, State::Locked);
  EXPECT_TRUE(locked->armL->activeSelf()) << "its prerequisite 8 sits left of it";
  EXPECT_FALSE(locked->armR->activeSelf() || locked->armT->activeSelf() || locked->armB->activeSelf());

  // A locked cell ignores a tap; an open one opens the information popup.
  locked->OnClickCell();
  runner.Step(2);
  EXPECT_FALSE(info()->isShown());
  first->OnClickCell();
  ASSERT_TRUE(runner.RunUntil([&] { return info()->isShown(); }, 30));
  EXPECT_EQ(info()->rule->no, 1);
  EXPECT_TRUE(info()->btnOpen->interactable);
  EXPECT_EQ(info()->title->text(), "Anvil");

  // State and bounce count of each cell before the purchase. The loop after it compares against
  // these, so nothing else may refresh the board in between.
  std::map<int, State> before;
  std::map<int, int> bounces;
  for (kv::KvuUnlockPage* p : board()->pageBox->pages)
    for (kv::KvuUnlockCell* c : p->items) {
      before[c->rule->no] = c->state;
      bounces[c->rule->no] = c->jellyCount;
    }

  runner.Step(20);  // past the pop easer's first moments
  kv::Bec::instance().Clear();
  info()->OnClickOpen();
  runner.Step(1);
  EXPECT_TRUE(info()->doingOpen);
  EXPECT_FALSE(info()->btnOpen->interactable);
  EXPECT_TRUE(info()->unlockEffect->canvas->enabled()) << "the converging circles play";
  // This press falls into the wait between the button and the taking of the point. While doingOpen
  // is set the popup must refuse to close, or the purchase would finish with its window gone.
  info()->OnClickBlackPanel();
  runner.Step(1);
  EXPECT_TRUE(info()->isShown()) << "the backdrop is ignored while the point is taken";
  EXPECT_FALSE(player()->IsUnlocked(1)) << "the point is taken only after 2 s";

  ASSERT_TRUE(runner.RunUntil([&] { return player()->IsUnlocked(1); }, 300));
  EXPECT_EQ(player()->remainUnlockPoint, 0);
  EXPECT_EQ(info()->unlockEffect->spawned, kv::KvuUnlockEffect::kCircles);
  EXPECT_FALSE(info()->doingOpen);
  ASSERT_TRUE(runner.RunUntil([&] { return !info()->isShown(); }, 120)) << "hides 2.4 s after the press";
  runner.Step(60);

  int changed = 0;
  for (kv::KvuUnlockPage* p : board()->pageBox->pages)
    for (kv::KvuUnlockCell* c : p->items) {
      const int no = c->rule->no;
      const bool moved = c->state != before[no];
      changed += moved;
      // A bounce is owed exactly where the state changed. Refreshing all cells alike would also
      // bring the right states, but would give the unchanged cells a difference of 1 and fail
      // here.
      EXPECT_EQ(c->jellyCount - bounces[no], moved ? 1 : 0) << "cell " << no;
    }
  EXPECT_EQ(CellOf(1)->state, State::Learned);
  EXPECT_EQ(CellOf(2)->state, State::Opened) << "its only prerequisite is now owned";
  // Cells 1 and 2 account for two changes; the third shows that one purchase reaches further cells
  // as well.
  EXPECT_GE(changed, 3);
  EXPECT_EQ(board()->remainPointText->text(), "Points left: 0");
  Shot("unlock_board_bought");

  // Without a point: the alert, no effect, nothing changes.
  runner.Step(40);
  CellOf(2)->OnClickCell();
  ASSERT_TRUE(runner.RunUntil([&] { return info()->isShown(); }, 30));
  runner.Step(20);
  kv::Bec::instance().Clear();
  {
    kvtest::LogCapture errors;
    // The capture lives only in this block, so the error must be logged inside OnClickOpen itself.
    // The alert box may follow in a later frame and is waited for below.
    info()->OnClickOpen();
    EXPECT_TRUE(errors.Contains("Not enough unlock points.", engine::LogType::Error));
  }
  ASSERT_TRUE(runner.RunUntil([&] { return kv::App::mainUI()->currentCommonAlert() != nullptr; }, 30));
  Shot("unlock_no_points_en");
  kv::App::mainUI()->currentCommonAlert()->OnClickOk();
  runner.Step(5);
  EXPECT_FALSE(info()->doingOpen);
  EXPECT_FALSE(info()->unlockEffect->canvas->enabled());
  EXPECT_FALSE(player()->IsUnlocked(2));
  EXPECT_EQ(CellOf(2)->state, State::Opened);

  // The same board in Japanese.
  info()->OnClickClose();
  runner.Step(30);
  ASSERT_TRUE(CloseBoard());
  // Switched while the board is closed: the text has to be in the new language at the next
  // opening. The count of 0 shows that the spent point stays spent.
  Language("ja");
  ASSERT_TRUE(OpenBoard());
  EXPECT_EQ(board()->remainPointText->text(), "残りポイント: 0");
  CellOf(2)->OnClickCell();
  ASSERT_TRUE(runner.RunUntil([&] { return info()->isShown(); }, 30));
  runner.Step(20);
  Shot("unlock_info_ja");
  Language("en");
}

TEST_F(UnlockSceneTest, SolvingTheRollingLockOpensItsPageOnceAndForTheRestOfTheWorld) {
  ASSERT_TRUE(OpenBoard());
  kv::KvuUnlockPage* page = board()->pageBox->pages[1];
  ASSERT_NE(page->lockBox, nullptr);
  ASSERT_FALSE(history()->HasActionHistory(page->unlockHistory));
  EXPECT_TRUE(page->lockBox->gameObject().activeSelf());
  auto* lock = dynamic_cast<kv::KvuRollingLock*>(page->lockItem);
  ASSERT_NE(lock, nullptr);
  // Pressing a button as often as its answer says lands on the answer because the faces start at
  // 0. An answer of 0 needs no press, and the last press needed opens the lock.
  for (kv::KvuRollingButton* b : lock->buttons)
    for (int i = 0; i < b->answer; ++i) b->OnClickButton();
  EXPECT_TRUE(lock->IsUnlocked());
  ASSERT_TRUE(runner.RunUntil([&] { return page->unlockPlays > 0; }, 300));
  // The entry is already written when the opening plays, not only when the announcement is closed.
  EXPECT_TRUE(history()->HasActionHistory(page->unlockHistory));
  ASSERT_TRUE(runner.RunUntil([&] { return systemAlert()->isShown(); }, 300));
  EXPECT_EQ(systemAlert()->message, "The Workshop page is open.");
  EXPECT_FALSE(page->lockBox->gameObject().activeSelf());
  ASSERT_TRUE(CloseSystemAlert());

  // Further presses and a new visit open nothing again.
  for (kv::KvuRollingButton* b : lock->buttons) b->OnClickButton();
  ASSERT_TRUE(CloseBoard());
  ASSERT_TRUE(OpenBoard());
  runner.Step(120);
  // The count is still 1 after extra presses, a second opening of the board and 120 more frames,
  // in which a repeated effect would have shown.
  EXPECT_EQ(page->unlockPlays, 1);
  EXPECT_FALSE(page->lockBox->gameObject().activeSelf());
  EXPECT_FALSE(systemAlert()->isShown());
  EXPECT_TRUE(board()->pageBox->pages[0]->lockBox == nullptr) << "page 1 has no lock";
  EXPECT_FALSE(page->hint->gameObject().activeSelf()) << "no hint material in the chest";

  // The hint material in the chest shows each page's hint once the pages refresh.
  kv::BeanContainer::GetBean<kv::KvMaterialService>()->AddToChest(kv::KvuUnlockHint::kHintMaterial, 1, true);
  ASSERT_TRUE(CloseBoard());
  ASSERT_TRUE(OpenBoard());
  EXPECT_TRUE(page->hint->gameObject().activeSelf());
  page->hint->OnClickInfo();
  ASSERT_TRUE(runner.RunUntil([&] { return systemAlert()->isShown(); }, 60));
  EXPECT_NE(systemAlert()->message.find(kv::BeanContainer::GetBean<kv::StringBundleService>()->Get("unlock.hint")),
            std::string::npos);
}

TEST_F(UnlockSceneTest, InPortraitAFlickSnapsTheStripAndTheBackKeyClosesTheTopPopup) {
  ASSERT_TRUE(OpenBoard());
  kv::KvuUnlockPageBox* box = board()->pageBox;
  ASSERT_TRUE(box->dragWired) << "the design screen is portrait";
  // One whole gesture: a frame passes before each move, so the strip gets a velocity from the
  // distance per frame. Waiting for moveRoutine makes the result the resting place, and the next
  // drag starts from there.
  auto drag = [&](float fromX, std::vector<float> moves) {
    engine::PointerEventData e;
    e.position = {fromX, 400};
    box->OnBeginDrag(e);
    for (float x : moves) {
      runner.Step(1);
      e.position.x = x;
      box->OnDrag(e);
    }
    box->OnEndDrag(e);
    runner.RunUntil([&] { return !box->moveRoutine.IsRunning(); }, 120);
    return box->rt()->anchoredPosition.x;
  };
  // Left by 60 pixels, fast: well past -240 once the velocity is added.
  EXPECT_FLOAT_EQ(drag(200, {180, 160, 140}), kv::KvuUnlockPageBox::TabX(2));
  Shot("unlock_board_page3");
  // A short, slow drag from tab 2 stays on it; a gentle drag right goes back to the middle, a long flick on to tab 0.
  EXPECT_FLOAT_EQ(drag(200, {201, 202, 203}), kv::KvuUnlockPageBox::TabX(2));
  EXPECT_FLOAT_EQ(drag(100, {110, 120, 130}), kv::KvuUnlockPageBox::TabX(1));
  EXPECT_FLOAT_EQ(drag(100, {130, 160, 190, 220, 250}), kv::KvuUnlockPageBox::TabX(0));
  Shot("unlock_board_page1");

  // The back key closes only the top popup: first the information popup, then the board.
  CellOf(1)->OnClickCell();
  ASSERT_TRUE(runner.RunUntil([&] { return info()->isShown(); }, 30));
  runner.Step(30);
  runner.PressKey(engine::Keys::Escape);
  ASSERT_TRUE(runner.RunUntil([&] { return !info()->isShown(); }, 60));
  runner.Step(30);
  // The board is still shown 30 frames after the popup has gone, so one key press closed one popup
  // and did not reach the board as well.
  EXPECT_TRUE(board()->isShown());
  runner.PressKey(engine::Keys::Escape);
  ASSERT_TRUE(runner.RunUntil([&] { return !board()->isShown(); }, 120));
}

// Awaiting a popup's routine lets a test see when its opener would go on. The routine is taken by
// value, so the coroutine owns it; done is only a pointer, and the bool behind it must outlive the
// wait.
engine::Routine WaitFor(engine::Routine popup, bool* done) {
  co_await std::move(popup);
  *done = true;
}

TEST_F(UnlockSceneTest, ClosingABlueprintWithTheBackdropUsesTheScrollUnlocksTheBuildingAndAnnouncesIt) {
  auto* bp = popups()->GetPopup<kv::KvuBlueprintPopup>(KvuPopupType::Blueprint);
  ASSERT_NE(bp, nullptr);
  auto* materials = kv::BeanContainer::GetBean<kv::KvMaterialService>();
  constexpr int kScroll = 84;  // teaches building 4
  materials->AddToChest(kScroll, 3, true);
  // Building 4 is removed first, so finding it owned later proves that the scroll did it.
  player()->unlockedSet.erase(4);
  auto* host = popups()->gameObject().AddComponent<kvtest::Host>();
  bool done = false;
  // std::any keeps the exact type, here int; a reader that casts it to another type would fail.
  host->StartRoutine(WaitFor(popups()->OpenPopupWait(KvuPopupType::Blueprint, std::any(kScroll)), &done));
  ASSERT_TRUE(runner.RunUntil([&] { return bp->isShown(); }, 30));
  EXPECT_EQ(bp->bdCode, 4);
  EXPECT_EQ(bp->nameText->text(), "Artifact House");
  runner.Step(30);
  Shot("blueprint_en");

  bp->OnClickBlackPanel();
  // No frame runs between the click and these checks: the scrolls are used up and the building is
  // unlocked within the call, before the announcement shows.
  auto stack = materials->GetAtChest(kScroll);
  EXPECT_TRUE(!stack || stack->amount == 0) << "the whole stack of 3 is used up";
  EXPECT_TRUE(player()->IsUnlocked(4));
  ASSERT_TRUE(runner.RunUntil([&] { return systemAlert()->isShown(); }, 120));
  EXPECT_EQ(systemAlert()->message, "You can now build the Artifact House.");
  // The popup's canvas is already off, yet its routine runs on until the alert closes, so a caller
  // waiting on OpenPopupWait resumes only after the announcement is gone.
  EXPECT_FALSE(done) << "the reader waits for the announcement";
  EXPECT_FALSE(bp->canvas()->enabled()) << "the popup itself is gone";
  ASSERT_TRUE(CloseSystemAlert());
  ASSERT_TRUE(runner.RunUntil([&] { return done; }, 10));
  EXPECT_FALSE(bp->isShown());
}

TEST_F(UnlockSceneTest, ABookTurnsItsPapersAndRecordsThatItWasRead) {
  auto* book = popups()->GetPopup<kv::KvuBookPopup>(KvuPopupType::Book2);
  ASSERT_NE(book, nullptr);
  const kv::RuleService* rules = kv::BeanContainer::GetBean<kv::RuleService>();
  {
    // A guide book with bad data: logged, nothing opens, the HUD stays as it was.
    kv::RuleMaterial bad = rules->materials[72];
    bad.v1 = 7;
    kvtest::LogCapture errors;
    EXPECT_FALSE(kv::KvuBookPopup::OpenFor(popups(), bad));
    runner.Step(5);
    EXPECT_TRUE(errors.Contains("names no book", engine::LogType::Error));
    EXPECT_TRUE(popups()->opened.empty());
  }
  ASSERT_TRUE(kv::KvuBookPopup::OpenFor(popups(), rules->materials[72]));
  ASSERT_TRUE(runner.RunUntil([&] { return book->isShown(); }, 30));
  // Reading is recorded as soon as the book shows, not when it is closed or turned to its end.
  EXPECT_TRUE(history()->HasActionHistory(kv::KvActionHistoryType::GuideBook2));
  EXPECT_EQ(book->book->currentPaper, 0);
  EXPECT_EQ(book->anchor->sizeDelta, (engine::Vec2{480, 720})) << "portrait: one page in the frame";
  EXPECT_EQ(book->bookRt->anchoredPosition, (engine::Vec2{-240, 0}));
  runner.Step(10);
  EXPECT_FALSE(book->Hide()) << "no closing in the first second";
  EXPECT_TRUE(book->isShown());
  runner.Step(10);
  Shot("book_en");

  const int papers = book->book->paperCount();
  ASSERT_EQ(papers, 2);
  std::vector<int> seen;
  // One press more than there are papers: the first two go from 0 to 1 and 2, the third has no
  // paper left and stays at 2. The 40 frames let a turn end before the next press.
  for (int i = 0; i < papers + 1; ++i) {
    kv::Bec::instance().Clear();
    book->OnClickNext();
    runner.Step(40);
    seen.push_back(book->book->currentPaper);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2})) << "Next on the last paper does nothing";
  kv::Bec::instance().Clear();
  book->OnClickPrev();
  runner.Step(40);
  // One step back from 2 gives 1; had the extra Next been counted, Prev would have come back to 2.
  EXPECT_EQ(book->book->currentPaper, 1);
  Shot("book_turned_en");
  EXPECT_TRUE(book->Hide());
  runner.Step(20);
  EXPECT_FALSE(book->isShown());

  Language("ko");
  popups()->OpenPopup(KvuPopupType::Book2);
  ASSERT_TRUE(runner.RunUntil([&] { return book->isShown(); }, 30));
  runner.Step(30);
  Shot("book_ko");
  Language("en");
}

}  // namespace
}  // namespace unlockscenetest
