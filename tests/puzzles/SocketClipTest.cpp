// Drop-target sockets: restore in every form, middle-frame actions only while playing.

#include "levelstate/Data.h"
#include "puzzles/SocketClip.h"
#include "support/PuzzleFixture.h"

namespace keyhole::puzzletest {
namespace {

// Each test writes progress flags straight into Data's static arrays and then enters the view, so
// the frames it checks come from the restore alone. One test plays a socket forward instead and
// counts the finale starts. Sockets and their slots are read by frame number: in the slotted
// sockets here a filled slot rests on 3 and an empty one on 1.
class SocketClipTest : public PuzzleTest {
 protected:
  SocketClip& socket(const std::string& name) { return *as<SocketClip>(name); }
  int slotFrame(const std::string& socketName, int k) {
    return clip(socketName + ".s" + std::to_string(k))->currentFrame();
  }
};

TEST_F(SocketClipTest, ASingleSocketRestoresFilledWithTakenObjectsHidden) {
  start("zoom3");
  EXPECT_EQ(socket("zm2").currentFrame(), 1);
  Data::obj_hit[2] = true;
  Data::obj_taken[1] = true;
  // Input is switched off first, so the check at the end proves that the restore switches it on
  // again.
  Data::enablefalse();
  revisit("zoom3");
  EXPECT_EQ(socket("zm2").currentFrame(), 4);
  EXPECT_FALSE(shown("zm2.object1"));
  EXPECT_TRUE(inputOn());
}

TEST_F(SocketClipTest, SlotsRestoreWithoutRepeatingMiddleFrameActions) {
  start("zoom3");
  Data::obj_hit[6] = true;
  revisit("zoom3");
  EXPECT_EQ(slotFrame("zm6", 1), 3);
  EXPECT_EQ(slotFrame("zm6", 2), 1);  // the empty slot still takes its drop
  EXPECT_EQ(socket("zm6").currentFrame(), 1);

  Data::obj_hit[7] = true;
  Data::puzzlesolved[9] = true;
  revisit("zoom3");
  EXPECT_EQ(socket("zm6").currentFrame(), 5);
  EXPECT_FALSE(shown("zm6.zoom19"));
  // Running on for a few frames gives a finale that was wrongly started the time to show up in the
  // count.
  frames(5);
  EXPECT_EQ(CountingAnim::starts()["zm21"], 0);  // restored: the finale is not started again
}

TEST_F(SocketClipTest, AFullStateWithFurtherNeedsWaitsForThem) {
  start("zoom3");
  Data::obj_hit[6] = true;
  Data::obj_hit[7] = true;
  revisit("zoom3");
  EXPECT_EQ(socket("zm6").currentFrame(), 5);
  EXPECT_EQ(socket("shelf").currentFrame(), 1) << "both slots filled, obj_taken40 still unset";
  EXPECT_EQ(slotFrame("shelf", 1), 3);
  EXPECT_EQ(slotFrame("shelf", 2), 3);
  // The shelf shares its two slots' flags with zm6, so obj_taken40 is the one condition that
  // changes between the two visits.
  Data::obj_taken[40] = true;
  revisit("zoom3");
  EXPECT_EQ(socket("shelf").currentFrame(), socket("shelf").totalFrames());
}

TEST_F(SocketClipTest, PlayingThroughTheMiddleFrameRunsItsActionOnce) {
  start("zoom3");
  // What the drop rules do once both slots are filled.
  Data::obj_hit[6] = Data::obj_hit[7] = true;
  socket("zm6").gotoAndPlay(2);
  // Six frames are more than the way from 2 to 5, so a socket that ran past its rest frame or
  // repeated the action would be caught.
  frames(6);
  EXPECT_EQ(socket("zm6").currentFrame(), 5);
  EXPECT_EQ(CountingAnim::starts()["zm21"], 1);
  EXPECT_TRUE(shown("zm6.zoom19"));  // puzzlesolved9 unset
}

TEST_F(SocketClipTest, StagedAndSixSlotForms) {
  start("zoom3");
  Data::obj_hit[8] = true;
  // Flags 10 to 15 belong to slots 1 to 6 of zm9. Setting 10 to 14 fills five of them, and the
  // socket has to stay on frame 1 until 15 is set as well.
  for (int n = 10; n <= 14; ++n) Data::obj_hit[n] = true;
  Data::enablefalse();
  revisit("zoom3");
  EXPECT_EQ(socket("zm8").currentFrame(), 3);  // the rest frame after the first item
  EXPECT_TRUE(inputOn());
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(slotFrame("zm9", k), 3) << k;
  EXPECT_EQ(slotFrame("zm9", 6), 1);
  EXPECT_EQ(socket("zm9").currentFrame(), 1);

  Data::obj_hit[9] = true;
  Data::obj_hit[15] = true;
  revisit("zoom3");
  EXPECT_EQ(socket("zm8").currentFrame(), 5);
  EXPECT_EQ(socket("zm9").currentFrame(), 2);
}

}  // namespace
}  // namespace keyhole::puzzletest
