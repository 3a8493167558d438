// Which members each form of the level state holds, and which form each of the app's levels carries.

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "levelstate/Data.h"

namespace keyhole {
namespace {

struct FormCase {
  DataVariant variant;
  int clueLast;
  bool coincollect;
};

// GoogleTest finds this overload through the argument's namespace and prints the form's name in
// place of raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << dataVariantName(c.variant); }

class DataFormTest : public ::testing::TestWithParam<FormCase> {
 protected:
  void SetUp() override { Data::configure(GetParam().variant); }
};

// Each numbered range is probed just inside and just outside both ends. For a form whose last clue
// is 25, Clue1_saw and Clue25_saw must exist, while Clue0_saw and Clue26_saw must not.
TEST_P(DataFormTest, HoldsExactlyTheRangesOfItsForm) {
  const FormCase& form = GetParam();
  EXPECT_EQ(Data::variant(), form.variant);

  struct Range {
    std::string prefix, suffix;
    int last;
  };
  // Only the clue range varies with the form; the other limits are the same for all four.
  const Range ranges[] = {
      {"puzzlesolved", "", 30}, {"obj_taken", "", 65}, {"obj_hit", "", 65},  {"Clue", "_saw", form.clueLast},
      {"open", "", 40},         {"swapvar", "", 10},   {"storearr", "", 20}, {"zoomhint", "", 50},
  };
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.prefix);
    // The number goes between prefix and suffix, so "Clue", 7 and "_saw" give "Clue7_saw".
    const auto name = [&](int n) { return r.prefix + std::to_string(n) + r.suffix; };
    EXPECT_FALSE(Data::hasMember(name(0)));
    EXPECT_TRUE(Data::hasMember(name(1)));
    EXPECT_TRUE(Data::hasMember(name(r.last)));
    EXPECT_FALSE(Data::hasMember(name(r.last + 1)));
  }

  // The bare storearr is a member of its own, beside the numbered storearr1 to storearr20.
  for (const char* always : {"currentlabel", "charVar", "charName", "storearr"})
    EXPECT_TRUE(Data::hasMember(always)) << always;
  EXPECT_EQ(Data::hasMember("coincollect"), form.coincollect);
  // loadVar comes and goes with coincollect, so one field of the case serves both.
  EXPECT_EQ(Data::hasMember("loadVar"), form.coincollect);
  EXPECT_FALSE(Data::hasMember("stageIns"));  // a reference, not a value
}

// Compares positions at the borders between groups, so a group that moves is noticed without the
// whole list being spelled out here.
TEST_P(DataFormTest, MemberNamesAreTheFormsMembersInDeclaredOrder) {
  const auto names = Data::memberNames();
  for (const std::string& n : names) EXPECT_TRUE(Data::hasMember(n)) << n;

  // A missing name is reported here and yields the end position, so the comparisons after it can
  // still run.
  const auto pos = [&](const std::string& n) {
    auto it = std::find(names.begin(), names.end(), n);
    EXPECT_NE(it, names.end()) << n;
    return it - names.begin();
  };
  // The clue group ends at a different name in each form: Clue30_saw or Clue25_saw.
  const std::string lastClue = "Clue" + std::to_string(GetParam().clueLast) + "_saw";
  EXPECT_LT(pos("currentlabel"), pos("charVar"));
  EXPECT_LT(pos("charName"), pos("puzzlesolved1"));
  EXPECT_LT(pos("puzzlesolved30"), pos("obj_taken1"));
  EXPECT_LT(pos("obj_hit65"), pos("Clue1_saw"));
  EXPECT_LT(pos(lastClue), pos("open1"));
  EXPECT_LT(pos("swapvar10"), pos("storearr"));
  EXPECT_LT(pos("storearr"), pos("storearr1"));
  EXPECT_LT(pos("storearr20"), pos("zoomhint1"));
  EXPECT_EQ(names.back(), "zoomhint50");
  // Forms without coincollect would fail in pos(), so its place is checked only where it is held.
  if (GetParam().coincollect) {
    EXPECT_LT(pos("charName"), pos("coincollect"));
    EXPECT_LT(pos("coincollect"), pos("puzzlesolved1"));
  }
}

// The expected limits are written out here and not read from dataVariantInfo, so a wrong entry
// there cannot confirm itself.
INSTANTIATE_TEST_SUITE_P(Forms, DataFormTest,
                         ::testing::Values(FormCase{DataVariant::A, 30, false}, FormCase{DataVariant::B, 25, true},
                                           FormCase{DataVariant::C, 25, false}, FormCase{DataVariant::D, 30, true}),
                         [](const auto& info) { return std::string(dataVariantName(info.param.variant)); });

TEST(DataVariantForLevel, EachOwnLevelCarriesAFormThatHoldsWhatItUses) {
  struct LevelCase {
    int level;
    DataVariant variant;
    int highestClueUsed;
    bool needsCoincollect;  // restored and reset by the level
  };
  const LevelCase levels[] = {
      {1, DataVariant::A, 28, false}, {2, DataVariant::C, 25, false}, {3, DataVariant::C, 25, false},
      {4, DataVariant::B, 25, true},  {5, DataVariant::B, 25, true},  {6, DataVariant::B, 25, true},
      {7, DataVariant::D, 28, true},  {8, DataVariant::B, 25, true},  {9, DataVariant::B, 25, true},
      {10, DataVariant::B, 25, true},
  };
  for (const LevelCase& c : levels) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Stops the test on a mismatch, since the checks below would then describe the wrong form.
    ASSERT_EQ(dataVariantForLevel(c.level), c.variant);
    const DataVariantInfo& info = dataVariantInfo(c.variant);
    // A form may hold more clues than its level uses: level 1 uses up to 28 and form A holds 30.
    // Holding fewer would leave the level with names the store does not know.
    EXPECT_GE(info.clueLast, c.highestClueUsed);
    EXPECT_EQ(info.hasCoincollect, c.needsCoincollect);
  }
  // Levels 1 and 7 restore clue flags up to 30, the others up to 25.
  EXPECT_EQ(dataVariantInfo(*dataVariantForLevel(1)).clueLast, 30);
  EXPECT_EQ(dataVariantInfo(*dataVariantForLevel(7)).clueLast, 30);
  // Covers both sides of the range 1 to 10, which must give no form at all and not some default.
  for (int level : {0, -1, 11, 82}) EXPECT_FALSE(dataVariantForLevel(level)) << level;
}

TEST(DataVariantForLevel, ConfigureForLevelLoadsThatLevelsForm) {
  ASSERT_TRUE(Data::configureForLevel(7));
  EXPECT_EQ(Data::variant(), DataVariant::D);
  // Serves as a mark: if the refused call below reloaded the store, this flag would be lost.
  Data::Clue_saw[28] = true;

  // A level number without a known form changes nothing.
  EXPECT_FALSE(Data::configureForLevel(11));
  EXPECT_EQ(Data::variant(), DataVariant::D);
  EXPECT_TRUE(Data::Clue_saw[28]);

  ASSERT_TRUE(Data::configureForLevel(2));
  EXPECT_EQ(Data::variant(), DataVariant::C);
  // Form D held this clue and form C ends at 25, so the old form's members must not linger.
  EXPECT_FALSE(Data::hasMember("Clue26_saw"));
}

}  // namespace
}  // namespace keyhole
