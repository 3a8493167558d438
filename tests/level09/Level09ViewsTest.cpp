// Level 9's own view steps: "zoom40" to "zoom42" on frames 73 to 75 record themselves, set the back
// button and leave the hint button as the view before left it; a game saved on "zoom42" resumes
// there; the pumpkin board shows exactly the pumpkins picked up.

#include <string>

#include "level09/Level09Fixture.h"
#include "levelstate/Data.h"

namespace keyhole::level09 {
namespace {

class Level09Views : public Level09Test {
 protected:
  bool hintShown() const {
    DisplayObject* hint = game().find("hint_btn");
    return hint && hint->visible;
  }
};

TEST_F(Level09Views, TheTailFramesRecordThemselvesAndKeepTheHintButton) {
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  struct Case {
    const char* view;
    int frame;
    const char* back;
  };
  for (const Case& c : {Case{"zoom40", 73, "main4"}, Case{"zoom41", 74, "main4"}, Case{"zoom42", 75, "main1"}}) {
    SCOPED_TRACE(c.view);
    for (const char* before : {"zoom9", "zoom1"}) {  // "zoom9" shows the hint button, "zoom1" hides it
      visit(before);
      const bool shown = hintShown();
      ASSERT_EQ(shown, std::string(before) == "zoom9");
      visit(c.view);
      EXPECT_EQ(game().currentFrame(), c.frame);
      EXPECT_EQ(game().backstr, c.back);
      EXPECT_EQ(Data::currentlabel, c.view);
      EXPECT_EQ(hintShown(), shown) << "after " << before;
    }
  }
}

TEST_F(Level09Views, AGameSavedOnTheMazeResumesThereAndLeadsBackToTheHall) {
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  Data::setFlag("obj_hit4", true);
  game().writeFlag("obj_hit4");
  visit("zoom42");
  dropLevel();
  Data::resets();
  load();
  ASSERT_FALSE(HasFatalFailure());
  game().continuefun();
  wait(100);
  EXPECT_EQ(game().currentLabel(), "zoom42");
  EXPECT_EQ(game().currentFrame(), 75);
  PlayRunner::Outcome back = play("tap backbtn\nexpect label main1", "back");
  EXPECT_TRUE(back.ok) << back.message;
}

TEST_F(Level09Views, ThePumpkinBoardShowsThePumpkinsPickedUp) {
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  auto shown = [this] {
    std::string s;
    for (int k = 1; k <= 5; ++k) {
      DisplayObject* p = game().findPath("puzz.s" + std::to_string(k));
      s += p && p->visible ? '1' : '0';
    }
    return s;
  };
  visit("iner7");
  EXPECT_EQ(shown(), "00000");
  Data::setFlag("obj_taken16", true);
  Data::setFlag("obj_taken19", true);
  visit("main1");
  visit("iner7");
  EXPECT_EQ(shown(), "01001");
  for (int k = 15; k <= 19; ++k) Data::setFlag("obj_taken" + std::to_string(k), true);
  visit("main1");
  visit("iner7");
  EXPECT_EQ(shown(), "11111");
}

}  // namespace
}  // namespace keyhole::level09
