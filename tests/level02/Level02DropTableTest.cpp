// Level 2's drop chain row by row, off the walkthrough's path: each row holds its items, enters its
// view, plays the drags a player would and checks what the row fills, what it takes and what the
// inventory shows afterwards; then the releases that meet two rows at once.

#include <string>
#include <vector>

#include "level02/support/Level02Fixture.h"
#include "levelstate/Data.h"
#include "platform/host/FrameLoop.h"
#include "tests/support/DropRows.h"

namespace keyhole::level02 {
namespace {

using testsupport::DropRow;
using testsupport::unitsHeld;

// Item numbers as the inventory counts them; the drag lines in the rows spell out the same
// numbers, so a change here must be made in those scripts too.
constexpr int kPumpkin = 19;
constexpr int kSpider = 13;
constexpr int kRedStone = 14;
constexpr int kKnife = 4;
// The same number the fixture's restart() sets its spare object counter to: from 50 on, no view of
// level 2 places an object.
constexpr int kSpareObject = 50;

// Adds a release at a free point. The rows' drag steps name a clip to drop on, which cannot
// express a point between two clips.
class Level02DropTable : public Level02Test {
 protected:
  // Presses the slot of `item`, moves the picture to (x, y) and lets go there.
  void releaseAt(int item, double x, double y) {
    // The slot is looked up from the item at each call, because an item's slot number changes when
    // a slot before it empties.
    InventorySlot* s = game().inventory().slot(game().inventory().getspace(item));
    // A failed assertion here leaves this helper but not the calling test, which goes on to its
    // own checks.
    ASSERT_NE(s, nullptr) << "item " << item;
    Rect b = s->bounds();
    double sx = b.x + b.w / 2, sy = b.y + b.h / 2;
    // The press has to land on the slot to lift its item, hence the centre of its bounds; move and
    // release then share one point, so the drop is judged exactly at (x, y).
    loop_->queuePointerDown(sx, sy);
    loop_->queuePointerMove(x, y);
    loop_->queuePointerUp(x, y);
    // The three events are merely queued until frames run, so the caller may check flags and units
    // as soon as this returns.
    frames(2);
  }
};

TEST_F(Level02DropTable, EachRowFillsTakesAndShowsWhatItShould) {
  // Each row gives, in order: its title, the view, flags set beforehand, units held, the script,
  // flags the script must set, units left, counter texts shown, and an extra check or none. In the
  // first row two red stones are held, one drag sets obj_hit1, one stone is left and its counter
  // reads "1".
  const std::vector<DropRow> rows{
      {"the first of two red stones keeps the other and its counter",
       "main1",
       {},
       {{kRedStone, 2}},
       "drag 14 zm1",
       {"obj_hit1"},
       {{kRedStone, 1}},
       {{kRedStone, "1"}},
       {}},
      {"the second red stone empties its slot",
       "main1",
       {"obj_hit1"},
       {{kRedStone, 1}},
       "drag 14 zm2",
       {"obj_hit2"},
       {{kRedStone, 0}},
       {},
       {}},
      {"a red stone on the filled socket goes back to its slot",
       "main1",
       {"obj_hit1"},
       {{kRedStone, 1}},
       "drag 14 zm1",
       {},
       {{kRedStone, 1}},
       {{kRedStone, "1"}},
       [&] { EXPECT_EQ(frameOf("zm1"), 12) << "the filled socket shows its end"; }},
      {"the skull wakes the stencil and leaves it stopped on its active frame",
       "zoom16",
       {},
       {{7, 1}},
       "drag 7 zm3\nwait 300",
       {"obj_hit3"},
       {{7, 0}},
       {},
       [&] {
         // Frame 1 is the dormant stencil. The script's 300 ms wait comes first, so a clip that
         // ran on instead of stopping would be past 2 by now.
         EXPECT_EQ(frameOf("zm3"), 2);
         // The box starts at 7 and moves on one frame for each shape done, reaching 11 when the
         // fourth solves the stencil.
         EXPECT_EQ(frameOf("zm3.box"), 7) << "the first shape is asked";
       }},
      {"a button in the left post",
       "zoom18",
       {},
       {{16, 2}},
       "drag 16 zm4\nwait 400",
       {"obj_hit4"},
       {{16, 1}},
       {{16, "1"}},
       [&] { EXPECT_EQ(frameOf("zm4"), 6); }},
      {"the hammer cracks the big bone",
       "iner2",
       {},
       {{8, 1}},
       "drag 8 zm23",
       {"obj_hit23"},
       {{8, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm23"), 2); }},
      {"the knife's first use keeps it",
       "iner4",
       {},
       {{kKnife, 1}},
       "drag 4 zm24",
       {"obj_hit24"},
       {{kKnife, 1}},
       {},
       {}},
      {"the knife's second use takes it",
       "iner6",
       {"obj_hit24"},
       {{kKnife, 1}},
       "drag 4 zm25",
       {"obj_hit25"},
       {{kKnife, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm25"), 2); }},
      {"the knife on a socket it already opened does nothing",
       "iner4",
       {"obj_hit24"},
       {{kKnife, 1}},
       "drag 4 zm24",
       {},
       {{kKnife, 1}},
       {},
       {}},
      {"a pumpkin over the third holder only fills the third",
       "main4",
       {},
       {{kPumpkin, 2}},
       "drag 19 zm6.s3",
       {"obj_hit8"},
       {{kPumpkin, 1}},
       {{kPumpkin, "1"}},
       [&] {
         // Two pumpkins are held, so a second holder could have been filled by the same release;
         // this flag and the one unit left show that it was not.
         EXPECT_FALSE(Data::flag("obj_hit6"));
         // One of the four flags obj_hit6 to obj_hit9 is set here. The next row starts with three
         // of them, and its drop sets the last and moves the gate off frame 1.
         EXPECT_EQ(frameOf("zm6"), 1) << "the gate waits for four";
       }},
      {"the fourth pumpkin opens the gate",
       "main4",
       {"obj_hit6", "obj_hit7", "obj_hit8"},
       {{kPumpkin, 1}},
       "drag 19 zm6.s4",
       {"obj_hit9"},
       {{kPumpkin, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm6"), 2); }},
      {"four coins open the plate",
       "zoom9",
       {},
       {{17, 4}},
       "drag 17 zm11.s1\ndrag 17 zm11.s2\ndrag 17 zm11.s3\ndrag 17 zm11.s4",
       {"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14"},
       {{17, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm11"), 2); }},
      {"three bones fill the bone box",
       "zoom27",
       {},
       {{18, 3}},
       "drag 18 zm15.s1\ndrag 18 zm15.s2\ndrag 18 zm15.s3",
       {"obj_hit15", "obj_hit16", "obj_hit17"},
       {{18, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm15"), 2); }},
      {"three spiders leave the shelf shut while its bones lie there",
       "zoom26",
       {},
       {{kSpider, 3}},
       "drag 13 zm18.s1\ndrag 13 zm18.s2\ndrag 13 zm18.s3\nwait 1000",
       {"obj_hit18", "obj_hit19", "obj_hit20"},
       {{kSpider, 0}},
       {},
       [&] {
         // The script has waited a second, so the shelf is shut and not just late. The next row
         // sets obj_taken26 to obj_taken28 first, and there the last spider does open it.
         EXPECT_EQ(frameOf("zm18"), 1);
         // The slots play their own frames whether or not the shelf around them opens.
         EXPECT_EQ(frameOf("zm18.s3"), 20) << "each slot shows its bone";
       }},
      {"the last spider opens a shelf already emptied",
       "zoom26",
       {"obj_hit18", "obj_hit19", "obj_taken26", "obj_taken27", "obj_taken28"},
       {{kSpider, 1}},
       "drag 13 zm18.s3",
       {"obj_hit20"},
       {{kSpider, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm18"), 2); }},
      {"two eyes open the mask",
       "zoom14",
       {},
       {{15, 2}},
       "drag 15 zm21.s1\ndrag 15 zm21.s2",
       {"obj_hit21", "obj_hit22"},
       {{15, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm21"), 2); }},
      {"the second ivory on the first holder does nothing",
       "zoom8",
       {},
       {{10, 1}},
       "drag 10 zm26.s1",
       {},
       {{10, 1}},
       {},
       [&] { EXPECT_FALSE(Data::flag("obj_hit26")); }},
      {"the last ivory opens the stand 100 ms later, not at once",
       "zoom8",
       {"obj_hit26", "obj_hit27"},
       {{11, 1}},
       "drag 11 zm26.s3\nexpect frame zm26 1\nwait 150",
       {"obj_hit28"},
       {{11, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm26"), 2); }},
  };
  // The extra checks capture the fixture by reference, so the rows are run here, inside the test
  // body, against the same game the drags act on.
  testsupport::runDropRows(dropWorld(), rows, kSpareObject);
}

// One release over both red stone sockets: with two stones both fill; with one, the first row takes
// the last unit and the second finds nothing left to use.
TEST_F(Level02DropTable, OneReleaseOverBothSocketsUsesOnlyWhatIsHeld) {
  // Both cases end with no stone held: two stones minus two sockets filled, or one stone minus
  // one.
  struct Case {
    int held;
    bool secondFilled;
  };
  for (Case c : {Case{2, true}, Case{1, false}}) {
    SCOPED_TRACE(c.held);
    // Clears the flags of the case before; otherwise the one-stone case would start with obj_hit2
    // already set and fail its check.
    restart();
    hold(kRedStone, c.held);
    visit("main1");
    Rect a = game().findPath("zm1")->bounds();
    Rect b = game().findPath("zm2")->bounds();
    // The release point below lies in the gap between the sockets, so the first must end before
    // the second begins.
    ASSERT_LT(a.x + a.w, b.x);
    // Halfway across the gap: if the first socket ended at 140 and the second began at 160, x
    // would be 150. The pointer is then inside neither socket's bounds, so the rows must be met by
    // the dragged picture's extent. The height is the first socket's middle, which counts on the
    // two lying about level.
    releaseAt(kRedStone, (a.x + a.w + b.x) / 2, a.y + a.h / 2);
    EXPECT_TRUE(Data::flag("obj_hit1"));
    // The first row has used a unit by the time the second is tried, so obj_hit2 depends on a
    // stone being left.
    EXPECT_EQ(Data::flag("obj_hit2"), c.secondFilled);
    EXPECT_EQ(unitsHeld(game(), kRedStone), 0);
  }
}

}  // namespace
}  // namespace keyhole::level02
