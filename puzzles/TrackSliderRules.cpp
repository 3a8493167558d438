/*
 * Turns params into checked tables and applies presses to a plain list of frames. read handles the
 * start layout before moves and goal, because its cell count bounds the cell numbers in both.
 * TrackSelection holds only the selected cell and asks the rules about targets and pieces; the
 * caller owns the frames and must carry any change to the display.
 */
#include "puzzles/TrackSliderRules.h"

#include <stdexcept>
#include <string>

#include "puzzles/RuleParams.h"

namespace keyhole::puzzles {

namespace {
constexpr int kMaxCells = 64;
constexpr int kMaxFrame = 1000;
}  // namespace

TrackSliderRules TrackSliderRules::read(const nlohmann::json& params) {
  TrackSliderRules r;
  if (!params.contains("empty")) throw std::invalid_argument("empty is missing");
  // At least 2, so that frame 1 is left for a piece.
  r.empty_ = wholeIn(params["empty"], "empty", 2, kMaxFrame);
  std::vector<int> start = wholeListIn(params, "start", 1, kMaxFrame);
  if (static_cast<int>(start.size()) > kMaxCells) {
    throw std::invalid_argument("start lists more than " + std::to_string(kMaxCells) + " cells");
  }
  // The leading 0 lets cell numbers index the list directly: start [1, 3, 2] is kept as [0, 1, 3,
  // 2] and cells() gives 3.
  r.start_.push_back(0);
  r.start_.insert(r.start_.end(), start.begin(), start.end());
  const int n = r.cells();

  auto moves = params.find("moves");
  if (moves == params.end() || !moves->is_array() || moves->empty()) {
    throw std::invalid_argument("moves must be a non-empty list of move lists, one per direction button");
  }
  for (std::size_t d = 0; d < moves->size(); ++d) {
    const std::string what = "moves of n" + std::to_string(d + 1);
    const auto& list = (*moves)[d];
    if (!list.is_array() || static_cast<int>(list.size()) != n) {
      throw std::invalid_argument(what + " must list a target for each of the " + std::to_string(n) + " cells");
    }
    // Padded like start_: the list [2, 3, 0] is kept as [0, 2, 3, 0], so a piece on cell 1 reaches
    // cell 2 and one on cell 3 has no move.
    std::vector<int> targets(1, 0);
    for (std::size_t c = 0; c < list.size(); ++c) {
      const int t = wholeIn(list[c], what + " from cell " + std::to_string(c + 1), 0, n);
      if (t == static_cast<int>(c + 1))
        throw std::invalid_argument(what + " leads cell " + std::to_string(t) + " to itself");
      targets.push_back(t);
    }
    r.moves_.push_back(std::move(targets));
  }

  auto goal = params.find("goal");
  if (goal == params.end() || !goal->is_array() || goal->empty()) {
    throw std::invalid_argument("goal must be a non-empty list of [cell, frame]");
  }
  for (const auto& pair : *goal) {
    if (!pair.is_array() || pair.size() != 2)
      throw std::invalid_argument("goal: each entry must be [cell, frame], not " + pair.dump());
    r.goal_.emplace_back(wholeIn(pair[0], "goal cell", 1, n), wholeIn(pair[1], "goal frame", 1, kMaxFrame));
  }
  return r;
}

int TrackSliderRules::target(int dir, int cell) const {
  // A button or cell out of range gives the same 0 as a table entry without a move, so callers
  // need one test for both.
  if (dir < 1 || dir > directions() || cell < 1 || cell > cells()) return 0;
  return moves_[static_cast<std::size_t>(dir - 1)][static_cast<std::size_t>(cell)];
}

bool TrackSliderRules::goalHolds(const std::vector<int>& frames) const {
  for (const auto& [cell, frame] : goal_) {
    // Cells the goal does not name may show anything; a named cell beyond the end of the list
    // fails the goal.
    if (cell >= static_cast<int>(frames.size()) || frames[static_cast<std::size_t>(cell)] != frame) return false;
  }
  return true;
}

bool TrackSelection::pressCell(const TrackSliderRules& rules, const std::vector<int>& frames, int cell) {
  if (cell < 1 || cell >= static_cast<int>(frames.size()) || !rules.isPiece(frames[static_cast<std::size_t>(cell)])) {
    return false;
  }
  selected_ = cell;
  return true;
}

bool TrackSelection::pressDirection(const TrackSliderRules& rules, std::vector<int>& frames, int dir) {
  if (selected_ == 0) return false;
  const int to = rules.target(dir, selected_);
  if (to == 0 || to >= static_cast<int>(frames.size()) || rules.isPiece(frames[static_cast<std::size_t>(to)])) {
    return false;
  }
  // The piece must be copied before its old cell is overwritten. With an empty look of 3 and cell
  // 1 selected, a move to cell 2 turns [0, 1, 3, 2] into [0, 3, 1, 2]; a further move to cell 3 is
  // refused, since frame 2 is a piece.
  frames[static_cast<std::size_t>(to)] = frames[static_cast<std::size_t>(selected_)];
  frames[static_cast<std::size_t>(selected_)] = rules.emptyLook();
  selected_ = to;
  return true;
}

}  // namespace keyhole::puzzles
