/*
 * Checks how the script views place, reveal and close themselves: talk balloons, the monologue,
 * the letter-box bars and the interactive menu. Layout and text rules that are static functions
 * are called with plain numbers; the rest runs on live components, stepped at 60 frames a second,
 * so that a duration becomes a frame count. Taps go through the presenter, which hands them to the
 * balloons while a talk plays, or straight to the pooler, the monologue's reader or a menu entry.
 */
#include <set>

#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/combat/CombatDoubles.h"
#include "script/presenter/PresenterFixture.h"
#include "script/views/KvuScriptCropBox.h"
#include "script/views/KvuTalkBox.h"
#include "script/views/TextReveal.h"
#include "ui/widgets/TextFitters.h"

namespace scripttest {
namespace {

using kv::testing::FakeUnit;

TEST(TalkBoxPlacement, StaysOnScreenAndSlidesItsPointerTowardTheSpeaker) {
  struct Case {
    const char* what;
    float x, w, c;
    float centre, pointer;
  };
  // Scene 720 wide: the edges are at -360 and 360.
  const Case cases[] = {
      {"inside: unchanged", 0, 200, 180, 0, 0},
      {"touching the left edge: unchanged", -260, 200, 180, -260, 0},
      {"over the left edge by 40", -300, 200, 180, -260, -40},
      {"far over the left edge: pointer capped at 40% of 180", -400, 200, 180, -260, -72},
      {"over the right edge by 30", 290, 200, 180, 260, 30},
      {"far over the right edge", 500, 200, 180, 260, 72},
  };
  for (const Case& c : cases) {
    // A balloon 200 wide may have its centre between -260 and 260. At -300 it is moved to -260 and
    // the pointer takes up the lost 40; at -400 the loss is 140, but the pointer stops at 0.4 *
    // 180 = 72.
    KvuTalkBox::Placement p = KvuTalkBox::Place(c.x, c.w, c.c, 720);
    EXPECT_FLOAT_EQ(p.centre, c.centre) << c.what;
    EXPECT_FLOAT_EQ(p.pointerX, c.pointer) << c.what;
  }
}

TEST(TextRevealText, CountsCodePointsAndHidesTheRest) {
  // The middle character takes three bytes in UTF-8, so a split by bytes would give five parts
  // instead of three.
  auto chars = SplitCharacters("a한b");
  ASSERT_EQ(chars.size(), 3u);
  // The hidden rest stays in the string, made transparent by the alpha 00, so the line is laid out
  // at its full length from the first step.
  EXPECT_EQ(RevealText(chars, 2), "a한<color=#FFFFFF00>b</color>");
  EXPECT_EQ(SplitLines("x\n\ny"), (std::vector<std::string>{"x", "", "y"}));
  // Two characters go to a step and the remainder is dropped: 43 / 2 gives 21.
  EXPECT_EQ(KvuMonologue::StepCount(43), 21) << "a 41-character line plus \" _\"";
  EXPECT_EQ(KvuMonologue::StepCount(2), 1);
}

class ViewsTest : public PresenterTest {
protected:
  // The texts a balloon's line shows, frame by frame, until it is fully shown.
  std::vector<std::string> RevealOf(KvuTalkBox* box, int& frames) {
    std::vector<std::string> shown;
    frames = 0;
    while (!box->isDone && frames < 600) {
      // The text is noted when it differs from the last one, so the list holds one entry per
      // reveal step while frames also counts the pauses.
      if (shown.empty() || shown.back() != box->message->text()) shown.push_back(box->message->text());
      runner.Step(1);
      ++frames;
    }
    return shown;
  }
};

TEST_F(ViewsTest, BalloonRevealsByCharacterAndPagesByTap) {
  FakeUnit npc(KvUnitType::Npc, 3);
  KvuTalkBox* box = pooler->GetTalkBalloon();
  ASSERT_TRUE(box);
  EXPECT_TRUE(pooler->isPlaying());
  // The 30 is the speed in characters per second, so one character takes two frames.
  engine::RoutineHandle h = presenter->StartRoutine(box->Play(&npc, "Mia", "abc\nde", 30));
  int frames = 0;
  std::vector<std::string> steps = RevealOf(box, frames);
  // "abc _": four steps of 1/30 s, then 0.1 s to the done mark and 0.2 s more.
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps.front(), "a<color=#FFFFFF00>bc _</color>");
  EXPECT_EQ(steps.back(), "abc <color=#FFFFFF00>_</color>");
  // 4 / 30 s of reveal and 0.3 s of pauses make 0.433 s, which is 26 frames.
  EXPECT_NEAR(frames, (4.f / 30 + 0.3f) * 60, 2);
  EXPECT_TRUE(box->talker->gameObject().activeSelf()) << "an NPC shows its name";
  EXPECT_EQ(box->talker->GetText(), "Mia");
  EXPECT_EQ(box->background->color, box->npcBgColor);
  EXPECT_EQ(box->message->color, engine::Color(0, 0, 0, 1));

