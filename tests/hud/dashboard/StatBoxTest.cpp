// The stat column and the tutorial's movement hint on a bare canvas.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/strings/StringBundleService.h"
#include "hud/HudScene.h"
#include "hud/dashboard/KvuCommonStatBox.h"
#include "hud/dashboard/KvuTutorialMessage.h"
#include "support/FrameFixture.h"

namespace hudtest {
namespace {

// Sets up a root canvas, the HUD templates and a pool, on which each test builds the one widget it
// needs. The stat box is checked for its layout and for reusing pooled cells when its text
// changes. The hint is checked through a coroutine that waits for it to close, so that test
// depends on stepping frames.
class CanvasTest : public ::testing::Test {
protected:
  CanvasTest() : runner(kvtest::Frames(1.f / 60)) {
    kv::RegisterHudTemplates();
    canvas = engine::CreateRootCanvas("Canvas");
  }
  engine::testing::HeadlessRunner runner;
  engine::GameObject* canvas = nullptr;
  kv::GoPooler pooler;
};

TEST_F(CanvasTest, TheStatBoxStacksOneCellPerLineAndTakesTheirHeight) {
  engine::RectTransform* rt = engine::RectTransform::Create("Box", &canvas->transform());
  rt->sizeDelta = {360, 10};
  auto* box = rt->gameObject().AddComponent<kv::KvuCommonStatBox>();
  box->cellTemplate = kv::hud::kStatCell;
  box->goPooler.Set(&pooler);
  // Splitting at the line breaks gives three texts and two empty pieces, one in the middle and one
  // after the last break. Only the texts become cells.
  box->Display("Attack 3\n\nResist 20%\nSpeed 5%\n");
  ASSERT_EQ(box->cells.size(), 3u) << "empty lines make no cell";
  float y = 0;
  for (kv::KvuCommonStatCell* cell : box->cells) {
    EXPECT_FLOAT_EQ(cell->rt()->anchoredPosition.y, y);
    EXPECT_GT(cell->GetHeight(), 0);
    // Positions run downwards, so y falls by each cell's height and ends at minus the total.
    y -= cell->GetHeight();
  }
  EXPECT_FLOAT_EQ(box->GetHeight(), -y);
  EXPECT_FLOAT_EQ(rt->sizeDelta.x, 360) << "the width is kept";

  // A copy, because the next Display changes the box's own list. The old pointers are only
  // compared, not followed.
  const std::vector<kv::KvuCommonStatCell*> old = box->cells;
  box->Display("Life 10");
  ASSERT_EQ(box->cells.size(), 1u);
  EXPECT_NE(std::find(old.begin(), old.end(), box->cells.front()), old.end())
      << "cells go back to the pool and come out again";
  EXPECT_FLOAT_EQ(box->GetHeight(), box->cells.front()->GetHeight());
  // Three cells went back and one came out again, which leaves two parked.
  EXPECT_EQ(pooler.ParkedCount(kv::hud::kStatCell), 2u);
}

TEST_F(CanvasTest, TheTutorialHintTellsHowToMoveAndEndsItsWaitWhenHidden) {
  kv::StringBundleService strings;
  strings.AddString("tutorial.snap.touch", "en", "Drag to move.");
  engine::RectTransform* rt = engine::RectTransform::Create("Hint", &canvas->transform());
  rt->gameObject().AddComponent<engine::Canvas>()->setEnabled(false);
  rt->gameObject().AddComponent<engine::CanvasGroup>();
  engine::RectTransform* label = engine::RectTransform::Create("Text", &rt->transform());
  label->gameObject().AddComponent<engine::Text>();
  auto* hint = rt->gameObject().AddComponent<kv::KvuTutorialMessage>();
  hint->strings.Set(&strings);
  hint->Display({});
  EXPECT_TRUE(hint->isShown());
  ASSERT_NE(hint->text, nullptr) << "the first label below it";
  EXPECT_EQ(hint->text->text(), "Drag to move.");
  auto* host = rt->gameObject().AddComponent<kvtest::Host>();
  bool closed = false;
  // A static function with parameters, because a coroutine keeps copies of its parameters in its
  // frame, whereas a lambda's captures live in the lambda object and could be gone when it
  // resumes.
  struct Waiter {
    static engine::Routine Run(kv::KvuTutorialMessage* h, bool* flag) {
      engine::Routine wait = h->WaitFroClose();
      co_await wait;
      *flag = true;
    }
  };
  host->StartRoutine(Waiter::Run(hint, &closed));
  runner.Step(5);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(hint->Hide());
  // Hiding does not run the waiter by itself; the host needs frames to resume it and set the flag.
  runner.Step(2);
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace hudtest
