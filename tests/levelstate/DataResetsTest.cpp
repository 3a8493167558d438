// A fresh store, and resets: what it puts back and what it leaves alone, in every form.

#include <gtest/gtest.h>
#include <string>

#include "levelstate/Data.h"

namespace keyhole {
namespace {

// Slot 0 must hold an empty string and each of the kLayoutParts slots after it the number 1. The
// length is checked first, so a[0] is not read from an empty array.
bool isFreshLayout(const LayoutArray& a) {
  if (a.size() != kLayoutParts + 1 || a[0] != Value(std::string())) return false;
  for (std::size_t k = 1; k < a.size(); ++k)
    if (a[k] != Value(1)) return false;
  return true;
}

// Goes by the type of the value held now, so a form must be configured first. A name without a
// value counts as no flag.
bool isFlagName(const std::string& name) {
  auto v = Data::get(name);
  return v && v->isBool();
}

class DataResetsTest : public ::testing::TestWithParam<DataVariant> {
 protected:
  // The store is static and outlives each test, so a fresh load here keeps one test's writes out
  // of the next.
  void SetUp() override { Data::configure(GetParam()); }

  // Every member away from its initial value.
  static void playEverything() {
    // Asking the store for its names covers whatever flag ranges the form has.
    for (const std::string& name : Data::memberNames())
      if (isFlagName(name)) Data::setFlag(name, true);
    Data::currentlabel = "zoom7";
    Data::charVar = 4;
    Data::charName = "x";
    Data::coincollect = 9;
    Data::loadVar = 3;
    Data::storearr = {Value(std::string()), Value(5)};
    // n + 1 is never the initial 1: layout 1 gets 2, layout 2 gets 3.
    for (int n = 1; n <= kLayoutLast; ++n) Data::storearrN[n][1] = Value(n + 1);
    Data::storearrN[13].resize(9);  // a restored array of another length
  }
};

TEST_P(DataResetsTest, FreshStoreHoldsTheInitialValues) {
  for (const std::string& name : Data::memberNames()) {
    SCOPED_TRACE(name);
    const Value v = *Data::get(name);
    if (v.isBool()) {
      EXPECT_FALSE(v.asBool());
    } else if (v.isArray()) {
      EXPECT_TRUE(isFreshLayout(v.asArray()));
    }
  }
  // The loop above checks only flags and arrays, so text and number members are checked by name.
  EXPECT_EQ(Data::currentlabel, "main1");
  EXPECT_EQ(Data::charVar, 0);
  EXPECT_EQ(Data::charName, "");
  EXPECT_EQ(Data::coincollect, 0);
  EXPECT_EQ(Data::loadVar, 0);
  EXPECT_TRUE(Data::stageIns.expired());
}

TEST_P(DataResetsTest, ResetsPutsEveryGameMemberBackButOnlyTheFirstSwapMark) {
  playEverything();
  Data::resets();

  for (const std::string& name : Data::memberNames()) {
    SCOPED_TRACE(name);
    const Value v = *Data::get(name);
    // swapvar7 must still be true after the reset, while swapvar1 must be false like the other
    // flags.
    const bool leftAlone = name.starts_with("swapvar") && name != "swapvar1";
    if (v.isBool()) {
      EXPECT_EQ(v.asBool(), leftAlone);
    } else if (v.isArray()) {
      EXPECT_TRUE(isFreshLayout(v.asArray()));
    }
  }
  EXPECT_FALSE(Data::swapvar[1]);
  for (int n = 2; n <= 10; ++n) EXPECT_TRUE(Data::swapvar[n]) << n;
  EXPECT_EQ(Data::currentlabel, "main1");
  EXPECT_EQ(Data::charVar, 0);
  EXPECT_EQ(Data::charName, "");
  EXPECT_EQ(Data::coincollect, 0);
  EXPECT_EQ(Data::loadVar, 3);  // no level uses it; resets leaves it
}

TEST_P(DataResetsTest, ResetsClearsTheWholeClueRangeOfTheForm) {
  // The last clue differs by form, and testing both ends catches a reset loop that starts late or
  // stops early.
  const int last = Data::info().clueLast;
  Data::Clue_saw[1] = true;
  Data::Clue_saw[last] = true;
  Data::resets();
  EXPECT_FALSE(Data::Clue_saw[1]);
  EXPECT_FALSE(Data::Clue_saw[last]);
}

TEST_P(DataResetsTest, ConfigureIsAFreshLoadEvenForWhatResetsLeaves) {
  playEverything();
  // Loading the form already in use must still start afresh.
  Data::configure(GetParam());
  for (int n = 1; n <= 10; ++n) EXPECT_FALSE(Data::swapvar[n]) << n;
  EXPECT_EQ(Data::loadVar, 0);
  // playEverything() cut this layout to 9 slots, so its length must come back too.
  EXPECT_TRUE(isFreshLayout(Data::storearrN[13]));
}

INSTANTIATE_TEST_SUITE_P(Forms, DataResetsTest,
                         ::testing::Values(DataVariant::A, DataVariant::B, DataVariant::C, DataVariant::D),
                         [](const auto& info) { return std::string(dataVariantName(info.param)); });

}  // namespace
}  // namespace keyhole
