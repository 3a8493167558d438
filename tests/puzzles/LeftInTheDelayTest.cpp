// A level unloaded between a puzzle's winning move and the success that comes after it (a glide,
// a delay, a reveal) keeps that success: for each family with such a wait, the level is left inside
// it and continued, and the puzzle is found solved, its flag stored and its items used up.

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "Levels7To10Instances.h"
#include "puzzles/PathMazeRules.h"
#include "puzzles/SlidePuzzle.h"
#include "support/FamilySteps.h"
#include "support/SlideSolver.h"

namespace keyhole::familytest {
namespace {

class LeftInTheDelay;

struct DelayCase {
  const char* what;
  std::string view;
  // Everything up to the winning move, and that move; the delay starts with its last tap.
  std::function<void(LeftInTheDelay&)> win;
  double leaveAfterMs;  // from the winning move to the unload
};

void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.what; }

class LeftInTheDelay : public FamilySteps, public ::testing::WithParamInterface<DelayCase> {
 public:
  // The steps the cases below take, open to them.
  using FamilySteps::meetPrerequisites;
  using FamilySteps::press;
  using FamilyTest::setFlag;
  using FamilyTest::tap;

  void taps(const std::string& prefix, const std::vector<int>& parts) {
    for (int n : parts) tap(prefix + std::to_string(n));
  }
  // The fewest swaps, each glide waited out but the last.
  void swapBoard(const std::string& view) {
    const std::vector<SlideMove> solution = swapSolution(*puzzle<SlidePuzzle>(view)->board());
    ASSERT_FALSE(solution.empty());
    for (std::size_t i = 0; i < solution.size(); ++i) {
      if (i > 0) wait(560);
      tap(view + ".mc.a" + std::to_string(solution[i].first));
      tap(view + ".mc.a" + std::to_string(solution[i].second));
    }
  }
};

TEST_P(LeftInTheDelay, TheContinuedGameFindsThePuzzleSolved) {
  const DelayCase& c = GetParam();
  start(c.view);
  c.win(*this);
  if (HasFatalFailure()) return;
  const std::string flagName = flagOf(c.view);
  wait(c.leaveAfterMs);
  restart(c.view);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(flag(flagName));
  EXPECT_EQ(stored(flagName), Value(true));
  EXPECT_EQ(frameOf(c.view), instance(c.view).frames) << "the solved end on entry";
  for (int item : itemsOf(c.view)) EXPECT_EQ(game().getspace(item), 0) << "item " << item << " used up";
}

const std::vector<std::vector<int>> kPaths = {
    {1, 6, 11, 16, 17, 18, 19}, {5, 4, 3, 2, 7}, {10, 9, 8, 13, 12}, {14, 15, 20, 25, 24, 23, 22, 21}};
const std::vector<int> kRingTurns = {2, 4, 3, 6, 3, 3, 2, 4, 3, 5, 4};
const std::vector<int> kLatin = {1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3};

void pathBoard(LeftInTheDelay& t) {
  for (const auto& path : kPaths) t.taps("path.mc.a", path);
}

void ringBoard(LeftInTheDelay& t) {
  t.meetPrerequisites("ring6");
  t.revisit("ring6");
  for (std::size_t i = 0; i < kRingTurns.size(); ++i) {
    if (i > 0) t.wait(560);
    t.tap("ring6.mc.bt" + std::to_string(kRingTurns[i]));
  }
}

void maze(LeftInTheDelay& t) {
  t.setFlag("obj_hit4");
  t.revisit("pm1");
  const std::vector<int> presses = puzzles::PathMazeRules::read(levels7To10Params("pm1")).shortestPresses();
  for (std::size_t i = 0; i < presses.size(); ++i) {
    if (i > 0) t.wait(560);
    t.tap("pm1.mc.s" + std::to_string(presses[i]));
  }
}

void spreadGrid(LeftInTheDelay& t) {
  // The way to the solving pattern, then the key tile.
  t.taps("sg5.mc.a", {13, 8, 3, 2, 1, 6, 11, 16, 21, 22, 23, 24, 25, 20, 15, 10, 5, 4, 9, 14, 13, 13});
}

void tapSetChain(LeftInTheDelay& t) {
  t.setFlag("Clue6_saw");
  t.revisit("tapset4");
  t.taps("tapset4.s", {7, 1, 5, 2, 6, 3, 4});
  t.wait(210);
  t.taps("tapset4.v", {5, 4, 3, 2, 1});
  t.wait(210);
  t.taps("tapset4.c", {1, 2, 3, 4, 5});
}

void latinSquare(LeftInTheDelay& t) {
  for (int k = 1; k <= 16; ++k) t.press("ls11.s" + std::to_string(k), kLatin[k - 1] - 1);
}

const DelayCase kCases[] = {
    {"level 3's path board, inside its 500 ms", "path", pathBoard, 100},
    {"level 2's swap rows, inside the last glide", "swap2", [](LeftInTheDelay& t) { t.swapBoard("swap2"); }, 100},
    {"level 2's swap rows, inside the delays", "swap2", [](LeftInTheDelay& t) { t.swapBoard("swap2"); }, 700},
    {"level 4's saved row, inside the last glide", "swap4", [](LeftInTheDelay& t) { t.swapBoard("swap4"); }, 100},
    {"level 4's saved row, inside the delays", "swap4", [](LeftInTheDelay& t) { t.swapBoard("swap4"); }, 1000},
    {"level 5's star, inside the delays", "swap5", [](LeftInTheDelay& t) { t.swapBoard("swap5"); }, 700},
    {"level 9's saved grid, inside the last glide", "swap9", [](LeftInTheDelay& t) { t.swapBoard("swap9"); }, 100},
    {"level 6's rings, inside the last turn", "ring6", ringBoard, 100},
    {"level 6's rings, inside the delay", "ring6", ringBoard, 600},
    {"level 9's maze, inside the last glide", "pm1", maze, 100},
    {"level 7's spread grid, inside its 100 ms", "sg5", spreadGrid, 50},
    {"level 4's tap boards, inside the reveal", "tapset4", tapSetChain, 100},
    {"level 10's Latin square, inside its 200 ms", "ls11", latinSquare, 100},
};

INSTANTIATE_TEST_SUITE_P(Families, LeftInTheDelay, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace keyhole::familytest
