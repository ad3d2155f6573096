// The tube puzzle in the real world scene: opened through the village's tube dashboard, poured by
// clicks on the tube views, undone five times and then refilled by a rewarded advert, reset and
// solved, which hands the seven tube materials in for the sorted one. Without the seven materials a
// clear says so and grants nothing. KEEP_SHOTS=<folder> keeps the screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/util/Bec.h"
#include "hud/scene/HudFixture.h"
#include "model/material/KvMaterialService.h"
#include "online/ads/AdsService.h"
#include "presentation/decor/KvUnitDcWaypoints.h"
#include "puzzle/PuzzleScenes.h"
#include "puzzle/model/PzTubeService.h"
#include "puzzle/view/PzuTubePopup.h"
#include "support/TubeSolver.h"
#include "ui/alert/CommonAlertBox.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/popup/KvuPopups.h"

namespace puzzletest {
namespace {

using kv::PzTubeBoard;
using kv::PzuTube;
using kv::PzuTubePopup;

// An advert that ends as the test says: with the reward, or without it.
class ScriptedAds : public kv::IAdsPresenter {
public:
  bool grant = false;
  int shows = 0, plays = 0, closes = 0;
  void ShowBanner() override {}
  engine::Task<bool> ShowInterstitial(std::function<void()>, std::function<void()>) override { co_return false; }
  engine::Task<bool> ShowReward(std::function<void()> onPlay, std::function<void()> onClose) override {
    ++shows;
    if (onPlay) {
      onPlay();
      ++plays;
    }
    co_await engine::WaitFrames{2};
    if (onClose) {
      onClose();
      ++closes;
    }
    co_return grant;
  }
  std::string GetLastRewardedError() override { return ""; }
};

std::vector<kv::BeanRow> PuzzleBeans() {
  auto rows = enemytest::EnemyBeans();
  for (const kv::BeanRow& row : kv::GameBeanTable())
    if (row.name == "PzTubeService" || row.name == "AdsService" || row.name == "AnalyticsService" ||
        row.name == "EnvironmentService")
      rows.insert(rows.end() - 1, row);  // App stays last
  return rows;
}

class TubePuzzleSceneTest : public hudtest::HudSceneTest {
protected:
  TubePuzzleSceneTest() {
    kv::BeanContainer::Reset(PuzzleBeans());
    kv::RegisterPuzzleScenes();
  }
  void SetUp() override {
    HudSceneTest::SetUp();
    if (HasFatalFailure()) return;
    auto* ads = kv::BeanContainer::GetBean<kv::AdsService>();
    ASSERT_NE(ads, nullptr);
    ads->presenters.clear();
    auto scripted = std::make_unique<ScriptedAds>();
    this->ads = scripted.get();
    ads->presenters.push_back(std::move(scripted));
    kv::Bec::instance().Clear();
  }

  kv::PzTubeService* service() { return kv::BeanContainer::GetBean<kv::PzTubeService>(); }
  kv::KvMaterialService* materials() { return kv::BeanContainer::GetBean<kv::KvMaterialService>(); }
  PzTubeBoard* board() { return service() ? service()->board() : nullptr; }
  PzuTubePopup* popup() { return ui() ? ui()->popups->GetPopup<PzuTubePopup>(kv::KvuPopupType::Tube) : nullptr; }
  int Chest(int code) {
    auto stack = materials()->GetAtChest(code);
    return stack ? stack->amount : 0;
  }
  void FillChest() {
    for (int code = 831; code <= 837; ++code) materials()->AddToChest(code, 1, true);
  }

