// Level 4's drop chain row by row: the broomstick on the dusty board, the sword on the five
// pumpkins (it stays until the fifth is cut), the six statues on the display, and the seeds that
// match nothing. Each row holds its items, enters its view, plays the drags a player would and
// checks what it fills, what it takes and what the inventory shows afterwards.

#include <string>
#include <vector>

#include "level04/support/Level04Fixture.h"
#include "levels/level04/Level04Tables.h"
#include "levelstate/Data.h"
#include "tests/support/DropRows.h"

namespace keyhole::level04 {
namespace {

using testsupport::DropRow;
using testsupport::unitsHeld;

constexpr int kBroom = 5;
constexpr int kPumpkin = 6;       // opens iner4
constexpr int kSpareObject = 50;  // obj_taken50 on: objects no view of these rows places

class Level04DropTable : public Level04Test {
 protected:
  testsupport::DropWorld world() {
    testsupport::DropWorld world = dropWorld();
    world.enter = [this, plain = world.enter](const std::string& view) {
      // Inspection views open from the examined pumpkin's slot, from the hall.
      if (view.rfind("iner", 0) == 0) {
        visit("main1");
        ASSERT_TRUE(play("tap inventory_mc.pos2", "drop row").ok);
        return;
      }
      plain(view);
    };
    return world;
  }
};

TEST_F(Level04DropTable, EachRowFillsTakesAndShowsWhatItShould) {
  std::vector<std::string> fourCut{"obj_hit22", "obj_hit23", "obj_hit24", "obj_hit25"};
  const std::vector<DropRow> rows{
      {"the broomstick sweeps the dusty board and leaves",
       "zoom16",
       {},
       {{kBroom, 1}},
       "drag 5 zm1\nwait 2000",
       {"obj_hit1"},
       {{kBroom, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm1"), 40) << "the board rests swept"; }},
      {"the broomstick on another view uses nothing",
       "zoom17",
       {},
       {{kBroom, 1}},
       "drag 5 lock",
       {},
       {{kBroom, 1}},
       {},
       [&] { EXPECT_FALSE(Data::flag("obj_hit1")); }},
      {"the first cut keeps the sword",
       "iner4",
       {},
       {{kPumpkin, 1}, {kSword, 1}},
       "drag 4 zm21\nwait 1500",
       {"obj_hit21"},
       {{kSword, 1}, {kPumpkin, 1}},
       {},
       [&] {
         EXPECT_EQ(frameOf("zm21"), 28);
         EXPECT_TRUE(game().findPath("zm21.object17")->visible) << "the seeds lie in the cut pumpkin";
       }},
      {"the fifth cut, in any order, takes the sword away",
       "iner4",
       fourCut,
       {{kPumpkin, 1}, {kSword, 1}},
       "drag 4 zm21\nwait 1500",
       {"obj_hit21"},
       {{kSword, 0}, {kPumpkin, 1}},
       {},
       {}},
      {"a pumpkin already cut takes no second cut",
       "iner4",
       {"obj_hit21"},
       {{kPumpkin, 1}, {kSword, 1}},
       "drag 4 zm21\nwait 100",
       {},
       {{kSword, 1}},
       {},
       [&] { EXPECT_EQ(frameOf("zm21"), 28); }},
      {"one statue fills the first free place and keeps the others",
       "main1",
       {},
       {{kStatue, 3}},
       "drag 11 zm6.s1\nwait 300",
       {"obj_hit6"},
       {{kStatue, 2}},
       {{kStatue, "2"}},
       [&] {
         EXPECT_EQ(frameOf("zm6.s1"), 3);
         EXPECT_EQ(frameOf("zm6"), 1) << "the display waits for all six";
       }},
      {"a statue over a filled place and a free one fills the free one",
       "main1",
       {"obj_hit6"},
       {{kStatue, 1}},
       "drag 11 zm6.s2\nwait 300",
       {"obj_hit7"},
       {{kStatue, 0}},
       {},
       {}},
      {"the sixth statue starts the display, which opens the cabinet",
       "main1",
       {"obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9", "obj_hit10"},
       {{kStatue, 1}},
       "drag 11 zm6.s6\nwait 1500",
       {"obj_hit11"},
       {{kStatue, 0}},
       {},
       [&] {
         EXPECT_EQ(frameOf("zm6"), 6);
         EXPECT_EQ(frameOf("box"), 20);
         EXPECT_TRUE(game().findPath("box.zoom14")->visible) << "the way to the inner lock";
       }},
      {"a statue off the display only runs the group test",
       "zoom3",
       {},
       {{kStatue, 1}},
       "drag 11 lock\nwait 100",
       {},
       {{kStatue, 1}},
       {{kStatue, "1"}},
       {}},
      {"the seeds match no row",
       "zoom16",
       {},
       {},
       "drag 12 zm1\nwait 100",
       {},
       {{kSeeds, kStartSeeds}},
       {{kSeeds, "10"}},
       [&] { EXPECT_FALSE(Data::flag("obj_hit1")); }},
  };
  testsupport::runDropRows(world(), rows, kSpareObject);
}

}  // namespace
}  // namespace keyhole::level04
