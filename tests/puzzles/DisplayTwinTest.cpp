// DisplayTwin on the twins levels 2, 4 and 8 place and a twin with a before-stage: at rest while
// the puzzle is unsolved, on its solved frame at once once solved (also past a stage), taken
// objects and spent hotspots hidden there, the fixed picture of the puzzle's parts, and no input.

#include <gtest/gtest.h>

#include "levelstate/Data.h"
#include "puzzles/DisplayTwin.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

// One twin with the flag that solves it and the frame it must then stand on. An empty hotspot also
// leaves hotspotFlag unused.
struct TwinCase {
  std::string view;
  std::string puzzleFlag;
  int solvedFrame;
  std::string hotspot;      // "" when the twin holds none
  std::string hotspotFlag;  // the flag that spends it
};

class Twins : public FamilySteps, public ::testing::WithParamInterface<TwinCase> {};

// Flags set here stay set for the rest of the test, so what must be visible is checked before the
// flags that hide it. The twin is revisited after a flag because it picks its frame and hides
// parts on a visit, not while on view.
TEST_P(Twins, RestsUnsolvedStandsSolvedAndHidesWhatIsSpent) {
  const TwinCase& c = GetParam();
  start(c.view);
  EXPECT_EQ(frameOf(c.view), 1);
  wait(500);
  EXPECT_EQ(frameOf(c.view), 1) << "nothing starts the twin playing";
  setFlag(c.puzzleFlag);
  EXPECT_EQ(frameOf(c.view), 1) << "the twin on view does not change when the flag is set";
  revisit(c.view);
  EXPECT_EQ(frameOf(c.view), c.solvedFrame);
  wait(500);
  EXPECT_EQ(frameOf(c.view), c.solvedFrame);
  EXPECT_TRUE(inputOn());
  // ASSERT stops the test before a missing object would be dereferenced on the next line.
  for (const std::string& object : instance(c.view).objects) {
    ASSERT_NE(at(c.view + "." + object), nullptr) << object << " on frame " << frameOf(c.view);
    EXPECT_TRUE(at(c.view + "." + object)->visible);
  }
  if (!c.hotspot.empty()) {
    ASSERT_NE(at(c.view + "." + c.hotspot), nullptr);
    EXPECT_TRUE(at(c.view + "." + c.hotspot)->visible) << "the way on is open until its object is taken";
    setFlag(c.hotspotFlag);
    revisit(c.view);
    EXPECT_FALSE(at(c.view + "." + c.hotspot)->visible);
  }
  for (const std::string& object : instance(c.view).objects) {
    // Cutting six characters drops the word object and keeps the number: object29 gives
    // obj_taken29.
    setFlag("obj_taken" + object.substr(6));
    revisit(c.view);
    EXPECT_FALSE(at(c.view + "." + object)->visible) << object;
  }
}

// twinstage has no hotspot and skips that block. The view doubles as the test name, so views must
// be unique and hold only characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(Levels, Twins,
                         ::testing::Values(TwinCase{"twin2", "puzzlesolved12", 21, "zoom33", "obj_taken29"},
                                           TwinCase{"twin4", "puzzlesolved10", 3, "zoom15", "obj_taken5"},
                                           TwinCase{"twin8", "puzzlesolved8", 2, "zoom11", "obj_taken8"},
                                           TwinCase{"twinstage", "puzzlesolved12", 4, "", ""}),
                         [](const auto& info) { return info.param.view; });

// No flag is set, so this is the unsolved picture: cells a1 to a4 stand on frames 4, 3, 2 and 1.
TEST_F(FamilySteps, TwinLaysOutTheFixedPictureAndHidesTheMovingCopies) {
  start("twin8");
  EXPECT_EQ(frameOf("twin8.mc.a1"), 4);
  EXPECT_EQ(frameOf("twin8.mc.a2"), 3);
  EXPECT_EQ(frameOf("twin8.mc.a3"), 2);
  EXPECT_EQ(frameOf("twin8.mc.a4"), 1);
  EXPECT_FALSE(at("twin8.mc.t1")->visible);
  EXPECT_FALSE(at("twin8.mc.t2")->visible);
}

// The stage needs both flags. With obj_hit4 alone s1 is filled on frame 3, s2 stays on 1 and the
// twin rests on 1; adding obj_hit5 moves the twin to 2; the solved flag then takes it to 4
// although both stage flags are still set.
TEST_F(FamilySteps, TwinStageShowsFilledSlotsRestsOnFrameTwoAndTheSolvedFrameWins) {
  start("twinstage");
  setFlag("obj_hit4");
  revisit("twinstage");
  EXPECT_EQ(frameOf("twinstage"), 1);
  EXPECT_EQ(frameOf("twinstage.s1"), 3);
  EXPECT_EQ(frameOf("twinstage.s2"), 1);
  setFlag("obj_hit5");
  // Input is switched off first, so finding it on after the visit shows that the visit switched it
  // on.
  Data::enablefalse();
  revisit("twinstage");
  EXPECT_EQ(frameOf("twinstage"), 2);
  EXPECT_TRUE(inputOn()) << "this stage turns input on";
  setFlag("puzzlesolved12");
  revisit("twinstage");
  EXPECT_EQ(frameOf("twinstage"), 4) << "solved with the stage's flags set too";
}

TEST_F(FamilySteps, TwinTakesNoInput) {
  start("twin8");
  setFlag("puzzlesolved8");
  revisit("twin8");
  clearSounds();
  for (int n = 1; n <= 4; ++n) {
    const std::string cell = "twin8.mc.a" + std::to_string(n);
    // The frame is compared with itself before the tap because the solved picture's cell frames
    // are not fixed by this test.
    const int before = frameOf(cell);
    EXPECT_FALSE(at(cell)->buttonMode) << cell;
    tap(cell);
    EXPECT_EQ(frameOf(cell), before) << cell;
  }
  EXPECT_EQ(presses(), 0);
  EXPECT_EQ(frameOf("twin8"), 2);
}

}  // namespace
}  // namespace keyhole::familytest
