// Level 3's close rules: closing an inspection view removes the examined item once what it held is
// taken, and each rule reads the examined slot afresh, so a spent item that closes up into the slot
// leaves too; nothing leaves twice, and nothing whose content is still there.

#include <ostream>
#include <string>
#include <vector>

#include "level03/support/Level03Fixture.h"
#include "levels/level03/Level03Tables.h"
#include "levelstate/Data.h"
#include "tests/support/DropRows.h"

namespace keyhole::level03 {
namespace {

using testsupport::unitsHeld;

struct CloseCase {
  const char* what;
  std::vector<int> held;           // items picked up in this order (slots 1, 2, ..)
  std::vector<std::string> taken;  // content flags set before the close
  int examined;                    // the slot whose item is examined
  std::vector<int> kept;           // items still held after the close
  std::vector<int> gone;           // items that left
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.what; }

class Level03CloseRules : public Level03Test, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Level03CloseRules, TheCloseRemovesWhatIsSpent) {
  const CloseCase& c = GetParam();
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  int object = 50;
  for (int item : c.held) {
    pickUp(item, object++);
    ASSERT_FALSE(HasFatalFailure());
  }
  for (const std::string& flag : c.taken) Data::setFlag(flag, true);
  PlayRunner::Outcome opened = play("tap inventory_mc.pos" + std::to_string(c.examined), "open");
  ASSERT_TRUE(opened.ok) << opened.message;
  ASSERT_EQ(game().currentLabel().rfind("iner", 0), 0u) << game().currentLabel();
  PlayRunner::Outcome closed = play("tap closeBtn1\nexpect label main1", "close");
  ASSERT_TRUE(closed.ok) << closed.message;
  for (int item : c.kept) EXPECT_EQ(unitsHeld(game(), item), 1) << "item " << item << " stays";
  for (int item : c.gone) EXPECT_EQ(unitsHeld(game(), item), 0) << "item " << item << " leaves";
}

const CloseCase kCases[] = {
    {"the skull stays until the clue inside is taken", {kSkull}, {}, 1, {kSkull}, {}},
    {"the skull leaves once the clue is taken", {kSkull}, {"obj_taken9"}, 1, {}, {kSkull}},
    {"the book stays until its clue is taken", {8}, {}, 1, {8}, {}},
    {"a pumpkin with one seed taken stays", {11}, {"obj_taken16"}, 1, {11}, {}},
    {"a pumpkin with both seeds taken leaves", {11}, {"obj_taken16", "obj_taken17"}, 1, {}, {11}},
    {"a spent pumpkin that closes up into the slot leaves as well",
     {11, 12, 13},
     {"obj_taken16", "obj_taken17", "obj_taken18", "obj_taken19"},
     1,
     {13},
     {11, 12}},
    {"one that is not spent stops the chain",
     {11, 13, 12},
     {"obj_taken16", "obj_taken17", "obj_taken18", "obj_taken19"},
     1,
     {13, 12},
     {11}},
    {"an item moving into the slot only meets the rules after the one that removed",
     {12, 11},
     {"obj_taken16", "obj_taken17", "obj_taken18", "obj_taken19"},
     1,
     {11},
     {12}},
    {"a spent item in another slot stays when the examined one is not spent",
     {12, 11},
     {"obj_taken16", "obj_taken17"},
     1,
     {12, 11},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Table, Level03CloseRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace keyhole::level03
