// Level 9's maze table: the fewest presses to the goal, its one-way corridors, a goal that can be
// reached from wherever the token gets to, and the tables the rules refuse.

#include <gtest/gtest.h>

#include "Levels7To10Instances.h"
#include "puzzles/PathMazeRules.h"

namespace keyhole::familytest {
namespace {

using puzzles::PathMazeRules;

// Checks the maze as a plain table, read from level 9's own parameters. Nodes count from 1 and
// buttons from 1 to 4; target() gives the node a button leads to, or 0 for a wall. The tests
// replay the shortest route and follow corridors through target(), and use reachableFrom() to look
// for dead ends.
PathMazeRules level9Maze() { return PathMazeRules::read(levels7To10Params("pm1")); }

TEST(PathMazeRules, TheWayToTheGoalTakesFourteenPressesThroughTheFirstFourteenNodes) {
  const PathMazeRules maze = level9Maze();
  ASSERT_EQ(maze.nodes(), 26);
  const std::vector<int> presses = maze.shortestPresses();
  EXPECT_EQ(presses, (std::vector<int>{1, 4, 2, 3, 1, 4, 1, 4, 4, 2, 4, 4, 1, 4}));
  int at = maze.start();
  std::vector<int> visited;
  for (int b : presses) {
    // Replaying the presses ties the route to the table: button 1 leads from node 1 to 2, button 4
    // on to 3, and so on up to the goal, 15.
    at = maze.target(at, b);
    visited.push_back(at);
  }
  EXPECT_EQ(visited, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(PathMazeRules, OneWayCorridorsAndAGoalThatStaysWithinReach) {
  const PathMazeRules maze = level9Maze();
  struct Case {
    int node, button, target;
  };
  for (const Case& c : std::vector<Case>{{10, 1, 16}, {16, 2, 9}, {10, 2, 11}, {14, 4, 15}, {1, 2, 0}, {15, 1, 0}}) {
    EXPECT_EQ(maze.target(c.node, c.button), c.target) << "s" << c.button << " from " << c.node;
  }
  for (int b = 1; b <= 4; ++b) EXPECT_NE(maze.target(11, b), 10) << "no way back from 11 to 10";
  EXPECT_EQ(maze.reachableFrom(15), std::vector<int>{15}) << "the goal has no exits";
  // reachableFrom() includes the node it starts from, so the goal itself passes this check too.
  for (int node : maze.reachableFrom(maze.start())) {
    const std::vector<int> onward = maze.reachableFrom(node);
    EXPECT_TRUE(std::find(onward.begin(), onward.end(), maze.goal()) != onward.end()) << "stuck on node " << node;
  }
  // A node or button outside the table answers 0, just like a wall.
  EXPECT_EQ(maze.target(0, 1), 0);
  EXPECT_EQ(maze.target(1, 5), 0);
}

TEST(PathMazeRules, RefusesTablesItCannotPlay) {
  // Rows are nodes and columns are buttons: [[2, 0], [0, 1]] links nodes 1 and 2 both ways. The
  // row with [1, 0] leads node 1 only back to itself, so goal 2 is out of reach.
  const std::vector<const char*> cases = {
      R"({"goal": 2})",
      R"({"exits": [[2, 0], [0, 1]]})",
      R"({"exits": [[2, 0], [0, 1]], "goal": 3})",
      R"({"exits": [[2, 0], [0, 1]], "goal": 1})",
      R"({"exits": [[2, 0], [1]], "goal": 2})",
      R"({"exits": [[3, 0], [0, 1]], "goal": 2})",
      R"({"exits": [[1, 0], [0, 1]], "goal": 2})",
      R"({"exits": [[2, 0], [0, 1]], "goal": 2, "start": 0})",
  };
  for (const char* text : cases) {
    EXPECT_THROW(PathMazeRules::read(nlohmann::json::parse(text)), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace keyhole::familytest
