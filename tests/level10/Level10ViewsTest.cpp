// Level 10's views as a player meets them: what each room hides once its things are spent, when a
// close-up's hint button shows, the marks the inspection frames set, and the holders and the case
// clip that restore themselves from the flags on every visit.

#include <string>
#include <vector>

#include "level10/Level10Fixture.h"
#include "levelstate/Data.h"

namespace keyhole::level10 {
namespace {

// Each test starts from a new game. The table tests switch flags on directly and then enter a
// view, so they test how a view is set up from the flags and not how the flags are earned.
class Level10Views : public Level10Test {
 protected:
  void SetUp() override {
    startNewGame();
    // A fatal failure inside startNewGame only leaves that function. Asserting here makes SetUp
    // itself fail, and GoogleTest then skips the test body.
    ASSERT_FALSE(HasFatalFailure());
  }
  // A fresh visit of `view`, from another room.
  void enter(const std::string& view) {
    // The detour must be a different room, or the view might not be set up anew; main3 stands in
    // when main2 is itself the target.
    visit(view == "main2" ? "main3" : "main2");
    visit(view);
  }
  // Changes the level state only. The clips on view are not touched, so a visit has to follow
  // before anything is checked.
  void set(const std::vector<std::string>& flags) {
    for (const std::string& f : flags) Data::setFlag(f, true);
  }
};

TEST_F(Level10Views, RoomsHideWhatIsSpentAndNothingElse) {
  struct Case {
    const char* what;
    const char* room;
    std::vector<std::string> flags;
    // An instance the room does not place counts as hidden too, so these names must match the
    // scene exactly.
    std::vector<std::string> hidden;
    // Neighbours that must survive, which catches a rule that hides too much.
    std::vector<std::string> shownStill;
  };
  // Where a rule needs several flags, a row with only some of them comes first: obj_taken5 alone
  // hides nothing, and with obj_taken6 the light board goes.
  const std::vector<Case> cases{
      {"the knife alone leaves the light board", "main1", {"obj_taken5"}, {}, {"zoom2", "zom2"}},
      {"knife and clue spend the light board", "main1", {"obj_taken5", "obj_taken6"}, {"zoom2", "zom2"}, {"zoom19"}},
      {"the cap of the letter board", "main1", {"obj_taken23"}, {"zoom19", "zom19"}, {"zoom2"}},
      {"the bone of the stone sockets", "main1", {"obj_taken18"}, {"zoom7", "zom7"}, {}},
      {"the eye chest's lock solved keeps the bone rack until the eye",
       "main2",
       {"puzzlesolved4"},
       {"zoom8", "zom8"},
       {"zoom6"}},
      {"the cut cord spends the case", "main2", {"puzzlesolved3"}, {"zoom5", "zom5"}, {"zoom6"}},
      {"the passage lock once opened", "main3", {"obj_hit1"}, {"zoom4", "zom4"}, {"zoom12"}},
      {"the skull in its niche", "main3", {"obj_taken3"}, {"zoom28", "zom28"}, {"zoom29"}},
      {"both sockets filled keep the liquid sockets open",
       "main4",
       {"obj_hit18", "obj_hit19"},
       {},
       {"zoom17", "zomhit18", "zomhit19"}},
      {"the six tiles solved close the liquid sockets",
       "main4",
       {"puzzlesolved10"},
       {"zoom17", "zomhit18", "zomhit19"},
       {"zoom20"}},
      {"the bottle taken hides only the highlight in the room", "main4", {"obj_taken11"}, {"zom14"}, {"hatch"}},
      {"the tiles of the tower solved hide the stand's highlight", "main4", {"puzzlesolved13"}, {"zom21"}, {"zm11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the flags would add up over the rows: obj_taken5 and obj_taken6 from the second
    // row would hide zoom2, which the third expects to see.
    Data::resets();
    set(c.flags);
    enter(c.room);
    for (const std::string& name : c.hidden) EXPECT_FALSE(shown(name)) << name;
    for (const std::string& name : c.shownStill) EXPECT_TRUE(shown(name)) << name;
  }
}

TEST_F(Level10Views, TheHintButtonShowsByEachViewsRule) {
  struct Case {
    const char* view;
    std::vector<std::string> flags;
    bool hint;
  };
  // The rows walk a rule through its stages. On zoom2 the button is off at first, on once
  // Clue1_saw is set and off again with puzzlesolved1. zoom17 and zoom18 get the same two flags
  // and must answer differently.
  const std::vector<Case> cases{
      {"zoom2", {}, false},
      {"zoom2", {"Clue1_saw"}, true},
      {"zoom2", {"Clue1_saw", "puzzlesolved1"}, false},
      {"zoom5", {}, true},
      {"zoom5", {"obj_hit2"}, false},
      {"zoom6", {}, false},
      {"zoom6", {"obj_hit2"}, true},
      {"zoom6", {"obj_hit2", "puzzlesolved3"}, false},
      {"zoom7", {"obj_hit6", "obj_hit7", "obj_hit8"}, true},
      {"zoom7", {"obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9"}, false},
      {"zoom17", {"obj_hit18", "obj_hit19"}, false},
      {"zoom18", {"obj_hit18", "obj_hit19"}, true},
      {"zoom22", {"Clue21_saw"}, true},
      {"zoom24", {"Clue23_saw", "puzzlesolved14"}, false},
      {"zoom19", {}, false},
  };
  for (const Case& c : cases) {
    // No two rows share both view and number of flags, so this text is enough to tell which row
    // failed.
    SCOPED_TRACE(std::string(c.view) + " with " + std::to_string(c.flags.size()) + " flags");
    // A leftover obj_hit2 from the zoom5 row would make the button show in the zoom6 row that has
    // no flags.
    Data::resets();
    set(c.flags);
    enter(c.view);
    EXPECT_EQ(shown("hint_btn"), c.hint);
  }
}

TEST_F(Level10Views, SeenMarksAndInspectionFrames) {
  visit("zoom23");
  EXPECT_TRUE(Data::flag("Clue23_saw"));
  run("expect store escape10 Clue23_saw true\nexpect store escape10 currentlabel \"zoom23\"");
  visit("iner8");
  EXPECT_TRUE(Data::flag("Clue2_saw")) << "frame 65 marks Clue2_saw";
  // Opening an inspection view leaves the stored label on the last close-up, zoom23.
  run("expect store escape10 currentlabel \"zoom23\"");
  visit("zoom6");
  ASSERT_TRUE(shown("hint_btn") == false);
  // The button has to be showing before iner1 is opened; otherwise its absence there would prove
  // nothing about the inspection frame.
  Data::setFlag("obj_hit2", true);
  revisit("zoom6");
  ASSERT_TRUE(shown("hint_btn"));
  visit("iner1");
  EXPECT_FALSE(shown("hint_btn")) << "frame 58 hides the hint button";
}

// The object is nested in a holder clip, so it is tapped by path. The second visit checks that the
// holder hides it again from obj_taken3.
TEST_F(Level10Views, TheSkullInTheNicheLiesOnAHolder) {
  visit("zoom28");
  EXPECT_TRUE(shown("holder.object3"));
  run("tap holder.object3\nwait 600\nexpect flag obj_taken3 true");
  revisit("zoom28");
  EXPECT_FALSE(shown("holder.object3"));
}

// The clip's frames follow the state: 1 while tied, 24 once the cord is cut, 25 with the lid open
// and 26 when the lock is solved. The open lid is stored as open16, yet the next visit starts from
// 24 again.
TEST_F(Level10Views, TheCasePictureFollowsTheKnifeAndTheLock) {
  visit("zoom6");
  EXPECT_EQ(frameOf("case"), 1) << "tied before the knife";
  Data::setFlag("obj_hit2", true);
  revisit("zoom6");
  // Fatal, because the tap that follows needs the cut case.
  ASSERT_EQ(frameOf("case"), 24);
  run("tap case.mc\nwait 100\nexpect frame case 25\nexpect store escape10 open16 true");
  revisit("zoom6");
  EXPECT_EQ(frameOf("case"), 24) << "the lid is closed again on the next visit";
  // obj_hit2 is still on here, so frame 26 shows that the solved lock takes precedence over the
  // cut cord.
  Data::setFlag("puzzlesolved3", true);
  revisit("zoom6");
  EXPECT_EQ(frameOf("case"), 26);
}

TEST_F(Level10Views, APassageOpenedBeforeShowsOpenOnAContinuedGame) {
  run("expect label main1");
  // Written through the game and not with Data::setFlag, since the flag has to outlive the level
  // that is dropped on the next line.
  game().writeFlag("obj_hit1");
  dropLevel();
  load();
  ASSERT_FALSE(HasFatalFailure());
  run("tap gameMc.continue_btn\nwait 100\ntap main3\nexpect label main3\nexpect visible passage.main4");
  EXPECT_EQ(frameOf("passage"), 29);
  visit("zoom4");
  // The lock must open already on its last position. Dropping the key there leads back to main3,
  // and a restored lock must not repeat that step.
  EXPECT_EQ(frameOf("zm1"), 29);
  EXPECT_EQ(game().currentLabel(), "zoom4") << "no return to the cellar on a restored lock";
}

}  // namespace
}  // namespace keyhole::level10
