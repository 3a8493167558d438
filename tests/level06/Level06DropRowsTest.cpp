// Level 6's drop chain row by row, off the walkthrough's path: the skull that opens the way to the
// second room, the sword that stays until its seventh cut, the four skulls of the altar and the two
// diamonds of the chest, each group acting only once it is full. Rows are played with no shell,
// each in a new game.

#include <string>
#include <vector>

#include "level06/Level06Fixture.h"
#include "levels/level06/Level06Tables.h"
#include "levelstate/Data.h"
#include "tests/support/DropRows.h"

namespace keyhole::level06 {
namespace {

using testsupport::DropRow;

constexpr int kSpareObject = 50;  // obj_taken50 on: objects no view of these rows places
constexpr int kSocketSkull = 2;
constexpr int kAltarSkull = 10;  // counted
constexpr int kDiamond = 11;     // counted

class Level06DropRows : public Level06Test {};

TEST_F(Level06DropRows, EachDropRowFillsTakesAndShowsWhatItShould) {
  const std::vector<DropRow> rows{
      {"the skull in the hall's socket opens the way on",
       "main1",
       {},
       {{kSocketSkull, 1}},
       "drag 2 zm1\nwait 100",
       {"obj_hit1"},
       {{kSocketSkull, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm1"), 2); }},
      {"a cut before the seventh keeps the sword",
       "iner3",
       {"obj_hit21", "obj_hit22", "obj_hit23", "obj_hit24", "obj_hit25"},
       {{kSword, 1}},
       "drag 5 zm2\nwait 100",
       {"obj_hit2"},
       {{kSword, 1}},
       {},
       [&] { EXPECT_GE(frameOf("zm2"), 2); }},
      {"the seventh cut takes the sword",
       "iner4",
       {"obj_hit2", "obj_hit21", "obj_hit22", "obj_hit23", "obj_hit24", "obj_hit25"},
       {{kSword, 1}},
       "drag 5 zm3\nwait 100",
       {"obj_hit3"},
       {{kSword, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm3"), 2); }},
      {"three skulls leave the altar shut",
       "zoom15",
       {},
       {{kAltarSkull, 3}},
       "drag 10 zm6.s1\ndrag 10 zm6.s2\ndrag 10 zm6.s3\nwait 500",
       {"obj_hit6", "obj_hit7", "obj_hit8"},
       {{kAltarSkull, 0}},
       {},
       [&] {
         EXPECT_FALSE(Data::flag("obj_hit9"));
         EXPECT_EQ(frameOf("zm6"), 1);
       }},
      {"the fourth skull opens the altar",
       "zoom15",
       {},
       {{kAltarSkull, 4}},
       "drag 10 zm6.s1\ndrag 10 zm6.s2\ndrag 10 zm6.s3\nexpect frame zm6 1\ndrag 10 zm6.s4\nwait 100",
       {"obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9"},
       {{kAltarSkull, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm6"), 2); }},
      {"one diamond leaves the chest shut",
       "zoom8",
       {},
       {{kDiamond, 1}},
       "drag 11 zm15.s1\nwait 1000",
       {"obj_hit15"},
       {{kDiamond, 0}},
       {},
       [&] {
         EXPECT_FALSE(Data::flag("obj_hit16"));
         EXPECT_EQ(game().currentLabel(), "zoom8");
         EXPECT_EQ(frameOf("zm15"), 1);
       }},
      {"the second diamond opens the chest, which sends the game to the second room",
       "zoom8",
       {},
       {{kDiamond, 2}},
       "drag 11 zm15.s1\nexpect label zoom8\ndrag 11 zm15.s2\nwait 1000",
       {"obj_hit15", "obj_hit16"},
       {{kDiamond, 0}},
       {},
       [&] { EXPECT_EQ(game().currentLabel(), "main2"); }},
  };
  testsupport::runDropRows(dropWorld(), rows, kSpareObject);
}

}  // namespace
}  // namespace keyhole::level06
