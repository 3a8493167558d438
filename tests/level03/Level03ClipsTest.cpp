// Level 3's scene clips on their views, as a saved game or a player meets them: the monkey `zm1`
// with its two tap parts, the skeleton `zm11`, the button panel `zm6` (sockets, then the board) and
// the altar `zm3` that ends the level; the shed, the opener whose resting frame puzzle 11 opens, and
// the box of five wheels, whose first wheel waits for the garden note; the panel's mirror in the hall.

#include <string>
#include <utility>
#include <vector>

#include "level03/support/Level03Fixture.h"
#include "levels/level03/Level03Tables.h"
#include "levelstate/Data.h"
#include "tests/support/DropRows.h"

namespace keyhole::level03 {
namespace {

class Level03Clips : public Level03Test {};

// Goes through the monkey's two resting frames, 1 before the banana and 37 after it, and shows
// that a tap's own flag changes neither.
TEST_F(Level03Clips, TheMonkeyDancesUntilTheBananaThenOffersItsBoxOnEveryVisit) {
  newGameOn("zoom15");
  run("tap zm1.mc");
  EXPECT_TRUE(Data::flag("open25"));
  wait(400);
  // Caught in mid-dance at 400 ms; the further 1200 ms below are enough for the clip to get back
  // to frame 1.
  EXPECT_GT(frameOf("zm1"), 2);
  wait(1200);
  EXPECT_EQ(frameOf("zm1"), 1) << "the dance comes back to rest";
  Data::setFlag("obj_hit1", true);
  // The flag was set behind the clip's back, so the view is entered again to make the clip choose
  // its resting frame from it.
  revisit("zoom15");
  EXPECT_EQ(frameOf("zm1"), 37) << "after the banana it rests holding the box";
  run("tap zm1.mc\nwait 600");
  EXPECT_TRUE(Data::flag("open10"));
  EXPECT_EQ(frameOf("zm1"), 45);
  revisit("zoom15");
  // open10 is set by now and the clip had played on to 45, yet entering the view puts it back to
  // 37.
  EXPECT_EQ(frameOf("zm1"), 37) << "the resting test is the banana alone";
}

TEST_F(Level03Clips, TheSkeletonShowsItsBonesAndStandsOnceAllFourAreIn) {
  newGameOn("main3");
  // Bones one and three, leaving gaps at two and four, so a slot that read its neighbour's flag
  // would show up.
  Data::setFlag("obj_hit11", true);
  Data::setFlag("obj_hit13", true);
  revisit("main3");
  EXPECT_EQ(frameOf("zm11"), 1);
  // A filled slot rests on its last frame, read from the clip itself so that the check holds for
  // any length.
  EXPECT_EQ(frameOf("zm11.s1"), part("zm11.s1")->totalFrames());
  EXPECT_EQ(frameOf("zm11.s2"), 1);
  run("tap zm11.mc");
  EXPECT_TRUE(Data::flag("open23"));
  wait(1500);
  EXPECT_EQ(frameOf("zm11"), 1) << "the rattle comes back to rest";
  // Checked after the rattle, because the parent clip playing through its frames must not reset
  // the slots inside it.
  EXPECT_EQ(frameOf("zm11.s3"), part("zm11.s3")->totalFrames()) << "the placed bones still show";
  Data::setFlag("obj_hit12", true);
  Data::setFlag("obj_hit14", true);
  revisit("main3");
  EXPECT_EQ(frameOf("zm11"), 38);
  EXPECT_TRUE(part("zm11.main4") != nullptr && part("zm11.main4")->visible) << "the way to the garden";
}

TEST_F(Level03Clips, TheButtonPanelIsSocketsUntilAllFourButtonsThenTheBoard) {
  newGameOn("zoom23");
  // Sockets s1 to s4 go with obj_hit6 to obj_hit9 in order, so the fourth is the empty one here.
  for (const char* f : {"obj_hit6", "obj_hit7", "obj_hit8"}) Data::setFlag(f, true);
  revisit("zoom23");
  EXPECT_EQ(frameOf("zm6"), 1) << "three buttons: no board";
  EXPECT_EQ(frameOf("zm6.s3"), part("zm6.s3")->totalFrames());
  EXPECT_EQ(frameOf("zm6.s4"), 1);
  Data::setFlag("obj_hit9", true);
  revisit("zoom23");
  ASSERT_EQ(frameOf("zm6"), 2) << "all four: the board";
  // The first step waits for the panel's clue (object 31): without it v1 sets the counter back.
  run("tap zm6.v1\ntap zm6.v3\ntap zm6.v4\ntap zm6.v2\ntap zm6.v2\ntap zm6.v1\ntap zm6.v4\nwait 600");
  EXPECT_FALSE(Data::flag("puzzlesolved14"));
  // Item 19 is given by a direct call, with no tap on the object in its view, so the test can stay
  // on the panel.
  ASSERT_TRUE(game().clickFunction(19, "obj_taken31"));
  wait(550);
  run("tap zm6.v1\ntap zm6.v3\ntap zm6.v4\ntap zm6.v2\ntap zm6.v2\ntap zm6.v1\ntap zm6.v4");
  EXPECT_TRUE(Data::flag("puzzlesolved14"));
  EXPECT_EQ(testsupport::unitsHeld(game(), 19), 0) << "the clue is used up";
  // The solved flag is set with the last tap, but the panel keeps showing the board for a while;
  // frame 3 comes within the 600 ms waited next.
  EXPECT_EQ(frameOf("zm6"), 2);
  wait(600);
  EXPECT_EQ(frameOf("zm6"), 3);
  revisit("zoom23");
  // This time frame 3 is chosen from puzzlesolved14 on entering the view, with no taps before it.
  EXPECT_EQ(frameOf("zm6"), 3);
}

TEST_F(Level03Clips, TheHallsMirrorOfThePanelShowsItsSocketsItsBoardAndItsSolvedLook) {
  newGameOn("main1");
  Data::setFlag("obj_hit7", true);
  // The mirror is checked after leaving the hall and coming back, so that it picks up flags set
  // while it was on show.
  visit("main2");
  visit("main1");
  EXPECT_EQ(frameOf("mirror"), 1);
  // obj_hit7 is the second socket's flag, so s2 is lit and s1, whose flag is obj_hit6, stays on
  // frame 1.
  EXPECT_EQ(frameOf("mirror.s2"), 2) << "the socket filled on the panel";
  EXPECT_EQ(frameOf("mirror.s1"), 1);
  for (const char* f : {"obj_hit6", "obj_hit8", "obj_hit9"}) Data::setFlag(f, true);
  visit("main2");
  visit("main1");
  EXPECT_EQ(frameOf("mirror"), 2) << "all four buttons: the full panel";
  Data::setFlag("puzzlesolved14", true);
  visit("main2");
  visit("main1");
  EXPECT_EQ(frameOf("mirror"), 3);
}

TEST_F(Level03Clips, TheShedRestsOpenOncePuzzleElevenIsSolvedTappedOrNot) {
  newGameOn("main4");
  EXPECT_EQ(frameOf("shed"), 1);
  run("tap shed.mc\nwait 200");
  EXPECT_TRUE(Data::flag("open11"));
  EXPECT_EQ(frameOf("shed"), 2) << "the tap opens it to its frame 2";
  revisit("main4");
  // open11 is still set from the tap; puzzlesolved11, set next, is what brings the resting frame
  // 3.
  EXPECT_EQ(frameOf("shed"), 1) << "its own flag does not keep it open";
  Data::setFlag("puzzlesolved11", true);
  revisit("main4");
  EXPECT_EQ(frameOf("shed"), 3);
}

TEST_F(Level03Clips, TheBoxOfFiveWheelsTurnsItsFirstWheelOnlyOnceTheGardenNoteWasRead) {
  newGameOn("zoom22");
  run("tap lock.s1\ntap lock.s2");
  EXPECT_EQ(frameOf("lock.m1"), 1) << "the first wheel waits for the note";
  EXPECT_EQ(frameOf("lock.m2"), 2) << "the others turn";
  DisplayObject* skip = game().findPath("lock.skip");
  // Either form passes: the clip may be absent from the lock or be there but hidden.
  EXPECT_TRUE(skip == nullptr || !skip->visible) << "no skip button without the shell";
  Data::setFlag("Clue21_saw", true);
  // The note's flag is set while the lock is on show, so the view is entered afresh before the
  // first wheel is tried again.
  revisit("zoom22");
  run("tap lock.s1");
  EXPECT_EQ(frameOf("lock.m1"), 2);
}

TEST_F(Level03Clips, AContinuedGameWithTheSkullOnTheAltarEndsAsSoonAsTheGardenShows) {
  newGameOn("main1");
  Data::setFlag("obj_hit3", true);
  // The ten seeds, obj_taken16 to obj_taken25, which the altar needs along with the skull.
  for (int n = 16; n <= 25; ++n) Data::setFlag("obj_taken" + std::to_string(n), true);
  visit("main4");
  wait(100);
  // No tap or drag was made: entering the garden with these flags is enough to reach the end.
  EXPECT_EQ(game().currentLabel(), "end");
}

}  // namespace
}  // namespace keyhole::level03
