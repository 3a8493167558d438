// The lamp selector: selectors step forward and never wrap, enter lights every lamp its settings
// answer (two at once), lamps stay lit, the success 2000 ms before the reveal without blocking
// input, a fresh panel on every visit, the solved end and the skip twin.

#include <gtest/gtest.h>

#include "levelstate/Data.h"
#include "puzzles/LampSelector.h"
#include "puzzles/LampSelectorRules.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

class Lamps : public FamilySteps, public ::testing::WithParamInterface<std::string> {
 protected:
  // Taps selector s<k> until it shows `setting` (selectors only move forward).
  void turn(const std::string& view, int k, int setting) {
    const std::string path = view + ".s" + std::to_string(k);
    while (frameOf(path) < setting) tap(path);
  }
  void enter(const std::string& view) { tap(view + ".s3"); }
  std::vector<int> lit(const std::string& view) {
    std::vector<int> on;
    for (int l = 1; l <= 8; ++l) {
      if (frameOf(view + ".m" + std::to_string(l)) == 2) on.push_back(l);
    }
    return on;
  }
};

struct EnterCase {
  const char* name;
  int a, b;                // settings of s1 and s2 when enter is pressed (on a fresh panel)
  std::vector<int> lamps;  // lit afterwards
};

TEST_P(Lamps, EnterLightsWhatTheSettingsAnswerTwoAtOnce) {
  const std::string view = GetParam();
  const std::vector<EnterCase> cases = {
      {"both at rest light nothing", 1, 1, {}},
      {"s1 twice lights m4", 3, 1, {4}},
      {"s1 and s2 twice light m4 and m7 together", 3, 3, {4, 7}},
      {"settings no lamp answers", 4, 5, {}},
      {"A on 12, B on 7", 12, 7, {2, 5}},
  };
  start(view);
  for (const EnterCase& c : cases) {
    revisit(view);
    turn(view, 1, c.a);
    turn(view, 2, c.b);
    clearSounds();
    enter(view);
    EXPECT_EQ(lit(view), c.lamps) << c.name;
    EXPECT_EQ(presses(), 1) << c.name;
    EXPECT_GE(frameOf(view + ".s3"), 2) << c.name << ": the press animation plays";
  }
}

TEST_P(Lamps, LitLampsStayAndAnotherEnterChangesNothing) {
  const std::string view = GetParam();
  start(view);
  turn(view, 1, 3);
  enter(view);
  enter(view);
  EXPECT_EQ(lit(view), std::vector<int>({4}));
  turn(view, 1, 5);
  enter(view);
  EXPECT_EQ(lit(view), std::vector<int>({1, 4}));
  // A selector on its last frame stays there.
  turn(view, 2, 9);
  tap(view + ".s2");
  EXPECT_EQ(frameOf(view + ".s2"), 9);
  // The enter animation comes back to rest.
  wait(500);
  EXPECT_EQ(frameOf(view + ".s3"), 1);
}

TEST_P(Lamps, OneForwardPassSolvesTwoSecondsBeforeTheReveal) {
  const std::string view = GetParam();
  start(view);
  const std::vector<std::pair<int, int>> passes = {{3, 3}, {5, 4}, {8, 6}, {12, 7}};
  for (auto [a, b] : passes) {
    EXPECT_FALSE(flag("puzzlesolved19"));
    turn(view, 1, a);
    turn(view, 2, b);
    enter(view);
  }
  EXPECT_EQ(lit(view).size(), 8u);
  EXPECT_TRUE(flag("puzzlesolved19"));
  EXPECT_EQ(stored("puzzlesolved19"), Value(true));
  EXPECT_TRUE(inputOn()) << "the lamp selector never blocks input";
  clearSounds();
  tap(view + ".s1");
  EXPECT_EQ(presses(), 0) << "the parts are disarmed";
  wait(1900);
  EXPECT_EQ(frameOf(view), 1);
  wait(200);
  EXPECT_GE(frameOf(view), 2);
  waitForReveal(view);
  EXPECT_EQ(frameOf(view), 3);
  EXPECT_TRUE(at(view + ".object7")->visible);
}

TEST_P(Lamps, LeavingStartsAfreshAndASolvedPanelShowsItsEnd) {
  const std::string view = GetParam();
  start(view);
  turn(view, 1, 3);
  turn(view, 2, 3);
  enter(view);
  revisit(view);
  EXPECT_TRUE(lit(view).empty());
  EXPECT_EQ(frameOf(view + ".s1"), 1);
  EXPECT_EQ(frameOf(view + ".s2"), 1);
  // Solved, then the view left before the reveal: the next visit shows the end.
  for (auto [a, b] : std::vector<std::pair<int, int>>{{3, 3}, {5, 4}, {8, 6}, {12, 7}}) {
    turn(view, 1, a);
    turn(view, 2, b);
    enter(view);
  }
  visit("main1");
  wait(2500);
  setFlag("obj_taken7");
  visit(view);
  EXPECT_EQ(frameOf(view), 3);
  EXPECT_FALSE(at(view + ".object7")->visible);
  DisplayObject* skip = at(view + ".skip");
  EXPECT_TRUE(!skip || !skip->visible) << "a solved panel shows no skip button";
}

INSTANTIATE_TEST_SUITE_P(Twins, Lamps, ::testing::Values("lamps", "lampsskip"),
                         [](const auto& info) { return info.param; });

class LampsSkip : public FamilySteps {};

TEST_F(LampsSkip, OfferedFromTheFirstVisitAndRevealsTwoSecondsAfterTheConfirm) {
  start("lampsskip");
  ASSERT_TRUE(at("lampsskip.skip")->visible);
  const int coins = shell_->coinPoint();
  tap("lampsskip.skip");
  tap("skippanel.opt.btnok");
  EXPECT_EQ(shell_->coinPoint(), coins - 25);
  EXPECT_TRUE(flag("puzzlesolved19"));
  // The parts stay armed meanwhile.
  tap("lampsskip.s1");
  EXPECT_EQ(frameOf("lampsskip.s1"), 2);
  wait(2100);
  EXPECT_GE(frameOf("lampsskip"), 2);
}

TEST_F(LampsSkip, NoSkipWithoutTheShell) {
  start("lampsskip", false);
  EXPECT_FALSE(at("lampsskip.skip")->visible);
}

TEST(LampSelectorRulesTable, LampsByTheirSelectorsSettings) {
  const auto rules = puzzles::LampSelectorRules::read(
      nlohmann::json::parse(R"({"lamps": [[1, 5], [1, 12], [1, 8], [1, 3], [2, 7], [2, 4], [2, 3], [2, 6]]})"));
  EXPECT_EQ(rules.lit({0, 3, 3}), std::vector<int>({4, 7}));
  EXPECT_EQ(rules.lit({0, 12, 6}), std::vector<int>({2, 8}));
  EXPECT_TRUE(rules.lit({0, 1, 1}).empty());
  for (const char* bad : {R"({})", R"({"lamps": [[3, 1]]})", R"({"lamps": [[1, 0]]})", R"({"lamps": [1]})"}) {
    EXPECT_THROW(puzzles::LampSelectorRules::read(nlohmann::json::parse(bad)), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace keyhole::familytest
