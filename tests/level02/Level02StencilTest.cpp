// Level 2's shape stencil as the level places it (`zm3` on "zoom16", woken by the skull): the four
// shapes in the order its box asks them, the third counted only once the drawing in the study was
// seen, lamps outside the asked shape ignored, and the hammer on its solved end.

#include <string>
#include <vector>

#include "level02/support/Level02Fixture.h"
#include "levelstate/Data.h"

namespace keyhole::level02 {
namespace {

const std::vector<int> kFirst{2, 3, 5, 7, 8};
const std::vector<int> kSecond{1, 2, 3, 5, 7, 8, 9};
const std::vector<int> kThird{2, 4, 6, 8};
const std::vector<int> kFourth{1, 2, 5, 8, 9};

class Level02Stencil : public Level02Test {
 protected:
  // A new game with the skull dropped on the stencil.
  void wake(bool drawingSeen) {
    restart();
    hold(7);
    if (drawingSeen) Data::setFlag("Clue15_saw", true);
    visit("zoom16");
    ASSERT_EQ(frameOf("zm3"), 1) << "dormant before the skull";
    run("drag 7 zm3");
    ASSERT_EQ(frameOf("zm3"), 2);
  }
  void light(const std::vector<int>& lamps) {
    std::string text;
    for (int k : lamps) text += "tap zm3.s" + std::to_string(k) + "\n";
    run(text);
  }
  // One shape lit, then the lamps' reset waited for.
  void shape(const std::vector<int>& lamps) {
    light(lamps);
    wait(250);
  }
  int box() const { return frameOf("zm3.box"); }
};

TEST_F(Level02Stencil, TheFourShapesInTheBoxsOrderSolveIt) {
  wake(true);
  EXPECT_EQ(box(), 7);
  const std::vector<std::pair<std::vector<int>, int>> steps{{kFirst, 4}, {kSecond, 2}, {kThird, 1}};
  int expectBox = 7;
  for (const auto& [lamps, mark] : steps) {
    shape(lamps);
    EXPECT_EQ(box(), ++expectBox);
    EXPECT_EQ(frameOf("zm3.ss" + std::to_string(mark)), 2) << "mark " << mark;
    EXPECT_EQ(frameOf("zm3.s2"), 1) << "the lamps went dark again";
  }
  light(kFourth);
  EXPECT_TRUE(Data::flag("puzzlesolved6"));
  EXPECT_FALSE(inputOn()) << "input waits for the solved end";
  wait(250);
  EXPECT_EQ(frameOf("zm3"), 3);
  EXPECT_TRUE(inputOn());
  EXPECT_NE(game().findPath("zm3.object8"), nullptr) << "the hammer lies on the solved stencil";
}

TEST_F(Level02Stencil, ShapesCountOnlyWhenTheirOwnLampsAreLit) {
  struct Case {
    const char* what;
    bool drawingSeen;
    std::vector<std::vector<int>> before;  // shapes done first
    std::vector<int> lamps;                // then lit
    int box;                               // the box afterwards
  };
  const std::vector<Case> cases{
      {"a lamp outside the first shape neither counts nor resets", true, {}, {4, 6, 2, 3, 5, 7}, 7},
      {"the first shape with two extra lamps", true, {}, {4, 2, 3, 6, 5, 7, 8}, 8},
      {"the second shape is not the first's lamps plus one", true, {kFirst}, {1, 2, 3, 5, 7, 8}, 8},
      {"the third waits while the drawing is unseen", false, {kFirst, kSecond}, {2, 4, 6, 8, 1, 3, 5, 7, 9}, 9},
      {"the third and fourth in one tap", true, {kFirst, kSecond}, {1, 2, 4, 5, 6, 9, 8}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wake(c.drawingSeen);
    for (const auto& s : c.before) shape(s);
    light(c.lamps);
    EXPECT_EQ(box(), c.box);
    EXPECT_EQ(Data::flag("puzzlesolved6"), c.box == 11);
  }
}

TEST_F(Level02Stencil, LeavingAsksTheFirstShapeAgainAndTheSolvedEndStays) {
  wake(true);
  shape(kFirst);
  shape(kSecond);
  revisit("zoom16");
  EXPECT_EQ(frameOf("zm3"), 2) << "awake at once: the skull stays in";
  EXPECT_EQ(box(), 7);
  EXPECT_EQ(frameOf("zm3.ss4"), 1);
  Data::setFlag("puzzlesolved6", true);
  Data::setFlag("obj_taken8", true);
  revisit("zoom16");
  EXPECT_EQ(frameOf("zm3"), 3);
  DisplayObject* hammer = game().findPath("zm3.object8");
  EXPECT_TRUE(hammer == nullptr || !hammer->visible) << "a hammer already taken is gone";
}

}  // namespace
}  // namespace keyhole::level02
