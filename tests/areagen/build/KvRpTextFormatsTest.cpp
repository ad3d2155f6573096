/*
 * Pins how grids of numbers written as text become rows, a bounding rectangle, enemy marks and
 * finally enemies. The cell grid is read with its bottom line as row 0 and puts up with stray
 * whitespace and unreadable pieces. A formation is strict: seven lines of seven cells, counted
 * from the top, and parsing ends at the first faulty line. GetEnemies turns the same marks into
 * enemies, using the codes of a rule row and a random draw. Log messages are captured because
 * their number is part of the expected result.
 */
#include <gtest/gtest.h>

#include <set>

#include "areagen/build/KvRpTextFormats.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

// --- Cell grid ---

TEST(TilemapCellsTest, RowsComeBottomFirstAndTheRectangleBoundsNonZeroCells) {
  struct Case {
    const char* lines;
    std::vector<std::vector<int>> rows;
    // Given as x, y, width, height. In the third case the 3 is at (1, 1) and the 4 at (2, 0), so x
    // spans 1 to 2 and y spans 0 to 1: {1, 0, 2, 2}.
    RectInt rect;
  } cases[] = {
      {"1 1\n0 1", {{0, 1}, {1, 1}}, {0, 0, 2, 2}},
      // The first text line is the top row, so the 5 sits in row 0.
      {"0 0\n0 5", {{0, 5}, {0, 0}}, {1, 0, 1, 1}},
      {"  0\t3 0\r\n0 0 4\n", {{0, 0, 4}, {0, 3, 0}}, {1, 0, 2, 2}},
      {"12", {{12}}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    KvRpTilemapCells cells;
    cells.lines = c.lines;
    EXPECT_EQ(cells.GetCells(), c.rows) << c.lines;
    EXPECT_EQ(cells.GetRoomRect(), c.rect) << c.lines;
  }
}

TEST(TilemapCellsTest, TheRoomRectangleIsComputedOnceAndAnEmptyOneIsNotKept) {
  KvRpTilemapCells cells;
  cells.lines = "1 1\n0 1";
  EXPECT_EQ(cells.GetRoomRect(), RectInt(0, 0, 2, 2));
  cells.lines = "0 0 0\n0 0 7";  // a second call reads the cache, not the text
  EXPECT_EQ(cells.GetRoomRect(), RectInt(0, 0, 2, 2));
  EXPECT_EQ(cells.rect, RectInt(0, 0, 2, 2));

  KvRpTilemapCells none;
  none.lines = "0 0\n0 0";
  // A grid of zeros gives an inverted rectangle with a negative size, not a default one, so
  // callers have to expect it.
  EXPECT_EQ(none.GetRoomRect(), RectInt(999, 999, -998, -998));
  // The member stays at its default, which is why the changed text below is read afresh.
  EXPECT_EQ(none.rect, RectInt());
  none.lines = "0 0\n0 2";
  EXPECT_EQ(none.GetRoomRect(), RectInt(1, 0, 1, 1));
}

TEST(TilemapCellsTest, EmptyTextHasNoRowsAndAPieceThatIsNoNumberReadsAsZero) {
  KvRpTilemapCells empty;
  EXPECT_TRUE(empty.GetCells().empty());
  kvtest::LogCapture errors;
  KvRpTilemapCells odd;
  // Two pieces are no numbers: the x and the empty piece between the two blanks. Each logs once
  // and still takes a column, so the rows end up with different lengths.
  odd.lines = "1 x\n2  3";
  EXPECT_EQ(odd.GetCells(), (std::vector<std::vector<int>>{{2, 0, 3}, {1, 0}}));
  EXPECT_EQ(errors.messages.size(), 2u);
}

TEST(TilemapCellsTest, ReadsFromJson) {
  KvRpTilemapCells cells;
  std::string error;
  // In the raw literal the \n is JSON's own escape; it becomes a line break only when the JSON is
  // read.
  ASSERT_TRUE(FromJsonText(R"({"lines":"1 0\n1 1"})", cells, error)) << error;
  EXPECT_EQ(cells.GetRoomRect(), RectInt(0, 0, 2, 2));
  KvRpFormation formation;
  // Reading does not check the text, so a malformed formation shows up only in Parse.
  ASSERT_TRUE(FromJsonText(R"({"lines":"x"})", formation, error)) << error;
  EXPECT_EQ(formation.lines, "x");
}

// --- Formation ---

// Seven lines of seven cells; `rows` replaces lines from the top.
std::string Formation(std::vector<std::string> rows, const std::string& eol = "\n") {
  while (rows.size() < 7) rows.push_back("0 0 0 0 0 0 0");
  std::string text;
  for (size_t i = 0; i < rows.size(); ++i) text += (i ? eol : "") + rows[i];
  return text;
}

TEST(FormationTest, MarksFollowTheTextLineByLineWithYTheLineIndex) {
  KvRpFormation f;
  f.lines = Formation({"0 0 0 0 0 0 0", "0 1 0 0 0 2 0", "0\t0\t0\t1\t0\t0\t0", "0 0 0 0 0 0 0", "0 0 0 0 0 0 0",
                       "0 0 0 0 0 0 0", "2 0 0 0 0 0 1"});
  kvtest::LogCapture errors;
  // A '1' becomes mark 0 and a '2' mark 1, each with {column, line}. The tabbed line shows that
  // tabs separate cells too.
  const std::vector<KvRpEnemyMark> want{{0, {1, 1}}, {1, {5, 1}}, {0, {3, 2}}, {1, {0, 6}}, {0, {6, 6}}};
  EXPECT_EQ(f.Parse("F"), want);
  // Five cells are marked, but they use two different holders, and those are what is counted.
  EXPECT_EQ(f.GetUnitCount("F"), 2);
  EXPECT_TRUE(errors.messages.empty());

  f.lines = "\n" + f.lines + "\n\n";  // the text is trimmed first
  EXPECT_EQ(f.Parse("F"), want);
}

TEST(FormationTest, InvalidTextsYieldTheMarksAboveTheFaultyLineAndLogOnce) {
  // With six lines even the valid first line yields nothing, while a short fourth line keeps the
  // three marks above it and drops its own and those below. A double blank spoils its line here,
  // unlike in the cell grid.
  struct Case {
    const char* name;
    std::string lines;
    size_t marks;
  } cases[] = {
      {"crlf", Formation({"1 0 0 0 0 0 0"}, "\r\n"), 0},
      {"six lines", "1 0 0 0 0 0 0\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0", 0},
      {"six cells on the fourth line",
       Formation({"1 0 0 0 0 0 0", "0 2 0 0 0 0 0", "0 0 1 0 0 0 0", "0 0 0 1 0 0", "1 1 1 1 1 1 1"}), 3},
      {"double blank", Formation({"1 0 0 0 0 0 0", "0  0 0 0 0 0 0"}), 1},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    KvRpFormation f;
    f.lines = c.lines;
    kvtest::LogCapture errors;
    EXPECT_EQ(f.Parse("cave-3").size(), c.marks) << c.name;
    ASSERT_EQ(errors.messages.size(), 1u) << c.name;
    EXPECT_EQ(errors.messages[0], "invalid formation: cave-3") << c.name;
  }
}

class FormationEnemiesTest : public ::testing::Test {
protected:
  RuleAreaEnemy row;
  KvRandom random{77};
  void SetUp() override {
    // OnAfterRead collects the three single codes into `codes`, the list the tests below compare
    // with or replace.
    row.code1 = 11;
    row.code2 = 12;
    row.code3 = 13;
    row.maxMainCount = 2;
    row.OnAfterRead();
    ASSERT_EQ(row.codes, (std::vector<int>{11, 12, 13}));
  }
  std::vector<int> Codes(const std::vector<KvRpEnemy>& enemies) {
    std::vector<int> codes;
    for (const auto& e : enemies) codes.push_back(e.code);
    return codes;
  }
};

TEST_F(FormationEnemiesTest, MainMarksBeyondTheMaximumBecomeTheSecondEnemy) {
  KvRpFormation f;
  f.lines = Formation({"1 1 0 0 0 0 0", "0 0 0 2 0 0 0", "1 0 0 0 0 0 1"});
  // Takes over the state before GetEnemies advances it; a copy made afterwards would predict a
  // different draw.
  KvRandom replay(random.seed());
  // Index 0 is the main enemy, so 1 + NextInt(2) picks 12 or 13.
  const int second = row.codes[static_cast<size_t>(1 + replay.NextInt(2))];
  auto enemies = f.GetEnemies("F", row, random);
  EXPECT_EQ(random.seed(), replay.seed());  // the only draw
  // Marks are handled in text order: the first two '1's use up maxMainCount, then the '2' and both
  // later '1's get the second enemy.
  EXPECT_EQ(Codes(enemies), (std::vector<int>{11, 11, second, second, second}));
  EXPECT_EQ(enemies[2].pos, KvVec(3, 1));
  EXPECT_EQ(enemies[4].pos, KvVec(6, 2));
}

TEST_F(FormationEnemiesTest, AOneHolderFormationMakesEveryMarkTheDrawnMainEnemy) {
  KvRpFormation f;
  f.lines = Formation({"1 1 0 0 0 0 0", "0 0 0 0 0 0 0", "1 0 0 0 0 0 1"});
  KvRandom replay(random.seed());
  // Without a '2' the draw covers all three codes, and maxMainCount of 2 does not apply: all four
  // marks get the same code.
  const int main = row.codes[static_cast<size_t>(replay.NextInt(3))];
  auto enemies = f.GetEnemies("F", row, random);
  EXPECT_EQ(random.seed(), replay.seed());
  EXPECT_EQ(Codes(enemies), (std::vector<int>(4, main)));
}

TEST_F(FormationEnemiesTest, HoldersWithoutACodeAreLoggedAndSkipped) {
  struct Case {
    const char* name;
    std::vector<int> codes;
    std::string lines;
    std::vector<int> want;
    size_t errors;
  } cases[] = {
      // One code: the '2' and the overflowing third '1' have none.
      {"one code, two holders", {11}, Formation({"1 1 1 2 0 0 0"}), {11, 11}, 2},
      {"no code", {}, Formation({"1 0 0 0 0 0 1"}), {}, 2},
      {"a third holder", {11, 12, 13}, Formation({"1 3 0 0 0 0 0"}), {11}, 1},
  };
  for (const Case& c : cases) {
    // Set directly, without OnAfterRead, which makes lists shorter than three possible.
    row.codes = c.codes;
    KvRpFormation f;
    f.lines = c.lines;
    kvtest::LogCapture errors;
    EXPECT_EQ(Codes(f.GetEnemies("F", row, random)), c.want) << c.name;
    EXPECT_EQ(errors.messages.size(), c.errors) << c.name;
    for (const auto& m : errors.messages) EXPECT_EQ(m, "Not enough enemy code list") << c.name;
  }
}

}  // namespace
}  // namespace kv
