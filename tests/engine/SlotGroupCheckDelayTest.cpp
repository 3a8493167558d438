// The shared-item slot group whose check waits (checkDelayMs), on the test level's marble tray:
// every release of the item schedules its own check, filled or not; the check plays the group and
// takes the item only when the view shown then holds the group clip.

#include <memory>

#include "engine/DropRows.h"
#include "support/DragFixture.h"

namespace keyhole::enginetest {
namespace {

using testlevel::kMarble;
using testlevel::kNote;

class SlotGroupCheckDelayTest : public DragTest {
 protected:
  // The tray zm3 of main2 taking marbles without using them, checked 1000 ms after each release;
  // once complete it takes the note.
  std::shared_ptr<SlotGroup> tray() const {
    GroupCompletion done;
    done.removesItem = kNote;
    SlotGroupRule rule = slotsShared("zm3", "main2", kMarble, {"s1", "s2"}, 3, done);
    for (DropRule& slot : rule.slots) slot.usesItem = false;
    rule.checkDelayMs = 1000;
    return std::make_shared<SlotGroup>(rule);
  }
  // One release of a marble whose picture covers `over` (a part of the view shown).
  void release(SlotGroup& group, const std::string& over) {
    DisplayObject* target = at(over);
    ASSERT_NE(target, nullptr) << over;
    DropContext drop(game(), kMarble, target->bounds());
    group.onRelease(drop);
  }
};

TEST_F(SlotGroupCheckDelayTest, TheCheckRunsASecondAfterEveryReleaseOnTheViewShownThen) {
  playWith("main2", {kMarble, kNote});
  auto group = tray();
  release(*group, "zm3.s1");
  release(*group, "zm3.s2");
  EXPECT_TRUE(Data::obj_hit[3] && Data::obj_hit[4]);
  EXPECT_EQ(game().childAs<Clip>("zm3").currentFrame(), 1) << "no check at once";
  wait(900);
  EXPECT_EQ(units(kNote), 1);
  wait(150);
  EXPECT_GE(game().childAs<Clip>("zm3").currentFrame(), 2);
  EXPECT_EQ(units(kNote), 0);
  EXPECT_EQ(units(kMarble), 1) << "the slots used no marble";
}

TEST_F(SlotGroupCheckDelayTest, ACheckOnAViewWithoutTheGroupChangesNothingAndALaterReleaseChecksAgain) {
  playWith("main2", {kMarble, kNote});
  auto group = tray();
  release(*group, "zm3.s1");
  release(*group, "zm3.s2");
  go("main1");
  wait(1100);
  EXPECT_EQ(units(kNote), 1) << "the check found no tray on main1";
  go("main2");
  release(*group, "zm3");  // both slots are full: nothing fills, but the release checks again
  wait(1100);
  EXPECT_EQ(units(kNote), 0);
}

}  // namespace
}  // namespace keyhole::enginetest
