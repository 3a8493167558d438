#pragma once
// Breadth-first search over a slide board's layouts under its own move rule: the fewest moves
// from its start to its goal, as (from, to) node pairs. Test-only.

#include <map>
#include <queue>
#include <utility>
#include <vector>

#include "puzzles/SlideBoardRules.h"

namespace keyhole::familytest {

using SlideMove = std::pair<int, int>;

inline std::vector<SlideMove> fewestSlideMoves(const puzzles::SlideBoard& board) {
  std::vector<int> start(board.nodes() + 1, 0);
  for (int n = 1; n <= board.nodes(); ++n) start[n] = board.frameAtStart(n);
  std::map<std::vector<int>, std::pair<std::vector<int>, SlideMove>> from;  // layout -> previous, move
  std::queue<std::vector<int>> open;
  from[start] = {{}, {0, 0}};
  open.push(start);
  while (!open.empty()) {
    std::vector<int> at = open.front();
    open.pop();
    if (board.goalHolds(at)) {
      std::vector<SlideMove> path;
      for (std::vector<int> cur = at; cur != start; cur = from[cur].first) path.insert(path.begin(), from[cur].second);
      return path;
    }
    for (int s = 1; s <= board.nodes(); ++s) {
      if (!board.rule().selectable(at[s])) continue;
      for (int n : board.neighboursOf(s)) {
        if (!board.rule().allows(at[s], at[n])) continue;
        std::vector<int> next = at;
        std::swap(next[s], next[n]);
        if (from.emplace(next, std::make_pair(at, SlideMove{s, n})).second) open.push(next);
      }
    }
  }
  return {};
}

// A solution of a swap board (any neighbour trades with the selected node), without search: the
// nodes are fixed one by one, farthest from each part's first node first, each by walking its goal
// picture to it along a shortest path through the nodes not fixed yet. For a row it is bubble
// sort, so a row's solution has as many swaps as its start has inversions. Empty when the goal
// cannot be reached this way. Test-only.
inline std::vector<SlideMove> swapSolution(const puzzles::SlideBoard& board) {
  const int k = board.nodes();
  std::vector<int> at(k + 1, 0);
  for (int n = 1; n <= k; ++n) at[n] = board.frameAtStart(n);
  std::vector<int> goal(k + 1, 0);
  for (const auto& [node, frame] : board.goal()) goal[node] = frame;
  // Fixing order: reverse breadth-first order of each connected part.
  std::vector<int> order;
  std::vector<bool> seen(k + 1, false);
  for (int root = 1; root <= k; ++root) {
    if (seen[root]) continue;
    std::vector<int> part{root};
    seen[root] = true;
    for (std::size_t i = 0; i < part.size(); ++i) {
      for (int m : board.neighboursOf(part[i])) {
        if (!seen[m]) {
          seen[m] = true;
          part.push_back(m);
        }
      }
    }
    order.insert(order.end(), part.rbegin(), part.rend());
  }
  std::vector<bool> fixed(k + 1, false);
  std::vector<SlideMove> moves;
  for (int target : order) {
    if (goal[target] != 0 && at[target] != goal[target]) {
      // Nearest unfixed node holding the picture, by a search from the target.
      std::vector<int> prev(k + 1, 0);
      std::queue<int> open;
      open.push(target);
      prev[target] = target;
      int found = 0;
      while (!open.empty() && found == 0) {
        int n = open.front();
        open.pop();
        for (int m : board.neighboursOf(n)) {
          if (fixed[m] || prev[m] != 0) continue;
          prev[m] = n;
          if (at[m] == goal[target]) {
            found = m;
            break;
          }
          open.push(m);
        }
      }
      if (found == 0) return {};
      for (int n = found; n != target; n = prev[n]) {
        moves.push_back({n, prev[n]});
        std::swap(at[n], at[prev[n]]);
      }
    }
    fixed[target] = true;
  }
  return board.goalHolds(at) ? moves : std::vector<SlideMove>{};
}

}  // namespace keyhole::familytest
