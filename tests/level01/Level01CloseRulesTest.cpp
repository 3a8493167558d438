// Level 1's close rules: closing an item's inspection view removes the item once the thing inside
// it is taken, reads only its own row's flag, and leaves every other examined item held.

#include <ostream>
#include <string>
#include <vector>

#include "level01/support/Level01Fixture.h"
#include "levelstate/Data.h"
#include "tests/support/DropRows.h"

namespace keyhole::level01 {
namespace {

using testsupport::unitsHeld;

constexpr int kSpareObject = 50;  // obj_taken50 on: objects no view of these rows places

struct CloseCase {
  const char* what;
  int item;                        // held alone, in slot 1, and examined
  std::string view;                // its inspection view
  std::vector<std::string> taken;  // flags set before the close
  bool leaves;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.what; }

class Level01CloseRules : public Level01Test, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Level01CloseRules, TheCloseRemovesTheItemOnlyOnceItsOwnContentIsTaken) {
  const CloseCase& c = GetParam();
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  pickUp(c.item, kSpareObject);
  ASSERT_FALSE(HasFatalFailure());
  for (const std::string& flag : c.taken) Data::setFlag(flag, true);
  run("tap inventory_mc.pos1\nexpect label " + c.view + "\ntap closeBtn1");
  EXPECT_NE(game().currentLabel(), c.view) << "the view closed";
  EXPECT_EQ(unitsHeld(game(), c.item), c.leaves ? 0 : 1);
}

const CloseCase kCases[] = {
    {"the box stays until its torn note is taken", 3, "iner4", {}, false},
    {"the box leaves once object 8 is taken", 3, "iner4", {"obj_taken8"}, true},
    {"the lock box leaves once object 22 is taken", 6, "iner5", {"obj_taken22"}, true},
    {"the lock box stays while object 22 lies in it", 6, "iner5", {"obj_taken8", "obj_taken26"}, false},
    {"the pot stays until object 26 is taken", 10, "iner13", {}, false},
    {"the pot leaves once object 26 is taken", 10, "iner13", {"obj_taken26"}, true},
    {"the pot stays when only other contents are taken", 10, "iner13", {"obj_taken8", "obj_taken25"}, false},
    {"the first bottle leaves once its liquid 23 is taken", 18, "iner8", {"obj_taken23"}, true},
    {"the first bottle stays with another bottle's liquid taken", 18, "iner8", {"obj_taken24", "obj_taken25"}, false},
    {"the second bottle leaves once its liquid 24 is taken", 19, "iner9", {"obj_taken24"}, true},
    {"the second bottle stays with another bottle's liquid taken", 19, "iner9", {"obj_taken23", "obj_taken25"}, false},
    {"the third bottle leaves once its liquid 25 is taken", 20, "iner10", {"obj_taken25"}, true},
    {"the third bottle stays with another bottle's liquid taken", 20, "iner10", {"obj_taken23", "obj_taken24"}, false},
    {"an item with no close rule stays whatever is taken",
     1,
     "iner1",
     {"obj_taken8", "obj_taken22", "obj_taken23", "obj_taken24", "obj_taken25", "obj_taken26"},
     false},
};

INSTANTIATE_TEST_SUITE_P(Table, Level01CloseRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace keyhole::level01
