// The unlock board's rules that need no world: the cell state machine, the arms, the prerequisite list,
// the strip's snap, the experience gauge, the rolling lock, and the readable items' table lookups.
#include <gtest/gtest.h>

#include <set>

#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hud/popups/book/KvuBlueprintPopup.h"
#include "hud/popups/book/KvuBookPopup.h"
#include "hud/popups/unlock/KvuPuzzleLock.h"
#include "hud/popups/unlock/KvuUnlockCell.h"
#include "hud/popups/unlock/KvuUnlockPage.h"
#include "hud/popups/unlock/KvuUnlockPopup.h"
#include "model/player/KvPlayerDAO.h"
#include "support/FrameFixture.h"
#include "support/LogCapture.h"

namespace unlocktest {
namespace {

using State = kv::KvuUnlockCell::State;

kv::RuleUnlock Row(int no, int required1, int required2, bool visible = true, int x = 0, int y = 0, int page = 1,
                   int code = 0) {
  kv::RuleUnlock r;
  r.no = no;
  r.type = kv::KvResourceType::Material;
  r.code = code;
  r.x = x;
  r.y = y;
  r.required1 = required1;
  r.required2 = required2;
  r.page = page;
  r.visible = visible ? 1 : 0;
  // This call comes after every field is set, so whatever it derives from them sees the final
  // values.
  r.OnAfterRead();
  return r;
}

kv::KvPlayerDAO Player(std::set<int> owned) {
  kv::KvPlayerDAO p;
  for (int n : owned) p.AddUnlocked(n);
  return p;
}

// The order of the checks decides: an owned number gives Learned even on a hidden row, a hidden
// row is otherwise Locked, and only then do prerequisites count, with 0 as met. Both met gives
// Opened, the first alone gives CanSee. The second alone leaves the cell Locked, so required1 and
// required2 cannot be swapped.
TEST(UnlockCellState, FollowsOwnedNumbersVisibilityAndPrerequisites) {
  struct Case {
    const char* name;
    kv::RuleUnlock row;
    std::set<int> owned;
    State state;
  };
  const Case cases[] = {
      {"no prerequisites: open at once", Row(5, 0, 0), {}, State::Opened},
      {"owned", Row(5, 1, 2), {5}, State::Learned},
      {"both prerequisites owned", Row(5, 1, 2), {1, 2}, State::Opened},
      {"first owned, second not: can see", Row(5, 1, 2), {1}, State::CanSee},
      {"second owned, first not: locked", Row(5, 1, 2), {2}, State::Locked},
      {"nothing owned", Row(5, 1, 0), {}, State::Locked},
      {"hidden with every prerequisite owned", Row(5, 1, 0, false), {1}, State::Locked},
      {"hidden, freed by another feature", Row(5, 1, 0, false), {5}, State::Learned},
      {"hidden without prerequisites", Row(5, 0, 0, false), {}, State::Locked},
  };
  for (const Case& c : cases) {
    const kv::KvPlayerDAO p = Player(c.owned);
    EXPECT_EQ(kv::KvuUnlockCell::ComputeState(c.row, &p), c.state) << c.name;
  }
  EXPECT_EQ(kv::KvuUnlockCell::ComputeState(Row(5, 0, 0), nullptr), State::Locked) << "no player";
}

TEST(UnlockCellArms, JoinPrerequisitesNextToTheCellOnItsPage) {
  kv::RuleService rules;
  // The cases place row 10 at x 1, y 1. Rows 2, 3, 4 and 6 are its four direct neighbours, row 7
  // repeats the place of row 2 on page 2, and row 8 is off by one both ways.
  for (const kv::RuleUnlock& r : {Row(1, 0, 0, true, 1, 1), Row(2, 0, 0, true, 0, 1), Row(3, 0, 0, true, 2, 1),
                                  Row(4, 0, 0, true, 1, 0), Row(6, 0, 0, true, 1, 2), Row(7, 0, 0, true, 0, 1, 2),
                                  Row(8, 0, 0, true, 2, 2)})
    rules.unlocks.Add(r.no, r);
  using A = std::array<bool, 4>;  // left, right, top, bottom
  struct Case {
    const char* name;
    kv::RuleUnlock row;
    A arms;
  };
  const Case cases[] = {
      {"left neighbour", Row(10, 2, 0, true, 1, 1), {true, false, false, false}},
      {"right neighbour", Row(10, 3, 0, true, 1, 1), {false, true, false, false}},
      // Rows grow downwards: a prerequisite one row up is on top.
      {"above", Row(10, 4, 0, true, 1, 1), {false, false, true, false}},
      {"below", Row(10, 6, 0, true, 1, 1), {false, false, false, true}},
      {"two arms", Row(10, 2, 4, true, 1, 1), {true, false, true, false}},
      {"same place on another page", Row(10, 7, 0, true, 1, 1), {false, false, false, false}},
      {"diagonal", Row(10, 8, 0, true, 1, 1), {false, false, false, false}},
      {"no prerequisite", Row(10, 0, 0, true, 1, 1), {false, false, false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(kv::KvuUnlockCell::ArmsFor(c.row, rules), c.arms) << c.name;

  engine::testing::LogCapture errors(engine::LogType::Error);
  // A prerequisite without a row in the table draws no arm and is logged with its number; the call
  // still returns normally.
  EXPECT_EQ(kv::KvuUnlockCell::ArmsFor(Row(10, 99, 0, true, 1, 1), rules), (A{}));
  EXPECT_TRUE(errors.Contains("missing prerequisite 99", engine::LogType::Error));
}

TEST(UnlockRequiredList, HidesOnceTheRowsNumberIsOwnedNotItsCode) {
  // Row 21 teaches material 12; the player owns unlock 12 (some other row) but not row 21.
  const kv::RuleUnlock row = Row(21, 3, 0, true, 0, 0, 1, 12);
  // Unlock numbers and material codes are both plain ints, so mixing them up still compiles. The
  // value 12 is an owned number here and also the row's code, and must not count as owning row 21.
  const kv::KvPlayerDAO holdsCode = Player({12});
  const kv::KvPlayerDAO holdsRow = Player({21, 3});
  const kv::KvPlayerDAO none = Player({});
  EXPECT_TRUE(kv::KvuUnlockRequired::ShowsFor(row, &holdsCode)) << "a held code of the same value is no reason to hide";
  EXPECT_TRUE(kv::KvuUnlockRequired::ShowsFor(row, &none));
  EXPECT_FALSE(kv::KvuUnlockRequired::ShowsFor(row, &holdsRow));
  EXPECT_FALSE(kv::KvuUnlockRequired::ShowsFor(Row(22, 0, 0), &none)) << "no prerequisites";
}

// The end point is x plus ten times the velocity: from 240 on it is tab 0, below -240 tab 2, and
// between them tab 1. So -150 with velocity -10 ends at -250 and picks tab 2, while 300 with -10
// ends at 200 and goes back to tab 1.
TEST(UnlockPageBox, SnapsToTheTabWhereTheDragAndTenTimesItsVelocityEnd) {
  struct Case {
    float x, velocity;
    int tab;
  };
  const Case cases[] = {
      {0, 0, 1},        {-239, 0, 1},     {-241, 0, 2},   {240, 0, 0},    {239.9f, 0, 1},
      {-150, -10, 2},   {150, 10, 0},     {-200, 5, 1},   {300, -10, 1},  {445, 0, 0},
      {-445, 30, 1},    {-100, -20, 2},   {20, -3, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kv::KvuUnlockPageBox::PickTab(c.x, c.velocity), c.tab) << "x " << c.x << ", v " << c.velocity;
  EXPECT_FLOAT_EQ(kv::KvuUnlockPageBox::TabX(0), 445);
  EXPECT_FLOAT_EQ(kv::KvuUnlockPageBox::TabX(1), 0);
  EXPECT_FLOAT_EQ(kv::KvuUnlockPageBox::TabX(2), -445);
  // A tab number outside 0 to 2 gives the middle position.
  EXPECT_FLOAT_EQ(kv::KvuUnlockPageBox::TabX(7), 0);
}

// exp in the table is the total at which a level starts, so the gauge is (exp - own) / (next -
// own): at level 2 with 20 it is (20 - 10) / (30 - 10) = 0.5. Level 3 has no next row to divide by
// and counts as full; 99 at level 2 would give 4.45 and is cut to 1.
TEST(UnlockBoard, GaugeShowsProgressToTheNextLevelAndIsFullAtTheTop) {
  kv::RuleService rules;
  for (auto [level, exp] : {std::pair{1, 0}, {2, 10}, {3, 30}}) {
    kv::RulePlayerExp r;
    r.level = level;
    r.exp = exp;
    rules.playerExp.Add(level, r);
  }
  EXPECT_FLOAT_EQ(kv::KvuUnlockPopup::ExpProgress(rules, 1, 0), 0);
  EXPECT_FLOAT_EQ(kv::KvuUnlockPopup::ExpProgress(rules, 1, 5), 0.5f);
  EXPECT_FLOAT_EQ(kv::KvuUnlockPopup::ExpProgress(rules, 2, 20), 0.5f);
  EXPECT_FLOAT_EQ(kv::KvuUnlockPopup::ExpProgress(rules, 3, 30), 1) << "no row above the top";
  EXPECT_FLOAT_EQ(kv::KvuUnlockPopup::ExpProgress(rules, 2, 99), 1) << "clamped";
}

// Wrapping goes by the floor, not by cutting: -0.25 becomes 0.75 and -1.5 becomes 0.5. A plain
// remainder would keep the sign and leave the square.
TEST(UnlockBackground, WrapsItsOffsetIntoTheUnitSquare) {
  const std::pair<engine::Vec2, engine::Vec2> cases[] = {
      {{0.25f, 0.5f}, {0.25f, 0.5f}}, {{1.25f, 2}, {0.25f, 0}}, {{-0.25f, -1.5f}, {0.75f, 0.5f}}};
  for (const auto& [in, out] : cases) {
    const engine::Vec2 w = kv::KvuUnlockBg::Wrap(in);
    EXPECT_NEAR(w.x, out.x, 1e-5);
    EXPECT_NEAR(w.y, out.y, 1e-5);
  }
}

class RollingLockTest : public ::testing::Test {
protected:
  RollingLockTest() : runner(kvtest::Frames(1.f / 60)) {
    engine::GameObject* go = engine::GameObject::Create("Lock");
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>();
    raycaster = go->AddComponent<engine::GraphicRaycaster>();
    group = go->AddComponent<engine::CanvasGroup>();
    lock = go->AddComponent<kv::KvuRollingLock>();
  }

  kv::KvuRollingButton* AddButton(int faces, int answer, int value = 0) {
    engine::GameObject* b = engine::GameObject::Create("Button", &lock->transform());
    auto* button = b->AddComponent<kv::KvuRollingButton>();
    // Turning needs only the number of sprites, so null ones will do.
    button->sprites.assign(faces, nullptr);
    button->answer = answer;
    button->value = value;
    lock->buttons.push_back(button);
    return button;
  }

  void Arm() {
    lock->Display([this] { ++starts; }, [this] { ++dones; });
  }

  engine::testing::HeadlessRunner runner;
  engine::GraphicRaycaster* raycaster = nullptr;
  engine::CanvasGroup* group = nullptr;
  kv::KvuRollingLock* lock = nullptr;
  int starts = 0, dones = 0;
};

TEST_F(RollingLockTest, AButtonReachesItsAnswerAndPassesIt) {
  kv::KvuRollingButton* b = AddButton(4, 2);
  Arm();
  // With a single button the second press already solves the lock. The later presses are direct
  // calls, not pointer events, so they still turn the face, which wraps from 3 to 0.
  std::vector<std::pair<int, bool>> seen;
  for (int i = 0; i < 5; ++i) {
    b->OnClickButton();
    seen.emplace_back(b->value, b->IsUnlocked());
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, false}, {0, false}, {1, false}}));
}

TEST_F(RollingLockTest, OpensOnceWhenEveryFaceShowsItsAnswerAfterAPress) {
  kv::KvuRollingButton* a = AddButton(4, 2);
  kv::KvuRollingButton* b = AddButton(4, 1, 1);  // starts on its answer
  Arm();
  a->OnClickButton();
  runner.Step(5);
  EXPECT_EQ(starts, 0) << "one face still wrong";
  a->OnClickButton();
  EXPECT_EQ(starts, 1) << "both faces right after a press";
  EXPECT_FALSE(raycaster->enabled()) << "no more presses while it opens";
  // These calls go around the switched-off raycaster. Four presses take b once round its four
  // faces and back to its answer, the moment where a second start would fire if the lock did not
  // remember that it has opened.
  b->OnClickButton();  // a press that still arrives changes nothing
  b->OnClickButton();
  b->OnClickButton();
  b->OnClickButton();
  EXPECT_EQ(starts, 1);
  runner.Step(30);
  EXPECT_EQ(dones, 0) << "the fade and the pause come first";
  // At 60 frames a second the opening is still running after 0.5 s and has ended by 2 s.
  runner.Step(90);
  EXPECT_EQ(dones, 1);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  runner.Step(60);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(dones, 1);
}

TEST_F(RollingLockTest, ALockStartingOnItsAnswersStaysClosedUntilPressedBackOntoThem) {
  kv::KvuRollingButton* a = AddButton(2, 1, 1);
  Arm();
  runner.Step(10);
  EXPECT_EQ(starts, 0) << "tested only after a press";
  a->OnClickButton();
  EXPECT_EQ(starts, 0);
  a->OnClickButton();
  EXPECT_EQ(starts, 1);
}

TEST(ReadableItems, GuideBooksOpenBooksOneToThreeAndRefuseOtherValues) {
  kv::RuleMaterial m;
  m.code = 71;
  const std::pair<float, std::optional<kv::KvuPopupType>> cases[] = {
      {1, kv::KvuPopupType::Book1}, {2, kv::KvuPopupType::Book2}, {3, kv::KvuPopupType::Book3},
      {0, std::nullopt}, {4, std::nullopt}, {1.5f, std::nullopt}, {-1, std::nullopt}};
  for (const auto& [v1, book] : cases) {
    m.v1 = v1;
    engine::testing::LogCapture errors(engine::LogType::Error);
    EXPECT_EQ(kv::KvuBookPopup::BookFor(m), book) << v1;
    // The error must come exactly when no book is returned. 1.5 is refused too, so the value is
    // not cut down to a book number.
    EXPECT_EQ(errors.Contains("names no book", engine::LogType::Error), !book.has_value()) << v1;
  }
}

TEST(ReadableItems, AScrollTeachesItsValueRoundedHalvesAwayFromZero) {
  kv::RuleMaterial m;
  // 4.5 is the telling case: rounding halves to even would give 4 and so another building. 5.5
  // gives 6 either way.
  const std::pair<float, int> cases[] = {{4.5f, 5}, {4.4f, 4}, {2, 2}, {5.5f, 6}, {0.49f, 0}};
  for (const auto& [v1, building] : cases) {
    m.v1 = v1;
    EXPECT_EQ(kv::KvuBlueprintPopup::BuildingOf(m), building) << v1;
  }
}

}  // namespace
}  // namespace unlocktest
