// Level 7's own instances on its scene, with no shell: the spread grid of the Attic (what a press
// on a corner, edge, inner and the key tile does, reset, and the solve that leads to close-up 17),
// the token board of the Crypt (the order in which tokens enter, the entry that waits, moves only
// into empty nodes, the goal that needs the plan seen), the light board and the button panel.

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "level07/Level07Fixture.h"
#include "levels/level07/Level07Tables.h"
#include "levelstate/Data.h"
#include "puzzles/SlidePuzzle.h"
#include "puzzles/SpreadGrid.h"
#include "tests/support/DropRows.h"

namespace keyhole::level07 {
namespace {

class Level07Puzzles : public Level07Test {
 protected:
  void SetUp() override { newGame(); }

  std::set<int> litTiles() {
    std::set<int> lit;
    for (int k = 1; k <= 25; ++k) {
      if (puzzle<SpreadGrid>().stateOf(k) == 2) lit.insert(k);
    }
    return lit;
  }
};

// --- the spread grid (zoom36, frame 74) ---

const std::vector<int> kToTheWinningPattern{1, 1, 2, 3, 4, 9, 14, 16, 16, 17, 25, 19, 18, 13};

TEST_F(Level07Puzzles, GridPressesSpreadToTheirNeighboursFromTheStart) {
  struct Row {
    const char* what;
    std::vector<int> presses;  // from the start; 0 presses reset
    std::set<int> lit;         // the tiles in state 2 afterwards
  };
  std::set<int> allButKey;
  for (int k = 1; k <= 25; ++k) {
    if (k != 13) allButKey.insert(k);
  }
  const std::vector<Row> rows{
      {"the start", {}, {13}},
      {"the key tile lit spreads to its four neighbours", {13}, {8, 12, 14, 18}},
      {"the key tile dark, others dark: its neighbours go dark, it lights", {13, 13}, {13}},
      {"a dark corner lights alone", {1}, {1, 13}},
      {"a lit corner spreads to its two neighbours", {1, 1}, {2, 6, 13}},
      {"a lit edge tile spreads to its three neighbours", {3, 3}, {2, 4, 8, 13}},
      {"a lit inner tile spreads to its four neighbours", {7, 7}, {2, 6, 8, 12, 13}},
      {"a dark inner tile darkens its neighbours and lights", {13, 7}, {7, 14, 18}},
      {"reset from any pattern is the start", {1, 1, 7, 0}, {13}},
      {"the winning pattern does not solve by itself", kToTheWinningPattern, allButKey},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    visit("main3");
    visit("zoom36");
    ASSERT_EQ(game().currentFrame(), 74);
    for (int k : row.presses) {
      if (k == 0) {
        puzzle<SpreadGrid>().resetclick_fun();
      } else {
        puzzle<SpreadGrid>().click_fun(k);
      }
    }
    EXPECT_EQ(litTiles(), row.lit);
    EXPECT_FALSE(Data::puzzlesolved[5]);
  }
}

TEST_F(Level07Puzzles, TheKeyTileOnTheWinningPatternSolvesAndLeadsToTheGridsNote) {
  visit("main3");
  visit("zoom36");
  for (int k : kToTheWinningPattern) puzzle<SpreadGrid>().click_fun(k);
  // Any press but the key tile's plays the board on and leaves the pattern.
  puzzle<SpreadGrid>().click_fun(2);
  EXPECT_FALSE(Data::puzzlesolved[5]);
  EXPECT_EQ(litTiles().count(2), 0u);
  puzzle<SpreadGrid>().resetclick_fun();
  for (int k : kToTheWinningPattern) puzzle<SpreadGrid>().click_fun(k);
  puzzle<SpreadGrid>().click_fun(13);
  EXPECT_TRUE(Data::puzzlesolved[5]) << "the flag is set at once";
  EXPECT_EQ(stored("puzzlesolved5"), Value(true));
  EXPECT_EQ(game().currentLabel(), "zoom36");
  wait(150);
  EXPECT_EQ(game().currentLabel(), "zoom17");
  EXPECT_EQ(frameOf("grid"), 2);
  run("tap object5\nwait 600\ntap backbtn\nexpect label main3\nexpect hidden zoom36\nexpect hidden zom17");
  EXPECT_EQ(frameOf("grid"), 2);
  DisplayObject* way = game().findPath("grid.zoom17");
  ASSERT_NE(way, nullptr);
  EXPECT_FALSE(way->visible) << "the way to the note goes once it is taken";
}

TEST_F(Level07Puzzles, LeavingTheGridKeepsNothingButTheFlag) {
  visit("main3");
  visit("zoom36");
  puzzle<SpreadGrid>().click_fun(7);
  visit("main3");
  visit("zoom36");
  EXPECT_EQ(litTiles(), std::set<int>{13});
  // The solve pending when the view is left still sets the flag; the game stays where it went.
  for (int k : kToTheWinningPattern) puzzle<SpreadGrid>().click_fun(k);
  puzzle<SpreadGrid>().click_fun(13);
  visit("main3");
  wait(150);
  EXPECT_TRUE(Data::puzzlesolved[5]);
  EXPECT_EQ(game().currentLabel(), "main3");
  visit("zoom36");
  EXPECT_EQ(frameOf("puzz"), 2);
}

// --- the token board (zoom23) ---

struct Move {
  int from;
  int to;
  bool moves;  // the token travels
  int entry;   // what node 1 shows afterwards (6: empty)
};

// The tokens to their places in the plan: 3 to node 4, 1 to 2, 2 to 3, 4 to 8, 5 to 10.
const std::vector<Move> kToThePlan{{1, 7, true, 1}, {7, 4, true, 1}, {1, 7, true, 2}, {7, 6, true, 2},
                                   {6, 5, true, 2}, {5, 2, true, 2}, {1, 7, true, 4}, {7, 6, true, 4},
                                   {6, 3, true, 4}, {1, 7, true, 5}, {7, 6, true, 5}, {6, 5, true, 5},
                                   {5, 8, true, 5}, {1, 7, true, 6}, {7, 10, true, 6}};

class Level07Tokens : public Level07Puzzles {
 protected:
  SlidePuzzle& board() { return puzzle<SlidePuzzle>(); }
  void play(const std::vector<Move>& moves) {
    for (const Move& m : moves) {
      SCOPED_TRACE("a" + std::to_string(m.from) + " to a" + std::to_string(m.to));
      const int before = board().pictureOf(m.from);
      board().click_fun(m.from);
      board().click_fun(m.to);
      EXPECT_EQ(board().moving(), m.moves);
      wait(600);
      if (m.moves) {
        EXPECT_EQ(board().pictureOf(m.to), before);
      }
      EXPECT_EQ(board().pictureOf(1), m.entry);
      EXPECT_EQ(frameOf("puzz.mc.a1"), m.entry) << "node 1 shows what it holds";
    }
  }
  void enterBoard() {
    visit("main4");
    visit("zoom23");
  }
};

TEST_F(Level07Tokens, TokensEnterOneByOneInTheirOrderAndTheEntryWaits) {
  enterBoard();
  EXPECT_EQ(board().pictureOf(1), 3) << "token 3 stands on the entry from the start";
  for (int n = 2; n <= 10; ++n) EXPECT_EQ(board().pictureOf(n), 6) << "node " << n;
  play({{1, 7, true, 1},
        // The entry leads only to node 7: token 1 waits while token 3 stands there.
        {1, 7, false, 1},
        {1, 6, false, 1},
        // Tokens never swap.
        {7, 1, false, 1}});
  // An empty node selects nothing, so the next press is a first press again.
  board().click_fun(5);
  board().click_fun(7);
  EXPECT_FALSE(board().moving());
  board().click_fun(4);
  EXPECT_TRUE(board().moving());
  wait(600);
  EXPECT_EQ(board().pictureOf(4), 3);
  EXPECT_EQ(board().pictureOf(7), 6);
}

TEST_F(Level07Tokens, ThePlanSolvesOnlyOnceItWasSeenAndNoSixthTokenComes) {
  enterBoard();
  play(kToThePlan);
  wait(1000);
  EXPECT_FALSE(Data::puzzlesolved[8]) << "the plan in the Cellar was never seen";
  // A token moved back onto the entry and off again brings no further token.
  play({{10, 7, true, 6}, {7, 1, true, 5}, {1, 7, true, 6}, {7, 10, true, 6}});
  EXPECT_FALSE(Data::puzzlesolved[8]);

  Data::setFlag("Clue22_saw", true);
  enterBoard();
  EXPECT_EQ(board().pictureOf(1), 3) << "a new visit starts over";
  play(kToThePlan);
  wait(250);
  EXPECT_FALSE(Data::puzzlesolved[8]);
  wait(700);
  EXPECT_TRUE(Data::puzzlesolved[8]);
  EXPECT_EQ(stored("puzzlesolved8"), Value(true));
  wait(500);
  EXPECT_EQ(frameOf("puzz"), 9);
  run("expect visible puzz.object8");
}

// --- the light board (zoom12) and the button panel (zoom3) ---

TEST_F(Level07Puzzles, TheLightBoardDarkensAfterAWrongTileAndNeedsItsNote) {
  visit("main4");
  visit("zoom12");
  // Before the lights note is taken even tile 1 is wrong.
  run("tap puzz.s1\nexpect frame puzz.s1 2\nwait 150\nexpect frame puzz.s1 1");
  pickUp(4, 4);
  visit("main4");
  visit("zoom12");
  run("tap puzz.s1\ntap puzz.s2\ntap puzz.s3\ntap puzz.s5\nexpect frame puzz.s5 2\nexpect frame puzz.s3 2\n"
      "wait 150\nexpect frame puzz.s1 1\nexpect frame puzz.s5 1");
  for (int k = 1; k <= 9; ++k) run("tap puzz.s" + std::to_string(k));
  EXPECT_TRUE(Data::puzzlesolved[4]);
  EXPECT_EQ(testsupport::unitsHeld(game(), 4), 0) << "the note is used up";
  EXPECT_FALSE(inputOn());
  wait(450);
  EXPECT_EQ(frameOf("puzz"), 1);
  wait(400);
  EXPECT_EQ(frameOf("puzz"), 7);
  EXPECT_TRUE(inputOn());
}

TEST_F(Level07Puzzles, TheButtonPanelCountsOnlyWithBothSkullsPlaced) {
  Data::setFlag("obj_hit1", true);
  visit("main1");
  visit("zoom3");
  run("tap puzz.s1\ntap puzz.s2\nexpect frame puzz.m1 1");
  Data::setFlag("obj_hit2", true);
  run("tap puzz.s1\ntap puzz.s2\nexpect frame puzz.m1 3\ntap puzz.s8\nexpect frame puzz.m1 1");
  for (int k = 1; k <= 7; ++k) run("tap puzz.s" + std::to_string(k));
  EXPECT_TRUE(Data::puzzlesolved[1]);
  EXPECT_EQ(frameOf("puzz.m1"), 9);
  EXPECT_FALSE(inputOn());
  wait(250);
  EXPECT_EQ(game().currentLabel(), "main1");
  EXPECT_TRUE(inputOn()) << "the full sockets give input back as the room shows";
}

}  // namespace
}  // namespace keyhole::level07