  presenter->OnTouch();  // no script plays: the presenter passes no taps on
  runner.Step(2);
  EXPECT_TRUE(box->isDone);
  pooler->NextTalk();
  runner.Step(2);
  EXPECT_FALSE(box->isDone) << "the second line reveals";
  pooler->NextTalk();  // during the reveal: ignored
  RevealOf(box, frames);
  // Ten idle frames let a remembered tap show itself: it would close the balloon as soon as the
  // second line is done.
  runner.Step(10);
  EXPECT_TRUE(h.IsRunning()) << "the tap during the reveal did not count";
  pooler->NextTalk();
  ASSERT_TRUE(runner.RunUntil([&] { return !h.IsRunning(); }, 5));
  EXPECT_FALSE(pooler->isPlaying()) << "back in its pool";
}

TEST_F(ViewsTest, ObjectSpeakerHasNoNameAndAreaStartEndsTheBalloon) {
  FakeUnit sign(KvUnitType::Object, 40);
  KvuTalkBox* box = pooler->GetTalkBalloon();
  ASSERT_TRUE(box);
  engine::RoutineHandle h = presenter->StartRoutine(box->Play(&sign, "", "hello", 30));
  runner.Step(3);
  EXPECT_FALSE(box->talker->gameObject().activeSelf());
  // An object speaks in the hero's colours, white on heroBgColor, where an NPC has black on
  // npcBgColor.
  EXPECT_EQ(box->background->color, box->heroBgColor);
  EXPECT_EQ(box->message->color, engine::Color(1, 1, 1, 1));
  // Three frames into "hello" the line is still being revealed, so the balloon is cut off in the
  // middle and goes back to its pool without a tap.
  world().eventBus().onAreaStart.Fire(KvAreaKey::village, KvAreaKey{1, 0}, nullptr);
  EXPECT_FALSE(pooler->isPlaying());
  ASSERT_TRUE(runner.RunUntil([&] { return !h.IsRunning(); }, 3)) << "whoever waits on it goes on";
}

// A talk is no script: it holds the world while its balloon plays and fires no script event.
TEST_F(ViewsTest, PresenterTalkHoldsTheWorldUntilRead) {
  FakeUnit npc(KvUnitType::Npc, 3);
  engine::RoutineHandle h = presenter->StartRoutine(presenter->PlayTalk(npc, "hi"));
  EXPECT_TRUE(world().isScriptPlaying());
  // The set is tested for being empty first, because begin() of an empty one must not be
  // dereferenced.
  auto done = [&] { return !pooler->talkBoxes.empty() && (*pooler->talkBoxes.begin())->isDone; };
  ASSERT_TRUE(runner.RunUntil(done, 120));
  presenter->OnTouch();  // while it plays, taps reach the balloons
  ASSERT_TRUE(runner.RunUntil([&] { return !h.IsRunning(); }, 5));
  EXPECT_FALSE(world().isScriptPlaying());
  EXPECT_TRUE(events.empty());
}

TEST_F(ViewsTest, MonologueRevealsTwoCharactersPerStep) {
  const std::string line(41, 'x');
  // The test supplies the label it reads the text from; the fixture does not assign one.
  monologue->message = engine::DefaultControls::Label(&monologue->transform(), "", 28, {600, 60}, "Message");
  engine::RoutineHandle h = presenter->StartRoutine(presenter->PlaySimpleMonologWait(line));
  ASSERT_TRUE(presenter->hasMonologue());
  EXPECT_TRUE(world().isScriptPlaying());
  // A set counts each text once, however many frames it stays on screen.
  std::set<std::string> shown;
  int frames = 0;
  // Once isDone is set the right-hand side is not evaluated, so frames holds exactly the number of
  // steps taken.
  while (!monologue->isDone && frames++ < 600) {
    presenter->OnTouch();  // taps during the reveal do nothing
    presenter->ReadMonologue();
    shown.insert(monologue->message->text());
    runner.Step(1);
  }
  // The taps made in the loop were dropped, not kept for later; one made now closes the monologue.
  EXPECT_FALSE(monologue->read);
  EXPECT_EQ(shown.size(), 21u) << "1, 3, 5, ... 41 characters";
  EXPECT_TRUE(shown.contains(line + "<color=#FFFFFF00> _</color>"));
  // 21 steps of 1/60 s, then 0.1 s to the done mark and 0.5 s more.
  EXPECT_NEAR(frames, 21 + 36, 2);
  presenter->ReadMonologue();
  ASSERT_TRUE(runner.RunUntil([&] { return !h.IsRunning(); }, 30));
  EXPECT_FALSE(world().isScriptPlaying());
}

TEST_F(ViewsTest, LetterBoxBarsSlideInAndOut) {
  engine::GameObject* root = engine::CreateRootCanvas("Bars");
  engine::RectTransform* top = engine::RectTransform::Create("Top", &root->transform());
  engine::RectTransform* bottom = engine::RectTransform::Create("Bottom", &root->transform());
  auto* bars = root->AddComponent<KvuScriptCropBox>();
  bars->top = top;
  bars->bottom = bottom;
  bars->Hide(0);
  EXPECT_EQ(top->anchoredPosition.y, 150);
  EXPECT_FALSE(bars->isShown);
  // The bars share what is left of the height: (1280 - 840) / 2 = 220.
  EXPECT_FLOAT_EQ(KvuScriptCropBox::ShownOffset(1280, 840), 220);

  bars->Show(840, 1);  // no interface: a visible height of 1280
  EXPECT_TRUE(bars->isShown);
  runner.Step(30);
  // From 150 outside to 220 inside is a way of 370. At half time ease-out quad has covered 1 - 0.5
  // * 0.5 = 0.75 of it, which puts the bar at about 127.5 inside. The top bar's sign is the
  // opposite of the bottom one's.
  const float half = top->anchoredPosition.y;
  EXPECT_NEAR(-half, -150 + 370 * 0.75f, 12) << "ease-out quad at half time";
  runner.Step(35);
  EXPECT_FLOAT_EQ(top->anchoredPosition.y, -220);
  EXPECT_FLOAT_EQ(bottom->anchoredPosition.y, 220);

  bars->Show(840, 1);
  runner.Step(1);
  // Hide takes over from a Show that is still running. One frame of a 60-frame slide covers about
  // 0.033 of the way, some 12 units, so the bar should be near 208, not back at some fixed start.
  bars->Hide(1);  // from where the bars are
  runner.Step(1);
  EXPECT_NEAR(bottom->anchoredPosition.y, 220 - 370 * (1 / 60.f) * (2 - 1 / 60.f), 1) << "one frame out from where it was";
  runner.Step(70);
  EXPECT_FLOAT_EQ(bottom->anchoredPosition.y, -150);
  engine::Destroy(root);
}

// The last entry rests at 20 and each one above it adds its height and a gap of 10: entry 0 of
// three, 60 high, rests at 20 + 2 * 70 = 160.
TEST(MenuLayout, EntriesRestFromTheBottomUp) {
  EXPECT_FLOAT_EQ(KvuInteractiveMenuItem::RestY(60, 3, 0), 160);
  EXPECT_FLOAT_EQ(KvuInteractiveMenuItem::RestY(60, 3, 1), 90);
  EXPECT_FLOAT_EQ(KvuInteractiveMenuItem::RestY(60, 3, 2), 20);
  EXPECT_FLOAT_EQ(KvuInteractiveMenuItem::RestY(80, 1, 0), 20);
}

class MenuTest : public PresenterTest {
protected:
  // The two flags are visited and disabled, as the colours checked in the first test show: "No" is
  // visited, "Later" is disabled.
  std::vector<KvuInteractiveMenu::Menu> Three() {
    return {{0, "Yes", false, false}, {1, "No", true, false}, {2, "Later", false, true}};
  }
};

TEST_F(MenuTest, EntriesFlyInOneAfterAnotherAndComeToRest) {
  int starts = 0;
  world().eventBus().onInteractiveMenuStart.Add(this, [&] { ++starts; });
  menu->Display(Three(), nullptr);
  EXPECT_EQ(starts, 1);
  ASSERT_EQ(menu->items.size(), 3u);
  auto y = [&](int i) { return menu->items[static_cast<size_t>(i)]->rt->anchoredPosition.y; };
  runner.Step(3);  // 0.05 s: the first flies, the others wait their 0.07 s and 0.14 s
  EXPECT_GT(y(0), -150);
  EXPECT_EQ(y(1), -150);
  EXPECT_EQ(y(2), -150);
  // Eight frames are 0.133 s, past the second entry's 0.07 s and just short of the third's 0.14 s.
  runner.Step(5);
  EXPECT_GT(y(1), -150);
  EXPECT_EQ(y(2), -150);
  runner.Step(30);
  const float h = menu->items[0]->rt->size().y;
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(y(i), KvuInteractiveMenuItem::RestY(h, 3, i)) << i;
  EXPECT_EQ(menu->items[0]->background->color, engine::Color::White());
  EXPECT_EQ(menu->items[1]->background->color, menu->items[1]->visitedColor);
  EXPECT_EQ(menu->items[2]->background->color, menu->items[2]->disableColor);
  EXPECT_FLOAT_EQ(menu->items[2]->menuText->color.a, 0.5f);
  world().eventBus().RemoveAll(this);
}

TEST_F(MenuTest, ChoiceWaitsForRestAndTheSharedDebounce) {
  int chosen = -1, dones = 0;
  world().eventBus().onInteractiveMenuDone.Add(this, [&] { ++dones; });
  menu->Display(Three(), [&](int no) { chosen = no; });
  runner.Step(2);
  menu->items[0]->OnClickItem();  // still flying in
  EXPECT_TRUE(menu->isOpen);
  runner.Step(30);
  engine::testing::LogCapture errors(engine::LogType::Error);
  // The refused menu must not replace the callback either: the choice below has to give 2, not 99.
  menu->Display({{0, "Other"}}, [&](int) { chosen = 99; });
  EXPECT_TRUE(errors.Contains("Already has menu", engine::LogType::Error));
  EXPECT_EQ(menu->items.size(), 3u);
  // A disabled entry can still be chosen.
  KvuInteractiveMenuItem* last = menu->items[2];
  KvuInteractiveMenuItem* first = menu->items[0];
  last->OnClickItem();
  first->OnClickItem();  // the same frame: the menu is closed already
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(menu->lastMenuNo, 2);
  EXPECT_FALSE(menu->isOpen);
  EXPECT_EQ(dones, 1);
  EXPECT_TRUE(menu->items.empty());
  EXPECT_GE(Run(menu->WaitForClose()), 0);

  // A new menu right away: its buttons rest within 0.5 s of the last accepted press, which the
  // debounce refuses; once the half second has passed a press goes through.
  menu->Display(Three(), [&](int no) { chosen = no; });
  // 22 frames are about 0.37 s: long enough for the second entry to rest, too short for the
  // debounce. The 10 after the refused press take it beyond 0.5 s, and that press has not
  // restarted the time.
  runner.Step(22);
  ASSERT_FALSE(menu->items[1]->moving());
  menu->items[1]->OnClickItem();
  EXPECT_TRUE(menu->isOpen) << "within 0.5 s of the last press";
  runner.Step(10);
  menu->items[1]->OnClickItem();
  EXPECT_FALSE(menu->isOpen);
  EXPECT_EQ(menu->lastMenuNo, 1);
  runner.Step(30);
  // Scripts read lastMenuNo in their If blocks after the menu has gone, so it has to outlive the
  // close.
  EXPECT_EQ(menu->lastMenuNo, 1) << "kept after the close";
  world().eventBus().RemoveAll(this);
}

// With no entry to press nothing would close the menu later, and a script in WaitForClose would be
// held for good.
TEST_F(MenuTest, EmptyMenuClosesAtOnce) {
  menu->Display({}, [](int) {});
  EXPECT_FALSE(menu->isOpen);
  EXPECT_LE(Run(menu->WaitForClose()), 2);
}

}  // namespace
}  // namespace scripttest
