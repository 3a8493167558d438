#pragma once
// The rules of a PathMaze with no display: nodes 1 .. N, for each node the node that each
// direction button leads to (0: a wall), the start node and the goal node. The table need not be
// symmetric: a corridor may run one way only. The PathMaze clip owns one. Value type.

#include <nlohmann/json.hpp>
#include <vector>

namespace keyhole::puzzles {

class PathMazeRules {
 public:
  // Params "exits" [[node reached by s1, by s2, ..] for node 1, for node 2, ..] (0 = wall; every
  // row as long as the first), "start" (default 1) and "goal". Throws std::invalid_argument
  // naming what is wrong.
  static PathMazeRules read(const nlohmann::json& params);

  int nodes() const { return static_cast<int>(exits_.size()) - 1; }
  int buttons() const { return buttons_; }
  int start() const { return start_; }
  int goal() const { return goal_; }
  // Where button `b` (1 ..) leads from `node`; 0 for a wall or a number outside the table.
  int target(int node, int b) const;
  // The nodes the token can reach from `from` (itself included), ascending.
  std::vector<int> reachableFrom(int from) const;
  // The fewest button presses from the start to the goal (empty when it cannot be reached).
  std::vector<int> shortestPresses() const;

 private:
  std::vector<std::vector<int>> exits_;  // [node][b - 1]
  int buttons_ = 0;
  int start_ = 1;
  int goal_ = 0;
};

}  // namespace keyhole::puzzles
