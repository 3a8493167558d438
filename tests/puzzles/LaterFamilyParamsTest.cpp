// The static params checks of the later levels' families: the fixture's instances (the params
// their levels give) pass; unknown keys, wrong kinds and out-of-range values are each named.

#include <gtest/gtest.h>

#include <functional>

#include "LaterInstances.h"
#include "levelstate/Data.h"
#include "puzzles/DragJigsaw.h"
#include "puzzles/LampSelector.h"
#include "puzzles/PathConnect.h"
#include "puzzles/ShapeStencil.h"

namespace keyhole::familytest {
namespace {

using Check = std::function<std::vector<std::string>(const nlohmann::json&)>;

Check checkOf(const std::string& family) {
  if (family == "ShapeStencil") return ShapeStencil::checkParams;
  if (family == "PathConnect") return PathConnect::checkParams;
  if (family == "DragJigsaw") return DragJigsaw::checkParams;
  return LampSelector::checkParams;
}

class LaterFamilyParams : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = Data::variant();
    Data::configure(DataVariant::B);  // levels 2 and 3: clue flags 1 to 25
  }
  void TearDown() override { Data::configure(before_); }
  DataVariant before_ = DataVariant::A;
};

TEST_F(LaterFamilyParams, TheLevelsInstancesPass) {
  for (const FamilyInstance& in : laterInstances()) {
    EXPECT_EQ(checkOf(in.family)(nlohmann::json::parse(in.params)), std::vector<std::string>{}) << in.view;
  }
}

struct BadCase {
  const char* family;
  const char* params;
  const char* named;   // a piece of the fault line
};

TEST_F(LaterFamilyParams, EachFaultIsNamed) {
  const std::vector<BadCase> cases = {
      {"ShapeStencil", R"({"flag": 6, "doneFrame": 11, "shapes": [{"box": 7, "lamps": [2], "mark": 4}], "sockte": 3})", "sockte"},
      {"ShapeStencil", R"({"flag": 6, "doneFrame": 11, "shapes": [{"box": 7, "lamps": [12], "mark": 4}]})", "past the last lamp"},
      {"ShapeStencil", R"({"flag": 6, "doneFrame": 11, "shapes": [{"box": 7, "lamps": [1], "mark": 1, "needs": "Clue99_saw"}]})", "Clue99_saw"},
      {"ShapeStencil", R"({"flag": 6, "shapes": [{"box": 7, "lamps": [1], "mark": 1}]})", "doneFrame"},
      {"ShapeStencil", R"({"flag": 6, "doneFrame": 11, "socket": 0, "shapes": [{"box": 7, "lamps": [1], "mark": 1}]})", "socket"},
      {"PathConnect", R"({"flag": 10, "endpoints": [[2, 1, 30]]})", "off the board"},
      {"PathConnect", R"({"flag": 10, "endpoints": [[2, 1, 3]], "joins": 2})", "joins"},
      {"PathConnect", R"({"endpoints": [[2, 1, 3]]})", "flag: missing"},
      {"PathConnect", R"({"flag": 31, "endpoints": [[2, 1, 3]]})", "puzzlesolved31"},
      {"DragJigsaw", R"({"flag": 10, "pieces": "13"})", "pieces"},
      {"DragJigsaw", R"({"flag": 10, "revealView": 15})", "revealView"},
      {"DragJigsaw", R"({"flag": 10, "delay": -1})", "delay"},
      {"DragJigsaw", R"({"flag": 10, "prerequisites": ["obj_taken5"]})", "prerequisites: not used"},
      {"PathConnect", R"({"flag": 10, "endpoints": [[2, 1, 3]], "revealView": "zoom15"})", "revealView: not used"},
      {"LampSelector", R"({"flag": 11})", "lamps"},
      {"LampSelector", R"({"flag": 11, "lamps": [[1, 5]], "skipPrerequisites": ["no_such_flag"]})", "no_such_flag"},
      {"LampSelector", R"({"flag": 11, "lamps": [[1, 5]], "skipSound": "no"})", "skipSound"},
  };
  for (const BadCase& c : cases) {
    std::vector<std::string> faults = checkOf(c.family)(nlohmann::json::parse(c.params));
    bool named = false;
    for (const std::string& f : faults) named = named || f.find(c.named) != std::string::npos;
    EXPECT_TRUE(named) << c.family << " " << c.params << " gave " << ::testing::PrintToString(faults);
  }
}

}  // namespace
}  // namespace keyhole::familytest
