// Level 8's view scripts: when each close-up's hint button shows (a table of views and the flags a
// game could hold), which views mark their clue, and the ring board's view on frame 74, which keeps
// the hint button as it was, returns to the tower and is where a continued game resumes.

#include <string>
#include <vector>

#include "level08/Level08Fixture.h"
#include "levels/level08/Level08Tables.h"
#include "levelstate/Data.h"

namespace keyhole::level08 {
namespace {

class Level08Views : public Level08Test {
 protected:
  void SetUp() override { startNewGame(); }
  bool hintShown() const {
    DisplayObject* hint = game().findPath("hint_btn");
    return hint && hint->visible;
  }
};

struct HintRow {
  const char* view;
  std::vector<std::string> flags;
  bool shown;
};

TEST_F(Level08Views, EachCloseUpShowsItsHintButtonOnlyBetweenItsNeedAndItsEnd) {
  const std::vector<HintRow> rows{
      {"zoom1", {}, false},
      {"zoom2", {}, false},
      {"zoom2", {"Clue1_saw"}, true},
      {"zoom2", {"Clue1_saw", "puzzlesolved1"}, false},
      {"zoom3", {"obj_taken2"}, false},
      {"zoom3", {"obj_hit4"}, false},
      {"zoom3", {"obj_taken2", "obj_hit4"}, true},
      {"zoom3", {"obj_taken2", "obj_hit4", "puzzlesolved2"}, false},
      {"zoom4", {}, true},
      {"zoom5", {"obj_hit2"}, false},
      {"zoom6", {"obj_hit2"}, true},
      {"zoom7", {"obj_taken6"}, false},
      {"zoom9", {"puzzlesolved5"}, true},
      {"zoom10", {"obj_taken11", "puzzlesolved7"}, false},
      {"zoom12", {"obj_taken8"}, true},
      {"zoom15", {"Clue14_saw"}, true},
      {"zoom17", {"obj_hit6", "obj_hit7", "obj_hit8"}, true},
      {"zoom17", {"obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9"}, false},
      {"zoom18", {"obj_hit18"}, true},
      {"zoom19", {"obj_taken9"}, true},
      {"zoom20", {"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14"}, false},
      {"zoom22", {}, false},
  };
  for (const HintRow& row : rows) {
    SCOPED_TRACE(std::string(row.view) + " with " + std::to_string(row.flags.size()) + " flags");
    Data::resets();
    for (const std::string& f : row.flags) Data::setFlag(f, true);
    visit("main1");
    visit(row.view);
    EXPECT_EQ(hintShown(), row.shown);
  }
}

TEST_F(Level08Views, CloseUpsAndInspectionViewsMarkTheirClues) {
  const std::vector<std::pair<const char*, const char*>> marks{
      {"zoom1", "Clue1_saw"},  {"zoom11", "Clue11_saw"}, {"zoom25", "Clue25_saw"},
      {"iner5", "Clue11_saw"}, {"iner8", "Clue2_saw"},
  };
  for (const auto& [view, clue] : marks) {
    Data::resets();
    visit("main1");
    visit(view);
    EXPECT_TRUE(Data::flag(clue)) << view;
  }
  Data::resets();
  visit("zoom7");
  EXPECT_FALSE(Data::flag("Clue7_saw"));
  EXPECT_EQ(Data::currentlabel, "zoom7");
  visit("iner3");
  EXPECT_EQ(Data::currentlabel, "zoom7");  // an inspection view records nothing
}

TEST_F(Level08Views, TheRingBoardsViewKeepsTheHintButtonReturnsToTheTowerAndIsResumed) {
  EXPECT_EQ(game().frameOf("zoom36"), 74);
  visit("zoom4");  // shows the button
  visit("zoom36");
  EXPECT_TRUE(hintShown());
  visit("zoom7");  // hides it
  visit("zoom36");
  EXPECT_FALSE(hintShown());
  EXPECT_EQ(stores_->open("escape8")->get("currentlabel"), Value("zoom36"));
  ASSERT_TRUE(play("tap backbtn\nexpect label main4", "back").ok);
  // Continued from a game last seen on the ring board: the start goes to frame 74.
  visit("zoom36");
  dropLevel();
  load();
  game().continuefun();
  wait(100);
  EXPECT_EQ(game().currentFrame(), 74);
}

}  // namespace
}  // namespace keyhole::level08
