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

}  // namespace keyhole::familytest
