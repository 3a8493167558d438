#pragma once
// The rules of a TrackSlider with no display: cells 1 .. N, each showing a piece (frames below the
// empty look) or the empty look; one move table per direction button (the cell a piece on each
// cell reaches, or none); the start layout and the goal. A piece is selected by a press on its
// cell and moves one cell per direction press, only into an empty cell; the selection follows it.
// The TrackSlider clip owns one of these and the selection of one visit. Value type.

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace keyhole::puzzles {

class TrackSliderRules {
 public:
  // Params "empty" E (the empty look; pieces are frames 1 .. E - 1), "start" [frame of s1 ..],
  // "moves" [[target of each cell for n1, 0 = none], [.. n2], ..] (one list per direction button,
  // each as long as "start"), "goal" [[cell, frame], ..]. Throws std::invalid_argument naming
  // what is wrong.
  static TrackSliderRules read(const nlohmann::json& params);

  int cells() const { return static_cast<int>(start_.size()) - 1; }
  int directions() const { return static_cast<int>(moves_.size()); }
  int emptyLook() const { return empty_; }
  int frameAtStart(int cell) const { return start_.at(cell); }
  std::vector<int> start() const { return start_; }  // indexed by cell, [0] unused
  // The cell a piece on `cell` reaches with direction button `dir` (1 ..), 0 for none.
  int target(int dir, int cell) const;
  bool isPiece(int frame) const { return frame >= 1 && frame < empty_; }
  // Every goal pair holds in `frames` (indexed by cell).
  bool goalHolds(const std::vector<int>& frames) const;

 private:
  int empty_ = 0;
  std::vector<int> start_;
  std::vector<std::vector<int>> moves_;  // [dir - 1][cell]
  std::vector<std::pair<int, int>> goal_;
};

// The selection of one visit (`stm1`: the selected cell, 0 for none) and the presses on it.
class TrackSelection {
 public:
  // A press on `cell`: a cell showing a piece becomes the selection; an empty one changes nothing.
  // True when the selection moved to it.
  bool pressCell(const TrackSliderRules& rules, const std::vector<int>& frames, int cell);
  // A press on direction button `dir`: the selected piece moves to the table's target when that
  // cell is empty (frames change, the selection follows). True when a piece moved; otherwise
  // nothing changes.
  bool pressDirection(const TrackSliderRules& rules, std::vector<int>& frames, int dir);

  int selected() const { return selected_; }
  void clear() { selected_ = 0; }

 private:
  int selected_ = 0;
};

}  // namespace keyhole::puzzles
