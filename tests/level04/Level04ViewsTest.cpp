// Level 4's view scripts where they differ from the plain rows: the jigsaw's close-up on frame 71
// (frame 51 stays unlabelled, a clip having each label once), which records itself and leaves the
// hint button alone; the hall's highlight of the cabinet lock, shown only once the six statues
// stand; and the hint rules of the close-ups that show the button always until solved.

#include <string>
#include <vector>

#include "level04/support/Level04Fixture.h"
#include "levelstate/Data.h"

namespace keyhole::level04 {
namespace {

class Level04Views : public Level04Test {};

TEST_F(Level04Views, TheJigsawHasFrame71AndFrame51NoLabel) {
  startNewGame();
  EXPECT_EQ(game().frameOf("zoom36"), 71);
  EXPECT_EQ(game().frameOf("zoom35"), 50);
  EXPECT_EQ(game().frameOf("zoom37"), 52);
  game().gotoAndStop(51);
  EXPECT_EQ(game().currentLabel(), "zoom35") << "frame 51 carries no label of its own";

  // Entering the jigsaw from a view that shows the hint button leaves it shown.
  Data::setFlag("Clue1_saw", true);
  Data::setFlag("Clue2_saw", true);
  visit("zoom3");
  ASSERT_TRUE(shown("hint_btn"));
  visit("zoom36");
  EXPECT_TRUE(shown("hint_btn"));
  EXPECT_EQ(game().backstr, "main1");
  EXPECT_EQ(Data::currentlabel, "zoom36");
  EXPECT_EQ(stores_->open("escape4")->get("currentlabel").value_or(Value()), Value("zoom36"));
}

TEST_F(Level04Views, TheCabinetHighlightShowsOnceTheSixStatuesStand) {
  startNewGame();
  visit("main1");
  EXPECT_FALSE(shown("zom14"));
  EXPECT_TRUE(shown("zomhit6"));
  for (int n = 6; n <= 11; ++n) Data::setFlag("obj_hit" + std::to_string(n), true);
  visit("main2");
  visit("main1");
  EXPECT_TRUE(shown("zom14"));
  EXPECT_FALSE(shown("zomhit6"));
  EXPECT_FALSE(shown("zomhit66"));
}

TEST_F(Level04Views, HintRulesOfTheCloseUps) {
  struct Case {
    const char* view;
    std::vector<std::string> flags;
    bool shows;
  };
  const std::vector<Case> cases{
      {"zoom3", {"Clue1_saw"}, false},
      {"zoom3", {"Clue1_saw", "Clue2_saw"}, true},
      {"zoom3", {"Clue1_saw", "Clue2_saw", "puzzlesolved1"}, false},
      {"zoom7", {}, false},
      {"zoom16", {}, true},
      {"zoom16", {"obj_hit1"}, false},
      {"zoom17", {"obj_hit1"}, true},
      {"zoom20", {}, true},
      {"zoom20", {"puzzlesolved13"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.view) + " with " + std::to_string(c.flags.size()) + " flags");
    if (root_) dropLevel();
    stores_->open("escape4")->clear();
    startNewGame();
    for (const std::string& f : c.flags) Data::setFlag(f, true);
    visit(c.view);
    EXPECT_EQ(shown("hint_btn"), c.shows);
  }
  // zoom7 sets no clue mark of its own.
  EXPECT_FALSE(Data::flag("Clue7_saw"));
}

}  // namespace
}  // namespace keyhole::level04
