// The spread rule of the grid: each tile's neighbours at the corners, on the edges and inside, what
// a press on a tile of either state does, the key tile's solve, and the grids the rules refuse.

#include <gtest/gtest.h>
#include <set>

#include "puzzles/SpreadGridRules.h"

namespace keyhole::familytest {
namespace {

using puzzles::SpreadGridRules;

// Tile t of a 5 x 5 checkerboard: every neighbour of a tile shows the other state.
std::vector<int> checkerboard() {
  std::vector<int> s(26, 0);
  for (int t = 1; t <= 25; ++t) s[t] = 1 + ((t - 1) / 5 + (t - 1) % 5) % 2;
  return s;
}

TEST(SpreadGridRules, APressActsOnTheTileAndItsOrthogonalNeighboursOnly) {
  struct Case {
    const char* where;
    int tile;
    std::vector<int> neighbours;
  };
  const std::vector<Case> cases = {
      {"top left corner", 1, {2, 6}},
      {"top right corner", 5, {4, 10}},
      {"bottom left corner", 21, {16, 22}},
      {"bottom right corner", 25, {20, 24}},
      {"top edge", 3, {2, 4, 8}},
      {"left edge", 11, {6, 12, 16}},
      {"right edge", 15, {10, 14, 20}},
      {"bottom edge", 23, {18, 22, 24}},
      {"inside", 7, {2, 6, 8, 12}},
      {"the centre", 13, {8, 12, 14, 18}},
      {"inside, lower right", 19, {14, 18, 20, 24}},
  };
  const SpreadGridRules rules(5, 13);
  for (const Case& c : cases) {
    EXPECT_EQ(rules.neighboursOf(c.tile), c.neighbours) << c.where;
    for (int pass = 0; pass < 2; ++pass) {
      // Pass 0 presses the tile in its checkerboard state, pass 1 in the other one.
      std::vector<int> before = checkerboard();
      if (pass == 1) before[c.tile] = 3 - before[c.tile];
      std::vector<int> after = before;
      ASSERT_EQ(rules.press(after, c.tile), SpreadGridRules::Press::Spread) << c.where;
      const int spread = before[c.tile];
      EXPECT_EQ(after[c.tile], 3 - spread) << c.where << ": the pressed tile turns over";
      std::set<int> touched(c.neighbours.begin(), c.neighbours.end());
      for (int t = 1; t <= 25; ++t) {
        if (t == c.tile) continue;
        int expected = touched.count(t) ? spread : before[t];
        EXPECT_EQ(after[t], expected) << c.where << ", pass " << pass << ", tile " << t;
      }
    }
  }
}

TEST(SpreadGridRules, OnlyAPressOnTheKeyTileInState1WithAllOthersInState2Solves) {
  const SpreadGridRules rules = SpreadGridRules::read(nlohmann::json::object());
  ASSERT_EQ(rules.key(), 13) << "the centre by default";
  std::vector<int> s = rules.start();
  for (int t = 1; t <= 25; ++t) EXPECT_EQ(s[t], t == 13 ? 2 : 1) << t;

  // From the start a press on the key tile is the ordinary spread.
  EXPECT_EQ(rules.press(s, 13), SpreadGridRules::Press::Spread);
  for (int t : {8, 12, 14, 18}) EXPECT_EQ(s[t], 2) << t;
  EXPECT_EQ(s[13], 1);

  std::vector<int> pattern(26, 2);
  pattern[0] = 0;
  pattern[13] = 1;
  std::vector<int> pressed = pattern;
  EXPECT_EQ(rules.press(pressed, 13), SpreadGridRules::Press::Solved);
  EXPECT_EQ(pressed, pattern) << "the solving press changes no tile";

  // The pattern alone is not the solve: a press elsewhere spreads and leaves it.
  pressed = pattern;
  EXPECT_EQ(rules.press(pressed, 7), SpreadGridRules::Press::Spread);
  EXPECT_EQ(pressed[7], 1);

  // The key tile in state 1 with another tile in state 1: rule 3, its neighbours to state 1.
  std::vector<int> almost = pattern;
  almost[1] = 1;
  EXPECT_EQ(rules.press(almost, 13), SpreadGridRules::Press::Spread);
  EXPECT_EQ(almost[13], 2);
  for (int t : {8, 12, 14, 18}) EXPECT_EQ(almost[t], 1) << t;
}

TEST(SpreadGridRules, RefusesGridsItCannotPlay) {
  for (const char* text : {R"({"size": 1})", R"({"size": 4})", R"({"size": 5, "key": 26})", R"({"size": 5, "key": 0})",
                           R"({"size": "5"})", R"({"size": 5.5})", R"({"key": true})"}) {
    EXPECT_THROW(SpreadGridRules::read(nlohmann::json::parse(text)), std::invalid_argument) << text;
  }
  EXPECT_EQ(SpreadGridRules::read(nlohmann::json::parse(R"({"size": 4, "key": 6})")).tiles(), 16);
}

}  // namespace
}  // namespace keyhole::familytest
