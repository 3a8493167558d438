// Level 8's track: the move tables and their inverses, the selection and the moves a direction
// press makes or refuses, the fewest moves to the goal, and the tables the rules refuse.

#include <gtest/gtest.h>
#include <map>

#include "Levels7To10Instances.h"
#include "puzzles/TrackSliderRules.h"
#include "support/TrackSolver.h"

namespace keyhole::familytest {
namespace {

using puzzles::TrackSelection;
using puzzles::TrackSliderRules;

// Exercises the track rules on plain data, with no clip or view. The tables come from the params
// of tr9; target() maps a direction and a cell to the cell reached, with 0 for no way.
// TrackSelection remembers the selected cell between presses and changes the vector of looks that
// the test passes in, which is indexed by cell number from 1. A cell therefore has to be pressed
// before a direction can move anything.
TrackSliderRules level8Track() { return TrackSliderRules::read(levels7To10Params("tr9")); }

TEST(TrackSliderRules, EveryMoveHasItsInverseAndTheGoalTakesTwentyMoves) {
  const TrackSliderRules rules = level8Track();
  ASSERT_EQ(rules.cells(), 12);
  ASSERT_EQ(rules.directions(), 4);
  // Directions 1 and 2 undo each other, as do 3 and 4. For example 2 leads from cell 1 to cell 2,
  // so 1 must lead from 2 back to 1.
  const std::map<int, int> inverse = {{1, 2}, {2, 1}, {3, 4}, {4, 3}};
  for (int dir = 1; dir <= 4; ++dir) {
    for (int cell = 1; cell <= 12; ++cell) {
      const int to = rules.target(dir, cell);
      if (to != 0) {
        EXPECT_EQ(rules.target(inverse.at(dir), to), cell) << "n" << dir << " from " << cell;
      }
    }
  }
  EXPECT_EQ(fewestTrackMoves(rules).size(), 20u);
}

TEST(TrackSliderRules, DirectionPressesMoveTheSelectedPieceIntoEmptyCellsOnly) {
  const TrackSliderRules rules = level8Track();
  struct Case {
    const char* name;
    std::vector<int> cells;  // pressed first, in order (0: none)
    int dir;
    bool moves;
    int selectedAfter;
  };
  // In the sixth case 12 is selected, the press on empty cell 6 changes nothing, and direction 1
  // moves 12 to 11. In the seventh, 4 holds a piece and takes the selection, so the move is 4 to
  // 3.
  const std::vector<Case> cases = {
      {"nothing selected", {}, 2, false, 0},
      {"a dead end", {1}, 1, false, 1},
      {"no entry for that button", {1}, 3, false, 1},
      {"along the row", {1}, 2, true, 2},
      {"down a column from a row", {9}, 3, false, 9},
      {"an empty cell pressed keeps the selection", {12, 6}, 1, true, 11},
      {"another piece pressed takes the selection", {12, 4}, 1, true, 3},
  };
  for (const Case& c : cases) {
    // Each case starts from its own copy of the layout and an empty selection, so no move leaks
    // into the next.
    std::vector<int> frames = rules.start();
    TrackSelection pick;
    for (int cell : c.cells) pick.pressCell(rules, frames, cell);
    const int from = pick.selected();
    // Selection and layout are both saved first, because the press may change the two together.
    const std::vector<int> before = frames;
    EXPECT_EQ(pick.pressDirection(rules, frames, c.dir), c.moves) << c.name;
    EXPECT_EQ(pick.selected(), c.selectedAfter) << c.name;
    if (c.moves) {
      // A move carries the look to the new cell and leaves the empty look behind; a refused press
      // must leave the whole board as it was.
      EXPECT_EQ(frames[c.selectedAfter], before[from]) << c.name;
      EXPECT_EQ(frames[from], rules.emptyLook()) << c.name;
    } else {
      EXPECT_EQ(frames, before) << c.name;
    }
  }

  // A piece follows its selection: cell 2, then down twice through 5 to 7.
  std::vector<int> frames = rules.start();
  TrackSelection pick;
  pick.pressCell(rules, frames, 1);
  // ASSERT is used because each press starts from the cell that the one before reached; after a
  // refused move the later checks would mean nothing.
  ASSERT_TRUE(pick.pressDirection(rules, frames, 2));
  ASSERT_TRUE(pick.pressDirection(rules, frames, 4));
  ASSERT_TRUE(pick.pressDirection(rules, frames, 4));
  EXPECT_EQ(pick.selected(), 7);
  EXPECT_EQ(frames[7], 4);
  // Never into a piece: piece 1 goes from 9 along to 10, but up from there is piece 4 on 7.
  pick.pressCell(rules, frames, 9);
  ASSERT_TRUE(pick.pressDirection(rules, frames, 2));
  // The way up from 10 exists but ends on an occupied cell, so the refusal must leave both the
  // selection and the two pieces in place.
  EXPECT_FALSE(pick.pressDirection(rules, frames, 3));
  EXPECT_EQ(pick.selected(), 10);
  EXPECT_EQ(frames[10], 1);
  EXPECT_EQ(frames[7], 4);
}

TEST(TrackSliderRules, RefusesTablesItCannotPlay) {
  // All are built round a two-cell board. In order: no empty look, a move row shorter than the
  // board, a target 3 beyond it, a move from cell 1 to itself, a goal naming 3, an empty goal, no
  // moves, and a start look of 0.
  const std::vector<const char*> cases = {
      R"({"start": [1, 5], "moves": [[2, 1]], "goal": [[2, 1]]})",
      R"({"empty": 5, "start": [1, 5], "moves": [[2]], "goal": [[2, 1]]})",
      R"({"empty": 5, "start": [1, 5], "moves": [[2, 3]], "goal": [[2, 1]]})",
      R"({"empty": 5, "start": [1, 5], "moves": [[1, 0]], "goal": [[2, 1]]})",
      R"({"empty": 5, "start": [1, 5], "moves": [[2, 0]], "goal": [[3, 1]]})",
      R"({"empty": 5, "start": [1, 5], "moves": [[2, 0]], "goal": []})",
      R"({"empty": 5, "start": [1, 5], "moves": [], "goal": [[2, 1]]})",
      R"({"empty": 5, "start": [0, 5], "moves": [[2, 0]], "goal": [[2, 1]]})",
  };
  for (const char* text : cases) {
    // A mistyped literal cannot pass by accident: the JSON library throws its own exception type,
    // not std::invalid_argument.
    EXPECT_THROW(TrackSliderRules::read(nlohmann::json::parse(text)), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace keyhole::familytest
