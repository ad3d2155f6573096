// The tube board's rules: which pours are allowed, how much a pour moves, undo, the clear test and
// the layout of the tubes; and the service that makes boards from the rule rows and fires the bus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/rules/RuleService.h"
#include "puzzle/model/PzTubeBoard.h"
#include "puzzle/model/PzTubeService.h"
#include "support/LogCapture.h"

namespace puzzletest {
namespace {

using kv::PzTube;
using kv::PzTubeAction;
using kv::PzTubeBoard;

// A board from colour-key texts, one per tube, bottom first ("AAB": two of colour 1 under one of 2).
PzTubeBoard Board(const std::vector<std::string>& keys) {
  kv::RuleTubeSet set(1);
  for (size_t i = 0; i < keys.size(); ++i) {
    kv::RuleTube row;
    row.level = 1;
    row.no = static_cast<int>(i);
    row.colorKeys = keys[i];
    // Turns the text just set into the row's colours, so it must come after the assignment. An
    // empty text stands for an empty tube.
    row.ParseColorKeys();
    set.tubes.push_back(row);
  }
  PzTubeBoard board;
  board.level = 1;
  board.From(set);
  // From takes over the tubes; Layout then sets the row count and positions that the layout test
  // reads.
  board.Layout();
  return board;
}

// The reverse of the key texts: colour 1 gives 'A' and colour 2 gives 'A' + 2 - 1 = 'B', bottom
// first, so boards can be compared and printed as short texts.
std::string Keys(const PzTube& tube) {
  std::string out;
  for (int c : tube.colors) out += static_cast<char>('A' + c - 1);
  return out;
}

std::vector<std::string> Keys(const PzTubeBoard& board) {
  std::vector<std::string> out;
  for (const PzTube& t : board.tubes) out.push_back(Keys(t));
  return out;
}

// The last letter is the top, so "AB" pours B: allowed onto "CB", refused onto "BA". A done tube
// is not locked, and a number off either end of the board is refused rather than used as an index.
TEST(PzTubeBoardTest, CanPourFollowsTheRulesInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> tubes;
    int from, to;
    bool allowed;
  } cases[] = {
      {"into an empty tube", {"AB", ""}, 0, 1, true},
      {"onto the same top colour", {"AB", "CB"}, 0, 1, true},
      {"onto another top colour", {"AB", "BA"}, 0, 1, false},
      {"into a full tube of that colour", {"B", "BBBB"}, 0, 1, false},
      {"from an empty tube", {"", "A"}, 0, 1, false},
      {"from a done tube into an empty one", {"AAAA", ""}, 0, 1, true},
      {"a tube into itself", {"AB", ""}, 0, 0, false},
      {"a tube number off the board", {"AB", ""}, 0, 2, false},
      {"a negative tube number", {"AB", ""}, -1, 0, false},
  };
  for (const Case& c : cases) {
    PzTubeBoard board = Board(c.tubes);
    EXPECT_EQ(board.CanPour(c.from, c.to), c.allowed) << c.name;
    const std::vector<std::string> before = Keys(board);
    // Pour has to give the same answer as CanPour, asked just before on the same board.
    EXPECT_EQ(board.Pour(c.from, c.to), c.allowed) << c.name;
    if (!c.allowed) {
      EXPECT_EQ(Keys(board), before) << c.name << ": a refused pour changes nothing";
      EXPECT_TRUE(board.actions.empty()) << c.name;
    }
  }
}

TEST(PzTubeBoardTest, APourMovesTheTopRunCutToTheFreeRoom) {
  struct Case {
    const char* name;
    std::vector<std::string> tubes;
    std::vector<std::string> after;
    // In order: from, to, colour and amount. {0, 1, 5, 1} is one unit of colour 5 (E) from tube 0
    // to tube 1.
    PzTubeAction recorded;
  } cases[] = {
      {"three onto two: two move, one stays", {"CAAA", "AA"}, {"CA", "AAAA"}, {0, 1, 1, 2}},
      {"the whole run into an empty tube", {"BAAA", ""}, {"B", "AAA"}, {0, 1, 1, 3}},
      {"a full tube of one colour moves whole", {"DDDD", ""}, {"", "DDDD"}, {0, 1, 4, 4}},
      {"only the top run, not what lies under it", {"ABAB", "CB"}, {"ABA", "CBB"}, {0, 1, 2, 1}},
      {"one unit into the last free place", {"EE", "FEE"}, {"E", "FEEE"}, {0, 1, 5, 1}},
  };
  for (const Case& c : cases) {
    PzTubeBoard board = Board(c.tubes);
    // The amount is the smaller of the top run and the free room. "CAAA" onto "AA" has a run of 3
    // but room for 4 - 2 = 2, so one A stays behind.
    ASSERT_TRUE(board.Pour(0, 1)) << c.name;
    EXPECT_EQ(Keys(board), c.after) << c.name;
    ASSERT_EQ(board.actions.size(), 1u) << c.name;
    EXPECT_EQ(board.actions.back(), c.recorded) << c.name;
    for (const PzTube& t : board.tubes) EXPECT_LE(t.colors.size(), 4u) << c.name;
  }
}

TEST(PzTubeBoardTest, UndoRevertsTheLastPourFirstWhileUndosRemain) {
  PzTubeBoard board = Board({"CAAA", "AA", ""});
  const std::vector<std::string> start = Keys(board);
  ASSERT_TRUE(board.Pour(0, 1));  // two A onto the two A
  const std::vector<std::string> afterFirst = Keys(board);
  ASSERT_TRUE(board.Pour(0, 2));  // the last A into the empty tube
  EXPECT_EQ(Keys(board), (std::vector<std::string>{"C", "AAAA", "A"}));

  EXPECT_TRUE(board.Undo());
  EXPECT_EQ(Keys(board), afterFirst);
  EXPECT_TRUE(board.Undo());
  EXPECT_EQ(Keys(board), start);
  // A board begins with 5 undos and two were spent.
  EXPECT_EQ(board.remainUndo, 3);
  EXPECT_FALSE(board.Undo()) << "nothing left to undo";
  EXPECT_EQ(board.remainUndo, 3) << "a refused undo costs nothing";

  // Out of undos: pours stay recorded but cannot be undone until undos are added.
  board.remainUndo = 0;
  // The board is back at its start, and the pours go 0 to 1 and back: "CAAA", "AA" becomes "CA",
  // "AAAA" and then returns, two units each time. The first Pour succeeds in each round, so the
  // alternatives after || do not run and six pours are recorded.
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(board.Pour(i % 2 == 0 ? 0 : 1, i % 2 == 0 ? 1 : 0) || board.Pour(1, 2) || board.Pour(2, 1));
  }
  const size_t recorded = board.actions.size();
  EXPECT_FALSE(board.Undo());
  EXPECT_EQ(board.actions.size(), recorded);
  // Five undos for six recorded pours: the sixth Undo is refused because none are left, although
  // one action still remains.
  board.FillUndo(5);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(board.Undo()) << i;
  EXPECT_FALSE(board.Undo());
  EXPECT_EQ(board.remainUndo, 0);
  EXPECT_EQ(board.actions.size(), recorded - 5);
}

