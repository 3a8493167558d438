// The shapes levels 2 to 10 share, on the test level: the reusable hammer of the workbench, item
// names on hover, the starting stack, the seed goal in both forms, taken loose objects on a
// continued game and the stored score.

#include "engine/DropRows.h"
#include "platform/display/TextField.h"
#include "support/DragFixture.h"

namespace keyhole::enginetest {
namespace {

using testlevel::kBenchSeedObject;
using testlevel::kCoin;
using testlevel::kHallSeedObject;
using testlevel::kHammer;
using testlevel::kKey;
using testlevel::kSeeds;

constexpr Point kBothPlanks{390, 230};  // a picture here meets zm30 and zm31

class LevelShapesTest : public DragTest {
 public:
  Clip& clip(const std::string& name) const { return game().childAs<Clip>(name); }
  TextField& nameField() const { return *game().childText("name_txt"); }
  // Input reaches the game clip's views.
  bool inputOn() const { return game().mouseChildren; }
};

// --- ReusableTool ---

TEST_F(LevelShapesTest, TheHammerServesBothPlanksAndLeavesWithTheSecondInEitherOrder) {
  // One row is one way of using the hammer; the planks are named in the order they are hit.
  struct Case {
    const char* what;
    std::vector<std::string> releases;  // "" is a release over both planks at once
  };
  const Case cases[] = {
      {"zm30 then zm31", {"zm30", "zm31"}},
      {"zm31 then zm30", {"zm31", "zm30"}},
      {"one release over both", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The hammer lies in slot 1 and the key in slot 2, so the hammer's removal leaves a gap that
    // the key has to fill.
    playWith("zoom10", {kHammer, kKey});
    for (std::size_t i = 0; i < c.releases.size(); ++i) {
      // The checks for a kept tool run only between releases. The row with a single release over
      // both planks is last at i = 0 and skips them, because that one drop already fills the set.
      const bool last = i + 1 == c.releases.size();
      if (c.releases[i].empty()) {
        dragTo(kHammer, kBothPlanks);
      } else {
        dragTo(kHammer, c.releases[i]);
        // substr(2) drops the "zm", so "zm30" is checked through the flag obj_hit30.
        EXPECT_TRUE(Data::flag("obj_hit" + c.releases[i].substr(2)));
        EXPECT_GE(clip(c.releases[i]).currentFrame(), 2) << "the plank was started";
      }
      if (!last) {
        EXPECT_EQ(units(kHammer), 1) << "no unit of the tool is used";
        expectShown(kHammer);
      }
      expectNoDrag();
    }
    EXPECT_TRUE(Data::obj_hit[30]);
    EXPECT_TRUE(Data::obj_hit[31]);
    EXPECT_GE(clip("zm30").currentFrame(), 2);
    EXPECT_GE(clip("zm31").currentFrame(), 2);
    EXPECT_EQ(slotOf(kHammer), 0) << "the tool leaves once its set is filled";
    EXPECT_EQ(slotOf(kKey), 1) << "the inventory closed up";
    // The key moved from slot 2 to slot 1, and a vacated slot is stored as an empty list rather
    // than having its record deleted.
    EXPECT_EQ(*store().get("inv2"), Value(Value::Array{})) << "and was saved";
    leave();
  }
}

TEST_F(LevelShapesTest, AToolRowCanBeASlotOfASlotGroup) {
  SlotGroupRule group = slotsEach("zm4", "zoom3", {testlevel::kRedGem, testlevel::kBlueGem}, {"v1", "v2"}, 5, 0);
  // Slot indexes in a group count from 0, so this replaces the blue gem's entry and leaves the red
  // gem's alone. The numbers 5 and 30 become the flag names obj_hit5 and obj_hit30, and usesItem
  // turns false because one hit must not consume the tool.
  ReusableTool{kHammer, {5, 30}}.asSlot(group, 1);
  EXPECT_EQ(group.slots[1].item, kHammer);
  EXPECT_FALSE(group.slots[1].usesItem);
  EXPECT_EQ(group.slots[1].toolSet, (std::vector<std::string>{"obj_hit5", "obj_hit30"}));
  EXPECT_EQ(group.slots[0].item, testlevel::kRedGem) << "the other slots stay as they were";
  EXPECT_TRUE(group.slots[0].toolSet.empty());
}

// --- item names on hover ---

TEST_F(LevelShapesTest, HoverNamesShowWhileThePointerIsOverASlotAndAPressShowsNone) {
  struct Case {
    const char* what;
    bool hover;
  };
  for (const Case& c : {Case{"hover form", true}, Case{"press form", false}}) {
    SCOPED_TRACE(c.what);
    // The adjustment is made before the level is loaded and stays in force for later loads, so the
    // flag is captured by value and the test ends by passing an empty adjustment.
    adjustDefinition([hover = c.hover](LevelDefinition& d) { d.namesOnHover = hover; });
    playWith("main1", {kKey, kCoin});
    TextField& name = nameField();
    EXPECT_FALSE(name.visible) << "nothing shows before the pointer enters a slot";
    moveTo(slot(2).bounds().centre());
    EXPECT_EQ(name.visible, c.hover);
    if (c.hover) {
      EXPECT_EQ(name.text, "coin");
    }
    moveTo(slot(1).bounds().centre());
    if (c.hover) {
      EXPECT_TRUE(name.visible);
      EXPECT_EQ(name.text, "key") << "straight from one slot to the next";
    }
    moveTo(slot(3).bounds().centre());
    if (c.hover) {
      EXPECT_TRUE(name.visible);
      EXPECT_EQ(name.text, "") << "an empty slot gives the empty name";
    }
    moveTo({400, 100});
    EXPECT_FALSE(name.visible) << "leaving the slot hides the name";
    // Over the slot, with its name cleared: a press adds no name of its own in the hover form.
    moveTo(slot(1).bounds().centre());
    // Moving onto the slot has already shown the name in the hover form. Clearing it here means
    // that whatever appears after pressSlot comes from the press alone.
    name.visible = false;
    name.text.clear();
    pressSlot(1);
    EXPECT_EQ(name.visible, !c.hover) << "only the press form names the pressed item";
    if (!c.hover) {
      EXPECT_EQ(name.text, "key");
    }
    releaseAt({400, 100});
    leave();
  }
  adjustDefinition({});
}

// --- StartingStack ---

TEST_F(LevelShapesTest, TheStartingStackIsGrantedOnANewGameAndMarkedOnContinue) {
  // marker is the number of the obj_taken flag that records the grant, and markNewSlot selects the
  // form that also marks a seed slot opened later by a pick-up.
  struct Case {
    const char* what;
    int count;
    int marker;
    bool markNewSlot;
  };
  const Case cases[] = {
      {"the usual marker", 10, 40, false},
      {"another marker, new seed slots marked", 56, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    adjustDefinition([c](LevelDefinition& d) {
      d.startingStack = StartingStack{kSeeds, c.count, c.marker, c.markNewSlot};
    });
    startNewGame();
    ASSERT_EQ(slotOf(kSeeds), 1);
    EXPECT_EQ(units(kSeeds), c.count);
    EXPECT_EQ(counter(1), std::to_string(c.count));
    // A slot record lists in use, slot number, item and count, so the first row stores true, 1,
    // kSeeds, 10.
    EXPECT_EQ(*store().get("inv1"), Value(Value::Array{true, 1, kSeeds, c.count}));
    EXPECT_EQ(store().get("saved"), Value("saved"));
    EXPECT_TRUE(Data::obj_taken[c.marker]);
    EXPECT_EQ(store().get("obj_taken" + std::to_string(c.marker)), Value(true));
    // The entry runs one ahead of the units held: a grant of 10 gives 11.
    EXPECT_EQ(game().tables().checkArr[kSeeds], c.count + 1) << "the counted-items entry";
    EXPECT_EQ(slot(1).childAs<Clip>("ss").currentFrame(), 1) << "the grant leaves the marker alone";

    // A seed taken stacks on the grant.
    give(kSeeds, kHallSeedObject);
    EXPECT_EQ(units(kSeeds), c.count + 1);
    leave();

    // The store outlives leave(), so this resumes the game with the grant plus one seed, 11 units
    // in the first row. A second grant would show up here as 21.
    continueGame();
    ASSERT_EQ(slotOf(kSeeds), 1);
    EXPECT_EQ(units(kSeeds), c.count + 1) << "a continued game keeps its record, no second grant";
    EXPECT_EQ(slot(1).childAs<Clip>("ss").currentFrame(), 2) << "the marker over the restored seed slot";

    // A seed slot opened by a pick-up (the stack gone) is marked only by the later levels' form.
    game().visiblefalse(kSeeds);
    give(kKey, 50);
    give(kSeeds, kBenchSeedObject);
    ASSERT_EQ(slotOf(kSeeds), 2);
    EXPECT_EQ(slot(2).childAs<Clip>("ss").currentFrame(), c.markNewSlot ? 2 : 1);
    leave();
    store().clear();
  }
  adjustDefinition({});
}

// --- SeedGoal ---

TEST_F(LevelShapesTest, TheSeedGoalStartsTheDoorOnlyWhereItStandsAndHoldsInputUntilTheEnd) {
  // The door stands in zoom10 only. lastOnBench decides whether the goal is met in front of it or
  // in main1, where there is no door to start.
  struct Case {
    const char* what;
    SeedGoal::Test test;
    bool lastOnBench;  // the last seed is the one beside the door
  };
  const Case cases[] = {
      {"on landing, last seed by the door", SeedGoal::Test::OnLanding, true},
      {"on the tap, last seed by the door", SeedGoal::Test::OnTap, true},
      {"on landing, last seed away from the door", SeedGoal::Test::OnLanding, false},
      {"on the tap, last seed away from the door", SeedGoal::Test::OnTap, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    adjustDefinition([c](LevelDefinition& d) { d.seedGoal.test = c.test; });
    startNewGame();
    // The first seed is always taken in the view opposite to the last one, so both seeds are
    // collected in each row and only their order changes.
    const std::string firstView = c.lastOnBench ? "main1" : "zoom10";
    const std::string lastView = c.lastOnBench ? "zoom10" : "main1";
    const int first = c.lastOnBench ? kHallSeedObject : kBenchSeedObject;
    const int last = c.lastOnBench ? kBenchSeedObject : kHallSeedObject;
    go(firstView);
    tap("object" + std::to_string(first));
    // The wait outlasts the seed's flight, which blocks input, so that the next taps are accepted.
    wait(550);
    ASSERT_TRUE(Data::obj_taken[first]);
    go(lastView);
    if (c.lastOnBench) {
      EXPECT_EQ(clip("door").currentFrame(), 1) << "one seed is not the goal";
    }
    // No wait follows this tap. The seed is still in flight when the door is read below, and that
    // moment is what tells the tap form from the landing form.
    tap("object" + std::to_string(last));
    ASSERT_TRUE(Data::obj_taken[last]);
    // With the goal met away from the door, both forms behave alike: input returns after the
    // flight, and the door starts when its view is next entered.
    if (!c.lastOnBench) {
      wait(550);
      EXPECT_FALSE(Data::inputHeldOff()) << "no door here: nothing starts, input comes back";
      EXPECT_TRUE(inputOn());
      tap("zoom10");
      EXPECT_EQ(label(), "zoom10") << "the door's view shows its opening first";
      EXPECT_GE(clip("door").currentFrame(), 2);
      EXPECT_TRUE(Data::inputHeldOff());
      wait(2000);
      EXPECT_EQ(label(), "end") << "then the door ends the level";
      leave();
      continue;
    }
    if (c.test == SeedGoal::Test::OnTap) {
      EXPECT_GE(clip("door").currentFrame(), 2) << "the tap form starts the door at once";
    } else {
      EXPECT_EQ(clip("door").currentFrame(), 1) << "the landing form waits for the flight";
    }
    wait(600);  // the flight lands: its unblocking must not reopen input
    EXPECT_TRUE(Data::inputHeldOff());
    EXPECT_FALSE(inputOn());
    // Without the hold, this tap would leave zoom10 while its door is still opening.
    tap("backbtn");
    EXPECT_EQ(label(), "zoom10") << "closing the seed's view is refused while the door plays";
    wait(2000);
    EXPECT_EQ(label(), "end") << "the door ends the level";
    EXPECT_FALSE(Data::inputHeldOff());
    leave();
  }
  adjustDefinition({});
}

// --- loose objects on a continued game ---

TEST_F(LevelShapesTest, AContinuedGameNeverOffersATakenLooseObjectAgain) {
  struct Case {
    const char* view;
    int object;
  };
  // One object lies in a room and the other in a close-up, so both kinds of view entry are
  // covered.
  for (const Case& c : {Case{"main1", kHallSeedObject}, Case{"zoom10", testlevel::kHammerObject}}) {
    SCOPED_TRACE(c.view);
    startNewGame();
    go(c.view);
    const std::string name = "object" + std::to_string(c.object);
    tap(name);
    wait(550);
    ASSERT_TRUE(Data::obj_taken[c.object]);
    leave();
    continueGame();
    EXPECT_EQ(label(), c.view);
    ASSERT_NE(game().find(name), nullptr);
    EXPECT_FALSE(game().find(name)->visible);
    // Leaving and coming back runs the view's entry again, which could otherwise show the object
    // afresh. The std::string makes this a comparison of text, since two const char pointers would
    // compare as addresses.
    go(c.view == std::string("main1") ? "zoom10" : "main1");
    go(c.view);
    EXPECT_FALSE(game().find(name)->visible) << "and on every later entry";
    leave();
    store().clear();
  }
}

// --- gameScore ---

TEST_F(LevelShapesTest, TheScoreIsStoredAtTheEndAndRestoredOnTheSetUpFrame) {
  struct Case {
    std::int64_t seconds;
    std::int64_t score;
  };
  // The score is 1500000 divided by the seconds, with the fraction dropped: 300 gives 5000, and 7
  // gives 214285 from 214285.7. Zero seconds scores 0 instead of dividing by zero.
  const Case cases[] = {{0, 0}, {1, 1500000}, {300, 5000}, {7, 214285}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(GameClip::scoreFor(c.seconds), c.score);
    startNewGame();
    // The time is set directly, so the score that removel1() stores does not depend on how long
    // the test runs.
    game().timeCount = c.seconds;
    game().removel1();
    EXPECT_EQ(game().gameScore, c.score);
    leave();
  }
  // A saved score comes back with the saved time.
  startNewGame();
  // A pick-up is needed first, because a store without one does not count as a saved game and
  // continueGame() would have nothing to resume.
  give(kKey, 1);
  store().set("gameScore", Value(4321));
  leave();
  continueGame();
  EXPECT_EQ(game().gameScore, 4321);
  leave();
  store().set("gameScore", Value(-3));
  continueGame();
  EXPECT_EQ(game().gameScore, 0) << "a damaged score reads as 0";
}

}  // namespace
}  // namespace keyhole::enginetest
