#pragma once
// The rules of a PathConnect board with no display: a grid of cells numbered row by row from 1,
// fixed coloured endpoints in partner pairs, and the path drawn from an endpoint through empty
// neighbours to its partner. A tap that does not fit clears the board, joins included. Pure: the
// clip feeds it cell presses and mirrors the cells' colours and glows. Value types, owned by the
// PathConnect clip that read them from its params.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace keyhole::puzzles {

class PathBoard {
 public:
  struct Endpoint {
    int cell = 0;
    int colour = 0;   // the cell's frame (2 and up; frame 1 is empty)
    int partner = 0;  // the other endpoint's cell
  };

  // Reads params "columns" and "rows" (default 5 and 5) and "endpoints": [[colour, cell, cell],
  // ..]. Throws std::invalid_argument naming what is wrong.
  static PathBoard read(const nlohmann::json& params);

  int cells() const { return columns_ * rows_; }
  int columns() const { return columns_; }
  // Orthogonal neighbours in the grid (up, down, left, right where they exist).
  bool neighbours(int a, int b) const;
  const Endpoint* endpoint(int cell) const;  // null for a cell that starts empty
  // The frame every cell shows at the start, by cell (index 0 unused).
  std::vector<int> startFrames() const;
  const std::vector<Endpoint>& endpoints() const { return endpoints_; }

 private:
  int columns_ = 5;
  int rows_ = 5;
  std::vector<Endpoint> endpoints_;
  std::vector<int> byCell_;  // index into endpoints_ + 1, 0 for none
};

// The path state of one visit: cell frames, glows, the path under way and the joins made.
class PathState {
 public:
  enum class Outcome { Ignored, Started, Painted, Joined, Cleared };

  explicit PathState(const PathBoard& board);

  // One press on cell n (1-based); a cell outside the board clears a path under way.
  Outcome press(int n);
  // Back to the start board: no path, no joins, no glow, every non-endpoint empty.
  void clear();

  int frame(int cell) const { return frames_.at(static_cast<std::size_t>(cell)); }
  bool glows(int cell) const { return glow_.at(static_cast<std::size_t>(cell)); }
  bool drawing() const { return drawing_; }
  int start() const { return start_; }
  int head() const { return head_; }
  int colour() const { return colour_; }
  int joins() const { return joins_; }

 private:
  const PathBoard* board_;
  std::vector<int> frames_;
  std::vector<bool> glow_;
  bool drawing_ = false;
  int start_ = 0;
  int head_ = 0;
  int colour_ = 0;
  int joins_ = 0;
};

}  // namespace keyhole::puzzles
