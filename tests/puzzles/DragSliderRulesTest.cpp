// The drag slider's band: pointer places that move the handle (both ends included), places past
// either limit that leave it where it last stood, the axis, and the bands the rules refuse.

#include <gtest/gtest.h>

#include "puzzles/DragSliderRules.h"

namespace keyhole::familytest {
namespace {

using puzzles::DragSliderRules;

TEST(DragSliderRules, TheHandleFollowsThePointerInsideTheBandAndStaysPutOutsideIt) {
  const DragSliderRules rules = DragSliderRules::read(nlohmann::json::parse(R"({"band": [-55.7, 64.3]})"));
  EXPECT_EQ(rules.axis(), DragSliderRules::Axis::Y) << "vertical by default";
  struct Case {
    const char* name;
    double handle, pointer, after;
  };
  const std::vector<Case> cases = {
      {"inside", 0, 12.5, 12.5},
      {"the low end itself", 0, -55.7, -55.7},
      {"the high end itself", 0, 64.3, 64.3},
      {"just past the high end", 60, 64.31, 60},
      {"far past the low end", -50, -300, -50},
      {"past a limit from the last place inside", 33.3, 100, 33.3},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(rules.follow(c.handle, c.pointer), c.after) << c.name;
  EXPECT_EQ(DragSliderRules::read(nlohmann::json::parse(R"({"axis": "x", "band": [0, 10]})")).axis(),
            DragSliderRules::Axis::X);
}

TEST(DragSliderRules, RefusesBandsItCannotUse) {
  for (const char* text : {R"({})", R"({"band": [1]})", R"({"band": [10, 0]})", R"({"band": ["a", 2]})",
                           R"({"band": [0, 1], "axis": "z"})", R"({"band": [0, 1], "axis": 1})"}) {
    EXPECT_THROW(DragSliderRules::read(nlohmann::json::parse(text)), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace keyhole::familytest
