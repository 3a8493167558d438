#include <functional>

#include "support/DragFixture.h"

namespace keyhole::enginetest {
namespace {

using testlevel::kBlueGem;
using testlevel::kBox;
using testlevel::kCoin;
using testlevel::kGem;
using testlevel::kKey;
using testlevel::kMarble;
using testlevel::kNote;
using testlevel::kRedGem;

constexpr Point kEmptyFloor{400, 100};  // nothing of main1 or main2 lies there
constexpr Point kTrayBoth{355, 290};    // a picture here meets both slots of zm3
constexpr Point kTrayS1{310, 290};      // only s1
constexpr Point kTrayS2{400, 290};      // only s2

// One release over a single target: whether it fills, and what is left of the item.
TEST_F(DragTest, AReleaseFillsOnlyTheRightItemOnTheRightTargetOfTheRightView) {
  struct Case {
    const char* what;
    std::vector<int> items;
    std::string view;
    std::function<void(DragTest&)> arrange;  // after entering the view
    int item;
    std::string over;  // an instance path, or "" for kEmptyFloor
    const char* flag;
    bool fills;
    int unitsLeft;
    const char* target;  // the target of the view ("" when the view has none)
    bool playing;        // the target plays after the release
    int frame;           // and stands on this frame (0: not checked)
  };
  const Case cases[] = {
      {"the key on the door", {kKey}, "main1", nullptr, kKey, "zm1", "obj_hit1", true, 0, "zm1", true, 0},
      {"the key on the right spot of the wrong view",
       {kKey},
       "main2",
       nullptr,
       kKey,
       "",
       "obj_hit1",
       false,
       1,
       "",
       false,
       0},
      {"the key over nothing", {kKey}, "main1", nullptr, kKey, "", "obj_hit1", false, 1, "zm1", false, 1},
      {"another item on the door", {kGem}, "main1", nullptr, kGem, "zm1", "obj_hit1", false, 1, "zm1", false, 1},
      {"the key on a door already filled",
       {kKey},
       "main1",
       [](DragTest& t) { t.game().writeFlag("obj_hit1"); },
       kKey,
       "zm1",
       "obj_hit1",
       false,
       1,
       "zm1",
       false,
       1},
      {"the key on a door in the middle of its animation",
       {kKey},
       "main1",
       [](DragTest& t) { t.game().childAs<Clip>("zm1").gotoAndStop(2); },
       kKey,
       "zm1",
       "obj_hit1",
       false,
       1,
       "zm1",
       false,
       2},
      {"one of two coins in the slot",
       {kCoin, kCoin},
       "zoom3",
       nullptr,
       kCoin,
       "zm2",
       "obj_hit2",
       true,
       1,
       "zm2",
       false,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playWith(c.view, c.items);
    if (c.arrange) c.arrange(*this);
    bool before = Data::flag(c.flag);
    clearSounds();
    if (c.over.empty()) {
      dragTo(c.item, kEmptyFloor);
    } else {
      dragTo(c.item, c.over);
    }
    EXPECT_EQ(Data::flag(c.flag), c.fills || before);
    EXPECT_EQ(store().has(c.flag), c.fills || before);
    EXPECT_EQ(units(c.item), c.unitsLeft);
    if (c.unitsLeft > 0) expectShown(c.item);
    EXPECT_EQ(playedSounds() == std::vector<std::string>{"fit"}, c.fills);
    if (*c.target != '\0') {
      Clip& target = game().childAs<Clip>(c.target);
      EXPECT_EQ(target.isPlaying(), c.playing);
      if (c.frame != 0) {
        EXPECT_EQ(target.currentFrame(), c.frame);
      }
    }
    expectNoDrag();
    leave();
  }
}

TEST_F(DragTest, AUsedCountedItemKeepsItsCounterAndItsRecord) {
  playWith("zoom3", {kCoin, kCoin});
  dragTo(kCoin, "zm2");
  EXPECT_EQ(counter(slotOf(kCoin)), "1") << "a counted item shows its last unit";
  EXPECT_EQ(*store().get("inv1"), Value(Value::Array{true, 1, kCoin, 1}));
  EXPECT_EQ(reopenedValue("obj_hit2"), Value(true));
}

// The shared-item tray: a release fills at most one slot, the first free one it meets in slot
// order, and the tray plays on the release that fills its last slot, in either order.
TEST_F(DragTest, ASharedItemFillsOneSlotPerReleaseAndTheGroupActsOnTheLastFill) {
  struct Case {
    const char* what;
    Point first;
    Point second;
    const char* firstFlag;
  };
  const Case cases[] = {
      {"over both slots twice", kTrayBoth, kTrayBoth, "obj_hit3"},
      {"the second slot first", kTrayS2, kTrayS1, "obj_hit4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playWith("main2", {kMarble, kMarble});
    Clip& tray = game().childAs<Clip>("zm3");
    dragTo(kMarble, c.first);
    EXPECT_TRUE(Data::flag(c.firstFlag));
    EXPECT_EQ(Data::obj_hit[3] && Data::obj_hit[4], false) << "one slot per release";
    EXPECT_EQ(units(kMarble), 1);
    EXPECT_EQ(counter(slotOf(kMarble)), "1");
    EXPECT_EQ(tray.currentFrame(), 1);

    dragTo(kMarble, c.second);
    EXPECT_TRUE(Data::obj_hit[3]);
    EXPECT_TRUE(Data::obj_hit[4]);
    EXPECT_EQ(units(kMarble), 0);
    EXPECT_GE(tray.currentFrame(), 2) << "the tray plays on the release that fills its last slot";
    leave();
  }
}

// The one-item-per-slot stand: the whole stand is the hit object, the frame test is the socket's,
// and the group acts 1000 ms after the fill that completes it, whatever the order.
TEST_F(DragTest, AnItemPerSlotGroupCompletesInAnyOrderAfterItsDelay) {
  const std::vector<std::vector<int>> orders = {{kRedGem, kBlueGem}, {kBlueGem, kRedGem}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front() == kRedGem ? "red first" : "blue first");
    playWith("zoom3", {kRedGem, kBlueGem, kNote});
    Clip& stand = game().childAs<Clip>("zm4");
    dragTo(order[0], "zm4.v1");  // either gem over the first socket: each finds its own
    wait(2000);
    EXPECT_EQ(stand.currentFrame(), 1) << "an incomplete group does nothing";
    dragTo(order[1], "zm4.v1");
    EXPECT_TRUE(Data::obj_hit[5]);
    EXPECT_TRUE(Data::obj_hit[6]);
    EXPECT_EQ(stand.childAs<Clip>("v1").currentFrame(), 2);
    EXPECT_EQ(stand.childAs<Clip>("v2").currentFrame(), 2);
    wait(900);
    EXPECT_EQ(stand.currentFrame(), 1);
    EXPECT_EQ(units(kNote), 1);
    wait(150);
    EXPECT_EQ(stand.currentFrame(), 2);
    EXPECT_EQ(units(kNote), 0) << "the complete stand takes the note";
    leave();
  }
}

// A delayed check whose view was left still changes the inventory; it never touches the stand of a
// later visit (that one shows its look from the flags).
TEST_F(DragTest, ADelayedCheckAfterTheViewWasLeftStillTakesTheItem) {
  playWith("zoom3", {kRedGem, kBlueGem, kNote});
  dragTo(kRedGem, "zm4");
  dragTo(kBlueGem, "zm4");
  go("main2");
  go("zoom3");
  Clip& later = game().childAs<Clip>("zm4");
  EXPECT_EQ(later.currentFrame(), 2) << "the view restores the complete stand from its flags";
  later.gotoAndStop(1);
  wait(1100);
  EXPECT_EQ(units(kNote), 0);
  EXPECT_EQ(later.currentFrame(), 1) << "the check belongs to the stand that was filled";
  EXPECT_EQ(label(), "zoom3");
  EXPECT_EQ(*store().get("inv1"), Value(Value::Array{})) << "the inventory change is saved";
}

TEST_F(DragTest, LeavingTheStageCancelsTheDragWithoutAnyRule) {
  playWith("main1", {kKey});
  pressSlot(slotOf(kKey));
  ASSERT_TRUE(dragger().dragging());
  EXPECT_EQ(dragger().source(), &slot(1));
  EXPECT_EQ(slot(1).currentFrame(), slot(1).emptyFrame()) << "the slot shows its empty look while dragging";
  moveTo(centreOf("zm1"));
  loop_->queuePointerLeave();
  loop_->tick();
  expectNoDrag();
  expectShown(kKey);
  releaseAt(centreOf("zm1"));
  EXPECT_FALSE(Data::obj_hit[1]);
  EXPECT_EQ(units(kKey), 1);
}

TEST_F(DragTest, APressOnAnExaminableItemOpensItsViewAndInsideOneOpensNothing) {
  playWith("main2", {kBox, kNote});
  pressSlot(slotOf(kBox));
  EXPECT_EQ(label(), "iner1");
  EXPECT_EQ(game().examined().lastFrame, "main2");
  EXPECT_EQ(game().examined().lastobj(game().inventory()), "pos1");
  EXPECT_EQ(game().examined().item, kBox);
  EXPECT_EQ(slot(1).currentFrame(), slot(1).emptyFrame());
  expectNoDrag();
  loop_->queuePointerUp(0, 0);
  loop_->tick();

  pressSlot(slotOf(kNote));
  EXPECT_EQ(label(), "iner1") << "another examinable item opens nothing";
  expectShown(kNote);
  EXPECT_EQ(game().examined().item, kBox);
  pressSlot(slotOf(kBox));
  EXPECT_EQ(slot(1).currentFrame(), slot(1).emptyFrame()) << "the examined item keeps its empty look";
  expectNoDrag();
}

TEST_F(DragTest, APressOnAnEmptySlotShowsNoNameAndStartsNothing) {
  playWith("main1", {kKey});
  pressSlot(1);
  EXPECT_EQ(game().childText("name_txt")->text, "key");
  EXPECT_TRUE(game().childText("name_txt")->visible);
  releaseAt({0, 0});
  pressSlot(2);
  EXPECT_EQ(game().childText("name_txt")->text, "");
  EXPECT_EQ(dragger().source(), nullptr);
  expectNoDrag();
}

// A close-up during a drag moves the drag with its item; a removal of the dragged item ends it.
TEST_F(DragTest, TheDragFollowsItsItemThroughACloseUp) {
  playWith("main1", {kCoin, kGem, kKey});
  pressSlot(3);
  moveTo(centreOf("zm1"));
  game().visiblefalse(kCoin);  // a clip's delayed removal while the key is on its way
  ASSERT_EQ(slotOf(kKey), 2);
  EXPECT_TRUE(dragger().dragging()) << "the drag goes on";
  EXPECT_EQ(dragger().source(), &slot(2)) << "from the key's new slot";
  EXPECT_EQ(slot(2).currentFrame(), slot(2).emptyFrame());
  releaseAt(centreOf("zm1"));
  EXPECT_TRUE(Data::obj_hit[1]);
  EXPECT_EQ(units(kKey), 0);
  EXPECT_EQ(units(kGem), 1) << "the use took the key, not the item now in its old slot";
  expectShown(kGem);
  expectNoDrag();
}

TEST_F(DragTest, RemovingTheDraggedItemEndsTheDrag) {
  playWith("main1", {kKey, kGem});
  pressSlot(1);
  moveTo(centreOf("zm1"));
  game().visiblefalse(kKey);
  expectNoDrag();
  releaseAt(centreOf("zm1"));
  EXPECT_FALSE(Data::obj_hit[1]);
  EXPECT_EQ(units(kGem), 1);
  expectShown(kGem);
}

// Two rows of one release for the same item: once the first has used its last unit, the second
// neither fills nor takes a unit of the item that moved into the slot.
TEST_F(DragTest, AReleaseThatUsedUpItsItemUsesNothingElse) {
  playWith("main1", {kKey, kGem});
  DropTable table;
  DropRule door;
  door.item = kKey;
  door.view = "main1";
  door.target = "zm1";
  door.flag = "obj_hit1";
  table.add(door);
  DropRule again = door;
  again.flag = "obj_hit7";
  again.frameTest = false;
  again.start = TargetStart::none();
  table.add(again);
  Dragger twice(game(), table);

  twice.press(slot(1));
  moveTo(centreOf("zm1"));
  twice.release();
  EXPECT_TRUE(Data::obj_hit[1]);
  EXPECT_FALSE(Data::obj_hit[7]);
  EXPECT_EQ(units(kGem), 1);
  EXPECT_EQ(twice.picture(), nullptr);
}

TEST(CheckVariables, HoldsExactlyWhenEveryFlagOfTheRangeIsSet) {
  Data::configure(DataVariant::A);
  Data::setFlag("obj_hit", 6, true);
  Data::setFlag("obj_hit", 7, true);
  struct Case {
    int first;
    int last;
    const char* prefix;
    bool holds;
  };
  const Case cases[] = {
      {6, 7, "obj_hit", true},  {6, 8, "obj_hit", false},   {7, 7, "obj_hit", true},
      {8, 7, "obj_hit", false}, {6, 7, "obj_taken", false}, {64, 66, "obj_hit", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefix) + " " + std::to_string(c.first) + ".." + std::to_string(c.last));
    EXPECT_EQ(checkvariables(c.first, c.last, c.prefix), c.holds);
  }
  Data::configure(DataVariant::A);
}

}  // namespace
}  // namespace keyhole::enginetest
