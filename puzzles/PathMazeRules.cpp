/*
 * Reads the exit table of a maze and answers questions about it: where a button leads, which nodes
 * can be reached, and the fewest presses to the goal. All three go through target, which turns
 * anything outside the table into 0, the same value that marks a closed way. The two searches are
 * breadth first and leave the rules unchanged. Exits are one-way: a way from node 1 to node 2
 * implies none back.
 */
#include "puzzles/PathMazeRules.h"

#include <algorithm>
#include <queue>
#include <stdexcept>
#include <string>

#include "puzzles/RuleParams.h"

namespace keyhole::puzzles {

namespace {
constexpr int kMaxNodes = 200;
constexpr int kMaxButtons = 8;
}  // namespace

PathMazeRules PathMazeRules::read(const nlohmann::json& params) {
  PathMazeRules r;
  auto exits = params.find("exits");
  if (exits == params.end() || !exits->is_array() || exits->empty()) {
    throw std::invalid_argument("exits must be a non-empty list of rows, one per node");
  }
  const int n = static_cast<int>(exits->size());
  if (n > kMaxNodes) throw std::invalid_argument("exits lists more than " + std::to_string(kMaxNodes) + " nodes");
  // An empty row 0, so that node numbers from 1 index the table directly.
  r.exits_.emplace_back();
  for (int node = 1; node <= n; ++node) {
    const auto& row = (*exits)[static_cast<std::size_t>(node - 1)];
    const std::string what = "exits of node " + std::to_string(node);
    if (!row.is_array() || row.empty() || static_cast<int>(row.size()) > kMaxButtons) {
      throw std::invalid_argument(what + " must list 1 to " + std::to_string(kMaxButtons) + " targets, not " +
                                  row.dump());
    }
    // The first row fixes the button count and every later row must match it, which lets target
    // test a button against one number for all nodes.
    if (node == 1) r.buttons_ = static_cast<int>(row.size());
    if (static_cast<int>(row.size()) != r.buttons_) {
      throw std::invalid_argument(what + " lists " + std::to_string(row.size()) + " buttons, node 1 " +
                                  std::to_string(r.buttons_));
    }
    std::vector<int> targets;
    for (const auto& v : row) {
      // 0 is allowed and means the button does nothing there; in a maze of 12 nodes a target of 13
      // is refused.
      int t = wholeIn(v, what, 0, n);
      if (t == node) throw std::invalid_argument(what + " leads to itself");
      targets.push_back(t);
    }
    r.exits_.push_back(std::move(targets));
  }
  r.start_ = wholeParamIn(params, "start", 1, 1, n);
  if (!params.contains("goal")) throw std::invalid_argument("goal is missing");
  r.goal_ = wholeIn(params["goal"], "goal", 1, n);
  if (r.goal_ == r.start_) throw std::invalid_argument("goal is the start node");
  return r;
}

int PathMazeRules::target(int node, int b) const {
  if (node < 1 || node > nodes() || b < 1 || b > buttons_) return 0;
  return exits_[static_cast<std::size_t>(node)][static_cast<std::size_t>(b - 1)];
}

std::vector<int> PathMazeRules::reachableFrom(int from) const {
  std::vector<bool> seen(static_cast<std::size_t>(nodes() + 1), false);
  std::vector<int> out;
  if (from < 1 || from > nodes()) return out;
  std::queue<int> open;
  open.push(from);
  seen[static_cast<std::size_t>(from)] = true;
  while (!open.empty()) {
    int at = open.front();
    open.pop();
    out.push_back(at);
    for (int b = 1; b <= buttons_; ++b) {
      int t = target(at, b);
      // Marked when queued rather than when taken out, so a node with several ways in is queued
      // once and loops in the maze end.
      if (t != 0 && !seen[static_cast<std::size_t>(t)]) {
        seen[static_cast<std::size_t>(t)] = true;
        open.push(t);
      }
    }
  }
  // The search yields nodes by distance; sorting gives them by number, with the starting node
  // among them.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<int> PathMazeRules::shortestPresses() const {
  std::vector<std::pair<int, int>> from(static_cast<std::size_t>(nodes() + 1), {0, 0});  // previous node, button
  std::vector<bool> seen(static_cast<std::size_t>(nodes() + 1), false);
  std::queue<int> open;
  open.push(start_);
  seen[static_cast<std::size_t>(start_)] = true;
  while (!open.empty()) {
    int at = open.front();
    open.pop();
    // Nodes leave the queue in order of distance, so the first arrival at the goal has the fewest
    // presses.
    if (at == goal_) {
      std::vector<int> presses;
      // Walks back from the goal, putting each button in front. If button 2 leads from start 1 to
      // node 2 and button 1 from there to goal 3, the walk finds 1, then 2, and returns 2, 1.
      for (int n = goal_; n != start_; n = from[static_cast<std::size_t>(n)].first) {
        presses.insert(presses.begin(), from[static_cast<std::size_t>(n)].second);
      }
      return presses;
    }
    for (int b = 1; b <= buttons_; ++b) {
      int t = target(at, b);
      if (t != 0 && !seen[static_cast<std::size_t>(t)]) {
        seen[static_cast<std::size_t>(t)] = true;
        from[static_cast<std::size_t>(t)] = {at, b};
        open.push(t);
      }
    }
  }
  // The queue ran dry without meeting the goal. As read refuses a goal equal to the start, an
  // empty list means unreachable, not already there.
  return {};
}

}  // namespace keyhole::puzzles
