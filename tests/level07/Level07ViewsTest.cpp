// Level 7's view scripts: when each close-up's hint button shows (a table of views and the flags a
// game could hold), what each room hides once it is spent, which views mark their clue, and the
// grid's view on frame 74, which keeps the hint button as the view before left it.

#include <string>
#include <utility>
#include <vector>

#include "level07/Level07Fixture.h"
#include "levels/level07/Level07Tables.h"
#include "levelstate/Data.h"

namespace keyhole::level07 {
namespace {

class Level07Views : public Level07Test {
 protected:
  void SetUp() override { newGame(); }
  // Reads the object's own visible flag. A missing object counts as hidden, so EXPECT_FALSE also
  // passes when the path finds nothing, while EXPECT_TRUE proves that the object exists.
  bool shown(const std::string& path) const {
    DisplayObject* o = game().findPath(path);
    return o && o->visible;
  }
  // Clears the flags of earlier rows, sets this row's flags, and only then shows the view, so that
  // its script meets them on entry. The detour through another room makes it a fresh visit: main1
  // is reached from main2, every other view from main1.
  void enter(const std::string& view, const std::vector<std::string>& flags) {
    Data::resets();
    for (const std::string& f : flags) Data::setFlag(f, true);
    visit(view == "main1" ? "main2" : "main1");
    visit(view);
  }
};

// One entry of the hint table: with just these flags set, whether hint_btn is visible in the view.
struct Row {
  const char* view;
  std::vector<std::string> flags;
  bool shown;
};

const std::vector<std::string> kFiveBowls{"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14", "obj_hit15"};
const std::vector<std::string> kFourBones{"obj_hit16", "obj_hit17", "obj_hit18", "obj_hit19"};

// Takes the list by value, so the shared constant keeps its five flags when a row needs a sixth.
std::vector<std::string> with(std::vector<std::string> flags, const std::string& more) {
  flags.push_back(more);
  return flags;
}

// Rows for one view step through its thresholds. For zoom3, obj_hit1 alone keeps the button
// hidden, obj_hit2 as well shows it, and puzzlesolved1 on top hides it again; zoom24 does the same
// with four bowls, five bowls, and five plus puzzlesolved9.
TEST_F(Level07Views, EachCloseUpShowsItsHintButtonOnlyBetweenItsNeedAndItsEnd) {
  const std::vector<Row> rows{
      {"zoom1", {}, false},
      {"zoom3", {"obj_hit1"}, false},
      {"zoom3", {"obj_hit1", "obj_hit2"}, true},
      {"zoom3", {"obj_hit1", "obj_hit2", "puzzlesolved1"}, false},
      {"zoom5", {"obj_taken2"}, true},
      {"zoom11", {"obj_hit6", "obj_hit7"}, false},
      {"zoom11", {"obj_hit6", "obj_hit7", "obj_hit8"}, true},
      {"zoom12", {"obj_taken4"}, true},
      {"zoom18", {"obj_taken5", "puzzlesolved6"}, false},
      {"zoom21", {"obj_hit4"}, true},
      {"zoom23", {}, false},
      {"zoom23", {"Clue22_saw"}, true},
      {"zoom24", {"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14"}, false},
      {"zoom24", kFiveBowls, true},
      {"zoom24", with(kFiveBowls, "puzzlesolved9"), false},
      {"zoom25", {"obj_taken1"}, true},
      {"zoom27", {}, false},
      {"zoom27", {"Clue26_saw"}, true},
      {"zoom29", {"Clue28_saw"}, true},
      {"zoom29", {"Clue28_saw", "puzzlesolved12"}, false},
      {"zoom30", {}, true},
      {"zoom30", {"obj_hit16", "obj_hit17", "obj_hit18"}, true},
      {"zoom33", {}, false},
  };
  for (const Row& row : rows) {
    // The flag count is enough to identify a failing row because no view has two rows with the
    // same count; a new row should keep it so.
    SCOPED_TRACE(std::string(row.view) + " with " + std::to_string(row.flags.size()) + " flags");
    enter(row.view, row.flags);
    EXPECT_EQ(shown("hint_btn"), row.shown);
  }
}

// Some spots need several flags before they go: zoom1 stays with objects 16 and 17 taken and
// disappears once 18 is taken too. Others trade places: obj_hit3 hides zomhit3 and shows
// zm3.main3.
TEST_F(Level07Views, RoomsHideWhatIsSpent) {
  // Names in neither list are not checked, so a row lists just what its flags are meant to decide.
  struct Case {
    const char* room;
    std::vector<std::string> flags;
    std::vector<const char*> hidden;
    std::vector<const char*> shownStill;
  };
  const std::vector<Case> cases{
      {"main1", {}, {"passage.main2"}, {"zoom1", "zoom3", "zom7", "zom8", "zm1"}},
      {"main1", {"obj_taken16", "obj_taken17"}, {}, {"zoom1"}},
      {"main1", {"obj_taken16", "obj_taken17", "obj_taken18"}, {"zoom1", "zom1"}, {}},
      {"main1", {"puzzlesolved1"}, {"zoom3", "zom3", "zom7", "zom8"}, {"zoom4", "passage.main2"}},
      {"main2", {}, {"zm3.main3"}, {"zomhit3", "zoom10"}},
      {"main2", {"obj_hit3"}, {"zomhit3"}, {"zm3.main3"}},
      {"main2", {"puzzlesolved8", "puzzlesolved11"}, {"zoom22", "zom22", "zoom26", "zom26"}, {}},
      {"main3", {}, {}, {"zoom36", "zom17", "zoom13"}},
      {"main3", {"puzzlesolved5"}, {"zoom36"}, {"grid.zoom17", "zom17"}},
      {"main3", {"puzzlesolved5", "obj_taken5"}, {"zoom36", "grid.zoom17", "zom17"}, {}},
      {"main3", {"puzzlesolved6"}, {"zoom13", "zoom14", "zoom15", "zoom16"}, {}},
      {"main4", {}, {}, {"zomp9", "zoom30", "zom30"}},
      {"main4", {"puzzlesolved9", "obj_taken8"}, {"zomp9", "zoom23", "zom23"}, {"zoom30", "zom30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " with " + std::to_string(c.flags.size()) + " flags");
    enter(c.room, c.flags);
    frames(10);  // the passage of the Hall opens once, as the room shows
    for (const char* name : c.hidden) EXPECT_FALSE(shown(name)) << name;
    for (const char* name : c.shownStill) EXPECT_TRUE(shown(name)) << name;
  }
}

// A clue's number need not match its view's: iner5 marks Clue11_saw and iner8 marks Clue2_saw,
// which is why the pairs are written out.
TEST_F(Level07Views, CloseUpsAndInspectionViewsMarkTheirClues) {
  const std::vector<std::pair<const char*, const char*>> marks{
      {"zoom1", "Clue1_saw"},   {"zoom8", "Clue8_saw"},  {"zoom22", "Clue22_saw"}, {"zoom26", "Clue26_saw"},
      {"zoom28", "Clue28_saw"}, {"iner5", "Clue11_saw"}, {"iner8", "Clue2_saw"},
  };
  for (const auto& [view, clue] : marks) {
    // Entering with no flags clears the marks of earlier pairs, so the clue found set comes from
    // this entry.
    enter(view, {});
    EXPECT_TRUE(Data::flag(clue)) << view;
  }
  for (const char* view : {"zoom7", "zoom27", "zoom29", "zoom30"}) {
    enter(view, {});
    EXPECT_EQ(Data::currentlabel, view);
    // Drops the four letters of "zoom", so zoom27 is checked against Clue27_saw.
    const std::string number = std::string(view).substr(4);
    EXPECT_FALSE(Data::flag("Clue" + number + "_saw")) << view << " marks no clue";
  }
  // Goes straight from zoom30, the last view of the loop above, so that its label is still the
  // recorded one. Using enter would pass through main1 first, and reordering the loop changes the
  // expected label.
  visit("iner3");
  EXPECT_EQ(Data::currentlabel, "zoom30") << "an inspection view records nothing";
}

TEST_F(Level07Views, TheGridsViewKeepsTheHintButtonAndReturnsToTheAttic) {
  EXPECT_EQ(game().frameOf("zoom36"), 74);
  // With no flags zoom30 shows the button, as the hint table states. The moves after it use visit
  // directly, so no room comes between and the grid's view meets the button exactly as the
  // close-up before left it.
  enter("zoom30", {});  // shows the button
  visit("zoom36");
  EXPECT_TRUE(shown("hint_btn"));
  visit("zoom31");  // hides it
  visit("zoom36");
  EXPECT_FALSE(shown("hint_btn"));
  EXPECT_EQ(stored("currentlabel"), Value("zoom36"));
  // The back button leads to main3 although the view before was zoom31, so its target does not
  // follow the order of visits.
  run("tap backbtn\nexpect label main3");
}

}  // namespace
}  // namespace keyhole::level07
