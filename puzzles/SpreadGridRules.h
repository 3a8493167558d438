#pragma once
// The rules of a SpreadGrid with no display: a square grid of two-state tiles numbered row by row
// from the top left, each tile's orthogonal neighbours (no wrapping), the key tile, the start
// state and what a press on a tile does. The SpreadGrid clip owns one and feeds it the states its
// tiles show (frame 1 = state 1, frame 2 = state 2). Value type.

#include <nlohmann/json.hpp>
#include <vector>

namespace keyhole::puzzles {

class SpreadGridRules {
 public:
  static constexpr int kMaxSide = 12;

  // A side x side grid whose key tile is `key` (1 .. side * side). Throws std::invalid_argument.
  SpreadGridRules(int side, int key);
  // Params "size" (the side, default 5) and "key" (default: the centre tile of an odd side; an
  // even side must name it). Throws std::invalid_argument naming what is wrong.
  static SpreadGridRules read(const nlohmann::json& params);

  int side() const { return side_; }
  int tiles() const { return side_ * side_; }
  int key() const { return key_; }
  // Tile t's neighbours above, below, left and right of it that exist, ascending.
  const std::vector<int>& neighboursOf(int t) const { return neighbours_.at(t); }

  // The start: every tile in state 1 but the key tile, in state 2. Indexed by tile, [0] unused.
  std::vector<int> start() const;

  enum class Press { Spread, Solved };
  // A press on tile t of `states` (indexed by tile). The key tile in state 1 with every other
  // tile in state 2 is the solve, and changes nothing. Otherwise a tile in state 2 sets its
  // neighbours to 2 and itself to 1; a tile in state 1 sets its neighbours to 1 and itself to 2.
  // A tile number outside the grid changes nothing (reported as Spread).
  Press press(std::vector<int>& states, int t) const;

 private:
  int side_;
  int key_;
  std::vector<std::vector<int>> neighbours_;
};

}  // namespace keyhole::puzzles
