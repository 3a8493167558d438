// The Latin-square test over boards: solved ones, a repeat in a row or a column, a tile past the
// last symbol wherever it lies, and the count of the boards that solve it.

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

#include "puzzles/LatinSquareRules.h"

namespace keyhole::familytest {
namespace {

using puzzles::LatinSquareRules;

// A board written row by row, as its tiles are numbered.
std::vector<int> board(std::vector<int> rows) {
  rows.insert(rows.begin(), 0);
  return rows;
}

TEST(LatinSquareRules, SolvedOnlyWhenNoSymbolRepeatsInARowOrAColumn) {
  const LatinSquareRules rules(4);
  struct Case {
    const char* name;
    std::vector<int> tiles;
    bool solved;
  };
  const std::vector<Case> cases = {
      {"cyclic square", {1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3}, true},
      {"another square", {1, 2, 3, 4, 3, 4, 1, 2, 4, 3, 2, 1, 2, 1, 4, 3}, true},
      {"fresh board", std::vector<int>(16, 1), false},
      {"rows fine, a column repeats", {1, 2, 3, 4, 2, 3, 4, 1, 1, 2, 3, 4, 4, 1, 2, 3}, false},
      {"columns fine, a row repeats", {1, 2, 3, 3, 2, 3, 4, 4, 3, 4, 1, 1, 4, 1, 2, 2}, false},
      {"one tile past the symbols, first", {5, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3}, false},
      {"one tile past the symbols, middle", {1, 2, 3, 4, 2, 3, 5, 1, 3, 4, 1, 2, 4, 1, 2, 3}, false},
      {"one tile past the symbols, last", {1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 5}, false},
      {"a tile missing", {1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 0}, false},
      {"a repeat in a row and in a column", {1, 2, 3, 4, 2, 1, 4, 1, 3, 4, 1, 2, 4, 3, 2, 3}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rules.solved(board(c.tiles)), c.solved) << c.name;
  }
  EXPECT_EQ(rules.count(board(std::vector<int>(16, 1))), 0) << "every comparison finds the same symbol";
  EXPECT_EQ(rules.solvedCount(), 96);
  EXPECT_EQ(rules.peersOf(6), (std::vector<int>{5, 7, 8, 2, 10, 14}));
}

TEST(LatinSquareRules, ExactlyTheFiveHundredSeventySixSquaresOfOrderFourSolve) {
  // Every board whose rows are each an arrangement of the four symbols: the solved ones are the
  // Latin squares.
  const LatinSquareRules rules(4);
  std::vector<std::array<int, 4>> perms;
  std::array<int, 4> p = {1, 2, 3, 4};
  do perms.push_back(p);
  while (std::next_permutation(p.begin(), p.end()));
  int solved = 0;
  std::vector<int> tiles(17, 0);
  for (const auto& r1 : perms) {
    for (const auto& r2 : perms) {
      for (const auto& r3 : perms) {
        for (const auto& r4 : perms) {
          int k = 1;
          for (const auto* row : {&r1, &r2, &r3, &r4}) {
            for (int v : *row) tiles[k++] = v;
          }
          if (rules.solved(tiles)) ++solved;
        }
      }
    }
  }
  EXPECT_EQ(solved, 576);
}

TEST(LatinSquareRules, RefusesSizesItCannotPlay) {
  for (const char* text : {R"({"size": 1})", R"({"size": 10})", R"({"size": "4"})", R"({"size": 3.5})"}) {
    EXPECT_THROW(LatinSquareRules::read(nlohmann::json::parse(text)), std::invalid_argument) << text;
  }
  EXPECT_EQ(LatinSquareRules::read(nlohmann::json::object()).tiles(), 16);
}

}  // namespace
}  // namespace keyhole::familytest
