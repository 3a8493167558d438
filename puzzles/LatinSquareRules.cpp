/*
 * Lists for each tile the others in its row and column, then scores a board by how many of those
 * differ from it.
 */
#include "puzzles/LatinSquareRules.h"

#include <stdexcept>
#include <string>

#include "puzzles/RuleParams.h"

namespace keyhole::puzzles {

LatinSquareRules::LatinSquareRules(int side) : side_(side) {
  if (side < 2 || side > kMaxSide) {
    throw std::invalid_argument("size must be from 2 to " + std::to_string(kMaxSide) + ", not " + std::to_string(side));
  }
  // On a side of 4, tile 6 is in row 1, column 1 counted from 0. Its peers are 5, 7 and 8 in the
  // row and 2, 10 and 14 in the column.
  peers_.assign(static_cast<std::size_t>(tiles() + 1), {});
  for (int t = 1; t <= tiles(); ++t) {
    const int row = (t - 1) / side;
    const int col = (t - 1) % side;
    std::vector<int>& ps = peers_[static_cast<std::size_t>(t)];
    for (int c = 0; c < side; ++c) {
      if (c != col) ps.push_back(row * side + c + 1);
    }
    for (int r = 0; r < side; ++r) {
      if (r != row) ps.push_back(r * side + col + 1);
    }
  }
}

LatinSquareRules LatinSquareRules::read(const nlohmann::json& params) {
  return LatinSquareRules(wholeParamIn(params, "size", 4, 2, kMaxSide));
}

// Each differing pair counts twice, once from either tile, so a solved board of side 4 gives 16 *
// 6 = 96. Tiles past the end of frames read as 0.
int LatinSquareRules::count(const std::vector<int>& frames) const {
  auto frame = [&](int t) { return t < static_cast<int>(frames.size()) ? frames[static_cast<std::size_t>(t)] : 0; };
  int n = 0;
  for (int t = 1; t <= tiles(); ++t) {
    const int mine = frame(t);
    if (mine < 1 || mine > side_) {
      n = 0;  // no symbol: what came before cannot make up for it
      continue;
    }
    for (int p : peers_[static_cast<std::size_t>(t)]) {
      if (frame(p) != mine) ++n;
    }
  }
  return n;
}

}  // namespace keyhole::puzzles
