// Level 6's own instances on its scene, with no shell: the lamp panel (which settings light which
// lamps, two at once, the solve and its reveal, the labels that show its goal, the enter that shows
// its press), the two buttons' meter, the ring board (the way to its goal solves only once the ring
// note is taken, and uses it up) and the 16-slot sliding board (the glow on the selected tile and
// its legal destinations, moves only into empty neighbours, the empty copy hidden while the tile
// travels).

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "level06/Level06Fixture.h"
#include "levels/level06/Level06Tables.h"
#include "levelstate/Data.h"
#include "platform/display/Clip.h"
#include "puzzles/LampSelector.h"
#include "puzzles/LevelPackage.h"
#include "puzzles/PressCountLock.h"
#include "puzzles/RingRotator.h"
#include "puzzles/SlidePuzzle.h"

namespace keyhole::level06 {
namespace {

class Level06Puzzles : public Level06Test {
 protected:
  void SetUp() override { startNewGame(); }
};

// --- the lamp panel (zoom14) ---

struct LampRow {
  int a;              // selector A's setting when enter is pressed
  int b;              // selector B's
  std::set<int> lit;  // the lamps that one enter lights
};

TEST_F(Level06Puzzles, EachEnterLightsTheLampsOfTheSettingsShown) {
  const std::vector<LampRow> rows{{1, 1, {}},      {3, 1, {4}}, {5, 1, {1}}, {8, 1, {3}}, {12, 1, {2}},
                                  {1, 7, {5}},     {1, 4, {6}}, {1, 3, {7}}, {1, 6, {8}}, {3, 3, {4, 7}},
                                  {12, 7, {2, 5}}, {2, 5, {}},  {9, 2, {}},  {11, 1, {}}};
  for (const LampRow& row : rows) {
    revisit("zoom14");
    LampSelector& lamps = puzzle<LampSelector>();
    for (int i = 1; i < row.a; ++i) lamps.clickFun(1);
    for (int i = 1; i < row.b; ++i) lamps.clickFun(2);
    lamps.clickFun(3);
    std::set<int> lit;
    for (int m = 1; m <= 8; ++m) {
      if (frameOf("puzz.m" + std::to_string(m)) == 2) lit.insert(m);
    }
    EXPECT_EQ(lit, row.lit) << "A " << row.a << ", B " << row.b;
    EXPECT_FALSE(Data::puzzlesolved[11]);
  }
}

// The panel shows its goal: each lamp is labelled with the dial and setting that light it. A label
// that disagrees with the lamp table sends the player to a setting that lights another lamp.
TEST_F(Level06Puzzles, EachLampIsLabelledWithTheSettingThatLightsIt) {
  for (int m = 1; m <= 8; ++m) {
    revisit("zoom14");
    DisplayObject* lamp = game().findPath("puzz.m" + std::to_string(m));
    ASSERT_NE(lamp, nullptr) << "m" << m;
    ASSERT_TRUE(lamp->look());
    const std::string& label = lamp->look()->captionAt(1);
    ASSERT_GE(label.size(), 3u) << "m" << m;
    const int dial = label[0] == 'A' ? 1 : label[0] == 'B' ? 2 : 0;
    ASSERT_NE(dial, 0) << "m" << m << " reads \"" << label << "\"";
    const int setting = std::stoi(label.substr(2));
    LampSelector& lamps = puzzle<LampSelector>();
    for (int i = 1; i < setting; ++i) lamps.clickFun(dial);
    lamps.clickFun(3);
    EXPECT_EQ(frameOf("puzz.m" + std::to_string(m)), 2) << "m" << m << " reads \"" << label << "\"";
  }
}

// An enter that lights nothing still answers: the button shows its press for a moment, then rests.
TEST_F(Level06Puzzles, EnterShowsItsPressEvenWhenNoLampLights) {
  visit("zoom14");
  puzzle<LampSelector>().clickFun(3);
  wait(200);
  EXPECT_NE(frameOf("puzz.s3"), 1);
  wait(400);
  EXPECT_EQ(frameOf("puzz.s3"), 1);
  for (int m = 1; m <= 8; ++m) EXPECT_EQ(frameOf("puzz.m" + std::to_string(m)), 1) << "m" << m;
}

TEST_F(Level06Puzzles, FourEntersLightAllLampsAndTheRevealFollowsTwoSecondsLater) {
  visit("zoom14");
  LampSelector& lamps = puzzle<LampSelector>();
  // A forward pass: A on 3, 5, 8, 12 and B on 3, 4, 6, 7.
  const int a[] = {2, 2, 3, 4};
  const int b[] = {2, 1, 2, 1};
  for (int step = 0; step < 4; ++step) {
    for (int i = 0; i < a[step]; ++i) lamps.clickFun(1);
    for (int i = 0; i < b[step]; ++i) lamps.clickFun(2);
    EXPECT_FALSE(Data::puzzlesolved[11]) << "before enter " << step + 1;
    lamps.clickFun(3);
  }
  EXPECT_TRUE(Data::puzzlesolved[11]);
  EXPECT_TRUE(inputOn());
  wait(1900);
  EXPECT_EQ(lamps.currentFrame(), 1);
  wait(400);
  EXPECT_EQ(lamps.currentFrame(), 3);
  EXPECT_NE(game().findPath("puzz.object7"), nullptr);
}

// --- the two buttons (zoom7) ---

// The lock's meter reads the presses that count: each press of the run so far, and after a spoilt
// run only the press that starts the next one.
TEST_F(Level06Puzzles, TheTwoButtonsMeterReadsThePressesThatCount) {
  struct Row {
    std::vector<int> presses;  // buttons in order
    std::string reads;
  };
  const std::vector<Row> rows{{{}, "presses: 0"},
                              {{1, 1}, "presses: 2"},
                              {{1, 2}, "presses: 1"},
                              {{1, 1, 1, 2, 2}, "presses: 5"},
                              {{1, 1, 1, 1}, "presses: 0"}};
  for (const Row& row : rows) {
    revisit("zoom7");
    PressCountLock& lock = puzzle<PressCountLock>();
    for (int b : row.presses) lock.clickFun11(b);
    DisplayObject* meter = game().findPath("puzz.m1");
    ASSERT_NE(meter, nullptr);
    ASSERT_TRUE(meter->look());
    EXPECT_EQ(meter->look()->captionAt(frameOf("puzz.m1")), row.reads) << row.presses.size() << " presses";
  }
}

// --- the ring board (zoom10) ---

const std::vector<int> kRingWay{2, 4, 3, 6, 3, 3, 2, 4, 3, 5, 4};

TEST_F(Level06Puzzles, TheRingGoalSolvesOnlyOnceTheRingNoteIsTaken) {
  for (bool noteTaken : {false, true}) {
    if (noteTaken) game().writeFlag("obj_taken6");
    revisit("zoom10");
    RingRotator& rings = puzzle<RingRotator>();
    for (int k : kRingWay) {
      rings.click_fun(k);
      wait(560);
    }
    const std::vector<int> goal{1, 1, 1, 2, 2, 3, 3, 2, 2, 1, 3, 3, 2, 2, 3, 3, 1, 1, 1};
    for (int c = 1; c <= 19; ++c) EXPECT_EQ(rings.pictureOf(c), goal[c - 1]) << "cell " << c;
    wait(300);
    EXPECT_EQ(Data::puzzlesolved[7], noteTaken);
  }
}

// --- the 16-slot sliding board (zoom9) ---

struct GlowRow {
  int pressed;
  std::set<int> glowing;  // the tile and its empty neighbours; none for an empty slot
};

TEST_F(Level06Puzzles, AFirstPressGlowsTheTileAndItsLegalDestinations) {
  const std::vector<GlowRow> rows{{2, {2, 1, 6}},     {3, {3, 4}},    {5, {5, 6}},    {7, {7, 6, 8}}, {9, {9, 10}},
                                  {11, {11, 10, 12}}, {13, {13, 14}}, {15, {15, 14}}, {16, {16}},     {1, {}},
                                  {10, {}},           {14, {}}};
  for (const GlowRow& row : rows) {
    revisit("zoom9");
    SlidePuzzle& board = puzzle<SlidePuzzle>();
    board.click_fun(row.pressed);
    std::set<int> glowing;
    for (int n = 1; n <= 16; ++n) {
      if (Clip* node = part("puzz.mc.a" + std::to_string(n)); node && node->glow) glowing.insert(n);
    }
    EXPECT_EQ(glowing, row.glowing) << "pressed " << row.pressed;
    EXPECT_EQ(board.selection().selected(), !row.glowing.empty()) << "pressed " << row.pressed;
  }
}

struct MoveRow {
  int from;
  int to;
  bool moves;
};

TEST_F(Level06Puzzles, TilesMoveOnlyIntoEmptyNeighboursAndOnlyTheTileIsSeenTravelling) {
  const std::vector<MoveRow> rows{{2, 1, true},    {2, 6, true},
                                  {7, 8, true},    {2, 3, false},  // 3 holds a tile: tiles never swap
                                  {15, 16, false}, {2, 4, false},  // 4 is empty but not a neighbour
                                  {5, 5, false}};
  for (const MoveRow& row : rows) {
    revisit("zoom9");
    SlidePuzzle& board = puzzle<SlidePuzzle>();
    const int picture = board.pictureOf(row.from);
    board.click_fun(row.from);
    board.click_fun(row.to);
    EXPECT_EQ(board.moving(), row.moves) << row.from << " to " << row.to;
    if (row.moves) {
      EXPECT_FALSE(part("puzz.mc.t1")->visible) << "the empty copy shows";
      EXPECT_TRUE(part("puzz.mc.t2")->visible);
      EXPECT_TRUE(game().findPath("puzz.hide_mc1")->visible);
    }
    wait(600);
    EXPECT_FALSE(board.moving());
    EXPECT_EQ(board.pictureOf(row.to), row.moves ? picture : board.pictureOf(row.to));
    if (row.moves) {
      EXPECT_EQ(board.pictureOf(row.from), 3);
    }
    for (int n = 1; n <= 16; ++n) EXPECT_FALSE(part("puzz.mc.a" + std::to_string(n))->glow) << "node " << n;
  }
}

}  // namespace
}  // namespace keyhole::level06
