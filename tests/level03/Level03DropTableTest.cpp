// Level 3's drop chain row by row, off the walkthrough's path: each row holds its items, enters its
// view with the flags a saved game could hold, plays the drags a player would and checks what the
// row fills, what it takes and what the inventory shows afterwards.

#include <string>
#include <vector>

#include "level03/support/Level03Fixture.h"
#include "levels/level03/Level03Tables.h"
#include "levelstate/Data.h"
#include "tests/support/DropRows.h"

namespace keyhole::level03 {
namespace {

using testsupport::DropRow;
using testsupport::unitsHeld;

constexpr int kSpareObject = 50;  // obj_taken50 on: objects no view of these rows places

// The flags of the seeds from 16 up to and including `last`: seeds(24) gives nine, one short of
// what the altar asks, and seeds(25) all ten. A `last` below 16 gives an empty list.
std::vector<std::string> seeds(int last) {
  std::vector<std::string> flags;
  for (int n = 16; n <= last; ++n) flags.push_back("obj_taken" + std::to_string(n));
  return flags;
}

class Level03DropTable : public Level03Test {};

TEST_F(Level03DropTable, EachRowFillsTakesAndShowsWhatItShould) {
  // Cuts already made, one flag per pumpkin. The sword outlasts the fourth cut and is spent by the
  // fifth, so these two lists put a row just before each side of that limit.
  std::vector<std::string> threeCuts{"obj_hit21", "obj_hit22", "obj_hit23"};
  std::vector<std::string> fourCuts{"obj_hit21", "obj_hit22", "obj_hit23", "obj_hit24"};
  // The last member of a row is a check for what its lists cannot say, such as a clip's frame or a
  // flag that must stay unset; rows that need none leave it empty.
  const std::vector<DropRow> rows{
      {"the banana reaches the monkey even while a tap makes it dance",
       "zoom15",
       {},
       {{kBanana, 1}},
       "tap zm1.mc\nwait 200\ndrag 1 zm1\nwait 50",
       {"obj_hit1", "open25"},
       {{kBanana, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm1"), 26) << "the drop plays on from its own frames"; }},
      {"the hammer cracks the skull in its inspection view",
       "iner1",
       {},
       {{kHammer, 1}},
       "drag 4 zm2",
       {"obj_hit2"},
       {{kHammer, 0}},
       {},
       {}},
      {"the old skull stays while a seed is missing",
       "main4",
       seeds(24),
       {{kEndSkull, 1}},
       "drag 18 zm3",
       {},
       {{kEndSkull, 1}},
       {},
       [&] {
         // The row's empty list of filled flags goes with this explicit check: nine seeds are held
         // to be too few, so the altar neither takes the skull nor leaves frame 1.
         EXPECT_FALSE(Data::flag("obj_hit3"));
         EXPECT_EQ(frameOf("zm3"), 1);
       }},
      {"with all ten seeds the old skull starts the end",
       "main4",
       seeds(25),
       {{kEndSkull, 1}},
       "drag 18 zm3\nwait 50",
       {"obj_hit3"},
       {{kEndSkull, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm3"), 2); }},
      {"the first button fills the first socket and the counter counts down",
       "zoom23",
       {},
       {{kButton, 4}},
       "drag 17 zm6.s1",
       {"obj_hit6"},
       {{kButton, 3}},
       {{kButton, "3"}},
       [&] { EXPECT_FALSE(Data::flag("obj_hit7")); }},
      {"a button over a filled socket only fills nothing",
       "zoom23",
       {"obj_hit6"},
       {{kButton, 3}},
       "drag 17 zm6.s1",
       {},
       {{kButton, 3}},
       {},
       [&] { EXPECT_FALSE(Data::flag("obj_hit7")); }},
      {"the fourth button shows the board in the same release",
       "zoom23",
       {"obj_hit6", "obj_hit7", "obj_hit8"},
       {{kButton, 1}},
       "drag 17 zm6.s4",
       {"obj_hit9"},
       {{kButton, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm6"), 2); }},
      {"a bone released anywhere over the skeleton fills its own slot",
       "main3",
       {},
       {{kFirstBone + 2, 1}},
       "drag 22 zm11",
       {"obj_hit13"},
       {{kFirstBone + 2, 0}},
       {},
       [&] {
         // The bone's number picks the slot, not the place of release: item 22 is kFirstBone + 2
         // and fills the third slot, obj_hit13 and s3, though the first slot is empty too.
         EXPECT_FALSE(Data::flag("obj_hit11"));
         EXPECT_GE(frameOf("zm11.s3"), 2);
       }},
      {"the fourth bone stands the skeleton up 100 ms after the release",
       "main3",
       {"obj_hit11", "obj_hit12", "obj_hit13"},
       {{kFirstBone + 3, 1}},
       "drag 23 zm11",
       {"obj_hit14"},
       {{kFirstBone + 3, 0}},
       {},
       [&] {
         // Read straight after the release, when the fourth flag is set but the skeleton has not
         // begun to stand; the standing part starts at frame 27.
         EXPECT_LT(frameOf("zm11"), 27);
         // The wait is made here and not in the row's script, because the frame has to be read on
         // both sides of the 100 ms delay.
         wait(150);
         EXPECT_GE(frameOf("zm11"), 27);
       }},
      {"the fourth cut keeps the sword",
       "iner10",
       threeCuts,
       {{kSword, 1}},
       "drag 6 zm24\nwait 50",
       {"obj_hit24"},
       {{kSword, 1}},
       {},
       [&] { EXPECT_GE(frameOf("zm24"), 2); }},
      {"the fifth cut spends the sword before its pumpkin plays",
       "iner11",
       fourCuts,
       {{kSword, 1}},
       "drag 6 zm25\nwait 50",
       {"obj_hit25"},
       {{kSword, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm25"), 2); }},
      {"the sword on a pumpkin already cut does nothing",
       "iner7",
       {"obj_hit21"},
       {{kSword, 1}},
       "drag 6 zm21",
       {},
       {{kSword, 1}},
       {},
       [&] {
         // Frame 30 is where a pumpkin already cut rests on entering its view; the drop must not
         // start the cut again.
         EXPECT_EQ(frameOf("zm21"), 30);
         // The refused drop must not pass on to the next pumpkin's row either, which is still
         // uncut here.
         EXPECT_FALSE(Data::flag("obj_hit22"));
       }},
  };
  // Pick-ups are numbered from the spare object on, clear of the seed flags 16 to 25 that some
  // rows set themselves.
  testsupport::runDropRows(dropWorld(), rows, kSpareObject);
}

}  // namespace
}  // namespace keyhole::level03
