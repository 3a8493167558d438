// One-shot scene animations: the flag before the play, the end on later visits, both extra forms.

#include "levelstate/Data.h"
#include "puzzles/OneShotAnim.h"
#include "support/PuzzleFixture.h"

namespace keyhole::puzzletest {
namespace {

// Checks one-shot clips by setting their condition flag, re-entering the view and counting frames.
// The fixture places three forms: a plain one, one with a rest frame and one that writes its
// solved flag late. A condition takes effect on the next visit, so each step is a flag, a revisit
// and then a look at the frame.
class OneShotAnimTest : public PuzzleTest {
 protected:
  OneShotAnim& anim(const std::string& name) { return *as<OneShotAnim>(name); }
};

TEST_F(OneShotAnimTest, TheFlagIsWrittenBeforeItPlaysSoLeavingMidwayFindsTheEnd) {
  start("zoom4");
  EXPECT_EQ(anim("slide").currentFrame(), 1);
  Data::obj_hit[11] = true;  // set while the view shows: nothing plays until the next visit
  frames(3);
  EXPECT_EQ(anim("slide").currentFrame(), 1);
  EXPECT_FALSE(Data::puzzlesolved[23]);

  revisit("zoom4");
  EXPECT_TRUE(Data::puzzlesolved[23]);
  EXPECT_EQ(stored("puzzlesolved23"), Value(true));
  EXPECT_EQ(anim("slide").currentFrame(), 2);
  // This reaches only frame 3 of 5, so frame 5 after the revisit comes from a jump and not from
  // playing out.
  frames(1);
  revisit("zoom4");
  EXPECT_EQ(anim("slide").currentFrame(), 5);
  EXPECT_FALSE(anim("slide").isPlaying());
  EXPECT_TRUE(shown("slide.main3"));
}

TEST_F(OneShotAnimTest, TheRestFormStopsOnItsRestFrameUntilTheSecondCondition) {
  start("zoom4");
  Data::obj_hit[12] = true;
  revisit("zoom4");
  // Four frames would be enough to pass frame 3, so standing there shows a real stop.
  frames(4);
  EXPECT_EQ(anim("restslide").currentFrame(), 3);
  EXPECT_FALSE(anim("restslide").isPlaying());
  revisit("zoom4");
  EXPECT_EQ(anim("restslide").currentFrame(), 3);
  Data::obj_hit[13] = true;
  revisit("zoom4");
  EXPECT_EQ(anim("restslide").currentFrame(), 5);
}

TEST_F(OneShotAnimTest, TheLateFlagFormWritesItsFlagOnItsFrame) {
  start("zoom4");
  Data::obj_hit[14] = true;
  revisit("zoom4");
  EXPECT_EQ(anim("lateslide").currentFrame(), 2);
  // Unlike the plain form, the flag is still unset while frame 2 shows; it comes with frame 3.
  EXPECT_FALSE(Data::puzzlesolved[25]);
  frames(1);
  EXPECT_EQ(anim("lateslide").currentFrame(), 3);
  EXPECT_TRUE(Data::puzzlesolved[25]);
  EXPECT_EQ(stored("puzzlesolved25"), Value(true));
  revisit("zoom4");
  EXPECT_EQ(anim("lateslide").currentFrame(), 3);
}

}  // namespace
}  // namespace keyhole::puzzletest
