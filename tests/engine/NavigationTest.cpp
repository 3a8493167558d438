/*
 * Checks how a player moves between views and what entering, tapping in and closing them changes.
 * Most tests are tables whose rows start a game in a given view, perform a tap or a close, and
 * compare the view shown, the inventory, the flags and the store. The later tests call enterRoom,
 * enterCloseUp and enterInspection directly with hand-written entries, so that the hide and hint
 * rules are checked apart from the level's own scripts. Data is shared by all rows, so a row that
 * changes the input block has it lifted again.
 */
#include <functional>

#include "engine/ViewScripts.h"
#include "support/DragFixture.h"

namespace keyhole::enginetest {
namespace {

using testlevel::kBox;
using testlevel::kCoin;
using testlevel::kKey;
using testlevel::kMarble;
using testlevel::kNote;

using NavigationTest = DragTest;

// What a tap does, by the name of the instance tapped.
TEST_F(NavigationTest, ATapActsByTheTappedName) {
  // arrange runs before the tap and check after it; either may be null.
  struct Case {
    const char* what;
    std::string view;
    std::function<void(NavigationTest&)> arrange;
    std::string tapped;
    std::string then;  // the view shown afterwards
    std::function<void(NavigationTest&)> check;
  };
  auto nothingTaken = [](NavigationTest& t) {
    EXPECT_EQ(t.slot(1).objectId, 0);
    EXPECT_TRUE(t.playedSounds().empty());
  };
  // zoom3 is opened from main1 yet goes back to main2, which tells a fixed back label from a
  // history of views. object30 and object1 cover the two ways to an item: by a range of object
  // numbers, or by the object's own number when no range holds it.
  const Case cases[] = {
      {"backbtn returns to the close-up's back label, not to the view before it", "main1",
       [](NavigationTest& t) { t.go("zoom3"); }, "backbtn", "main2", nullptr},
      {"a hotspot opens its view", "main1", nullptr, "zoom1", "zoom1",
       [](NavigationTest& t) { EXPECT_EQ(t.game().backstr, "main1"); }},
      {"a room button opens its room", "main1", nullptr, "main2", "main2", nullptr},
      {"object30 gives the item of its range", "zoom2", nullptr, "object30", "zoom2",
       [](NavigationTest& t) {
         EXPECT_FALSE(t.at("object30")->visible) << "hidden at once, before its flight";
         EXPECT_EQ(t.playedSounds(), std::vector<std::string>{"itemcollect"});
         EXPECT_TRUE(Data::obj_taken[30]);
         t.wait(550);
         EXPECT_EQ(t.slot(1).objectId, kMarble);
         EXPECT_EQ(t.counter(1), "1") << "a counted item";
         EXPECT_EQ(t.reopenedValue("obj_taken30"), Value(true));
       }},
      {"an object outside every range gives the item of its number", "main1", nullptr, "object1", "main1",
       [](NavigationTest& t) {
         t.wait(550);
         EXPECT_EQ(t.slot(1).objectId, kKey);
       }},
      {"an unmatched name does nothing", "main1", nullptr, "room1bg", "main1", nothingTaken},
      {"a tap while input is blocked does nothing", "main1", [](NavigationTest&) { Data::enablefalse(); }, "zoom1",
       "main1", nullptr},
      {"an object already taken gives nothing more", "main1",
       [](NavigationTest& t) { t.game().writeFlag("obj_taken1"); }, "object1", "main1", nothingTaken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playWith(c.view);
    if (c.arrange) c.arrange(*this);
    // Sounds made while the row was being arranged must not count as an effect of the tap.
    clearSounds();
    tap(c.tapped);
    EXPECT_EQ(label(), c.then);
    if (c.check) c.check(*this);
    // Lifts the block set by the enablefalse() row, which would otherwise carry over into the next
    // one.
    Data::enabletrue();
    leave();
  }
}

TEST_F(NavigationTest, ASecondTapDuringTheFlightTakesNothingMore) {
  playWith("zoom1");
  tap("object5");
  ASSERT_TRUE(Data::obj_taken[5]);
  // Both objects lie in zoom1, so only the input block can refuse this tap.
  tap("object29");
  EXPECT_FALSE(Data::obj_taken[29]) << "input is blocked while the coin flies";
  wait(550);
  EXPECT_EQ(units(kCoin), 1);
  EXPECT_EQ(units(kMarble), 0);
}

// Closing an inspection view: the examined item is followed by item, and the close rule removes a
// container only once its content is taken.
TEST_F(NavigationTest, ClosingAnInspectionViewShowsTheExaminedItemAgainOrRemovesItsContainer) {
  struct Case {
    const char* what;
    std::vector<int> items;
    int examined;
    std::function<void(NavigationTest&)> whileOpen;
    std::vector<int> after;  // items held after the close, in slot order
  };
  // The box goes on closing only once obj_taken4 is set. In the last row the note was examined in
  // slot 1 and is gone by the close, with the box now in that slot. A close that went by slot
  // number would take the box for the examined item and remove it; going by item leaves it alone.
  const Case cases[] = {
      {"before the content is taken", {kBox}, kBox, nullptr, {kBox}},
      {"after the content is taken",
       {kBox, kKey},
       kBox,
       [](NavigationTest& t) { t.game().writeFlag("obj_taken4"); },
       {kKey}},
      {"after a close-up moved the examined item",
       {kKey, kBox},
       kBox,
       [](NavigationTest& t) { t.game().visiblefalse(kKey); },
       {kBox}},
      {"after the examined item itself was removed",
       {kNote, kBox},
       kNote,
       [](NavigationTest& t) {
         t.game().writeFlag("obj_taken4");
         t.game().visiblefalse(kNote);  // a delayed check takes the note; the box moves into its slot
       },
       {kBox}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playWith("main2", c.items);
    pressSlot(slotOf(c.examined));
    // The press already opens the inspection view, and the release completes the gesture over the
    // same slot. slotOf() gives 0 for an item no longer held, hence slot 1 in its place, as slots
    // count from 1.
    releaseAt(slot(slotOf(c.examined) ? slotOf(c.examined) : 1).bounds().centre());
    ASSERT_TRUE(label() == "iner1" || label() == "iner2");
    if (c.whileOpen) c.whileOpen(*this);
    tap("closeBtn1");
    EXPECT_EQ(label(), "main2");
    for (std::size_t i = 0; i < c.after.size(); ++i) {
      int n = static_cast<int>(i) + 1;
      EXPECT_EQ(slot(n).objectId, c.after[i]) << "slot " << n;
      // A slot's picture frame has the same number as its item, so a slot that closed up without
      // being redrawn fails here.
      EXPECT_EQ(slot(n).currentFrame(), c.after[i]) << "slot " << n << " shows its item";
    }
    // The slot after the last expected item has to be empty, which catches an item that should
    // have gone.
    EXPECT_EQ(slot(static_cast<int>(c.after.size()) + 1).objectId, 0);
    EXPECT_EQ(game().examined().item, 0);
    leave();
  }
}

TEST_F(NavigationTest, AGameLeftInAnInspectionViewResumesWhereTheViewWasOpened) {
  playWith("main2", {kBox});
  pressSlot(1);
  ASSERT_EQ(label(), "iner1");
  // The game is left while iner1 is open. Inspection views are not recorded, so the stored view is
  // still main2.
  leave();
  continueGame();
  EXPECT_EQ(label(), "main2");
  expectShown(kBox);
}

TEST_F(NavigationTest, ViewScriptHelpersRecordHideAndApplyTheHintRule) {
  playWith("main1");
  game().writeFlag("obj_taken1");
  // The first rule hides object1 because obj_taken1 was just written. hotspotSpent(1, ...) builds
  // the same kind of rule for zoom1, whose flag is not set.
  enterRoom(game(), {"main1", {{{"object1"}, {"obj_taken1"}}, hotspotSpent(1, {"puzzlesolved1"})}});
  EXPECT_EQ(Data::currentlabel, "main1");
  EXPECT_EQ(*store().get("currentlabel"), Value("main1"));
  EXPECT_FALSE(at("object1")->visible);
  EXPECT_TRUE(at("zoom1")->visible) << "its flag is not set";

  go("zoom1");
  // The entry gives the view, its back label, the clue flag to write and the hint rule. The hint
  // button shows because the rule's prerequisite obj_taken1 is already held.
  enterCloseUp(game(), {"zoom1", "main1", "Clue3_saw", {false, {"obj_taken1"}, {}}, {}});
  EXPECT_EQ(game().backstr, "main1");
  EXPECT_EQ(*store().get("currentlabel"), Value("zoom1"));
  EXPECT_TRUE(Data::Clue_saw[3]);
  EXPECT_EQ(*store().get("Clue3_saw"), Value(true));
  EXPECT_TRUE(at("hint_btn")->visible);

  go("iner1");
  enterInspection(game(), {"iner1", "", false, {}, {}});
  EXPECT_EQ(Data::currentlabel, "zoom1") << "an inspection view records nothing";
  EXPECT_TRUE(at("hint_btn")->visible) << "and leaves the hint button as it was";

  struct Case {
    const char* what;
    HintRule rule;
    bool shows;
  };
  game().writeFlag("puzzlesolved2");
  // A rule holds the always switch, the prerequisites and the solving flags, in that order. A
  // solving flag that is set wins over both others, and a rule with neither the switch nor a
  // prerequisite shows nothing.
  const Case cases[] = {
      {"no prerequisite given", {false, {}, {}}, false},
      {"always", {true, {}, {}}, true},
      {"prerequisite held", {false, {"obj_taken1"}, {"puzzlesolved3"}}, true},
      {"prerequisite not held", {false, {"obj_taken2"}, {}}, false},
      {"solved hides it though the prerequisite holds", {false, {"obj_taken1"}, {"puzzlesolved2"}}, false},
      {"always, then solved", {true, {}, {"puzzlesolved2"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.rule.shows(), c.shows);
  }
}

// A room whose rule names an instance it lacks: skipped by default; with stopAtMissing the set-up
// ends at that rule, keeping what came before (the view is recorded first either way).
TEST_F(NavigationTest, ARoomRuleNamingAnAbsentInstanceSkipsItOrEndsTheSetUp) {
  struct Case {
    const char* what;
    bool stop;
    std::vector<HideRule> rules;
    bool zoom1Shown, object1Shown, main2Shown;
  };
  // Flags are tested before instances are looked up, so in the last row the absent name does no
  // harm and main2 is still hidden. In the third row the names of one rule are handled in order:
  // zoom1 is hidden, nosuch ends the set-up, and main2 is never reached.
  const Case cases[] = {
      {"skip: the later rules still hide",
       false,
       {{{"zoom1"}, {"obj_taken1"}}, {{"nosuch"}, {"obj_taken1"}}, {{"object1"}, {"obj_taken1"}}},
       false,
       false,
       true},
      {"stop: the rule before hid, the rule after did not",
       true,
       {{{"zoom1"}, {"obj_taken1"}}, {{"nosuch"}, {"obj_taken1"}}, {{"object1"}, {"obj_taken1"}}},
       false,
       true,
       true},
      {"stop: the missing rule's own earlier instance stays hidden",
       true,
       {{{"zoom1", "nosuch", "main2"}, {"obj_taken1"}}},
       false,
       true,
       true},
      {"stop: a missing instance whose flags do not hold changes nothing",
       true,
       {{{"nosuch"}, {"puzzlesolved9"}}, {{"main2"}, {"obj_taken1"}}},
       true,
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playWith("main2");
    go("main1");
    game().writeFlag("obj_taken1");
    at("object1")->visible = true;  // the loose object stays for the rules to hide
    RoomEntry room{"main1", c.rules};
    // Set apart from the entry's initialiser because skipping is the default.
    room.stopAtMissing = c.stop;
    enterRoom(game(), room);
    // Holds for the stopped rows too, since the view is stored before the first rule is applied.
    EXPECT_EQ(*store().get("currentlabel"), Value("main1"));
    EXPECT_EQ(at("zoom1")->visible, c.zoom1Shown);
    EXPECT_EQ(at("object1")->visible, c.object1Shown);
    EXPECT_EQ(at("main2")->visible, c.main2Shown);
  }
}

}  // namespace
}  // namespace keyhole::enginetest
