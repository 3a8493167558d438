// Holders restore their objects and turn input on; cursor clips rest or play.

#include "levelstate/Data.h"
#include "puzzles/CursorClip.h"
#include "puzzles/ObjectHolder.h"
#include "support/PuzzleFixture.h"

namespace keyhole::puzzletest {
namespace {

using ObjectHolderTest = PuzzleTest;

// Sets flags in Data, enters or re-enters a view, then reads what the placed clips show. The flags
// are set before the visit because the holders are checked for what they restore on entry. The
// cursor clips are stepped frame by frame instead.
TEST_F(ObjectHolderTest, AHolderTurnsInputOnAndHidesWhatWasTaken) {
  start("main1");
  Data::obj_taken[3] = true;
  // Input is turned off first, so finding it on after the visit proves that the visit did it.
  Data::enablefalse();
  visit("zoom4");
  EXPECT_TRUE(inputOn());
  EXPECT_FALSE(shown("shelf.object3"));
  EXPECT_TRUE(shown("shelf.object5"));
  EXPECT_EQ(clip("box")->currentFrame(), 1);

  Data::obj_taken[13] = true;
  revisit("zoom4");
  EXPECT_EQ(clip("box")->currentFrame(), 2);  // the emptied look
  EXPECT_EQ(clip("shelf")->currentFrame(), 1);
}

TEST_F(ObjectHolderTest, CursorClipsRestOrPlayOn) {
  start("zoom4");
  CursorClip& lamp = *as<CursorClip>("lamp");
  CursorClip& torch = *as<CursorClip>("torch");
  EXPECT_TRUE(lamp.buttonMode);
  EXPECT_TRUE(torch.buttonMode);
  frames(1);
  EXPECT_EQ(lamp.currentFrame(), 1);
  EXPECT_EQ(torch.currentFrame(), 2);
  lamp.play();
  frames(2);
  // From rest on frame 1, two frames reach 3 and the next wraps to 1, where two more change
  // nothing.
  EXPECT_EQ(lamp.currentFrame(), 3);
  frames(1);
  EXPECT_EQ(lamp.currentFrame(), 1);
  frames(2);
  EXPECT_EQ(lamp.currentFrame(), 1);  // stopped again at rest
}

}  // namespace
}  // namespace keyhole::puzzletest
