// Openers: restore, the tap and its flag, the tap on the open frame, held parts, two stages.

#include "levelstate/Data.h"
#include "puzzles/OpenerClip.h"
#include "support/PuzzleFixture.h"

namespace keyhole::puzzletest {
namespace {

class OpenerClipTest : public PuzzleTest {
 protected:
  OpenerClip& opener(const std::string& name) { return *as<OpenerClip>(name); }
};

TEST_F(OpenerClipTest, TheTapWritesTheFlagAtOnceSoLeavingMidOpeningStillShowsItOpen) {
  start("zoom2");
  Data::enablefalse();  // whatever blocked input before: the open frame turns it on
  Data::enabletrue();
  tap("gameMc.door.mc");
  EXPECT_TRUE(Data::open[1]);
  EXPECT_EQ(stored("open1"), Value(true));
  EXPECT_TRUE(playedSounds().empty());          // "draw" is never heard
  EXPECT_EQ(opener("door").currentFrame(), 2);  // the tap's tick played one frame on
  Data::open[1] = false;
  tap("gameMc.door.mc");  // during the opening: the flag again, nothing else
  EXPECT_TRUE(Data::open[1]);
  EXPECT_EQ(opener("door").currentFrame(), 3);

  revisit("zoom2");
  EXPECT_EQ(opener("door").currentFrame(), 4);
  EXPECT_FALSE(opener("door").isPlaying());
}

struct RestoreCase {
  const char* name;
  int flag;
  int onEntry;       // frame shown on a visit with the flag set
  int afterLastTap;  // frame shown after a tap on the open frame
};

class OpenerRestoreTest : public OpenerClipTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(OpenerRestoreTest, EntryAndTheTapOnTheOpenFrame) {
  const RestoreCase c = GetParam();
  start("zoom2");
  OpenerClip* o = &opener(c.name);
  tap(std::string("gameMc.") + c.name + ".mc");
  frames(o->last() + 1);
  ASSERT_EQ(o->currentFrame(), o->last());
  // The part is still there on the open frame: the tap writes the flag again and plays past the
  // end to frame 1, which restores (or closes).
  Data::open[c.flag] = false;
  tap(std::string("gameMc.") + c.name + ".mc");
  EXPECT_TRUE(Data::open[c.flag]);
  frames(1);
  EXPECT_EQ(o->currentFrame(), c.afterLastTap);

  revisit("zoom2");
  EXPECT_EQ(opener(c.name).currentFrame(), c.onEntry);
}

INSTANTIATE_TEST_SUITE_P(Forms, OpenerRestoreTest,
                         ::testing::Values(RestoreCase{"door", 1, 4, 4}, RestoreCase{"hatch", 2, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenerClipTest, HeldObjectsAndHotspotsHideOnceSpentByPlayOrRestore) {
  start("zoom2");
  Data::obj_taken[8] = true;
  tap("gameMc.door.mc");
  tap("gameMc.hatch.mc");
  frames(4);
  EXPECT_FALSE(shown("door.object8"));  // reached by playing
  EXPECT_TRUE(shown("hatch.zoom7"));
  Data::obj_taken[9] = true;
  revisit("zoom2");
  EXPECT_FALSE(shown("door.object8"));  // reached by the restore jump
  tap("gameMc.hatch.mc");
  frames(3);
  EXPECT_EQ(opener("hatch").currentFrame(), 3);
  EXPECT_FALSE(shown("hatch.zoom7"));
}

TEST_F(OpenerClipTest, TwoStagesRestToTheMiddleThenOpenWithTheSecondTap) {
  start("zoom2");
  tap("gameMc.drawer.mc");
  EXPECT_TRUE(Data::open[3]);
  frames(4);
  EXPECT_EQ(opener("drawer").currentFrame(), 3);
  EXPECT_FALSE(opener("drawer").isPlaying());
  EXPECT_FALSE(Data::open[4]);

  revisit("zoom2");
  EXPECT_EQ(opener("drawer").currentFrame(), 3);
  tap("gameMc.drawer.mc");
  EXPECT_TRUE(Data::open[4]);
  EXPECT_EQ(stored("open4"), Value(true));
  frames(4);
  EXPECT_EQ(opener("drawer").currentFrame(), 5);

  revisit("zoom2");
  EXPECT_EQ(opener("drawer").currentFrame(), 5);
}

}  // namespace
}  // namespace keyhole::puzzletest
