// Params a family cannot use: the clip says what is wrong in one line naming itself, takes no
// input, and the level goes on.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

class BrokenParams : public FamilySteps, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    log::setSink([this](const std::string& level, const std::string& line) {
      if (level == "warning") warnings_.push_back(line);
    });
  }
  void TearDown() override { log::setSink({}); }
  std::vector<std::string> warnings_;
};

TEST_P(BrokenParams, ClipNamesTheFaultAndTakesNoInput) {
  const std::string view = GetParam();
  const FamilyInstance& in = instance(view);
  start(view);
  bool named = false;
  for (const std::string& line : warnings_) named = named || line.find(view) != std::string::npos;
  EXPECT_TRUE(named) << "no warning names " << view;

  const std::string part = in.family == "SlidePuzzle" ? view + ".mc.a1" : view + ".s1";
  for (int i = 0; i < 6; ++i) {
    if (DisplayObject* p = at(part); p && p->visible) tap(part);
    if (in.family == "SlidePuzzle") tap(view + ".mc.a2");
  }
  wait(1500);
  EXPECT_FALSE(flag(flagOf(view)));
  EXPECT_EQ(frameOf(view), 1);
  EXPECT_TRUE(inputOn());
}

INSTANTIATE_TEST_SUITE_P(Families, BrokenParams, ::testing::Values("badlock", "badcycler", "badseq", "badboard"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace keyhole::familytest