TEST(PzTubeBoardTest, TheBoardIsClearedOnlyByAPourThatLeavesEveryTubeDone) {
  // Already sorted: not cleared until a pour runs the test.
  PzTubeBoard sorted = Board({"AAAA", "", "BBBB"});
  EXPECT_FALSE(sorted.isCleared);
  // The tubes are marked done as soon as the board is built; the board's own flag waits for a
  // pour.
  for (const PzTube& t : sorted.tubes) EXPECT_TRUE(t.isDone);
  // Moves the four A into the empty tube, which leaves the board just as sorted, yet this is the
  // pour that runs the test.
  ASSERT_TRUE(sorted.Pour(0, 1));
  EXPECT_TRUE(sorted.isCleared);
  // Full into empty is otherwise allowed, so this refusal comes from the cleared flag alone.
  EXPECT_FALSE(sorted.CanPour(1, 0)) << "a cleared board takes no pour";

  // One pour from cleared: done tubes are empty or four of one colour, never three.
  PzTubeBoard board = Board({"AAA", "A", "BBBB"});
  EXPECT_FALSE(board.tubes[0].isDone);
  EXPECT_TRUE(board.tubes[2].isDone);
  // The single A completes "AAA" and leaves its own tube empty, so both change to done with one
  // pour.
  ASSERT_TRUE(board.Pour(1, 0));
  EXPECT_TRUE(board.tubes[0].isDone);
  EXPECT_TRUE(board.tubes[1].isDone);
  EXPECT_TRUE(board.isCleared);
  // Undo reverts the pour but the board stays cleared.
  EXPECT_TRUE(board.Undo());
  EXPECT_EQ(Keys(board.tubes[0]), "AAA");
  EXPECT_TRUE(board.isCleared);

  // A full tube of mixed colours is not done.
  PzTubeBoard mixed = Board({"AAAB", "B", "", "BB"});
  // Gives "BBB" and an empty tube. Tube 0 holds four units but two colours, which keeps the board
  // open.
  ASSERT_TRUE(mixed.Pour(1, 3));
  EXPECT_FALSE(mixed.tubes[0].isDone);
  EXPECT_FALSE(mixed.isCleared);
}

