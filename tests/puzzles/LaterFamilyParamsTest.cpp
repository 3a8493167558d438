// The params checks of the later families: every instance the levels place passes; misspelt keys,
// bad tables and missing flags are named; and a clip placed with params it cannot use says so in
// one line naming itself, takes no input and leaves the level running.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "LaterLevelInstances.h"
#include "platform/core/Log.h"
#include "puzzles/DragSlider.h"
#include "puzzles/LatinSquare.h"
#include "puzzles/PathMaze.h"
#include "puzzles/SpreadGrid.h"
#include "puzzles/TrackSlider.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

using Check = std::function<std::vector<std::string>(const nlohmann::json&)>;

const std::map<std::string, Check>& checks() {
  static const std::map<std::string, Check> table = {
      {"SpreadGrid", SpreadGrid::checkParams},   {"TrackSlider", TrackSlider::checkParams},
      {"PathMaze", PathMaze::checkParams},       {"DragSlider", DragSlider::checkParams},
      {"LatinSquare", LatinSquare::checkParams},
  };
  return table;
}

bool broken(const FamilyInstance& in) { return in.view.rfind("bad", 0) == 0; }

TEST(LaterFamilyParams, EveryPlacedInstancePassesAndEveryBrokenOneIsNamed) {
  for (const FamilyInstance& in : laterLevelInstances()) {
    const std::vector<std::string> faults = checks().at(in.family)(nlohmann::json::parse(in.params));
    if (broken(in)) {
      EXPECT_FALSE(faults.empty()) << in.view;
    } else {
      EXPECT_TRUE(faults.empty()) << in.view << ": " << (faults.empty() ? "" : faults.front());
    }
  }
}

TEST(LaterFamilyParams, NamesMisspeltKeysAndMissingFlags) {
  struct Case {
    const char* family;
    const char* params;
    const char* named;
  };
  const std::vector<Case> cases = {
      {"LatinSquare", R"({"flag": 11, "sise": 4})", "sise"},
      {"LatinSquare", R"({"size": 4})", "flag"},
      {"LatinSquare", R"({"flag": 31})", "flag"},
      {"SpreadGrid", R"({"flag": 5, "key": 13, "revealview": "zoom17"})", "revealview"},
      {"TrackSlider", R"({"flag": 9, "empty": 5, "start": [1, 5], "moves": [[2, 0]], "goal": [[2, 1]],
                          "glow": {"colour": 1}})", "colour"},
      {"PathMaze", R"({"flag": 1, "exits": [[2], [0]], "goal": 2, "moveMs": -1})", "moveMs"},
      {"DragSlider", R"({"flag": 6, "band": [0, 1], "playables": ["obj_hit19"]})", "playables"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = checks().at(c.family)(nlohmann::json::parse(c.params));
    ASSERT_FALSE(faults.empty()) << c.params;
    bool named = false;
    for (const std::string& f : faults) named = named || f.find(c.named) != std::string::npos;
    EXPECT_TRUE(named) << c.params << " -> " << faults.front();
  }
  EXPECT_TRUE(LatinSquare::checkParams(nlohmann::json::parse(R"({"flag": 11, "_note": "a comment"})")).empty());
}

class LaterBrokenParams : public FamilySteps, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    log::setSink([this](const std::string& level, const std::string& line) {
      if (level == "warning") warnings_.push_back(line);
    });
  }
  void TearDown() override { log::setSink({}); }
  std::vector<std::string> warnings_;
};

TEST_P(LaterBrokenParams, ClipNamesTheFaultAndTakesNoInput) {
  const std::string view = GetParam();
  start(view);
  bool named = false;
  for (const std::string& line : warnings_) named = named || line.find(view) != std::string::npos;
  EXPECT_TRUE(named) << "no warning names " << view;
  const int frame = frameOf(view);
  for (const char* part : {".s1", ".s2", ".mc.a1", ".mc.s1", ".n1", ".mc.reset", ".v1"}) {
    if (DisplayObject* p = at(view + part); p && p->visible) tap(view + part);
  }
  wait(1500);
  EXPECT_FALSE(flag(flagOf(view)));
  EXPECT_EQ(frameOf(view), frame);
  EXPECT_TRUE(inputOn());
}

INSTANTIATE_TEST_SUITE_P(LaterFamilies, LaterBrokenParams,
                         ::testing::Values("badgrid", "badtrack", "badmaze", "badslider", "badsquare"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace keyhole::familytest
