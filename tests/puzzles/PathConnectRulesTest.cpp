// The path board's rules: grid adjacency, starting a path, painting, joins, every kind of wrong tap
// clearing the board and its joins, and the one solution of level 3's board.

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <stdexcept>

#include "puzzles/PathConnectRules.h"

namespace keyhole::puzzles {
namespace {

// Checks the board rules directly, with no scene or clock. PathBoard::read turns the JSON into a
// fixed board, and PathState holds the changing part: the path under way, the paint, the glow and
// the number of joins. The tests feed cell numbers to press() and compare its outcome and the
// state left behind. Cells count from 1 to 25, row by row, five to a row.
const nlohmann::json kLevel3 =
    nlohmann::json::parse(R"({"endpoints": [[2, 1, 19], [3, 14, 21], [4, 5, 7], [5, 10, 12]]})");

using Outcome = PathState::Outcome;

TEST(PathBoardRules, NeighboursAreOrthogonalInsideTheGrid) {
  const PathBoard board = PathBoard::read(kLevel3);
  struct Case {
    int a, b;
    bool linked;
  };
  // With five cells to a row, 5 ends the first row and 6 begins the second, so they differ by 1
  // yet do not touch, while 1 and 6 touch vertically. A cell is not its own neighbour, and 26 lies
  // off the board.
  const std::vector<Case> cases = {
      {1, 2, true},    {1, 6, true},   {1, 7, false},   {5, 6, false} /* row wrap */,
      {10, 11, false}, {10, 5, true},  {10, 15, true},  {10, 9, true},
      {13, 8, true},   {13, 18, true}, {13, 12, true},  {13, 14, true},
      {13, 13, false}, {25, 20, true}, {25, 26, false}, {21, 16, true},
  };
  for (const Case& c : cases) EXPECT_EQ(board.neighbours(c.a, c.b), c.linked) << c.a << "-" << c.b;
  std::vector<int> start = board.startFrames();
  // Endpoint entries read as colour, cell, cell: [2, 1, 19] puts colour 2 on cells 1 and 19. The
  // start frames are indexed by cell number, so index 0 is not looked at.
  const std::vector<std::pair<int, int>> endpoints = {{1, 2}, {19, 2}, {14, 3}, {21, 3},
                                                      {5, 4}, {7, 4},  {10, 5}, {12, 5}};
  for (auto [cell, colour] : endpoints) EXPECT_EQ(start[static_cast<std::size_t>(cell)], colour) << cell;
  int empty = 0;
  for (int n = 1; n <= 25; ++n) empty += start[static_cast<std::size_t>(n)] == 1 ? 1 : 0;
  // Four pairs take 8 of the 25 cells, which leaves 17 on frame 1, the empty look.
  EXPECT_EQ(empty, 17);
}

struct PressCase {
  const char* name;
  std::vector<int> presses;
  Outcome last;  // the outcome of the last press
  int joins;
  bool drawing;
  std::vector<int> painted;  // cells that show a colour but are no endpoint
};

class PathPresses : public ::testing::TestWithParam<PressCase> {};

TEST_P(PathPresses, LastPressAndBoard) {
  const PathBoard board = PathBoard::read(kLevel3);
  PathState state(board);
  const PressCase& c = GetParam();
  // Only a placeholder: each row has at least one press, which overwrites it.
  Outcome out = Outcome::Ignored;
  for (int n : c.presses) out = state.press(n);
  EXPECT_EQ(out, c.last);
  EXPECT_EQ(state.joins(), c.joins);
  EXPECT_EQ(state.drawing(), c.drawing);
  std::vector<int> painted;
  for (int n = 1; n <= 25; ++n) {
    // Endpoints show their colour from the start, so they are left out. The cells are collected in
    // ascending order, and the rows must list them that way too.
    if (!board.endpoint(n) && state.frame(n) != 1) painted.push_back(n);
  }
  EXPECT_EQ(painted, c.painted);
  if (out == Outcome::Cleared) {
    for (int n = 1; n <= 25; ++n) EXPECT_FALSE(state.glows(n)) << "a clear takes every glow off, cell " << n;
  }
}

// Example of a clear: 5, 4, 3, 2, 7 joins colour 4 and paints 4, 3 and 2. Then 1 starts colour 2,
// and 2 touches it but is already painted, so the tap clears the board and the joins fall from 1
// to 0. With no path under way, a tap on a painted cell is ignored and the join stays.
const std::vector<PressCase> kPressCases = {
    {"an empty cell with no path does nothing", {2}, Outcome::Ignored, 0, false, {}},
    {"an endpoint starts a path", {1}, Outcome::Started, 0, true, {}},
    {"empty neighbours paint in the path's colour", {1, 2, 3}, Outcome::Painted, 0, true, {2, 3}},
    {"re-tapping the head clears", {1, 2, 3, 3}, Outcome::Cleared, 0, false, {}},
    {"stepping back onto its own cell clears", {1, 2, 3, 2}, Outcome::Cleared, 0, false, {}},
    {"its own start again clears", {1, 6, 1}, Outcome::Cleared, 0, false, {}},
    {"a cell that does not touch the head clears", {1, 2, 8}, Outcome::Cleared, 0, false, {}},
    {"a touching endpoint of another colour clears", {5, 10}, Outcome::Cleared, 0, false, {}},
    {"a painted cell of another path clears", {5, 4, 3, 2, 7, 1, 2}, Outcome::Cleared, 0, false, {}},
    {"reaching the partner joins and keeps the paint", {5, 4, 3, 2, 7}, Outcome::Joined, 1, false, {2, 3, 4}},
    {"a painted cell with no path does nothing", {5, 4, 3, 2, 7, 3}, Outcome::Ignored, 1, false, {2, 3, 4}},
    {"a wrong tap clears the joins made",
     {5, 4, 3, 2, 7, 10, 9, 8, 13, 12, 1, 6, 11, 11},
     Outcome::Cleared,
     0,
     false,
     {}},
    {"a joined pair's endpoint starts a new path", {5, 4, 3, 2, 7, 7}, Outcome::Started, 1, true, {2, 3, 4}},
    {"stepping from it onto its own painted path clears", {5, 4, 3, 2, 7, 7, 2}, Outcome::Cleared, 0, false, {}},
    {"a cell off the board clears a path under way", {1, 26}, Outcome::Cleared, 0, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Level3Board, PathPresses, ::testing::ValuesIn(kPressCases), [](const auto& info) {
  std::string name = info.param.name;
  // Test names may hold only letters, digits and underscores, so other characters are replaced.
  // The cast matters because std::isalnum is undefined for negative char values.
  for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

TEST(PathBoardRules, TheOneSolutionFromEitherEndFillsTheBoard) {
  const PathBoard board = PathBoard::read(kLevel3);
  // The paths cover 7, 5, 5 and 8 cells, together the whole board of 25 with no cell used twice.
  const std::vector<std::vector<int>> joins = {
      {1, 6, 11, 16, 17, 18, 19},
      {5, 4, 3, 2, 7},
      {10, 9, 8, 13, 12},
      {14, 15, 20, 25, 24, 23, 22, 21},
  };
  for (bool reversed : {false, true}) {
    PathState state(board);
    // Taken by value, so reversing a path leaves the table as it was.
    for (std::vector<int> path : joins) {
      if (reversed) std::reverse(path.begin(), path.end());
      Outcome out = Outcome::Ignored;
      for (int n : path) out = state.press(n);
      EXPECT_EQ(out, Outcome::Joined);
    }
    EXPECT_EQ(state.joins(), 4);
    for (int n = 1; n <= 25; ++n) {
      EXPECT_NE(state.frame(n), 1) << "cell " << n << " left empty";
      EXPECT_TRUE(state.glows(n)) << "joined paths keep their glow, cell " << n;
    }
  }
}

// Each row pairs a bad board with a word its message must contain. Colour 1 is refused, as frame 1
// is the empty look; in the fourth row cell 3 belongs to two pairs.
TEST(PathBoardRules, BadBoardsAreRefusedNamingTheFault) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"({})", "endpoints"},
      {R"({"endpoints": [[1, 2, 3]]})", "colour"},
      {R"({"endpoints": [[2, 2, 26]]})", "off the board"},
      {R"({"endpoints": [[2, 2, 3], [3, 3, 4]]})", "twice"},
      {R"({"endpoints": [[2, 2, 2]]})", "two cells"},
      {R"({"columns": 0, "endpoints": [[2, 1, 2]]})", "columns"},
  };
  for (const auto& [text, what] : cases) {
    try {
      PathBoard::read(nlohmann::json::parse(text));
      // This failure does not end the test, so the remaining boards are still tried.
      ADD_FAILURE() << text << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << text << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace keyhole::puzzles
