// Level 1's drop chain row by row, off the walkthrough's path: each row holds its items, enters its
// view, plays the drags a player would and checks what the row fills, what it takes and what the
// inventory shows afterwards.

#include <string>
#include <vector>

#include "level01/support/Level01Fixture.h"
#include "levelstate/Data.h"
#include "tests/support/DropRows.h"

namespace keyhole::level01 {
namespace {

using testsupport::DropRow;
using testsupport::unitsHeld;

constexpr int kClue = 21;  // the clue about the stand
constexpr int kShovel = 5;
constexpr int kButton = 27;  // counted: the counter shows from one unit on
constexpr int kLiquids[] = {23, 24, 25};
constexpr int kSpareObject = 50;  // obj_taken50 on: objects no view of these rows places

class Level01DropTable : public Level01Test {};

TEST_F(Level01DropTable, EachRowFillsTakesAndShowsWhatItShould) {
  const std::vector<DropRow> rows{
      {"the shovel opens the dirt patch even while a tap wobbles it",
       "main1",
       {},
       {{kShovel, 1}},
       "tap zm1.mc\nwait 200\ndrag 5 zm1\nwait 100",
       {"obj_hit1"},
       {{kShovel, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm1"), 29) << "the patch plays on from its open frames"; }},
      {"the shovel on the resting patch",
       "main1",
       {},
       {{kShovel, 1}},
       "drag 5 zm1\nwait 100",
       {"obj_hit1"},
       {{kShovel, 0}},
       {},
       {}},
      {"the first of two buttons in the drawer keeps the other and its counter",
       "zoom3",
       {},
       {{kButton, 2}},
       "drag 27 zm3",
       {"obj_hit3"},
       {{kButton, 1}},
       {{kButton, "1"}},
       {}},
      {"the last button in the box empties its slot",
       "zoom4",
       {},
       {{kButton, 1}},
       "drag 27 zm4",
       {"obj_hit4"},
       {{kButton, 0}},
       {},
       {}},
      {"the three liquids in their cups: a second later the stand opens and its clue leaves",
       "zoom21",
       {},
       {{kClue, 1}, {kLiquids[0], 1}, {kLiquids[1], 1}, {kLiquids[2], 1}},
       "drag 23 zm8.s1\ndrag 24 zm8.s2\nwait 1500\ndrag 25 zm8.s3\nwait 900",
       {"obj_hit8", "obj_hit9", "obj_hit10"},
       {{23, 0}, {24, 0}, {25, 0}, {kClue, 1}},
       {},
       [&] {
         wait(200);
         EXPECT_EQ(unitsHeld(game(), kClue), 0) << "the clue leaves once the stand opens";
         EXPECT_GE(frameOf("zm8"), 2);
       }},
      {"two liquids leave the stand closed and the clue held",
       "zoom21",
       {},
       {{kClue, 1}, {kLiquids[0], 1}, {kLiquids[1], 1}},
       "drag 23 zm8.s1\ndrag 24 zm8.s2\nwait 2000",
       {"obj_hit8", "obj_hit9"},
       {{kClue, 1}},
       {},
       [&] { EXPECT_EQ(frameOf("zm8"), 1); }},
  };
  testsupport::runDropRows(dropWorld(), rows, kSpareObject);
}

// The third liquid earns the stand's opening a second later: a level left inside that second
// keeps it, and the continued game has the stand's clue gone with the three cups filled.
TEST_F(Level01DropTable, TheStandsCompletionSurvivesALevelLeftInsideItsSecond) {
  newGame();
  ASSERT_FALSE(HasFatalFailure());
  int object = kSpareObject;
  for (int item : {kClue, kLiquids[0], kLiquids[1], kLiquids[2]}) pickUp(item, object++);
  ASSERT_FALSE(HasFatalFailure());
  enterAfresh("zoom21");
  run("drag 23 zm8.s1\ndrag 24 zm8.s2\ndrag 25 zm8.s3\nwait 300");
  ASSERT_EQ(unitsHeld(game(), kClue), 1) << "the stand waits its second";
  dropLevel();
  Data::resets();  // a new load has fresh statics: only the store comes back
  load();
  game().continuefun();
  wait(100);
  for (const char* flag : {"obj_hit8", "obj_hit9", "obj_hit10"}) EXPECT_TRUE(Data::flag(flag)) << flag;
  EXPECT_EQ(unitsHeld(game(), kClue), 0) << "the clue left with the stand's opening";
  EXPECT_EQ(stored("inv1"), Value(Value::Array{})) << "and the slot records say so";
}

}  // namespace
}  // namespace keyhole::level01
