#pragma once
// The rules of a LatinSquare with no display: an n x n board of tiles numbered row by row, each
// showing one of n symbols on frames 1 .. n (a frame past n is no symbol); each tile's peers are
// the other tiles of its row and of its column. The board is solved when every tile shows a
// symbol that differs from each of its peers: any Latin square of order n. The LatinSquare clip
// owns one. Value type.

#include <nlohmann/json.hpp>
#include <vector>

namespace keyhole::puzzles {

class LatinSquareRules {
 public:
  static constexpr int kMaxSide = 9;

  explicit LatinSquareRules(int side);
  // Params "size" (the side n, default 4). Throws std::invalid_argument naming what is wrong.
  static LatinSquareRules read(const nlohmann::json& params);

  int side() const { return side_; }
  int tiles() const { return side_ * side_; }
  // The peers of tile t (1 ..): its row's other tiles, then its column's.
  const std::vector<int>& peersOf(int t) const { return peers_.at(t); }

  // The board's count: tile by tile in order, one for each peer showing another frame; a tile past
  // the last symbol sets the count back to 0 and adds nothing. `frames` is indexed by tile.
  int count(const std::vector<int>& frames) const;
  // The count a solved board reaches: every tile against each of its 2 (n - 1) peers.
  int solvedCount() const { return tiles() * 2 * (side_ - 1); }
  bool solved(const std::vector<int>& frames) const { return count(frames) == solvedCount(); }

 private:
  int side_;
  std::vector<std::vector<int>> peers_;
};

}  // namespace keyhole::puzzles