  // A tap on a tube view as the player gives it, then frames until every view is at rest.
  void Tap(int no) {
    PzuTube* view = popup()->tubes.at(no);
    view->GetComponent<engine::Button>()->Press();
  }
  bool Settle() {
    return runner.RunUntil(
        [&] {
          for (auto& [no, v] : popup()->tubes)
            if (v->isPushing() || v->isPopping() || v->moveRoutine.IsRunning()) return false;
          return true;
        },
        240);
  }
  void PourBy(int from, int to) {
    Tap(from);
    Tap(to);
    ASSERT_TRUE(Settle());
  }
  // Every view shows its model tube: one band a unit, in the unit's colour, upright at its place.
  void ExpectViewsMatchBoard(const std::string& when) {
    ASSERT_EQ(popup()->tubes.size(), board()->tubes.size()) << when;
    for (const auto& tube : board()->tubes) {
      PzuTube* v = popup()->tubes.at(tube.no);
      ASSERT_EQ(v->liquids.size(), tube.colors.size()) << when << ", tube " << tube.no;
      EXPECT_EQ(v->height, static_cast<int>(tube.colors.size())) << when << ", tube " << tube.no;
      for (size_t i = 0; i < tube.colors.size(); ++i)
        EXPECT_EQ(v->liquids[i]->image->color, service()->GetColor(tube.colors[i])) << when << ", tube " << tube.no;
      EXPECT_EQ(v->rt->anchoredPosition, tube.pos) << when << ", tube " << tube.no;
      EXPECT_FLOAT_EQ(v->degree, 0) << when << ", tube " << tube.no;
    }
  }
  void ClickUndo() {
    kv::Bec::instance().Clear();
    popup()->OnClickUndo();
  }
  int UndoSprite() {
    for (size_t i = 0; i < popup()->undoSprites.size(); ++i)
      if (popup()->undoBtn->sprite == popup()->undoSprites[i]) return static_cast<int>(i);
    return -1;
  }
  kv::CommonAlertBox* CommonAlert() { return kv::App::mainUI() ? kv::App::mainUI()->currentCommonAlert() : nullptr; }
  std::string CommonAlertText() {
    kv::CommonAlertBox* box = CommonAlert();
    return box && box->textLabel ? box->textLabel->text() : "";
  }
  void PressOk() {
    runner.Step(20);
    kv::CommonAlertBox* box = CommonAlert();
    ASSERT_NE(box, nullptr);
    engine::GameObject* go = box->FooterButton("Ok");
    ASSERT_NE(go, nullptr);
    go->GetComponent<engine::Button>()->Press();
  }
  // Plays the found solution of the current board through taps.
  void SolveByTaps() {
    const std::vector<std::pair<int, int>> moves = tubetest::Solve(*board());
    ASSERT_FALSE(moves.empty()) << "the level can be solved";
    for (auto [from, to] : moves) {
      PourBy(from, to);
      if (HasFatalFailure()) return;
    }
  }

  ScriptedAds* ads = nullptr;
};

TEST_F(TubePuzzleSceneTest, LevelOneIsPouredUndoneRefilledResetAndClearedForTheSortedTubes) {
  FillChest();
  ASSERT_EQ(Chest(838), 0);
  // The village's tube dashboard: with all seven materials it makes a level-1 board and opens the popup.
  engine::GameObject* dash = engine::GameObject::Create("TubeDashboard");
  dash->AddComponent<kv::KvUnitDcTubeDashboard>()->PuzzleStep(*hero());
  ASSERT_TRUE(runner.RunUntil([&] { return popup() && popup()->isShown(); }, 60));
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->level, 1);
  EXPECT_EQ(board()->rows, 2);
  ASSERT_EQ(board()->tubes.size(), 9u) << "seven colours in nine tubes";
  runner.Step(20);
  EXPECT_FLOAT_EQ(popup()->anchor->alpha, 1);
  ExpectViewsMatchBoard("opened");
  EXPECT_EQ(UndoSprite(), 5);
  Shot("tube_open");

  // A refused pour (D onto E) moves the selection to the tapped tube; then D into the empty tube 7.
  Tap(0);
  Tap(1);
  EXPECT_EQ(popup()->selected(), popup()->tubes.at(1));
  EXPECT_TRUE(board()->actions.empty());
  Tap(1);  // tapped again: lowered
  EXPECT_EQ(popup()->selected(), nullptr);
  ASSERT_TRUE(Settle());

  Tap(0);
  Tap(7);
  EXPECT_EQ(popup()->selected(), nullptr);
  EXPECT_EQ(board()->tubes[7].colors, std::vector<int>{4});
  Tap(7);  // still filling, nothing selected: ignored
  EXPECT_EQ(popup()->selected(), nullptr);
  // Mid-pour: the source leans over the target, its top band draining.
  runner.Step(24);
  EXPECT_NE(popup()->tubes.at(0)->degree, 0);
  Shot("tube_pouring");
  ASSERT_TRUE(Settle());
  ExpectViewsMatchBoard("after the first pour");

  // Five more pours, then five undos take the board back to the first pour.
  const std::vector<std::vector<int>> afterFirst = [&] {
    std::vector<std::vector<int>> out;
    for (auto& t : board()->tubes) out.push_back(t.colors);
    return out;
  }();
  for (auto [from, to] : std::vector<std::pair<int, int>>{{1, 8}, {1, 7}, {0, 1}, {5, 0}, {6, 1}}) {
    PourBy(from, to);
    ASSERT_EQ(board()->actions.back().from, from);
  }
  ASSERT_EQ(board()->actions.size(), 6u);
  for (int i = 0; i < 5; ++i) {
    ClickUndo();
    runner.Step(1);
    EXPECT_EQ(UndoSprite(), 4 - i);
  }
  EXPECT_EQ(board()->remainUndo, 0);
  ASSERT_EQ(board()->actions.size(), 1u);
  for (size_t i = 0; i < afterFirst.size(); ++i) EXPECT_EQ(board()->tubes[i].colors, afterFirst[i]) << i;
  ExpectViewsMatchBoard("after five undos");

