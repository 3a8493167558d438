// In the build level packages get, a name the form does not hold is reported once through the log,
// reads as false or empty, and a write to it goes nowhere.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "levelstate/Data.h"
#include "levelstate/UnknownMember.h"
#include "platform/core/Log.h"

namespace keyhole {
namespace {

class DataUnknownNameLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Data::configure(DataVariant::C);
    log::setSink([this](const std::string& level, const std::string& line) {
      if (level == "error") errors.push_back(line);
    });
  }
  void TearDown() override { log::setSink({}); }

  int errorsNaming(const std::string& name) const {
    int count = 0;
    for (const std::string& e : errors)
      if (e.find(" " + name + ";") != std::string::npos) ++count;
    return count;
  }

  std::vector<std::string> errors;
};

TEST_F(DataUnknownNameLogTest, ReadsFalseWritesNothingAndLogsEachNameOnce) {
  ASSERT_FALSE(levelstate::strictNames());

  Data::setFlag("Clue", 26, true);  // form C has 25 clue flags
  EXPECT_FALSE(Data::flag("Clue26_saw"));
  Data::obj_taken[66] = true;
  EXPECT_FALSE(Data::obj_taken[66]);
  EXPECT_FALSE(Data::set("coincollect", Value(3)));  // not held by form C
  EXPECT_EQ(Data::coincollect, 0);
  Data::storearrN[21][1] = Value(9);
  EXPECT_EQ(Data::storearrN[21][1], Value(1));
  EXPECT_EQ(Data::layout("storearr0").size(), 65u);

  EXPECT_EQ(errorsNaming("Clue26_saw"), 1);
  EXPECT_EQ(errorsNaming("obj_taken66"), 1);
  EXPECT_EQ(errorsNaming("coincollect"), 1);
  EXPECT_EQ(errorsNaming("storearr21"), 1);
  EXPECT_EQ(errorsNaming("storearr0"), 1);

  // No member of the form was touched by the stray writes.
  for (const std::string& name : Data::memberNames()) {
    auto v = Data::get(name);
    if (v->isBool()) {
      EXPECT_FALSE(v->asBool()) << name;
    }
  }
}

TEST_F(DataUnknownNameLogTest, AFreshLoadReportsAgain) {
  Data::flag("obj_hit70");
  Data::configure(DataVariant::C);
  Data::flag("obj_hit70");
  EXPECT_EQ(errorsNaming("obj_hit70"), 2);
}

}  // namespace
}  // namespace keyhole
