// Members reached by composed name against the same members reached directly, and what a name the
// form does not hold does in the strict (test) build.

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

#include "levelstate/Data.h"
#include "levelstate/UnknownMember.h"

namespace keyhole {
namespace {

// One flag reached three ways. The whole name is spelt out rather than built from `prefix` and
// `n`, because a family can add a suffix: "Clue" and 7 make "Clue7_saw".
struct FlagCase {
  const char* prefix;
  int n;
  const char* name;
  FlagFamily* family;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its flag name
// instead of the struct's raw bytes.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class DataFlagNameTest : public ::testing::TestWithParam<FlagCase> {
 protected:
  // The table reaches Clue 30, which form B, with its 25 clues, would refuse.
  void SetUp() override { Data::configure(DataVariant::D); }
};

TEST_P(DataFlagNameTest, ComposedAndWholeNamesReachTheDirectMemberOnly) {
  const FlagCase& c = GetParam();
  FlagFamily& family = *c.family;
  // Catches a write that lands one place off. `has` is asked first because indexing a number
  // outside the family throws in the strict build; for n = 1 the candidates are 0 and 2.
  const auto neighboursClear = [&] {
    for (int k : {c.n - 1, c.n + 1}) {
      if (family.has(k)) {
        EXPECT_FALSE(family[k]) << family.nameOf(k);
      }
    }
  };

  Data::setFlag(c.prefix, c.n, true);
  EXPECT_TRUE(family[c.n]);
  EXPECT_TRUE(Data::flag(c.name));
  EXPECT_EQ(Data::get(c.name), Value(true));
  EXPECT_EQ(Data::describe(c.name), "true");
  neighboursClear();

  // Cleared directly before each further write, so the next check can pass only if that write set
  // the flag itself.
  family[c.n] = false;
  EXPECT_FALSE(Data::flag(c.prefix, c.n));
  Data::setFlag(c.name, true);
  EXPECT_TRUE(family[c.n]);
  EXPECT_TRUE(Data::flag(c.prefix, c.n));
  neighboursClear();

  family[c.n] = false;
  EXPECT_TRUE(Data::set(c.name, Value(true)));
  EXPECT_TRUE(family[c.n]);
  EXPECT_EQ(family.nameOf(c.n), c.name);
}

// The family pointers are taken when the suite is registered, before `SetUp` runs, so they rely on
// `configure` refilling the same static objects. The flag name doubles as the test name, so it
// must stay unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Families, DataFlagNameTest,
                         ::testing::Values(FlagCase{"puzzlesolved", 1, "puzzlesolved1", &Data::puzzlesolved},
                                           FlagCase{"puzzlesolved", 30, "puzzlesolved30", &Data::puzzlesolved},
                                           FlagCase{"obj_taken", 12, "obj_taken12", &Data::obj_taken},
                                           FlagCase{"obj_taken", 65, "obj_taken65", &Data::obj_taken},
                                           FlagCase{"obj_hit", 5, "obj_hit5", &Data::obj_hit},
                                           FlagCase{"Clue", 7, "Clue7_saw", &Data::Clue_saw},
                                           FlagCase{"Clue", 30, "Clue30_saw", &Data::Clue_saw},
                                           FlagCase{"open", 40, "open40", &Data::open},
                                           FlagCase{"swapvar", 1, "swapvar1", &Data::swapvar},
                                           FlagCase{"zoomhint", 3, "zoomhint3", &Data::zoomhint}),
                         [](const auto& info) { return std::string(info.param.name); });

class DataNamesTest : public ::testing::Test {
 protected:
  void SetUp() override { Data::configure(DataVariant::B); }
};

TEST_F(DataNamesTest, LayoutNamesReachTheDirectArrays) {
  // Addresses are compared, not contents: an equal copy would not do. The unnumbered "storearr" is
  // an array of its own, apart from the numbered ones.
  EXPECT_EQ(&Data::layout("storearr"), &Data::storearr);
  EXPECT_EQ(&Data::layout("storearr1"), &Data::storearrN[1]);
  EXPECT_EQ(&Data::layout("storearr13"), &Data::storearrN[13]);
  EXPECT_EQ(&Data::layout("storearr20"), &Data::storearrN[20]);

  // A stored array comes back whole, whatever its length.
  LayoutArray saved{Value(std::string()), Value(3), Value(1), Value(2)};
  EXPECT_TRUE(Data::set("storearr8", Value(saved)));
  EXPECT_EQ(Data::storearrN[8], saved);
  EXPECT_EQ(Data::get("storearr8"), Value(saved));
  // The neighbouring array keeps its 65 entries although array 8 now has only four.
  EXPECT_EQ(Data::storearrN[7].size(), 65u);
}

TEST_F(DataNamesTest, TextsAndWholeNumbersByName) {
  EXPECT_EQ(Data::describe("currentlabel"), "main1");
  EXPECT_TRUE(Data::set("currentlabel", Value("zoom12")));
  EXPECT_EQ(Data::currentlabel, "zoom12");

  EXPECT_TRUE(Data::set("coincollect", Value(7)));
  EXPECT_EQ(Data::coincollect, 7);
  EXPECT_EQ(Data::get("coincollect"), Value(7));
  EXPECT_EQ(Data::describe("coincollect"), "7");

  // 2.9 becomes 2, where rounding would give 3.
  EXPECT_TRUE(Data::set("charVar", Value(2.9)));  // whole numbers truncate
  EXPECT_EQ(Data::charVar, 2);
  EXPECT_TRUE(Data::set("charVar", Value(-3)));
  EXPECT_EQ(Data::charVar, -3);
}

TEST_F(DataNamesTest, ValueOfTheWrongKindChangesNothing) {
  struct Case {
    const char* name;
    Value value;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Nothing is converted between kinds: a flag refuses the text "true" and the number 1, and a
  // number refuses the text "4". NaN has no whole value, and 3e10 lies beyond a 32-bit int, whose
  // largest value is 2147483647.
  const Case cases[] = {
      {"obj_taken3", Value("true")}, {"obj_taken3", Value(1)},   {"obj_taken3", Value()},
      {"currentlabel", Value(5)},    {"charVar", Value(nan)},    {"charVar", Value(3e10)},
      {"charVar", Value("4")},       {"storearr2", Value(true)}, {"storearr", Value("x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " <- " + c.value.debugString());
    // Compared with what the member held just before, so the check does not depend on its starting
    // value.
    const auto before = Data::get(c.name);
    EXPECT_FALSE(Data::set(c.name, c.value));
    EXPECT_EQ(Data::get(c.name), before);
  }
}

TEST_F(DataNamesTest, NamesTheFormDoesNotHoldFailLoudly) {
  struct Case {
    const char* prefix;  // null: whole-name access
    int n;
    const char* name;  // the name reported
  };
  // Numbers just outside a range, a misspelt prefix and malformed whole names. "obj_taken012"
  // fails for its leading zero and "Clue7" for its missing suffix; "coincollect" is a real member,
  // but not a flag.
  const Case cases[] = {
      {"obj_taken", 66, "obj_taken66"},
      {"obj_taken", 0, "obj_taken0"},
      {"puzzlesolved", 31, "puzzlesolved31"},
      {"Clue", 26, "Clue26_saw"},  // form B: 25 clues
      {"zoomhint", 51, "zoomhint51"},
      {"obj_tak", 3, "obj_tak3"},
      {nullptr, 0, "obj_taken012"},
      {nullptr, 0, "obj_taken"},
      {nullptr, 0, "Clue7"},
      {nullptr, 0, "Clue26_saw"},
      {nullptr, 0, "obj_taken1x"},
      {nullptr, 0, "obj_taken-1"},
      {nullptr, 0, "coincollect"},
      {nullptr, 0, "stageIns"},
      {nullptr, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The exception must carry the full composed name, so "Clue" with 26 reports "Clue26_saw".
    // `ADD_FAILURE` is not fatal, so the remaining cases still run.
    const auto reportsName = [&](const std::function<void()>& access) {
      try {
        access();
        ADD_FAILURE() << "no failure";
      } catch (const UnknownMember& e) {
        EXPECT_EQ(e.name(), c.name);
      }
    };
    if (c.prefix) {
      reportsName([&] { Data::flag(c.prefix, c.n); });
      reportsName([&] { Data::setFlag(c.prefix, c.n, true); });
    } else {
      reportsName([&] { Data::flag(c.name); });
      reportsName([&] { Data::setFlag(c.name, true); });
    }
  }
}

TEST_F(DataNamesTest, DirectAccessOutsideTheRangeFailsLoudly) {
  EXPECT_THROW(Data::obj_taken[66], UnknownMember);
  EXPECT_THROW(Data::obj_hit[0], UnknownMember);
  EXPECT_THROW(Data::Clue_saw[26], UnknownMember);
  EXPECT_THROW(Data::swapvar[11], UnknownMember);
  EXPECT_THROW(Data::storearrN[21], UnknownMember);
  // Numbering starts at 1; 0 is not another way to say "storearr".
  EXPECT_THROW(Data::layout("storearr0"), UnknownMember);
  // An unknown name throws here, whereas a known name given the wrong kind of value makes `set`
  // return false.
  EXPECT_THROW(Data::set("open41", Value(true)), UnknownMember);
  EXPECT_TRUE(levelstate::strictNames());
}

// These three calls answer false or an empty optional even in the strict build, so a caller can
// probe a name without catching `UnknownMember`.
TEST_F(DataNamesTest, QueriesForNamesTheFormDoesNotHoldAreQuiet) {
  for (const char* name : {"obj_taken66", "Clue26_saw", "storearr21", "nothing", "stageIns"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Data::hasMember(name));
    EXPECT_FALSE(Data::get(name).has_value());
    EXPECT_FALSE(Data::describe(name).has_value());
  }
}

}  // namespace
}  // namespace keyhole
