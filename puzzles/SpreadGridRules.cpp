/*
 * Works out a grid's neighbour lists once, in the constructor, then answers presses from them by
 * changing the caller's state vector. The object itself keeps no board state, so one instance can
 * judge any vector indexed from 1 to tiles().
 */
#include "puzzles/SpreadGridRules.h"

#include <stdexcept>
#include <string>

#include "puzzles/RuleParams.h"

namespace keyhole::puzzles {

SpreadGridRules::SpreadGridRules(int side, int key) : side_(side), key_(key) {
  if (side < 2 || side > kMaxSide) {
    throw std::invalid_argument("size must be from 2 to " + std::to_string(kMaxSide) + ", not " + std::to_string(side));
  }
  if (key < 1 || key > side * side) {
    throw std::invalid_argument("key must be a tile from 1 to " + std::to_string(side * side) + ", not " +
                                std::to_string(key));
  }
  neighbours_.assign(static_cast<std::size_t>(side * side + 1), {});
  // With side 5, tile 13 has row 2 and col 2 and gets 8, 12, 14, 18; tile 5 has row 0 and col 4
  // and gets only 4 and 10.
  for (int t = 1; t <= side * side; ++t) {
    const int row = (t - 1) / side;
    const int col = (t - 1) % side;
    std::vector<int>& ns = neighbours_[static_cast<std::size_t>(t)];
    if (row > 0) ns.push_back(t - side);
    if (col > 0) ns.push_back(t - 1);
    if (col < side - 1) ns.push_back(t + 1);
    if (row < side - 1) ns.push_back(t + side);
  }
}

SpreadGridRules SpreadGridRules::read(const nlohmann::json& params) {
  const int side = wholeParamIn(params, "size", 5, 2, kMaxSide);
  if (!params.contains("key") && side % 2 == 0) {
    throw std::invalid_argument("key is missing: a grid of even side has no centre tile");
  }
  // Side 5 gives 26 / 2 = 13, the middle tile. Side 4 would give 8, which is no centre, hence the
  // check above.
  const int centre = (side * side + 1) / 2;
  return SpreadGridRules(side, wholeParamIn(params, "key", centre, 1, side * side));
}

std::vector<int> SpreadGridRules::start() const {
  std::vector<int> states(static_cast<std::size_t>(tiles() + 1), 1);
  states[0] = 0;
  states[static_cast<std::size_t>(key_)] = 2;
  return states;
}

SpreadGridRules::Press SpreadGridRules::press(std::vector<int>& states, int t) const {
  // The vector needs tiles() + 1 entries, because the last tile is read at index tiles().
  if (t < 1 || t > tiles() || static_cast<int>(states.size()) <= tiles()) return Press::Spread;
  auto at = [&](int n) -> int& { return states[static_cast<std::size_t>(n)]; };
  if (t == key_ && at(t) == 1) {
    bool others = true;
    for (int n = 1; n <= tiles() && others; ++n) others = n == key_ || at(n) == 2;
    if (others) return Press::Solved;
  }
  // Taken before any tile changes, as the last step overwrites the pressed tile. Anything other
  // than 2 spreads as 1.
  const int spread = at(t) == 2 ? 2 : 1;
  for (int n : neighbours_[static_cast<std::size_t>(t)]) at(n) = spread;
  at(t) = spread == 2 ? 1 : 2;
  return Press::Spread;
}

}  // namespace keyhole::puzzles