TEST(PzTubeBoardTest, LayoutSpreadsTheTubesOverOneOrTwoRows) {
  // Five in a row stand 80 + 160 / 6 apart.
  constexpr float kFifth = 320.f / 3;
  struct Case {
    int tubes;
    int rows;
    // Upper row first, left to right, then the lower one. A single row sits at y 0; from six tubes
    // on there are two, at 150 and -230, and an odd count puts the extra tube in the upper row.
    // The steps of 160, 128 and 320 / 3 for three, four and five tubes equal 640 / (n + 1).
    std::vector<engine::Vec2> pos;
  } cases[] = {
      {1, 1, {{0, 0}}},
      {4, 1, {{-192, 0}, {-64, 0}, {64, 0}, {192, 0}}},
      {5, 1, {{-2 * kFifth, 0}, {-kFifth, 0}, {0, 0}, {kFifth, 0}, {2 * kFifth, 0}}},
      {6, 2, {{-160, 150}, {0, 150}, {160, 150}, {-160, -230}, {0, -230}, {160, -230}}},
      {7, 2, {{-192, 150}, {-64, 150}, {64, 150}, {192, 150}, {-160, -230}, {0, -230}, {160, -230}}},
      {9, 2, {{-2 * kFifth, 150}, {-kFifth, 150}, {0, 150}, {kFifth, 150}, {2 * kFifth, 150},
              {-192, -230}, {-64, -230}, {64, -230}, {192, -230}}},
  };
  for (const Case& c : cases) {
    // Empty tubes will do, since the layout depends on their number alone.
    PzTubeBoard board = Board(std::vector<std::string>(static_cast<size_t>(c.tubes), ""));
    EXPECT_EQ(board.rows, c.rows) << c.tubes << " tubes";
    ASSERT_EQ(board.tubes.size(), c.pos.size());
    for (size_t i = 0; i < c.pos.size(); ++i) {
      // A tolerance is needed because 320 / 3 has no exact float value.
      EXPECT_NEAR(board.tubes[i].pos.x, c.pos[i].x, 1e-3) << c.tubes << " tubes, tube " << i;
      EXPECT_NEAR(board.tubes[i].pos.y, c.pos[i].y, 1e-3) << c.tubes << " tubes, tube " << i;
      EXPECT_EQ(board.tubes[i].no, static_cast<int>(i));
    }
  }
}

// The service on a rule service of its own: boards from rows, the bus, refused calls firing nothing.
class PzTubeServiceTest : public ::testing::Test {
protected:
  PzTubeServiceTest() {
    for (const char* keys : {"AAAB", "BBBA", ""}) {
      kv::RuleTube row;
      row.level = 1;
      // The number of tubes already in the set becomes the row's number, giving 0, 1 and 2. The
      // first call creates the set for level 1, and the later ones find it again.
      row.no = static_cast<int>(rules.tubeSet.GetOrAdd(1, [](int l) { return kv::RuleTubeSet(l); }).tubes.size());
      row.colorKeys = keys;
      row.ParseColorKeys();
      rules.tubeSet.GetOrAdd(1, [](int l) { return kv::RuleTubeSet(l); }).tubes.push_back(row);
    }
    service.ruleService.Set(&rules);
    engine::Task<bool> init = service.Initialize();
    (void)init;
    auto& bus = service.eventBus();
    bus.onNewGameStart.Add(this, [this] { events.push_back("new"); });
    bus.onClearGame.Add(this, [this] { events.push_back("clear"); });
    bus.onUndo.Add(this, [this] { events.push_back("undo"); });
    bus.onFillUndo.Add(this, [this] { events.push_back("fill"); });
    // The tube numbers go into the text, so the event list shows which pour was announced as well
    // as when.
    bus.onPour.Add(this, [this](int from, int to) { events.push_back("pour " + std::to_string(from) + ">" + std::to_string(to)); });
  }
  // The handlers hold this fixture's pointer and write to events, so they go before the members
  // do.
  ~PzTubeServiceTest() override { service.eventBus().RemoveAll(this); }

