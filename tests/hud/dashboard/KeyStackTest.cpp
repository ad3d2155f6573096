// The dashboard's hide and show key stack on a bare HUD object: which sequences of keys leave it hidden,
// that fades run in real time (also while the world is paused) and that only the first hide and the last
// show move the village bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "hud/dashboard/KvuDashboard.h"
#include "hud/dashboard/KvuNavBars.h"
#include "support/FrameFixture.h"
#include "support/LogCapture.h"

namespace hudtest {
namespace {

// Builds a dashboard with only a canvas group and a village bar, then drives it through Hide and
// Show with a key and a fade time. Each test reads the results from hideStack, the group's alpha
// and the bar's height. Nothing moves between calls unless the runner steps frames, so a check
// right after a call sees only its immediate effect.
class KeyStackTest : public ::testing::Test {
protected:
  KeyStackTest() : runner(kvtest::Frames(1.f / 60)) {
    engine::GameObject* go = engine::GameObject::Create("Dashboard");
    go->AddComponent<engine::RectTransform>();
    dashboard = go->AddComponent<kv::KvuDashboard>();
    dashboard->cg = go->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* bar = engine::RectTransform::Create("VillageNav", &go->transform());
    village = bar->gameObject().AddComponent<kv::KvuNavVillage>();
    bar->anchoredPosition = {0, kv::KvuNavVillage::kShownY};
    dashboard->villageNav = village;
  }
  // The time scale is global and one test lowers it. Resetting it here keeps later tests at normal
  // speed even when an assertion ends that test early.
  ~KeyStackTest() override { engine::Time::setTimeScale(1); }

  float alpha() const { return dashboard->cg->alpha; }
  float barY() const { return village->rt()->anchoredPosition.y; }

  engine::testing::HeadlessRunner runner;
  kv::KvuDashboard* dashboard = nullptr;
  kv::KvuNavVillage* village = nullptr;
};

struct Op {
  bool hide;
  std::string key;
};

// The stack is the expected content of hideStack with the oldest key first, and errors are the
// exact messages logged while the keys run.
struct StackCase {
  const char* name;
  std::vector<Op> ops;
  std::vector<std::string> stack;
  std::vector<std::string> errors;
};

TEST_F(KeyStackTest, SequencesOfKeysLeaveTheHudHiddenExactlyWhileAKeyIsHeld) {
  const std::vector<StackCase> cases = {
      {"two keys, the first released", {{true, "A"}, {true, "B"}, {false, "A"}}, {"B"}, {}},
      {"two keys, both released", {{true, "A"}, {true, "B"}, {false, "A"}, {false, "B"}}, {}, {}},
      {"two keys released in push order reversed", {{true, "A"}, {true, "B"}, {false, "B"}, {false, "A"}}, {}, {}},
      {"the same key twice, released once", {{true, "A"}, {true, "A"}, {false, "A"}}, {"A"}, {}},
      {"the same key twice, released twice", {{true, "A"}, {true, "A"}, {false, "A"}, {false, "A"}}, {}, {}},
      {"a show without its hide", {{false, "X"}}, {}, {"No key for Dashboard: X"}},
      {"a foreign show cannot reveal", {{true, "A"}, {false, "X"}}, {"A"}, {"No key for Dashboard: X"}},
      {"the popup key and the hero's death", {{true, "Popup: Bag"}, {true, "HeroBack"}, {false, "Popup: Bag"}},
       {"HeroBack"}, {}},
  };
  for (const StackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one dashboard and some end with a key still held, so the stack and the alpha
    // are put back by hand before each case.
    dashboard->hideStack.clear();
    dashboard->cg->alpha = 1;
    kvtest::LogCapture errors;
    for (const Op& op : c.ops) {
      // A fade time of 0 applies the alpha within the call, which is why the checks below need no
      // frame step.
      if (op.hide) dashboard->Hide(op.key, 0);
      else dashboard->Show(op.key, 0);
    }
    // A show takes out one entry with its own key, wherever it stands: A, B and then a release of
    // A leaves B. A key pushed twice needs two releases.
    EXPECT_EQ(dashboard->hideStack, c.stack);
    EXPECT_EQ(errors.messages, c.errors);
    EXPECT_FLOAT_EQ(alpha(), c.stack.empty() ? 1.f : 0.f);
    EXPECT_EQ(dashboard->cg->blocksRaycasts, c.stack.empty()) << "a hidden HUD takes no touches";
  }
}

TEST_F(KeyStackTest, FadesRunInRealTimeAndAnInstantShowStopsARunningFade) {
  // Paused as the world pauses: the game clock barely moves, the fade does not care.
  engine::Time::setTimeScale(0.001f);
  dashboard->Hide("A", 0.5f);
  EXPECT_FLOAT_EQ(alpha(), 1) << "a fade starts from where the alpha is";
  // At 60 frames a second, 15 frames are 0.25 s, half of the fade. The 20 further frames bring it
  // to about 0.58 s, past its end. On the scaled clock the same frames would hardly move the
  // alpha.
  runner.Step(15);
  EXPECT_GT(alpha(), 0.f);
  EXPECT_LT(alpha(), 1.f);
  runner.Step(20);
  EXPECT_FLOAT_EQ(alpha(), 0);

  dashboard->Show("A", 0.5f);
  // 10 frames are about 0.17 s of the 0.5 s fade, so the alpha is caught on its way up.
  runner.Step(10);
  const float midway = alpha();
  EXPECT_GT(midway, 0.f);
  EXPECT_LT(midway, 1.f);
  // Hiding again stops the fade-in at once; an instant show then lands at 1 in the same frame.
  dashboard->Hide("B", 0.5f);
  runner.Step(2);
  EXPECT_LT(alpha(), midway);
  dashboard->Show("B", 0);
  EXPECT_FLOAT_EQ(alpha(), 1);
  // 40 frames are about 0.67 s, longer than the whole 0.5 s fade-out, so one that was still
  // running would have pulled the alpha down by now.
  runner.Step(40);
  EXPECT_FLOAT_EQ(alpha(), 1) << "the stopped fade-out must not come back";
}

TEST_F(KeyStackTest, OnlyTheFirstHideFoldsAndOnlyTheLastShowUnfoldsTheVillageBar) {
  dashboard->Hide("A", 0);
  runner.Step(20);
  EXPECT_FLOAT_EQ(barY(), kv::KvuNavVillage::kFoldedY);
  // B is pushed before A is released, so the stack is not empty at any point between and the bar
  // has no reason to unfold.
  dashboard->Hide("B", 0);
  dashboard->Show("A", 0);
  runner.Step(20);
  EXPECT_FLOAT_EQ(barY(), kv::KvuNavVillage::kFoldedY) << "B still holds the HUD";
  dashboard->Show("B", 0);
  // The bar slides over several frames even when the HUD's own fade time is 0: after 5 frames it
  // is still between its two heights, and 20 more bring it to rest.
  runner.Step(5);
  EXPECT_GT(barY(), kv::KvuNavVillage::kFoldedY) << "sliding back in real time";
  EXPECT_LT(barY(), kv::KvuNavVillage::kShownY);
  runner.Step(20);
  EXPECT_FLOAT_EQ(barY(), kv::KvuNavVillage::kShownY);
}

TEST_F(KeyStackTest, AHudWithoutItsGroupIgnoresHidesAndNeverPushes) {
  dashboard->cg = nullptr;
  dashboard->Hide("A", 0.5f);
  EXPECT_TRUE(dashboard->hideStack.empty());
}

}  // namespace
}  // namespace hudtest
