// The slide board's rules without a display: level 1's board is solvable in 30 moves, the
// select-then-move outcomes of the into-empty rule, and the params a board refuses.

#include <gtest/gtest.h>

#include "Level1Instances.h"
#include "puzzles/SlideBoardRules.h"
#include "support/SlideSolver.h"

namespace keyhole::familytest {
namespace {

using puzzles::SlideBoard;
using puzzles::SlideSelection;
using Kind = SlideSelection::Outcome::Kind;

// Reads the board from the sp13 entry of the level 1 table, so these rules are tested on the same
// values as the displayed puzzle. It throws if the entry is gone, rather than testing some other
// board.
SlideBoard level1Board() {
  for (const FamilyInstance& in : level1Instances()) {
    if (in.view == "sp13") return SlideBoard::read(nlohmann::json::parse(in.params));
  }
  throw std::logic_error("no sp13");
}

TEST(SlideBoardRules, Level1BoardIsATreeAndItsFewestSolutionTakes30Moves) {
  SlideBoard board = level1Board();
  ASSERT_EQ(board.nodes(), 8);
  for (int a = 1; a <= 8; ++a) {
    for (int b : board.neighboursOf(a)) EXPECT_TRUE(board.neighbours(b, a)) << a << "-" << b << " listed one way";
  }
  // Nodes are numbered from 1, so index 0 is padding and eight nodes need nine entries.
  std::vector<int> start(9, 0);
  for (int n = 1; n <= 8; ++n) start[n] = board.frameAtStart(n);
  EXPECT_FALSE(board.goalHolds(start));
  EXPECT_EQ(fewestSlideMoves(board).size(), 30u);
}

// A case gives the taps in order, the outcome expected from the last one, and the node selected
// afterwards, with 0 for none.
struct TapCase {
  const char* name;
  std::vector<int> taps;
  Kind last;
  int selectedAfter;
};

TEST(SlideBoardRules, IntoEmptySelectionOutcomes) {
  // Start: a1 5, a2 6, a3 6, a4 3, a5 2, a6 1, a7 4, a8 6 (6 is empty).
  const std::vector<TapCase> cases = {
      {"first tap on a full node selects it", {4}, Kind::Selected, 4},
      {"first tap on an empty node selects nothing", {2}, Kind::Cleared, 0},
      {"full then a full neighbour: no move, nothing selected", {4, 5}, Kind::Cleared, 0},
      {"the selected node again clears", {4, 4}, Kind::Cleared, 0},
      {"into an empty node that is no neighbour", {1, 3}, Kind::Cleared, 0},
      {"into an empty neighbour moves", {1, 2}, Kind::Move, 0},
      {"a third tap starts afresh", {4, 5, 5}, Kind::Selected, 5},
  };
  SlideBoard board = level1Board();
  std::vector<int> pictures(9, 0);
  for (int n = 1; n <= 8; ++n) pictures[n] = board.frameAtStart(n);
  for (const TapCase& c : cases) {
    // A new selection for each case keeps a node left selected by one from turning the next case's
    // first tap into a second. In {4, 5, 5}, tap 4 selects, 5 is a full neighbour and clears, and
    // the last 5 selects again.
    SlideSelection selection;
    SlideSelection::Outcome out;
    for (int n : c.taps) out = selection.press(board, n, pictures);
    EXPECT_EQ(out.kind, c.last) << c.name;
    EXPECT_EQ(selection.selectedNode(), c.selectedAfter) << c.name;
    // The two ends are checked for a move only: taps {1, 2} must report from 1 to 2, as node 2 is
    // an empty neighbour of node 1.
    if (c.last == Kind::Move) {
      EXPECT_EQ(out.from, c.taps[0]) << c.name;
      EXPECT_EQ(out.to, c.taps[1]) << c.name;
    }
  }
}

TEST(SlideBoardRules, DestinationsAreTheNeighboursTheRuleAllows) {
  // A chain 1-2-3 with a branch 2-4: into-empty moves go to empty neighbours only, swaps anywhere.
  const char* graph = R"("neighbours": [[2], [1, 3, 4], [2], [2]], "start": [1, 2, 3, 3], "goal": [[1, 2]])";
  SlideBoard into = SlideBoard::read(nlohmann::json::parse(std::string(R"({"empty": 3, )") + graph + "}"));
  SlideBoard swap = SlideBoard::read(nlohmann::json::parse(std::string(R"({"rule": "swap", )") + graph + "}"));
  // Index 0 is padding. Nodes 3 and 4 show 3, the empty look of the first board, so from node 2 a
  // tile can move to either but not to node 1, which holds a tile. The swap board pays no heed to
  // empty looks and offers node 1 as well.
  const std::vector<int> pictures{0, 1, 2, 3, 3};
  EXPECT_EQ(into.destinations(2, pictures), (std::vector<int>{3, 4}));
  EXPECT_EQ(into.destinations(1, pictures), std::vector<int>{});  // its one neighbour holds a tile
  EXPECT_EQ(swap.destinations(1, pictures), std::vector<int>{2});
  EXPECT_EQ(swap.destinations(2, pictures), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(into.destinations(9, pictures), std::vector<int>{});  // no such node
}

TEST(SlideBoardRules, RefusesBoardsItCannotPlay) {
  // Each text is meant to break one rule, so that a refusal points to that rule. The first has no
  // empty look and names no rule; the swap board above is read without one, so that value is
  // needed only for moves into an empty node.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"no empty look", R"({"start": [1], "neighbours": [[]], "goal": [[1, 1]]})"},
      {"no start", R"({"empty": 2, "neighbours": [[]], "goal": [[1, 1]]})"},
      {"neighbours of another size", R"({"empty": 2, "start": [1, 2], "neighbours": [[2]], "goal": [[1, 1]]})"},
      {"a neighbour off the board", R"({"empty": 2, "start": [1, 2], "neighbours": [[3], [1]], "goal": [[1, 1]]})"},
      {"a goal node off the board", R"({"empty": 2, "start": [1, 2], "neighbours": [[2], [1]], "goal": [[9, 1]]})"},
      {"a goal that is no pair", R"({"empty": 2, "start": [1, 2], "neighbours": [[2], [1]], "goal": [1]})"},
      {"a frame of 0", R"({"empty": 2, "start": [0, 2], "neighbours": [[2], [1]], "goal": [[1, 1]]})"},
      {"a move rule it does not know",
       R"({"empty": 2, "start": [1, 2], "neighbours": [[2], [1]], "goal": [[1, 1]], "rule": "jump"})"},
  };
  for (const auto& [name, text] : cases) {
    // The refusal must come from read itself as std::invalid_argument; the texts are valid JSON,
    // so parsing them does not throw.
    EXPECT_THROW(SlideBoard::read(nlohmann::json::parse(text)), std::invalid_argument) << name;
  }
}

}  // namespace
}  // namespace keyhole::familytest
