// Level 9's own puzzle instances as the scene places them: the maze's way through its exit table,
// the drag slider's band and hit, the sorting board's selection rules in its skip copy and its
// close-up copy, and the swap board's saved order across a restart of the app.

#include <ostream>
#include <string>
#include <vector>

#include "level09/Level09Fixture.h"
#include "levelstate/Data.h"
#include "puzzles/DragSlider.h"
#include "puzzles/PathMaze.h"
#include "puzzles/SlidePuzzle.h"

namespace keyhole::level09 {
namespace {

// --- the maze ---

struct MazeCase {
  const char* name;
  std::vector<int> buttons;  // s<d> pressed in turn, each move waited out
  int node;                  // where the token rests after them (0: the maze was left)
};

void PrintTo(const MazeCase& c, std::ostream* os) { *os << c.name; }

class Level09Maze : public Level09Test, public ::testing::WithParamInterface<MazeCase> {};

TEST_P(Level09Maze, TheTokenFollowsTheExitTable) {
  const MazeCase& c = GetParam();
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  Data::setFlag("obj_hit4", true);
  visit("zoom42");
  PathMaze* maze = part<PathMaze>("maze");
  ASSERT_NE(maze, nullptr);
  ASSERT_EQ(maze->tokenNode(), 1);
  for (int d : c.buttons) {
    if (game().currentLabel() != "zoom42") break;
    maze->click_fun(d);
    wait(600);
  }
  if (c.node == 0) {
    EXPECT_TRUE(Data::flag("puzzlesolved1"));
    EXPECT_EQ(game().currentLabel(), "zoom2");
    EXPECT_EQ(frameOf("zm4"), 9) << "the box shows its open frame with the key and the star";
  } else {
    EXPECT_EQ(maze->tokenNode(), c.node);
    EXPECT_FALSE(Data::flag("puzzlesolved1"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Way, Level09Maze,
    ::testing::Values(MazeCase{"WallsDoNothing", {2, 3, 4}, 1},
                      MazeCase{"ShortestWayReachesTheGoal", {1, 4, 2, 3, 1, 4, 1, 4, 4, 2, 4, 4, 1, 4}, 0},
                      // s1 from 10 leads to 16, and s2 from 16 back to 9, not to 10.
                      MazeCase{"OneWayFromTenToSixteen", {1, 4, 2, 3, 1, 4, 1, 4, 4, 1, 2}, 9},
                      // node 11 has no way back to 10.
                      MazeCase{"NoWayBackFromEleven", {1, 4, 2, 3, 1, 4, 1, 4, 4, 2, 1, 3, 2}, 11}),
    [](const ::testing::TestParamInfo<MazeCase>& info) { return std::string(info.param.name); });

// --- the drag slider ---

struct SliderCase {
  const char* name;
  std::vector<double> moves;  // pointer places, y in the slider's own coordinates
  double handleY;             // where the handle rests at the release
  bool solved;
};

void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class Level09Slider : public Level09Test, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(Level09Slider, TheHandleMovesInsideItsBandAndSolvesOverTheMark) {
  const SliderCase& c = GetParam();
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  Data::setFlag("obj_hit19", true);
  visit("zoom11");
  DragSlider* slider = part<DragSlider>("zm19");
  ASSERT_NE(slider, nullptr);
  ASSERT_EQ(slider->currentFrame(), 2);
  DisplayObject* handle = slider->find("v1");
  ASSERT_NE(handle, nullptr);
  const double x = handle->x;
  slider->itemfun1();
  for (double y : c.moves) {
    Point at = slider->localToGlobal({x + 10, y});
    slider->movefun(at.x, at.y);
  }
  EXPECT_NEAR(handle->y, c.handleY, 1e-6);
  EXPECT_NEAR(handle->x, x, 1e-9) << "the handle moves on y only";
  slider->itemfuns2();
  EXPECT_EQ(Data::flag("puzzlesolved6"), c.solved);
  EXPECT_EQ(frameOf("zm19"), c.solved ? 3 : 2);
}

INSTANTIATE_TEST_SUITE_P(Band, Level09Slider,
                         ::testing::Values(SliderCase{"NoMoveNoOverlap", {}, -50, false},
                                           SliderCase{"InsideTheBandAboveTheMark", {0}, 0, false},
                                           SliderCase{
                                               "PastTheLowerLimitStaysAtTheLastPlace", {10, 64.4, 200}, 10, false},
                                           SliderCase{"JustInsideTheLowerLimitBelowTheMark", {64.2}, 64.2, false},
                                           SliderCase{"PastTheUpperLimitStaysPut", {-55.8}, -50, false},
                                           SliderCase{"OverTheMark", {20, 52}, 52, true}),
                         [](const ::testing::TestParamInfo<SliderCase>& info) { return std::string(info.param.name); });

// --- the sorting board's selection ---

struct SortCase {
  const char* name;
  const char* view;
  const char* clip;
  std::vector<int> presses;   // each press waited out (a move takes half a second)
  std::vector<int> expected;  // frames of cells 1 to 5 afterwards
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class Level09Sorting : public Level09Test, public ::testing::WithParamInterface<SortCase> {};

TEST_P(Level09Sorting, SelectionRules) {
  const SortCase& c = GetParam();
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  visit(c.view);
  SlidePuzzle* board = part<SlidePuzzle>(c.clip);
  ASSERT_NE(board, nullptr);
  for (int n : c.presses) {
    board->click_fun(n);
    wait(600);
  }
  std::vector<int> row;
  for (int n = 1; n <= 5; ++n) row.push_back(board->pictureOf(n));
  EXPECT_EQ(row, c.expected);
}

// The first row starts 1 4 2 _ _ (frame 5 is the empty cell).
INSTANTIATE_TEST_SUITE_P(
    Boards, Level09Sorting,
    ::testing::Values(
        SortCase{"SkipCopyKeepsTheMovedTileSelected", "zoom40", "sortskip", {3, 4, 5}, {1, 4, 5, 5, 2}},
        SortCase{"CloseCopyNeedsTheTileAgain", "zoom14", "sortclose", {3, 4, 5}, {1, 4, 5, 2, 5}},
        SortCase{"CloseCopyMovesOnWhenPressedAgain", "zoom14", "sortclose", {3, 4, 4, 5}, {1, 4, 5, 5, 2}},
        SortCase{"AnEmptyCellSelectsNothing", "zoom40", "sortskip", {4, 5}, {1, 4, 2, 5, 5}},
        SortCase{"AnOccupiedNeighbourEndsTheSelection", "zoom40", "sortskip", {3, 2, 4}, {1, 4, 2, 5, 5}},
        SortCase{"AFailedPressEndsTheFollowedSelection", "zoom40", "sortskip", {3, 4, 1, 5}, {1, 4, 5, 2, 5}},
        SortCase{"NoJumpOverANonNeighbour", "zoom40", "sortskip", {3, 5}, {1, 4, 2, 5, 5}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

// --- the swap board's saved order ---

class Level09SwapBoard : public Level09Test {
 protected:
  std::vector<int> tiles(const char* clip) {
    std::vector<int> out;
    SlidePuzzle* board = part<SlidePuzzle>(clip);
    if (!board) return out;
    for (int n = 1; n <= 12; ++n) out.push_back(board->pictureOf(n));
    return out;
  }
  // Leaves the level and loads it afresh, as a new run of the app does, and continues the game.
  void restart() {
    dropLevel();
    Data::resets();
    Data::swapvar[1] = false;
    load();
    if (HasFatalFailure()) return;
    game().continuefun();
    wait(100);
  }
  std::vector<int> stored() {
    std::vector<int> out;
    Value v = stores_->open("escape9")->get("storearr8").value_or(Value());
    if (!v.isArray()) return out;
    for (std::size_t i = 1; i <= 12 && i < v.asArray().size(); ++i)
      out.push_back(static_cast<int>(v.asArray()[i].asNumber()));
    return out;
  }
};

const std::vector<int> kStart{9, 8, 5, 4, 3, 3, 6, 2, 7, 5, 1, 6};

TEST_F(Level09SwapBoard, TheOrderSurvivesARestartAndABadOneIsLaidOutAgain) {
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  visit("zoom41");
  EXPECT_EQ(tiles("swapskip"), kStart);
  EXPECT_EQ(stored(), kStart) << "the first showing saves the start order at once";
  SlidePuzzle* board = part<SlidePuzzle>("swapskip");
  ASSERT_NE(board, nullptr);
  board->click_fun(1);
  board->click_fun(2);
  wait(600);
  std::vector<int> swapped = kStart;
  std::swap(swapped[0], swapped[1]);
  EXPECT_EQ(stored(), swapped);

  restart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(Data::swapvar[1]);
  visit("zoom13");
  EXPECT_EQ(tiles("swapclose"), swapped) << "another copy shows the board as it was left";

  // A store holding no order of the start tiles (a damaged file) is laid out from the start again.
  Value bad = stores_->open("escape9")->get("storearr8").value_or(Value());
  ASSERT_TRUE(bad.isArray());
  std::vector<Value> items = bad.asArray();
  items[1] = Value(4);
  stores_->open("escape9")->set("storearr8", Value(items));
  restart();
  ASSERT_FALSE(HasFatalFailure());
  visit("zoom41");
  EXPECT_EQ(tiles("swapskip"), kStart);
  EXPECT_EQ(stored(), kStart);
}

}  // namespace
}  // namespace keyhole::level09
