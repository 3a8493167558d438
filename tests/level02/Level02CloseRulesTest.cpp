// Closing level 2's inspection views: the examined item leaves once the object its socket revealed
// is taken, follows its item when the inventory closed up meanwhile, and touches no other item of
// the same name.

#include <string>
#include <vector>

#include "level02/support/Level02Fixture.h"
#include "levelstate/Data.h"
#include "tests/support/DropRows.h"

namespace keyhole::level02 {
namespace {

using testsupport::unitsHeld;

class Level02CloseRules : public Level02Test {
 protected:
  // Opens the inspection view of `item` by a tap on its slot, from the view shown.
  std::string examine(int item) {
    int slot = game().inventory().getspace(item);
    PlayRunner::Outcome out = play("tap inventory_mc.pos" + std::to_string(slot), "examine");
    EXPECT_TRUE(out.ok) << out.message;
    return game().currentLabel();
  }
  void close() {
    PlayRunner::Outcome out = play("tap closeBtn1", "close");
    EXPECT_TRUE(out.ok) << out.message;
  }
};

TEST_F(Level02CloseRules, TheExaminedItemLeavesOnceItsObjectIsTaken) {
  struct Case {
    const char* what;
    int item;
    const char* view;
    std::vector<std::string> flags;           // set before the view is opened
    std::vector<testsupport::HeldItem> held;  // held besides the examined item
    std::vector<testsupport::HeldItem> left;  // units held after the close
  };
  const std::vector<Case> cases{
      {"the skull stays while its spider is still inside", 2, "iner4", {"obj_hit24"}, {}, {{2, 1}}},
      {"the skull goes once its spider is taken", 2, "iner4", {"obj_hit24", "obj_taken13"}, {}, {{2, 0}}},
      {"the pumpkin goes once its spider is taken; the counted pumpkins stay",
       1,
       "iner6",
       {"obj_hit25", "obj_taken14"},
       {{19, 2}},
       {{1, 0}, {19, 2}}},
      {"the big bone goes once its button is taken; the counted bones stay",
       12,
       "iner2",
       {"obj_hit23", "obj_taken21"},
       {{18, 3}},
       {{12, 0}, {18, 3}}},
      {"a clue has no closing rule", 5, "iner1", {"obj_taken13", "obj_taken14", "obj_taken21"}, {}, {{5, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    hold(c.item);
    for (const auto& h : c.held) hold(h.item, h.units);
    for (const std::string& f : c.flags) Data::setFlag(f, true);
    visit("main3");
    EXPECT_EQ(examine(c.item), c.view);
    close();
    EXPECT_EQ(game().currentLabel(), "main3") << "back where it was opened from";
    for (const auto& h : c.left) EXPECT_EQ(unitsHeld(game(), h.item), h.units) << "item " << h.item;
  }
}

// The knife's second use empties its slot while the skull is examined, so the skull's slot moves up
// one place; taking the spider and closing still removes the skull, not what now lies in its old slot.
TEST_F(Level02CloseRules, TheExaminedItemIsFollowedWhenTheInventoryClosesUp) {
  restart();
  hold(4);                           // the knife, slot 1
  hold(2);                           // the skull, slot 2
  Data::setFlag("obj_hit25", true);  // the knife already opened the pumpkin
  visit("zoom21");
  ASSERT_EQ(examine(2), "iner4");
  ASSERT_EQ(game().inventory().getspace(2), 2);
  PlayRunner::Outcome out = play("drag 4 zm24\nwait 1600\ntap object13\nwait 600", "knife and spider");
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(unitsHeld(game(), 4), 0) << "the knife left with its second use";
  EXPECT_EQ(game().inventory().getspace(2), 1) << "the skull's slot moved up";
  EXPECT_EQ(game().inventory().getspace(13), 2) << "the spider took the next free slot";
  close();
  EXPECT_EQ(game().currentLabel(), "zoom21");
  EXPECT_EQ(unitsHeld(game(), 2), 0) << "the skull left";
  EXPECT_EQ(unitsHeld(game(), 13), 1) << "the spider stays";
  EXPECT_EQ(game().inventory().getspace(13), 1) << "and the inventory closed up again";
}

}  // namespace
}  // namespace keyhole::level02
