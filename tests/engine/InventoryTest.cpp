/*
 * Checks the slots that hold a player's items: their look, their stored records, the page shown
 * and the flight of a picked-up item. A pick-up joins the slot already holding its kind or takes
 * the next empty one; its record and flag are stored at once, while the slot's picture waits for
 * the flight to land. When a slot runs empty the items behind it move up, and their looks, records
 * and a pending landing have to move with them. Several tests write records to the store and
 * continue from them, which fills pages without a flight per item.
 */
#include <functional>

#include "support/EngineFixture.h"

namespace keyhole::enginetest {
namespace {

using testlevel::kBox;
using testlevel::kCoin;
using testlevel::kGem;
using testlevel::kKey;
constexpr int kItemSpare = 12;  // an unplaced kind of the test level

// The helpers are public because the table of cases below calls them through an InventoryTest
// reference; from a test's derived class, protected members could not be reached that way.
class InventoryTest : public EngineTest {
 public:
  // Picks `item` up as a tap would (flag "obj_taken<object>") and lets its picture land.
  void pick(int item, int object) {
    // A failed ASSERT returns from this helper alone; the calling test runs on without the item.
    ASSERT_TRUE(game().clickFunction(item, "obj_taken" + std::to_string(object)));
    wait(550);
  }
  // Uses one unit of the item in slot `n`, as an accepted drop does.
  void useOne(int n) { game().inventory().rearrange1(slot(n)); }
  // Slot records as stored: item ids in slot order (0 for an empty record).
  std::vector<int> storedItems() {
    std::vector<int> items;
    for (int n = 1; n <= Inventory::kSlots; ++n) {
      std::optional<Value> v = store().get("inv" + std::to_string(n));
      // The item id is the third entry of a record; a missing key and an empty record both come
      // out as 0.
      items.push_back(v && v->isArray() && v->asArray().size() >= 4 ? static_cast<int>(v->asArray()[2].asNumber()) : 0);
    }
    return items;
  }
  Value record(int n) { return *store().get("inv" + std::to_string(n)); }
  // The record repeats its slot number, so an item that moves up needs a rewritten record: a box
  // going from slot 2 to slot 1 is stored as {true, 1, kBox, 1}.
  static Value rec(int n, int item, int count) { return Value(Value::Array{true, n, item, count}); }
  // A slot emptied by use keeps its key with an empty array; the key is not erased.
  static Value emptyRec() { return Value(Value::Array{}); }
  // Fills slots 1 to `n` with distinct items 1..n through the store, then continues that game.
  void continueWithItems(int n) {
    startNewGame();
    for (int k = 1; k <= n; ++k) store().set("inv" + std::to_string(k), rec(k, k, 1));
    // Without this key the title would take the records for leftovers, and play would clear them.
    store().set("saved", "saved");
    leave();
    continueGame();
  }
};

// What a slot shows: its item (0 empty), the frame, the counter text and whether the counter shows.
struct SlotLook {
  int item;
  int frame;
  std::string counter;
  // Stays true for an empty slot, whose counter is visible with no text; it is false where a
  // close-up has given a filled slot the empty look.
  bool counterShown = true;
};

TEST_F(InventoryTest, PickUpsStackAndCountedItemsShowTheirCounter) {
  struct Case {
    const char* what;
    std::function<void(InventoryTest&)> act;
    std::vector<SlotLook> slots;
    std::vector<Value> records;
  };
  // An item's id is also the number of the frame that pictures it, which is why the rows below
  // give the same constant for item and frame.
  const int empty = Inventory::kSlots + 1;  // the empty look: the slot's last frame
  const std::vector<Case> cases = {
      {"a second unit stacks with counter 2",
       [](InventoryTest& t) {
         t.pick(kKey, 1);
         t.pick(kKey, 2);
       },
       {{kKey, kKey, "2"}, {0, empty, ""}},
       {rec(1, kKey, 2), emptyRec()}},
      {"a counted item shows 1 from its first unit",
       [](InventoryTest& t) { t.pick(kCoin, 5); },
       {{kCoin, kCoin, "1"}},
       {rec(1, kCoin, 1)}},
      {"one of two plain units leaves an empty counter",
       [](InventoryTest& t) {
         t.pick(kKey, 1);
         t.pick(kKey, 2);
         t.useOne(1);
       },
       {{kKey, kKey, ""}},
       {rec(1, kKey, 1)}},
      {"one of two counted units leaves the counter at 1",
       [](InventoryTest& t) {
         t.pick(kCoin, 5);
         t.pick(kCoin, 6);
         t.useOne(1);
       },
       {{kCoin, kCoin, "1"}},
       {rec(1, kCoin, 1)}},
      {"the last unit empties its slot and the others move up",
       [](InventoryTest& t) {
         // Key, box and coin fill slots 1 to 3. Using the one key closes the gap: the box moves to
         // slot 1, the coin to slot 2, and slot 3 is the one left empty.
         t.pick(kKey, 1);
         t.pick(kBox, 3);
         t.pick(kCoin, 5);
         t.useOne(1);
       },
       {{kBox, kBox, ""}, {kCoin, kCoin, "1"}, {0, empty, ""}},
       {rec(1, kBox, 1), rec(2, kCoin, 1), emptyRec()}},
      {"using up a whole stack at once",
       [](InventoryTest& t) {
         t.pick(kCoin, 5);
         t.pick(kCoin, 6);
         t.pick(kGem, 4);
         // Unlike useOne, this removes the item with all its units: both coins go in one call and
         // the gem moves up from slot 2.
         t.game().visiblefalse(kCoin);
       },
       {{kGem, kGem, ""}, {0, empty, ""}},
       {rec(1, kGem, 1), emptyRec()}},
      {"removing an item not held changes nothing",
       [](InventoryTest& t) {
         t.pick(kKey, 1);
         t.game().visiblefalse(kGem);
       },
       {{kKey, kKey, ""}, {0, empty, ""}},
       {rec(1, kKey, 1), emptyRec()}},
      {"a close-up keeps the examined item's empty look and follows it",
       [](InventoryTest& t) {
         t.pick(kKey, 1);
         t.pick(kBox, 3);
         // The box in slot 2 is under examination and so looks absent from its slot. When the key
         // goes, the box moves to slot 1 and the empty look with its hidden counter must move too,
         // while slot 2 gets its visible counter back; otherwise the examined item would reappear
         // in the bar.
         t.slot(2).showEmptyLook();
         t.game().examined().open("main1", kBox);
         EXPECT_EQ(t.game().examined().lastobj(t.game().inventory()), "pos2");
         t.game().visiblefalse(kKey);
         EXPECT_EQ(t.game().examined().lastobj(t.game().inventory()), "pos1");
       },
       {{kBox, empty, "", false}, {0, empty, "", true}},
       {rec(1, kBox, 1), emptyRec()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store().clear();
    startNewGame();
    c.act(*this);
    for (std::size_t i = 0; i < c.slots.size(); ++i) {
      int n = static_cast<int>(i) + 1;
      SCOPED_TRACE("slot " + std::to_string(n));
      EXPECT_EQ(slot(n).objectId, c.slots[i].item);
      // `free` reads the other way round from its name: 1 is a slot in use, 0 an empty one.
      EXPECT_EQ(slot(n).free, c.slots[i].item != 0 ? 1 : 0);
      EXPECT_EQ(slot(n).currentFrame(), c.slots[i].frame);
      EXPECT_EQ(counter(n), c.slots[i].counter);
      EXPECT_EQ(slot(n).txt()->visible, c.slots[i].counterShown);
    }
    for (std::size_t i = 0; i < c.records.size(); ++i)
      EXPECT_EQ(record(static_cast<int>(i) + 1), c.records[i]) << i + 1;
    leave();
  }
}

TEST_F(InventoryTest, ThirtyFullSlots) {
  continueWithItems(30);
  ASSERT_EQ(slot(30).objectId, 30);
  EXPECT_EQ(storedItems()[29], 30);

  pick(5, 40);
  EXPECT_EQ(slot(5).count, 2) << "a unit of an item held stacks even when every slot is in use";
  EXPECT_EQ(counter(5), "2");

  // Slots 8 to 30 each move up by one, so item 8 lands in slot 7 and item 30 in slot 29. Slot 5
  // lies before the gap and keeps its two units.
  game().visiblefalse(7);
  EXPECT_EQ(slot(7).objectId, 8);
  EXPECT_EQ(slot(29).objectId, 30);
  EXPECT_EQ(slot(30).objectId, 0);
  EXPECT_EQ(slot(30).free, 0);
  EXPECT_EQ(record(29), rec(29, 30, 1));
  EXPECT_EQ(record(30), emptyRec());
  EXPECT_EQ(record(5), rec(5, 5, 2));
}

TEST_F(InventoryTest, APickUpWithNoSlotLeftTakesNothingAndKeepsInputOpen) {
  startNewGame();
  for (int k = 1; k <= 29; ++k) store().set("inv" + std::to_string(k), rec(k, k, 1));
  store().set("inv30", rec(30, 29, 1));  // every slot in use, item 30 in none of them
  store().set("saved", "saved");
  leave();
  continueGame();
  EXPECT_FALSE(game().clickFunction(30, "obj_taken30"));
  EXPECT_FALSE(Data::obj_taken[30]);
  EXPECT_FALSE(store().has("obj_taken30"));
  // With no flight there is no landing to lift an input block, so none may have been set.
  EXPECT_FALSE(game().inventory().flightPending());
  EXPECT_TRUE(game().mouseChildren);
  EXPECT_EQ(stage_.hitTarget(slot(1).bounds().centre().x, slot(1).bounds().centre().y), &slot(1));
}

// The inventory answers what it did: a use whether it took the slot's last unit, a removal
// whether the item was held.
TEST_F(InventoryTest, UsesAndRemovalsAnswerWhatTheyDid) {
  startNewGame();
  pick(kCoin, 5);
  pick(kCoin, 6);
  pick(kKey, 1);
  Inventory& inv = game().inventory();
  EXPECT_FALSE(inv.rearrange1(slot(1))) << "one of two coins";
  EXPECT_TRUE(inv.rearrange1(slot(1))) << "the last coin";
  EXPECT_EQ(slot(1).objectId, kKey) << "the key closed up";
  EXPECT_FALSE(inv.rearrange1(slot(2))) << "an empty slot has no unit to use";
  EXPECT_TRUE(inv.visiblefalse(kKey));
  EXPECT_FALSE(inv.visiblefalse(kKey)) << "nothing left to remove";
  EXPECT_EQ(storedItems(), std::vector<int>(Inventory::kSlots, 0));
}

TEST_F(InventoryTest, PagingMovesOnlyOntoAPageThatHoldsItems) {
  startNewGame();
  pick(kKey, 1);
  clearSounds();
  // The next page would begin at slot 6, and just slot 1 is in use. The button still plays its
  // sound when the page stays.
  game().inventory().down_Fun();
  EXPECT_EQ(game().inventory().invcnt, 0) << "the next page's first slot is empty";
  EXPECT_EQ(slot(1).x, game().inventory().xpos[1]);
  game().inventory().up_Fun();
  EXPECT_EQ(game().inventory().invcnt, 0) << "already on the first page";
  EXPECT_EQ(playedSounds(), (std::vector<std::string>{"but1", "but1"}));
  leave();

  continueWithItems(7);
  Inventory& inv = game().inventory();
  tap("downbtn");
  EXPECT_EQ(inv.invcnt, 1);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(slot(n).x, Inventory::kParkedX) << n;
    EXPECT_EQ(slot(n).y, Inventory::kParkedY) << n;
  }
  EXPECT_EQ(slot(6).x, inv.xpos[1]);
  EXPECT_EQ(slot(7).x, inv.xpos[2]);
  EXPECT_EQ(slot(7).y, inv.ypos[2]);
  tap("downbtn");
  EXPECT_EQ(inv.invcnt, 1) << "slot 11 is empty";

  tap("upbtn");
  EXPECT_EQ(inv.invcnt, 0);
  for (int n = 1; n <= Inventory::kSlots; ++n) {
    EXPECT_EQ(slot(n).x, inv.xpos[n]) << n;
    EXPECT_EQ(slot(n).y, inv.ypos[n]) << n;
  }
}

// Each page shown is one whose slots hold items: when the last item of the page shown is used
// up, the window goes back to the last page that still holds some (thirty items, six pages).
TEST_F(InventoryTest, APageEmptiedByUseGivesWayToTheLastPageThatHoldsItems) {
  continueWithItems(30);
  Inventory& inv = game().inventory();
  for (int k = 0; k < 5; ++k) tap("downbtn");
  ASSERT_EQ(inv.invcnt, 5);
  // Slots before the page's first are parked; the others are laid out from place 1 and run on past
  // the page's five. For page 4 the start is 21, so slot 25 sits at place 5 and slot 26 at place
  // 6.
  auto expectPage = [&](int page) {
    const int start = page * Inventory::kPerPage + 1;
    EXPECT_EQ(inv.invcnt, page);
    for (int n = 1; n <= Inventory::kSlots; ++n) {
      if (n < start) {
        EXPECT_EQ(slot(n).y, Inventory::kParkedY) << n;
      } else {
        EXPECT_EQ(slot(n).x, inv.xpos[n - start + 1]) << n;
        EXPECT_EQ(slot(n).y, inv.ypos[n - start + 1]) << n;
      }
    }
  };
  // Items on earlier pages go first: the close-ups empty the last page slot by slot.
  for (int item = 1; item <= 4; ++item) {
    // Each removal moves the rest up by one. After four, 26 items remain and item 30 sits in slot
    // 26, so the sixth page still holds one and must stay.
    game().visiblefalse(item);
    SCOPED_TRACE("items used: " + std::to_string(item));
    expectPage(5);
  }
  // The fifth removal leaves 25 items and slot 26 empty, so the window goes back to slots 21 to
  // 25, where each slot n now holds item n + 5.
  game().visiblefalse(5);
  SCOPED_TRACE("the sixth page emptied");
  expectPage(4);
  EXPECT_EQ(slot(21).objectId, 26);
  EXPECT_EQ(slot(25).objectId, 30);
  const Point last = slot(25).bounds().centre();
  EXPECT_EQ(stage_.hitTarget(last.x, last.y), &slot(25)) << "the items shown take presses";

  // The last unit of a dragged slot used up empties a page the same way.
  for (int n = 21; n <= 24; ++n) game().visiblefalse(slot(21).objectId);
  // Each pass removed whatever had moved up into slot 21, items 26 to 29 in turn. Item 30 is now
  // alone on this page, and one more use leaves 20 items, with slots 16 to 20 as the last page.
  expectPage(4);
  useOne(21);
  expectPage(3);
  tap("downbtn");
  EXPECT_EQ(inv.invcnt, 3) << "the next page holds nothing";
  tap("upbtn");
  expectPage(2);
}

// Thirty items fill six pages: five taps on the down button show the last one, slots 26 to 30, and
// a sixth changes nothing.
TEST_F(InventoryTest, FiveTapsDownReachTheLastPageOfThirtyItems) {
  continueWithItems(30);
  Inventory& inv = game().inventory();
  for (int page = 1; page <= 6; ++page) {
    SCOPED_TRACE("tap " + std::to_string(page));
    tap("downbtn");
    const int shown = std::min(page, 5);
    EXPECT_EQ(inv.invcnt, shown);
    for (int n = 1; n <= Inventory::kSlots; ++n) {
      // The place on the page shown, counted from 1; anything below belongs to an earlier page. On
      // the last page slot 30 gives 30 - 25 = 5 and slot 25 gives 0, so it is parked.
      const int place = n - shown * Inventory::kPerPage;
      if (place < 1) {
        EXPECT_EQ(slot(n).x, Inventory::kParkedX) << n;
        EXPECT_EQ(slot(n).y, Inventory::kParkedY) << n;
      } else {
        EXPECT_EQ(slot(n).x, inv.xpos[place]) << n;
        EXPECT_EQ(slot(n).y, inv.ypos[place]) << n;
      }
    }
  }
  const Point last = slot(30).bounds().centre();
  EXPECT_EQ(stage_.hitTarget(last.x, last.y), &slot(30)) << "the last slot is on the stage and takes a press";
}

TEST_F(InventoryTest, AContinuedGameRebuildsEachSlotAsSavedOnTheFirstPage) {
  startNewGame();
  pick(kKey, 1);
  pick(kCoin, 5);
  pick(kCoin, 6);
  pick(kBox, 3);
  // They take slots 4 to 8, because the two coins share slot 2; slots 6 to 8 give down_Fun a page
  // to move to.
  for (int k = 5; k <= 9; ++k) pick(k + 2, 40 + k);  // items 7 to 11: a second page
  game().inventory().down_Fun();
  ASSERT_EQ(game().inventory().invcnt, 1);
  leave();

  continueGame();
  EXPECT_EQ(game().inventory().invcnt, 0);
  std::vector<SlotLook> expected = {{kKey, kKey, ""}, {kCoin, kCoin, "2"}, {kBox, kBox, ""}, {7, 7, ""}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    int n = static_cast<int>(i) + 1;
    EXPECT_EQ(slot(n).objectId, expected[i].item) << n;
    EXPECT_EQ(slot(n).currentFrame(), expected[i].frame) << n;
    EXPECT_EQ(counter(n), expected[i].counter) << n;
    EXPECT_EQ(slot(n).x, game().inventory().xpos[n]) << n;
  }
  EXPECT_EQ(slot(8).objectId, 11);
  EXPECT_EQ(slot(9).objectId, 0);
  EXPECT_EQ(slot(1).y, slot(5).y) << "the first page shows";
}

TEST_F(InventoryTest, APickUpBlocksInputForItsFlightWhateverOtherClipsDo) {
  startNewGame();
  Point press = slot(1).bounds().centre();
  ASSERT_TRUE(game().clickFunction(kKey, "obj_taken1"));
  EXPECT_TRUE(game().inventory().flightPending());
  EXPECT_NE(stage_.hitTarget(press.x, press.y), &slot(1));
  Data::enabletrue();  // a scene clip's last frame turns input on during the flight
  // The block must not depend on that shared switch: the press has to hit something inside the
  // game clip, neither the slot nor nothing at all.
  DisplayObject* hit = stage_.hitTarget(press.x, press.y);
  EXPECT_NE(hit, &slot(1));
  EXPECT_EQ(GameClip::of(hit), &game()) << "the press is swallowed inside the game clip";
  EXPECT_EQ(slot(1).currentFrame(), slot(1).emptyFrame()) << "the slot shows the unit when it lands";

  // The picture was added last, so it is the last child. The shared pointer keeps it alive for the
  // check that it has lost its parent.
  std::shared_ptr<DisplayObject> picture = game().children().back();
  wait(250);
  EXPECT_EQ(game().inventory().flightPending(), true);
  EXPECT_GT(picture->y, 0);
  wait(300);
  EXPECT_FALSE(game().inventory().flightPending());
  EXPECT_EQ(stage_.hitTarget(press.x, press.y), &slot(1));
  EXPECT_EQ(slot(1).currentFrame(), kKey);
  EXPECT_EQ(picture->parent(), nullptr) << "the picture is gone";
}

TEST_F(InventoryTest, APickUpFliesToItsSlotOffThePageShown) {
  continueWithItems(6);
  ASSERT_EQ(game().inventory().invcnt, 0);
  ASSERT_TRUE(game().clickFunction(kItemSpare, "obj_taken50"));
  std::shared_ptr<DisplayObject> picture = game().children().back();
  // The picture is a child of the game clip, so the slot's origin is taken to stage coordinates
  // and back into the clip's own before the two are compared.
  Point target = game().globalToLocal(slot(7).localToGlobal({0, 0}));
  EXPECT_GT(slot(7).localToGlobal({0, 0}).y, Stage::kHeight) << "slot 7 lies off the page shown";
  // Late in the flight but before the landing: the picture must still be there and within 20 units
  // of the slot, which rules out a flight to some place on the page shown.
  wait(480);
  ASSERT_NE(picture->parent(), nullptr);
  EXPECT_NEAR(picture->x, target.x, 20);
  EXPECT_NEAR(picture->y, target.y, 20);
  wait(100);
  EXPECT_EQ(slot(7).objectId, kItemSpare);
  EXPECT_EQ(slot(7).currentFrame(), kItemSpare);
}

TEST_F(InventoryTest, LeavingDuringAFlightLosesNothing) {
  startNewGame();
  pick(kKey, 1);
  ASSERT_TRUE(game().clickFunction(kCoin, "obj_taken5"));
  frames(1);  // the tick ends: the stores reach the disk
  // Killed here: a fresh run reads the pick-up from the disk.
  EXPECT_EQ(reopenedValue("inv2"), rec(2, kCoin, 1));
  EXPECT_EQ(reopenedValue("obj_taken5"), Value(true));
  EXPECT_EQ(reopenedValue("saved"), Value("saved"));
  leave();

  continueGame();
  EXPECT_TRUE(Data::obj_taken[5]);
  // The slot is complete on loading although the unit never landed, since the record was stored at
  // the tap.
  EXPECT_EQ(slot(2).objectId, kCoin);
  EXPECT_EQ(slot(2).currentFrame(), kCoin);
  EXPECT_EQ(counter(2), "1");
  EXPECT_TRUE(game().mouseChildren) << "a fresh load takes input";
}

TEST_F(InventoryTest, AUnitMovedByACloseUpDuringItsFlightLandsInItsNewSlot) {
  startNewGame();
  pick(kKey, 1);
  ASSERT_TRUE(game().clickFunction(kBox, "obj_taken3"));
  game().visiblefalse(kKey);  // a delayed group check uses the key up meanwhile
  EXPECT_EQ(slot(1).objectId, kBox);
  EXPECT_EQ(slot(1).currentFrame(), slot(1).emptyFrame());
  // The flight set out for slot 2, but the box now belongs to slot 1. The landing has to find the
  // slot by where the unit is now; kept to its first target, it would fill an empty slot and leave
  // the box unseen.
  wait(550);
  EXPECT_EQ(slot(1).currentFrame(), kBox);
  EXPECT_EQ(slot(2).objectId, 0);
  EXPECT_EQ(record(1), rec(1, kBox, 1));
  EXPECT_TRUE(game().mouseChildren);
}

TEST_F(InventoryTest, AStartingStackIsGrantedWithoutAFlightAndSavesTheGame) {
  startNewGame();
  // The arguments are the item, the number of its obj_taken flag and the units: five coins under
  // flag 40.
  game().asign(kCoin, 40, 5);
  EXPECT_FALSE(game().inventory().flightPending());
  EXPECT_TRUE(game().mouseChildren);
  EXPECT_EQ(slot(1).objectId, kCoin);
  EXPECT_EQ(slot(1).currentFrame(), kCoin);
  EXPECT_EQ(counter(1), "5");
  EXPECT_EQ(record(1), rec(1, kCoin, 5));
  EXPECT_TRUE(Data::obj_taken[40]);
  EXPECT_EQ(store().get("obj_taken40"), Value(true));
  EXPECT_EQ(store().get("saved"), Value("saved"));
}

TEST_F(InventoryTest, TheEndRoutineDropsAFlightInProgress) {
  startNewGame();
  ASSERT_TRUE(game().clickFunction(kKey, "obj_taken1"));
  game().removel();
  // Longer than a flight takes, so a landing still scheduled would have run by now and could have
  // written to the emptied store.
  wait(600);
  EXPECT_EQ(label(), "end");
  EXPECT_FALSE(game().inventory().flightPending());
  EXPECT_EQ(store().size(), 0u);
}

}  // namespace
}  // namespace keyhole::enginetest
