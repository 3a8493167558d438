// Level 7's drop chain as a player meets it, with no shell: every drop row (the skulls filling the
// first empty socket, ants and bones the socket they are released over, the magic liquid leaving
// at its fifth bowl, eyes one per pumpkin) and the delayed group checks, which read the flags one
// second after every release of their item and start their group only while its view still shows.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "level07/Level07Fixture.h"
#include "levels/level07/Level07Tables.h"
#include "levelstate/Data.h"
#include "tests/support/DropRows.h"

namespace keyhole::level07 {
namespace {

using testsupport::DropRow;

// Both tables below pass this number on, so a row added on a view that places object 50 needs
// another spare here.
constexpr int kSpareObject = 50;  // obj_taken50 on: objects no view of these rows places

// The two helpers build the closing check of a row: they run nothing themselves but return a
// function that is called once the row's script has been played.
class Level07Drops : public Level07Test {
 protected:
  // The path is captured by value because the returned function outlives this call; a reference to
  // the parameter would dangle by the time the row is played. The captured test object must
  // outlive the rows, which holds as they are locals of a test body.
  std::function<void()> frameIs(std::string path, int frame) {
    return [this, path, frame] { EXPECT_EQ(frameOf(path), frame) << path; };
  }
  // Enters the view anew before reading the frame, so the result comes from the view's set-up on
  // the stored flags and not from a clip that was left playing. With main1, zm1 and 2 it proves
  // that two placed skulls show as a finished group even though the Hall was left before their
  // check ran.
  std::function<void()> afterRevisit(std::string view, std::string path, int frame) {
    return [this, view, path, frame] {
      enterAfresh(view, "main2");
      EXPECT_EQ(frameOf(path), frame) << path << " on the next visit of " << view;
    };
  }
};

TEST_F(Level07Drops, EveryRowFillsItsTargetAndUsesWhatItShould) {
  // A row reads: title, view, flags already on, items held with their counts, script, flags the
  // script must turn on, counts left, count texts shown, closing check. The flag list does not
  // rule out further flags, so where a wrong target could fill, the closing check tests that flag
  // itself. In the fifth-bowl row the ant ends in inventory_mc.pos2, where the four-bowl row still
  // finds the liquid, so the gap must close.
  const std::vector<DropRow> rows{
      {"a skull over the second socket fills the first empty one",
       "main1",
       {},
       {{kSkull, 2}},
       "drag 14 zm1.s2\nexpect frame zm1.s2 1",
       {"obj_hit1"},
       {{kSkull, 1}},
       {{kSkull, "1"}},
       [] { EXPECT_FALSE(Data::obj_hit[2]); }},
      {"the horn opens the way to the Attic",
       "main2",
       {},
       {{kHorn, 1}},
       "drag 3 zm3\nwait 800\nexpect visible main3",
       {"obj_hit3"},
       {{kHorn, 0}},
       {},
       frameIs("zm3", 16)},
      {"the missing piece completes the torn note at once",
       "iner3",
       {},
       {{kNoteClue, 1}},
       "drag 7 zm4\nexpect visible zm4.object9",
       {"obj_hit4"},
       {{kNoteClue, 0}},
       {},
       frameIs("zm4", 2)},
      {"the missing piece anywhere else stays",
       "main2",
       {},
       {{kNoteClue, 1}},
       "drag 7 zm3",
       {},
       {{kNoteClue, 1}},
       {},
       [] { EXPECT_FALSE(Data::obj_hit[4]); }},
      {"an eye wakes the first pumpkin",
       "iner7",
       {},
       {{kEye, 1}},
       "drag 16 zm21\nwait 900\nexpect visible zm21.object31",
       {"obj_hit21"},
       {{kEye, 0}},
       {},
       frameIs("zm21", 18)},
      {"one eye per pumpkin",
       "iner8",
       {},
       {{kEye, 2}},
       "drag 16 zm22\ndrag 16 zm22",
       {"obj_hit22"},
       {{kEye, 1}},
       {{kEye, "1"}},
       {}},
      {"an eye for the third pumpkin", "iner9", {}, {{kEye, 1}}, "drag 16 zm23", {"obj_hit23"}, {{kEye, 0}}, {}, {}},
      {"an eye for the fourth pumpkin", "iner10", {}, {{kEye, 1}}, "drag 16 zm24", {"obj_hit24"}, {{kEye, 0}}, {}, {}},
      {"an ant fills the socket it is released over",
       "zoom10",
       {},
       {{kAnt, 1}},
       "drag 15 zm6.s2\nexpect frame zm6.s1 1",
       {"obj_hit7"},
       {{kAnt, 0}},
       {},
       [] { EXPECT_FALSE(Data::obj_hit[6]); }},
      {"a full ant box shows its lid closed on every visit, opened or not",
       "zoom10",
       {"obj_hit6", "obj_hit7", "obj_hit8", "open10"},
       {},
       "expect visible zm6.mc",
       {},
       {},
       {},
       frameIs("zm6", 2)},
      {"after the three-wheel lock the ant box shows its last frame",
       "zoom10",
       {"obj_hit6", "obj_hit7", "obj_hit8", "puzzlesolved3"},
       {},
       "",
       {},
       {},
       {},
       frameIs("zm6", 4)},
      {"the magic liquid stays after four bowls",
       "main4",
       {},
       {{kMagicLiquid, 1}},
       "drag 8 zm11.s1\ndrag 8 zm11.s3\ndrag 8 zm11.s2\ndrag 8 zm11.s5",
       {"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit15"},
       {{kMagicLiquid, 1}},
       {},
       frameIs("inventory_mc.pos2", kMagicLiquid)},
      {"the magic liquid leaves at its fifth bowl",
       "main4",
       {"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit15"},
       {{kMagicLiquid, 1}, {kAnt, 1}},
       "drag 8 zm11.s4",
       {"obj_hit14"},
       {{kMagicLiquid, 0}, {kAnt, 1}},
       {},
       frameIs("inventory_mc.pos2", kAnt)},
      {"a bone fills the socket it is released over",
       "zoom30",
       {},
       {{kBone, 2}},
       "drag 18 zm16.s3",
       {"obj_hit18"},
       {{kBone, 1}},
       {{kBone, "1"}},
       frameIs("zm16", 1)},
  };
  // Each row starts from a new game, so progress never carries over: the fifth-bowl row has to
  // switch on obj_hit11, 12, 13 and 15 itself.
  testsupport::runDropRows(dropWorld("main2"), rows, kSpareObject);
}

// The waits bracket the delay from both sides: 900 ms after the release the group must still rest
// on frame 1, and 200 ms later, at 1100 ms, it must have moved to frame 2. A shorter or longer
// delay fails one of the two.
TEST_F(Level07Drops, GroupChecksWaitASecondAndStartTheirGroupOnlyOnItsView) {
  // Rows that leave the view within the second expect the label to stay where the player went,
  // then look at the group on the next visit. With all five bowls wet but main2 on screen, the
  // liquid's check finds its flags complete and still must change nothing; zm11 shows frame 2 only
  // on entering main4.
  const std::vector<DropRow> rows{
      {"the second skull: the sockets play one second later",
       "main1",
       {},
       {{kSkull, 2}},
       "drag 14 zm1\nwait 1100\nexpect frame zm1 1\ndrag 14 zm1\nwait 900\nexpect frame zm1 1\nwait 200\nexpect frame "
       "zm1 2\nexpect visible zoom7\n"
       "expect visible zoom8",
       {"obj_hit1", "obj_hit2"},
       {{kSkull, 0}},
       {},
       {}},
      {"both skulls, then the Hall left within the second",
       "main1",
       {},
       {{kSkull, 2}},
       "drag 14 zm1\ndrag 14 zm1\ntap zoom2\nwait 1100\nexpect label zoom2",
       {"obj_hit2"},
       {},
       {},
       afterRevisit("main1", "zm1", 2)},
      {"the third ant: the box turns into a lid a second later",
       "zoom10",
       {"obj_hit6", "obj_hit7"},
       {{kAnt, 1}},
       "drag 15 zm6.s3\nwait 900\nexpect frame zm6 1\nwait 200\nexpect frame zm6 2\ntap zm6.mc\nwait 200\n"
       "expect frame zm6 3",
       {"obj_hit8", "open10"},
       {{kAnt, 0}},
       {},
       {}},
      {"the third ant, then back to the Cellar within the second",
       "zoom10",
       {"obj_hit6", "obj_hit7"},
       {{kAnt, 1}},
       "drag 15 zm6.s3\ntap backbtn\nwait 1100\nexpect label main2",
       {"obj_hit8"},
       {},
       {},
       afterRevisit("zoom10", "zm6", 2)},
      {"the fifth bowl: the bowls play a second later",
       "main4",
       {"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14"},
       {{kMagicLiquid, 1}},
       "drag 8 zm11.s5\nwait 900\nexpect frame zm11 1\nwait 200\nexpect frame zm11 2",
       {"obj_hit15"},
       {{kMagicLiquid, 0}},
       {},
       {}},
      {"the liquid released in the Cellar: its check finds the bowls dry",
       "main2",
       {},
       {{kMagicLiquid, 1}},
       "drag 8 zm3\nwait 1100",
       {},
       {{kMagicLiquid, 1}},
       {},
       afterRevisit("main4", "zm11", 1)},
      {"the liquid released off the bowls' view with every bowl wet: nothing moves",
       "main2",
       {"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14", "obj_hit15"},
       {{kMagicLiquid, 1}},
       "drag 8 zm3\nwait 1100\nexpect label main2",
       {},
       {{kMagicLiquid, 1}},
       {},
       afterRevisit("main4", "zm11", 2)},
      {"a release that fills nothing still schedules the check, which reads the flags when it runs",
       "main1",
       {"obj_hit1"},
       {{kSkull, 1}},
       "drag 14 zoom2\nexpect frame zm1 1",
       {},
       {{kSkull, 1}},
       {},
       [this] {
         // Set directly, after the release and without a second drop, so the one check already
         // waiting is the only thing that can move zm1. Had it read the flags at the release, it
         // would have seen obj_hit1 alone and left frame 1.
         Data::setFlag("obj_hit2", true);
         wait(1100);
         EXPECT_EQ(frameOf("zm1"), 2);
       }},
  };
  // Closing checks in this table may move the game on, by changing the view or letting time pass,
  // unlike the plain frame readings above.
  testsupport::runDropRows(dropWorld("main2"), rows, kSpareObject);
}

}  // namespace
}  // namespace keyhole::level07