  // Declared before the service, which keeps a pointer to it: members are destroyed in reverse
  // order, so the rules outlive the service.
  kv::RuleService rules;
  kv::PzTubeService service;
  std::vector<std::string> events;
};

TEST_F(PzTubeServiceTest, BoardsComeFromTheRuleRowsAndEveryChangeIsAnnounced) {
  EXPECT_EQ(service.board(), nullptr);
  service.NewBoard(1);
  ASSERT_NE(service.board(), nullptr);
  EXPECT_EQ(Keys(*service.board()), (std::vector<std::string>{"AAAB", "BBBA", ""}));
  EXPECT_EQ(service.board()->remainUndo, 5);
  // Three tubes stand 160 apart around 0, so the first is at -160; NewBoard has therefore laid the
  // board out as well.
  EXPECT_EQ(service.board()->tubes[0].pos.x, -160);

  // Refused, so it must leave no entry in the event list compared below.
  EXPECT_FALSE(service.Pour(0, 1)) << "B onto A";
  EXPECT_TRUE(service.Pour(0, 2));
  EXPECT_TRUE(service.Pour(1, 0));
  EXPECT_TRUE(service.Undo());
  service.FillUndo(5);
  // 5 at the start, less 1 for the undo, plus 5: filling adds to what is left and is not capped at
  // 5.
  EXPECT_EQ(service.board()->remainUndo, 9);
  EXPECT_TRUE(service.Pour(1, 0));
  EXPECT_FALSE(service.board()->isCleared);
  // The tubes are now "AAAA", "BBB" and "B"; this last B completes the second tube and empties the
  // third.
  EXPECT_TRUE(service.Pour(2, 1));
  EXPECT_EQ(Keys(*service.board()), (std::vector<std::string>{"AAAA", "BBBB", ""}));
  EXPECT_TRUE(service.board()->isCleared);
  // The clear event follows the pour that caused it, and the undone pour appears twice because it
  // was made again.
  EXPECT_EQ(events, (std::vector<std::string>{"new", "pour 0>2", "pour 1>0", "undo", "fill", "pour 1>0", "pour 2>1",
                                              "clear"}));

  // Cleared: NextGame asks for level 2, which has no rows: logged, the board and the bus untouched.
  events.clear();
  kv::PzTubeBoard* cleared = service.board();
  // Must exist before NextGame is called in order to catch its message.
  kvtest::LogCapture logs;
  service.NextGame();
  EXPECT_TRUE(logs.Contains("No rule found 2", engine::LogType::Error));
  // The same pointer: the old board is kept, not replaced by an empty one, when the level has no
  // rows.
  EXPECT_EQ(service.board(), cleared);
  EXPECT_TRUE(events.empty());

  // Reset makes the level anew, undos back to 5.
  service.ResetGame();
  EXPECT_EQ(events, std::vector<std::string>{"new"});
  EXPECT_FALSE(service.board()->isCleared);
  EXPECT_EQ(service.board()->remainUndo, 5);
  EXPECT_TRUE(service.board()->actions.empty());
  EXPECT_FALSE(service.Undo()) << "nothing poured yet";
}

TEST_F(PzTubeServiceTest, ColoursComeFromTheTableAndUnknownKeysAreBlack) {
  EXPECT_EQ(service.GetColor(1), engine::Color::FromBytes(0xe4, 0x23, 0x1c));
  EXPECT_EQ(service.GetColor(7), engine::Color::FromBytes(0x74, 0x10, 0x89));
  // 0 and 8 lie just outside the table's keys 1 to 7, one at each end.
  EXPECT_EQ(service.GetColor(0), engine::Color::Black());
  EXPECT_EQ(service.GetColor(8), engine::Color::Black());
  // Checked after the lookups, so it also shows that asking for an unknown key adds no entry.
  EXPECT_EQ(service.colors.size(), 7u);
}

}  // namespace
}  // namespace puzzletest
