// The swap form of SlidePuzzle on the boards levels 2, 4, 5 and 9 place: a scripted solution that
// solves on its last swap, taps that only cancel, presses during a move falling on the blocker;
// and the saved order of levels 4 and 9 across visits, a restart, a bad saved order and moves that
// end after the view was left or the puzzle was skipped.

#include <algorithm>
#include <gtest/gtest.h>

#include "levelstate/Data.h"
#include "puzzles/SlidePuzzle.h"
#include "support/FamilySteps.h"
#include "support/SlideSolver.h"

namespace keyhole::familytest {
namespace {

// Plays the boards through taps alone and compares the tiles' frames with the start order in each
// view's params. A swap takes a tap on each of two neighbouring nodes and then this wait in
// milliseconds, because the blocker swallows taps while tiles travel; tests that leave the wait
// out do so to act in the middle of a move. The saved-order tests also compare the stored array,
// which has to follow every swap.
constexpr double kMoveEnd = 560;

// The test parameter is the view's name, which also prefixes its clips' names, so one test body
// serves boards of different sizes and shapes. Nodes count from 1.
class SwapBoard : public FamilySteps, public ::testing::WithParamInterface<std::string> {
 protected:
  std::string view() const { return GetParam(); }
  std::string node(int n) const { return view() + ".mc.a" + std::to_string(n); }
  SlidePuzzle& board() const { return *puzzle<SlidePuzzle>(view()); }
  int nodes() const { return board().board()->nodes(); }
  // A node's current frame is the picture it shows. Entry n - 1 of the result belongs to node n,
  // the same layout as startOrder(), so the two compare directly.
  std::vector<int> pictures() const {
    std::vector<int> p;
    for (int n = 1; n <= nodes(); ++n) p.push_back(frameOf(node(n)));
    return p;
  }
  std::vector<int> startOrder() const { return paramsOf(view())["start"].get<std::vector<int>>(); }
  bool anyGlow() const {
    for (int n = 1; n <= nodes(); ++n) {
      if (at(node(n))->glow) return true;
    }
    return false;
  }
  // Returns while the tiles are still travelling. Wait kMoveEnd before the next move, or its taps
  // are lost on the blocker.
  void move(const SlideMove& m) {
    tap(node(m.first));
    tap(node(m.second));
  }
};

TEST_P(SwapBoard, ScriptedSolutionSolvesOnItsLastSwapThenBlockerThenFlag) {
  start(view());
  EXPECT_EQ(pictures(), startOrder());
  const std::vector<SlideMove> solution = swapSolution(*board().board());
  ASSERT_FALSE(solution.empty());
  if (view() == "swap4") {
    // In a row, a swap of two neighbours changes the number of inversions by exactly one, so 19
    // inversions need at least 19 swaps. The check shows that the scripted solution takes no
    // detour.
    EXPECT_EQ(solution.size(), 19u) << "the row's start is 19 inversions from its goal";
  }
  // The last swap is left out here, since after it the tiles must be disarmed instead of armed.
  for (std::size_t i = 0; i + 1 < solution.size(); ++i) {
    move(solution[i]);
    EXPECT_TRUE(at(view() + ".hide_mc1")->visible) << "blocker during move " << i;
    wait(kMoveEnd);
    // The press listener on node 1 stands for an unsolved board: reaching the goal removes it.
    ASSERT_TRUE(at(node(1))->hasListener(PointerKind::Press, "click_fun")) << "solved early, at move " << i;
  }
  const std::string flagName = flagOf(view());
  // Counted from the last tap, the checks fall at 560 ms (move over, blocker down), 860 ms
  // (blocker up again, flag still unset) and 1360 ms (flag set and stored).
  move(solution.back());
  wait(kMoveEnd);
  EXPECT_FALSE(at(node(1))->hasListener(PointerKind::Press, "click_fun")) << "the goal disarms the tiles";
  EXPECT_FALSE(at(view() + ".hide_mc1")->visible);
  wait(300);
  EXPECT_TRUE(at(view() + ".hide_mc1")->visible) << "blocker 300 ms after the goal";
  EXPECT_FALSE(flag(flagName));
  wait(500);
  EXPECT_TRUE(flag(flagName));
  EXPECT_EQ(stored(flagName), Value(true));
  waitForReveal(view());
  EXPECT_EQ(frameOf(view()), instance(view()).frames);
  EXPECT_TRUE(inputOn()) << "the swap form never blocks the game clip";
  revisit(view());
  EXPECT_EQ(frameOf(view()), instance(view()).frames) << "a solved board shows its last frame on entry";
}

TEST_P(SwapBoard, SecondTapOnANonNeighbourOrTheSelectedTileOnlyCancels) {
  start(view());
  const puzzles::SlideBoard& b = *board().board();
  // Finds the lowest node that does not touch node 1. In a row, node 2 is a neighbour and is
  // passed over, so far becomes 3. Zero means that none was found.
  int far = 0;
  for (int n = 2; n <= nodes() && far == 0; ++n) {
    if (!b.neighbours(1, n)) far = n;
  }
  ASSERT_NE(far, 0);
  for (const std::vector<int>& taps : {std::vector<int>{1, far}, std::vector<int>{1, 1}}) {
    for (int n : taps) tap(node(n));
    EXPECT_FALSE(board().selection().selected());
    EXPECT_FALSE(anyGlow());
    EXPECT_FALSE(board().moving());
    EXPECT_EQ(pictures(), startOrder());
  }
  // The next tap selects afresh, whatever its picture; the tap after it on a neighbour swaps.
  const int n = b.neighboursOf(far).front();
  tap(node(far));
  EXPECT_TRUE(at(node(far))->glow);
  tap(node(n));
  EXPECT_TRUE(board().moving());
  wait(kMoveEnd);
  std::vector<int> expected = startOrder();
  // far and n are node numbers, so each is one more than its index: nodes 3 and 2 trade entries 2
  // and 1.
  std::swap(expected[far - 1], expected[n - 1]);
  EXPECT_EQ(pictures(), expected);
}

TEST_P(SwapBoard, PressesDuringAMoveFallOnTheBlocker) {
  start(view());
  const int n = board().board()->neighboursOf(1).front();
  move({1, n});
  ASSERT_TRUE(board().moving());
  // Picks a node that takes no part in the running move: 3 when node 1 trades with 2, otherwise 2.
  const int other = n == 2 ? 3 : 2;
  tap(node(other));
  // On a resting board this pair of taps would be a swap, so an unchanged order can only be due to
  // the running move.
  tap(node(board().board()->neighboursOf(other).front()));
  EXPECT_FALSE(board().selection().selected());
  EXPECT_FALSE(anyGlow());
  wait(kMoveEnd);
  std::vector<int> expected = startOrder();
  std::swap(expected[0], expected[n - 1]);
  EXPECT_EQ(pictures(), expected) << "only the first swap happened";
}

INSTANTIATE_TEST_SUITE_P(Levels, SwapBoard, ::testing::Values("swap2", "swap5", "swap4", "swap9"),
                         [](const auto& info) { return info.param; });

// Nodes 6 and 7 follow each other in number but lie in different rows, so being neighbours must
// not be worked out from the numbers alone.
TEST_F(FamilySteps, SwapBoardLevel2RowsNeverTrade) {
  start("swap2");
  tap("swap2.mc.a7");
  tap("swap2.mc.a6");
  EXPECT_FALSE(puzzle<SlidePuzzle>("swap2")->moving());
  EXPECT_FALSE(puzzle<SlidePuzzle>("swap2")->selection().selected());
  revisit("swap2");
  tap("swap2.mc.a1");
  tap("swap2.mc.a2");
  wait(kMoveEnd);
  revisit("swap2");
  EXPECT_EQ(frameOf("swap2.mc.a1"), 3) << "the unsaved form lays out its start on every entry";
}

// --- the saved order ---

class SavedOrder : public SwapBoard {
 protected:
  // The number in the params picks both the array in Data::storearrN and the stored name, so 13
  // means "storearr13".
  int array() const { return paramsOf(view())["saved"].get<int>(); }
  std::string arrayName() const { return "storearr" + std::to_string(array()); }
  // Pictures are read from index 1, because index 0 of the array holds only a filler. When nothing
  // or no array is stored, the result is empty and fails any comparison with a board's order.
  std::vector<int> storedOrder() {
    std::vector<int> order;
    std::optional<Value> v = stored(arrayName());
    if (!v || !v->isArray()) return order;
    for (int n = 1; n <= nodes(); ++n) order.push_back(static_cast<int>(v->asArray().at(n).asNumber()));
    return order;
  }
};

TEST_P(SavedOrder, FirstEntryLaysOutAndSavesTheStartThenSwapsSurviveVisitsAndARestart) {
  start(view());
  EXPECT_EQ(pictures(), startOrder());
  EXPECT_TRUE(flag("swapvar1"));
  EXPECT_EQ(stored("swapvar1"), Value(true));
  EXPECT_EQ(storedOrder(), startOrder());
  move({1, 2});
  wait(kMoveEnd);
  std::vector<int> swapped = startOrder();
  std::swap(swapped[0], swapped[1]);
  EXPECT_EQ(storedOrder(), swapped);
  revisit(view());
  EXPECT_EQ(pictures(), swapped) << "the start order is not laid out again";
  // The revisit before this could be served from memory; the restart shows that the order also
  // survives in the store.
  restart(view());
  EXPECT_EQ(pictures(), swapped) << "a continued game shows the saved order";
  EXPECT_EQ(storedOrder(), swapped);
}

TEST_P(SavedOrder, AnOrderThatIsNoRearrangementOfTheStartIsLaidOutAgain) {
  start(view());
  // Both orders have the right length, so only their contents can give them away: the first
  // repeats one picture, the second swaps a single valid picture for an unknown one.
  const std::vector<std::vector<int>> bad = {
      std::vector<int>(nodes(), 1),  // what a rebuilt array holds
      [&] {
        std::vector<int> o = startOrder();
        o[0] = 99;  // a picture the board does not have
        return o;
      }(),
  };
  for (const std::vector<int>& order : bad) {
    // The empty string fills index 0, so that node 1's picture lands at index 1.
    LayoutArray arr{Value("")};
    for (int f : order) arr.emplace_back(f);
    Data::storearrN[array()] = arr;
    revisit(view());
    EXPECT_EQ(pictures(), startOrder());
    EXPECT_EQ(storedOrder(), startOrder()) << "the laid-out start is saved";
  }
  Data::storearrN[array()] = LayoutArray{Value(""), Value(1)};  // too short
  revisit(view());
  EXPECT_EQ(pictures(), startOrder());
}

TEST_P(SavedOrder, AMoveEndingAfterTheViewWasLeftWritesNothingMore) {
  start(view());
  move({1, 2});
  std::vector<int> swapped = startOrder();
  std::swap(swapped[0], swapped[1]);
  // There is no wait before this check: both changed entries have to be stored while the tiles are
  // still moving.
  EXPECT_EQ(storedOrder(), swapped) << "the swap is saved whole as it starts";
  visit("main1");
  visit(view());
  move({2, 3});  // a move of the new visit, still running when the old one ends
  // This wait outlasts both moves. With a start of a, b, c the first swap gives b, a, c and the
  // second b, c, a; the late end of the first must not put its own order back.
  wait(kMoveEnd);
  std::swap(swapped[1], swapped[2]);
  EXPECT_EQ(storedOrder(), swapped);
  EXPECT_EQ(pictures(), swapped);
}

// These tests read the "saved" param, so only views that have one can be listed here.
INSTANTIATE_TEST_SUITE_P(Levels, SavedOrder, ::testing::Values("swap4", "swap4skip", "swap9"),
                         [](const auto& info) { return info.param; });

TEST_F(FamilySteps, SavedOrderSkipDuringAMoveSolvesAndTheLateEndWritesNothing) {
  start("swap4skip");
  tap("swap4skip.mc.a1");
  tap("swap4skip.mc.a2");
  tap("swap4skip.skip");
  tap("skippanel.opt.btnok");
  EXPECT_TRUE(flag("puzzlesolved13"));
  // Taken while the move is still running. Comparing it again after 1500 ms, well past the move's
  // end, reveals any late write, whatever it holds.
  const std::optional<Value> saved = stored("storearr13");
  wait(1500);
  EXPECT_EQ(frameOf("swap4skip"), 3);
  EXPECT_EQ(stored("storearr13"), saved);
  EXPECT_TRUE(inputOn());
}

TEST_F(FamilySteps, SavedOrderNewGameLaysOutTheStartAgainAndSolvedShowsTheEndWhateverIsSaved) {
  start("swap4");
  tap("swap4.mc.a1");
  tap("swap4.mc.a2");
  wait(kMoveEnd);
  setFlag("puzzlesolved13");
  revisit("swap4");
  EXPECT_EQ(frameOf("swap4"), 3);
  // The saved order now begins 6, 5. Seeing 5, 6 after the new start proves that the old array was
  // not picked up.
  dropLevel();
  start("swap4");  // a new game
  EXPECT_EQ(frameOf("swap4.mc.a1"), 5);
  EXPECT_EQ(frameOf("swap4.mc.a2"), 6);
}

TEST_F(FamilySteps, SavedOrderHotspotOfTheSolvedBoardGoesOnceItsObjectIsTaken) {
  start("swap9");
  setFlag("puzzlesolved8");
  revisit("swap9");
  EXPECT_EQ(frameOf("swap9"), 3);
  EXPECT_TRUE(at("swap9.zoom13")->visible);
  setFlag("obj_taken16");
  revisit("swap9");
  EXPECT_FALSE(at("swap9.zoom13")->visible);
  EXPECT_FALSE(at("swap9.object16")->visible);
}

}  // namespace
}  // namespace keyhole::familytest