  // Out of undos: the button plays an advert. One without the reward says so and grants nothing.
  ads->grant = false;
  ClickUndo();
  ASSERT_TRUE(runner.RunUntil([&] { return CommonAlert() != nullptr; }, 120));
  EXPECT_EQ(CommonAlertText(), "Could not load an ad.");
  EXPECT_EQ(ads->shows, 1);
  EXPECT_EQ(ads->closes, 1) << "the music is resumed";
  EXPECT_EQ(board()->remainUndo, 0);
  EXPECT_EQ(board()->actions.size(), 1u);
  PressOk();
  ASSERT_TRUE(runner.RunUntil([&] { return CommonAlert() == nullptr; }, 120));

  // The granted one adds five undos and the button shows five again; the next tap undoes.
  ads->grant = true;
  ClickUndo();
  ASSERT_TRUE(runner.RunUntil([&] { return board()->remainUndo == 5; }, 120));
  EXPECT_EQ(UndoSprite(), 5);
  EXPECT_EQ(ads->shows, 2);
  EXPECT_EQ(board()->actions.size(), 1u) << "the advert only refills";
  ClickUndo();
  EXPECT_TRUE(board()->actions.empty());
  EXPECT_EQ(board()->remainUndo, 4);

  // Reset: the level anew with five undos.
  PourBy(0, 7);
  kv::Bec::instance().Clear();
  popup()->OnClickReset();
  runner.Step(1);
  EXPECT_TRUE(board()->actions.empty());
  EXPECT_EQ(board()->remainUndo, 5);
  EXPECT_TRUE(board()->tubes[7].colors.empty());
  ExpectViewsMatchBoard("after the reset");

  // Solved by taps: the seven tube materials go, the sorted one comes, the clear popup plays.
  SolveByTaps();
  ASSERT_TRUE(board()->isCleared);
  for (int code = 831; code <= 837; ++code) EXPECT_EQ(Chest(code), 0) << code;
  EXPECT_EQ(Chest(838), 1);
  Shot("tube_cleared");
  // A cleared board ignores every tap.
  Tap(0);
  EXPECT_EQ(popup()->selected(), nullptr);

  auto* clear = ui()->popups->GetPopup<kv::PzuTubeClearPopup>(kv::KvuPopupType::TubeClear);
  ASSERT_NE(clear, nullptr);
  ASSERT_TRUE(runner.RunUntil([&] { return clear->isShown(); }, 120));
  EXPECT_FALSE(clear->Hide() && !clear->isShown()) << "the player cannot close it";
  runner.Step(30);
  Shot("tube_clear_popup");
  auto* system = ui()->alerts->GetAlert<kv::KvuSystemAlert>(kv::KvuAlertType::System);
  std::vector<std::string> told;
  ASSERT_TRUE(runner.RunUntil(
      [&] {
        if (system->isShown() && system->isDone) {
          if (told.empty() || told.back() != system->message) told.push_back(system->message);
          system->Hide();
        }
        return !popup()->isShown();
      },
      1200));
  EXPECT_EQ(told, (std::vector<std::string>{"The tubes are sorted!", "Something has changed in the village..."}));
  EXPECT_FALSE(clear->isShown());
  EXPECT_TRUE(popup()->tubes.empty()) << "the views went back to the pool";
}

TEST_F(TubePuzzleSceneTest, AClearWithoutTheSevenMaterialsSaysSoAndGrantsNothing) {
  FillChest();
  ASSERT_TRUE(materials()->ReduceMaterialAtChest(834, 1));
  service()->NewBoard(1);
  ui()->popups->OpenPopup(kv::KvuPopupType::Tube);
  ASSERT_TRUE(runner.RunUntil([&] { return popup()->isShown(); }, 60));
  runner.Step(20);
  SolveByTaps();
  ASSERT_TRUE(board()->isCleared);
  EXPECT_EQ(Chest(838), 0);
  for (int code = 831; code <= 837; ++code) EXPECT_EQ(Chest(code), code == 834 ? 0 : 1) << code;

  ASSERT_TRUE(runner.RunUntil([&] { return CommonAlert() != nullptr; }, 120));
  EXPECT_NE(CommonAlertText().find("nothing was exchanged"), std::string::npos) << CommonAlertText();
  auto* clear = ui()->popups->GetPopup<kv::PzuTubeClearPopup>(kv::KvuPopupType::TubeClear);
  EXPECT_FALSE(clear->isShown()) << "no success popup";
  Shot("tube_missing");
  PressOk();
  ASSERT_TRUE(runner.RunUntil([&] { return !popup()->isShown(); }, 120));
  EXPECT_FALSE(clear->isShown());
  EXPECT_EQ(Chest(838), 0);
}

}  // namespace
}  // namespace puzzletest
