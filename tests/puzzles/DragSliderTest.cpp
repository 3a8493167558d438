// Level 9's drag slider (the drop target zm19): the waiting frame, the handle that follows the
// pointer only inside its band and only along its axis, releases anywhere that test the overlap,
// the success, and the stage listeners that go with the drag and with the slider.

#include <gtest/gtest.h>

#include "puzzles/DragSlider.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

class DragSliderTest : public FamilySteps {
 protected:
  static constexpr const char* kView = "ds6";
  DisplayObject& handle() const { return *at(std::string(kView) + ".v1"); }
  void press() {
    Point c = handle().bounds().centre();
    loop_->queuePointerDown(c.x, c.y);
    loop_->tick();
  }
  void moveTo(double x, double y) {
    loop_->queuePointerMove(x, y);
    loop_->tick();
  }
  void releaseAt(double x, double y) {
    loop_->queuePointerUp(x, y);
    loop_->tick();
  }
  bool stageListening() const {
    return stage_.hasListener(PointerKind::Move, "movefun:ds6") ||
           stage_.hasListener(PointerKind::Release, "itemfuns2:ds6");
  }
  void showSlider() {
    setFlag("obj_hit19");
    revisit(kView);
    ASSERT_EQ(frameOf(kView), 2);
  }
};

TEST_F(DragSliderTest, WaitsForTheButtonOnFrame1) {
  start(kView);
  EXPECT_EQ(frameOf(kView), 1);
  EXPECT_EQ(at(std::string(kView) + ".v1"), nullptr);
  showSlider();
  EXPECT_TRUE(handle().buttonMode);
}

TEST_F(DragSliderTest, TheHandleFollowsThePointerInsideTheBandAndAMissedReleaseLeavesItThere) {
  start(kView);
  showSlider();
  const double x = handle().x;
  press();
  EXPECT_TRUE(stageListening());
  moveTo(500, 30);
  EXPECT_DOUBLE_EQ(handle().y, 30);
  EXPECT_DOUBLE_EQ(handle().x, x) << "the other axis never changes";
  moveTo(320, 64.3);
  EXPECT_DOUBLE_EQ(handle().y, 64.3) << "the band's end itself";
  moveTo(320, 45);
  moveTo(320, 300);
  EXPECT_DOUBLE_EQ(handle().y, 45) << "past the limit: where it last stood inside";

  releaseAt(760, 460);  // far from the slider: the release ends the drag and is tested there
  EXPECT_FALSE(stageListening());
  EXPECT_FALSE(flag("puzzlesolved6"));
  EXPECT_DOUBLE_EQ(handle().y, 45);
  moveTo(320, 20);
  EXPECT_DOUBLE_EQ(handle().y, 45) << "no drag, no move";
  EXPECT_TRUE(handle().hasListener(PointerKind::Press, "itemfun1")) << "still armed";

  revisit(kView);
  EXPECT_DOUBLE_EQ(handle().y, 0) << "a fresh visit stands the handle at its drawn place";
}

TEST_F(DragSliderTest, AReleaseOverTheHitAreaSolvesAndShowsTheSolvedFrame) {
  start(kView);
  showSlider();
  press();
  moveTo(320, 60);
  releaseAt(40, 460);
  EXPECT_TRUE(flag("puzzlesolved6"));
  EXPECT_EQ(stored("puzzlesolved6"), Value(true));
  EXPECT_EQ(frameOf(kView), 3);
  EXPECT_TRUE(inputOn()) << "the solved frame gives input back";
  EXPECT_FALSE(stageListening());
  revisit(kView);
  EXPECT_EQ(frameOf(kView), 3);
}

TEST_F(DragSliderTest, APressAndReleaseWithoutAMoveSolvesAHandleAlreadyOverTheHitArea) {
  start(kView);
  showSlider();
  handle().y = 65;
  press();
  releaseAt(handle().bounds().centre().x, handle().bounds().centre().y);
  EXPECT_TRUE(flag("puzzlesolved6"));
}

TEST_F(DragSliderTest, TheStageListenersGoWithTheSliderAndWithThePointer) {
  start(kView);
  showSlider();
  press();
  ASSERT_TRUE(stageListening());
  visit("main1");  // the view goes mid-drag
  EXPECT_FALSE(stageListening());
  moveTo(320, 60);
  releaseAt(320, 60);
  EXPECT_FALSE(flag("puzzlesolved6"));

  visit(kView);
  press();
  moveTo(320, 60);
  loop_->queuePointerLeave();
  loop_->tick();
  EXPECT_FALSE(stageListening()) << "leaving the stage ends the drag";
  releaseAt(320, 60);
  EXPECT_FALSE(flag("puzzlesolved6")) << "untested";
}

}  // namespace
}  // namespace keyhole::familytest
