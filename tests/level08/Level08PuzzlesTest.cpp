// Level 8's own puzzle instances on its scene, with no shell: the track board of the library (its
// moves and edge cases as one table, the goal waiting for its clue, the success once), the ring
// board of the tower (its turns, the blocker, the goal and the two displays), the press-count
// panel (its run rules as a table, the prerequisites, the clues it uses up), the tap sequence and
// the wheel lock waiting for their prerequisites, and the fire stand's tap loop.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "level08/Level08Fixture.h"
#include "levels/level08/Level08Tables.h"
#include "levelstate/Data.h"
#include "puzzles/PressCountLock.h"
#include "puzzles/RingRotator.h"
#include "puzzles/TapSequence.h"
#include "puzzles/TrackSlider.h"
#include "puzzles/WheelLock.h"

namespace keyhole::level08 {
namespace {

using testsupport::unitsHeld;

class Level08Puzzles : public Level08Test {
 protected:
  void SetUp() override { startNewGame(); }
  void holdItem(int item, int object) {
    ASSERT_TRUE(game().clickFunction(item, "obj_taken" + std::to_string(object)));
    wait(600);
  }
};

// --- the track board (zoom12) ---

// Start: cell 1 piece 4, cell 4 piece 3, cell 9 piece 1, cell 12 piece 2 (5: empty).
const std::vector<int> kTrackStart{0, 4, 5, 5, 3, 5, 5, 5, 5, 1, 5, 5, 2};

struct TrackRow {
  const char* what;
  std::vector<std::pair<char, int>> presses;  // ('s', cell) selects, ('n', button) moves
  std::vector<std::pair<int, int>> cells;     // cell -> frame afterwards (the rest as at the start)
  int selected;
};

TEST_F(Level08Puzzles, TrackBoardMovesOnePieceOneCellIntoEmptyCellsOnly) {
  const std::vector<TrackRow> rows{
      {"a direction with nothing selected moves nothing", {{'n', 2}, {'n', 4}}, {}, 0},
      {"piece on cell 1, back along the row: a dead end", {{'s', 1}, {'n', 1}}, {}, 1},
      {"cell 1 on to cell 2, then down twice: 5, then 7",
       {{'s', 1}, {'n', 2}, {'n', 4}, {'n', 4}},
       {{1, 5}, {7, 4}},
       7},
      {"down from cell 7 reaches the lower row at 10",
       {{'s', 1}, {'n', 2}, {'n', 4}, {'n', 4}, {'n', 4}},
       {{1, 5}, {10, 4}},
       10},
      {"no move between the columns: right from cell 5 stays",
       {{'s', 1}, {'n', 2}, {'n', 4}, {'n', 2}},
       {{1, 5}, {5, 4}},
       5},
      {"a direction onto a piece leaves both and keeps the selection",
       {{'s', 4}, {'n', 1}, {'n', 1}, {'s', 1}, {'n', 2}},
       {{4, 5}, {2, 3}, {1, 4}},
       1},
      {"a press on an empty cell keeps the selection", {{'s', 9}, {'s', 6}, {'n', 2}}, {{9, 5}, {10, 1}}, 10},
      {"a press on another piece moves the selection to it", {{'s', 9}, {'s', 12}, {'n', 1}}, {{12, 5}, {11, 2}}, 11},
      {"up from the lower row into the second column",
       {{'s', 12}, {'n', 1}, {'n', 3}, {'n', 3}, {'n', 3}},
       {{12, 5}, {3, 2}},
       3},
      {"no wrap: right from cell 4 stays", {{'s', 4}, {'n', 2}}, {}, 4},
  };
  for (const TrackRow& row : rows) {
    SCOPED_TRACE(row.what);
    revisit("zoom12");
    TrackSlider& board = puzzle<TrackSlider>();
    ASSERT_TRUE(board.usable());
    for (auto [kind, n] : row.presses) {
      if (kind == 's') board.click_fun1(n);
      if (kind == 'n') board.click_fun(n);
    }
    std::vector<int> expected = kTrackStart;
    for (auto [cell, frame] : row.cells) expected[cell] = frame;
    std::vector<int> shown = board.frames();
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(shown[c], expected[c]) << "cell " << c;
    EXPECT_EQ(board.selected(), row.selected);
    EXPECT_FALSE(Data::puzzlesolved[9]);
  }
}

// Twenty moves from the start to the goal (the fewest there are).
const std::vector<std::pair<int, int>> kTrackWay{{1, 2},  {2, 4},  {4, 1},  {3, 1}, {5, 4},  {2, 4}, {7, 4},
                                                 {5, 4},  {12, 1}, {11, 3}, {8, 3}, {10, 2}, {7, 4}, {11, 3},
                                                 {10, 2}, {9, 2},  {10, 3}, {7, 3}, {11, 1}, {10, 3}};

TEST_F(Level08Puzzles, TrackGoalWaitsForItsClueThenSolvesOnceOnTheNextDirectionPress) {
  visit("zoom12");
  TrackSlider* board = &puzzle<TrackSlider>();
  for (auto [cell, d] : kTrackWay) {
    board->click_fun1(cell);
    board->click_fun(d);
  }
  const std::vector<int> goal{0, 5, 5, 5, 5, 1, 2, 3, 4, 5, 5, 5, 5};
  EXPECT_EQ(board->frames(), goal);
  EXPECT_FALSE(Data::puzzlesolved[9]);  // no clue held
  // The clue taken meanwhile (a saved flag): the next direction press, even one that moves
  // nothing, solves and uses the clue up.
  holdItem(8, 8);
  board->click_fun(1);
  EXPECT_TRUE(Data::puzzlesolved[9]);
  EXPECT_EQ(unitsHeld(game(), 8), 0);
  wait(500);
  EXPECT_EQ(board->currentFrame(), 8);
  // A later press cannot replay the success: the reveal stays, nothing more is used up.
  holdItem(8, 50);
  board->click_fun(1);
  wait(500);
  EXPECT_EQ(board->currentFrame(), 8);
  EXPECT_EQ(unitsHeld(game(), 8), 1);
  // Shown again: the solved end at once, the reward hidden once taken.
  Data::setFlag("obj_taken24", true);
  revisit("zoom12");
  board = &puzzle<TrackSlider>();
  EXPECT_EQ(board->currentFrame(), 8);
  DisplayObject* reward = game().findPath("puzz.object24");
  EXPECT_TRUE(!reward || !reward->visible);
}

TEST_F(Level08Puzzles, TrackBoardLeftBeforeTheGoalStartsOverOnTheNextVisit) {
  visit("zoom12");
  puzzle<TrackSlider>().click_fun1(1);
  puzzle<TrackSlider>().click_fun(2);
  revisit("zoom12");
  EXPECT_EQ(puzzle<TrackSlider>().frames(), kTrackStart);
  EXPECT_EQ(puzzle<TrackSlider>().selected(), 0);
  // Without the shell no skip button shows.
  DisplayObject* skip = game().findPath("puzz.skip");
  EXPECT_TRUE(!skip || !skip->visible);
}

// --- the ring board (zoom36) and its displays ---

const std::vector<int> kRingWay{6,  10, 7, 12, 7,  14, 14, 14, 2,  14, 12, 10, 2, 2, 2, 12, 11, 10,
                                9,  13, 9, 9,  16, 14, 16, 14, 1,  1,  1,  4,  4, 4, 2, 4,  3,  13,
                                13, 13, 5, 2,  13, 5,  4,  16, 16, 16, 12, 1,  2, 4, 4, 4,  8};

std::vector<int> ringStart() {
  std::vector<int> cells{0};
  for (int r = 1; r <= 6; ++r) {
    for (int c = 1; c <= 6; ++c) cells.push_back(r % 2 == 1 ? (c <= 3 ? 4 : 3) : (c <= 3 ? 2 : 1));
  }
  return cells;
}

TEST_F(Level08Puzzles, RingTurnsMoveTheirEightCellsOneStepAndEightTurnsComeBack) {
  visit("zoom36");
  RingRotator& board = puzzle<RingRotator>();
  ASSERT_TRUE(board.usable());
  EXPECT_EQ(board.rings().size(), 16u);
  const std::vector<int> start = ringStart();
  // Button 1: cells 1 2 3 9 15 14 13 7 held 4 4 4 2 4 4 4 2, then 2 4 4 4 2 4 4 4; cell 8 stays 2.
  board.click_fun(1);
  EXPECT_TRUE(board.turning());
  // A press on button 2 while the ring turns does nothing: the blocker over the board takes it.
  tapAt(230 + 10 + 2 * 40 + 10 + 8, 104 + 10 + 1 * 40 + 10 + 8);
  wait(560);
  EXPECT_FALSE(board.turning());
  const std::vector<std::pair<int, int>> after{{1, 2},  {2, 4},  {3, 4}, {9, 4}, {15, 2},
                                               {14, 4}, {13, 4}, {7, 4}, {8, 2}};
  for (auto [cell, colour] : after) EXPECT_EQ(board.pictureOf(cell), colour) << "cell " << cell;
  for (int k = 1; k < 8; ++k) {
    board.click_fun(1);
    wait(560);
  }
  for (int c = 1; c <= 36; ++c) EXPECT_EQ(board.pictureOf(c), start[c]) << "cell " << c;
  // A button of the last row turns its own ring only.
  board.click_fun(16);
  wait(560);
  EXPECT_EQ(board.pictureOf(22), start[28]);
  EXPECT_EQ(board.pictureOf(29), start[29]);  // its centre
  EXPECT_EQ(board.pictureOf(1), start[1]);
  EXPECT_FALSE(Data::puzzlesolved[8]);
}

TEST_F(Level08Puzzles, RingGoalSendsTheGameToTheRewardTwoHundredMillisecondsLater) {
  visit("zoom36");
  RingRotator& board = puzzle<RingRotator>();
  for (int k : kRingWay) {
    board.click_fun(k);
    wait(560);
  }
  for (int c = 1; c <= 36; ++c) {
    const int r = (c - 1) / 6 + 1, col = (c - 1) % 6 + 1;
    EXPECT_EQ(board.pictureOf(c), r <= 3 ? (col <= 3 ? 1 : 2) : (col <= 3 ? 3 : 4)) << "cell " << c;
  }
  EXPECT_FALSE(Data::puzzlesolved[8]);
  EXPECT_TRUE(inputOn());  // the wait to the success does not block the board
  wait(200);
  EXPECT_TRUE(Data::puzzlesolved[8]);
  EXPECT_EQ(game().currentLabel(), "zoom11");
  EXPECT_EQ(frameOf("reward"), 2);
  EXPECT_NE(game().findPath("reward.object8"), nullptr);
  // The room's display: the solved face with the way to the reward, until the reward is taken.
  visit("main4");
  EXPECT_EQ(frameOf("ringdisplay"), 2);
  DisplayObject* way = game().findPath("ringdisplay.zoom11");
  ASSERT_NE(way, nullptr);
  EXPECT_TRUE(way->visible);
  DisplayObject* spot = game().findPath("zoom36");
  EXPECT_TRUE(!spot || !spot->visible);
  Data::setFlag("obj_taken8", true);
  visit("main1");
  visit("main4");
  way = game().findPath("ringdisplay.zoom11");
  EXPECT_TRUE(!way || !way->visible);
}

TEST_F(Level08Puzzles, RingDisplaysShowTheStartLayoutUntilTheBoardIsSolved) {
  visit("main4");
  EXPECT_EQ(frameOf("ringdisplay"), 1);
  const std::vector<int> start = ringStart();
  for (int c : {1, 4, 7, 10, 36}) EXPECT_EQ(frameOf("ringdisplay.mc.a" + std::to_string(c)), start[c]) << "cell " << c;
  visit("zoom11");
  EXPECT_EQ(frameOf("reward"), 1);
}

// --- the press-count panel (zoom3): targets 4 3 5 6 3, so 3 2 4 5 2 presses ---

struct CountRow {
  const char* what;
  std::vector<int> presses;
  std::vector<int> counters;  // a1 .. a5 afterwards
  int meter;
};

TEST_F(Level08Puzzles, PressCountPanelCountsOneButtonsRunAtATime) {
  const std::vector<CountRow> rows{
      {"button 1 three times, then button 2: 4 and 2", {1, 1, 1, 2}, {4, 2, 1, 1, 1}, 5},
      {"button 1 twice, then button 2: reset, and 2 counts its first", {1, 1, 2}, {1, 2, 1, 1, 1}, 2},
      {"a fourth press of button 1 resets everything", {1, 1, 1, 1}, {1, 1, 1, 1, 1}, 1},
      {"runs in any order", {5, 5, 2, 2, 1, 1, 1}, {4, 3, 1, 1, 3}, 8},
      {"a press on another button during a run resets, then counts as its first", {2, 2, 1, 2}, {1, 2, 1, 1, 1}, 2},
      {"a finished button pressed again resets", {2, 2, 2}, {1, 1, 1, 1, 1}, 1},
  };
  for (const CountRow& row : rows) {
    SCOPED_TRACE(row.what);
    revisit("zoom3");
    PressCountLock& panel = puzzle<PressCountLock>();
    ASSERT_EQ(panel.buttons(), 5);
    for (int k : row.presses) panel.clickFun11(k);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(panel.counter(k), row.counters[k - 1]) << "a" << k;
    EXPECT_EQ(frameOf("puzz.m1"), row.meter);
  }
}

void pressFullRun(PressCountLock& panel) {
  const int presses[] = {3, 2, 4, 5, 2};
  for (int k = 1; k <= 5; ++k) {
    for (int i = 0; i < presses[k - 1]; ++i) panel.clickFun11(k);
  }
}

TEST_F(Level08Puzzles, PressCountPanelSolvesOnlyWithBothPrerequisitesAndUsesUpTheCluesHeld) {
  // All targets reached without the framed clue filled: nothing; the next press resets.
  Data::setFlag("obj_taken2", true);
  visit("zoom3");
  PressCountLock* panel = &puzzle<PressCountLock>();
  pressFullRun(*panel);
  EXPECT_FALSE(Data::puzzlesolved[2]);
  panel->clickFun11(3);
  EXPECT_EQ(panel->counter(1), 1);
  // Both set; of the three clues only 2 and 12 are held (4 is gone): the missing one is skipped.
  holdItem(2, 2);
  holdItem(12, 12);
  Data::setFlag("obj_hit4", true);
  revisit("zoom3");
  panel = &puzzle<PressCountLock>();
  pressFullRun(*panel);
  EXPECT_TRUE(Data::puzzlesolved[2]);
  EXPECT_FALSE(inputOn());
  EXPECT_EQ(unitsHeld(game(), 2), 0);
  EXPECT_EQ(unitsHeld(game(), 12), 0);
  EXPECT_EQ(frameOf("puzz.m1"), 17);
  wait(700);
  EXPECT_EQ(panel->currentFrame(), 9);
  EXPECT_TRUE(inputOn());
  EXPECT_NE(game().findPath("puzz.object3"), nullptr);
  // The panel's mirror in the library shows the solved state with the reward.
  visit("main2");
  EXPECT_EQ(frameOf("mirror"), 9);
}

// --- the button box (zoom10), the six wheels (zoom9) and the fire stand (main4) ---

TEST_F(Level08Puzzles, ButtonBoxOpensAnewOnEachVisitAndCountsOnlyWithItsClue) {
  visit("zoom10");
  ASSERT_TRUE(play("tap puzz.mc\nwait 100\ntap puzz.s1\ntap puzz.s2\nexpect frame puzz.m1 1", "no clue").ok);
  EXPECT_TRUE(Data::open[4]);
  revisit("zoom10");
  EXPECT_EQ(frameOf("puzz"), 1);  // the cover closed again
  holdItem(11, 11);
  revisit("zoom10");
  ASSERT_TRUE(play("tap puzz.mc\nwait 100\ntap puzz.s1\ntap puzz.s2\ntap puzz.s1\nexpect frame puzz.m1 1\n"
                   "tap puzz.s1\ntap puzz.s2\ntap puzz.s3\ntap puzz.s4\ntap puzz.s5\ntap puzz.s6\ntap puzz.s7\n"
                   "tap puzz.s8\nwait 400\nexpect frame puzz 10\nexpect visible puzz.object15",
                   "with the clue")
                  .ok);
  EXPECT_TRUE(Data::puzzlesolved[7]);
  EXPECT_EQ(unitsHeld(game(), 11), 0);
}

TEST_F(Level08Puzzles, SixWheelsOnTheirCodeDoNothingBeforeTheClueTilesAreTapped) {
  const std::string code =
      "tap puzz.s1\ntap puzz.s1\ntap puzz.s1\n"
      "tap puzz.s2\ntap puzz.s2\ntap puzz.s2\ntap puzz.s2\ntap puzz.s2\n"
      "tap puzz.s3\n"
      "tap puzz.s4\ntap puzz.s4\ntap puzz.s4\ntap puzz.s4\ntap puzz.s4\ntap puzz.s4\ntap puzz.s4\n"
      "tap puzz.s5\ntap puzz.s5\ntap puzz.s5\ntap puzz.s5\ntap puzz.s5\ntap puzz.s5\n"
      "tap puzz.s6\ntap puzz.s6\nwait 500\n";
  visit("zoom9");
  ASSERT_TRUE(play(code, "before the tiles").ok);
  EXPECT_FALSE(Data::puzzlesolved[6]);
  ASSERT_TRUE(play("tap puzz.s1\nexpect frame puzz.m1 5", "off its code").ok);
  visit("zoom8");
  ASSERT_TRUE(play("tap cluetiles.s4\nwait 200\nexpect frame cluetiles.s4 2", "one tile").ok);
  EXPECT_TRUE(Data::puzzlesolved[5]);
  visit("zoom9");
  ASSERT_TRUE(play(code + "expect frame puzz 9\nexpect visible puzz.object7", "after the tiles").ok);
  EXPECT_TRUE(Data::puzzlesolved[6]);
}

TEST_F(Level08Puzzles, TheChapelsFiveTilesUseTheirClueUpBeforeTheReveal) {
  holdItem(9, 9);
  visit("zoom19");
  // 6 5 3 4 2 from frame 1: five, four, two, three and one taps.
  ASSERT_TRUE(play("tap puzz.s1\ntap puzz.s1\ntap puzz.s1\ntap puzz.s1\ntap puzz.s1\n"
                   "tap puzz.s2\ntap puzz.s2\ntap puzz.s2\ntap puzz.s2\n"
                   "tap puzz.s3\ntap puzz.s3\ntap puzz.s4\ntap puzz.s4\ntap puzz.s4\ntap puzz.s5",
                   "the code")
                  .ok);
  EXPECT_TRUE(Data::puzzlesolved[12]);
  EXPECT_EQ(unitsHeld(game(), 9), 0);
  EXPECT_EQ(frameOf("puzz"), 1);
  EXPECT_FALSE(inputOn());
  wait(600);
  EXPECT_EQ(frameOf("puzz"), 8);
  EXPECT_TRUE(inputOn());
}

TEST_F(Level08Puzzles, FireStandLoopsOnATapAndTheDoorOpensOnlyFromTheCauldron) {
  visit("main4");
  ASSERT_TRUE(play("tap zm1.mc\nwait 200", "a tap").ok);
  EXPECT_TRUE(Data::open[3]);
  EXPECT_GT(frameOf("zm1"), 1);
  wait(1400);
  EXPECT_EQ(frameOf("zm1"), 1);  // back to rest
  EXPECT_EQ(frameOf("door"), 1);
  // The Cauldron's drop, then the room left before the stand starts the door: the next visit shows
  // the door open, and it is not started again.
  holdItem(14, 14);
  ASSERT_TRUE(play("drag 14 zm1\nwait 300", "the drop").ok);
  visit("main3");
  wait(2000);
  visit("main4");
  EXPECT_EQ(frameOf("zm1"), 66);
  EXPECT_EQ(frameOf("door"), 7);
  DisplayObject* way = game().findPath("door.zoom30");
  ASSERT_NE(way, nullptr);
  EXPECT_TRUE(way->visible);
  // One of the two pumpkins behind it taken keeps the way and its highlight; both take them.
  Data::setFlag("obj_taken16", true);
  visit("main1");
  visit("main4");
  EXPECT_TRUE(game().findPath("zomhit1")->visible);
  Data::setFlag("obj_taken17", true);
  visit("main1");
  visit("main4");
  EXPECT_FALSE(game().findPath("zomhit1")->visible);
  way = game().findPath("door.zoom30");
  EXPECT_TRUE(!way || !way->visible);
}

}  // namespace
}  // namespace keyhole::level08
