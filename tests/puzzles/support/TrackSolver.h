#pragma once
// Breadth-first search over a track slider's layouts under its own rules: the fewest moves from
// its start to its goal, each as (the cell whose piece is selected, the direction button).
// Test-only.

#include <map>
#include <queue>
#include <utility>
#include <vector>

#include "puzzles/TrackSliderRules.h"

namespace keyhole::familytest {

using TrackMove = std::pair<int, int>;

inline std::vector<TrackMove> fewestTrackMoves(const puzzles::TrackSliderRules& rules) {
  const std::vector<int> start = rules.start();
  std::map<std::vector<int>, std::pair<std::vector<int>, TrackMove>> from;  // layout -> previous, move
  std::queue<std::vector<int>> open;
  from[start] = {{}, {0, 0}};
  open.push(start);
  while (!open.empty()) {
    std::vector<int> at = open.front();
    open.pop();
    if (rules.goalHolds(at)) {
      std::vector<TrackMove> path;
      for (std::vector<int> cur = at; cur != start; cur = from[cur].first) path.insert(path.begin(), from[cur].second);
      return path;
    }
    for (int cell = 1; cell <= rules.cells(); ++cell) {
      for (int dir = 1; dir <= rules.directions(); ++dir) {
        puzzles::TrackSelection pick;
        std::vector<int> next = at;
        if (!pick.pressCell(rules, next, cell) || !pick.pressDirection(rules, next, dir)) continue;
        if (from.emplace(next, std::make_pair(at, TrackMove{cell, dir})).second) open.push(next);
      }
    }
  }
  return {};
}

}  // namespace keyhole::familytest
