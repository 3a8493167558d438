// The step tables of tap sequences: which press matches which step, where the prerequisite
// applies in each form, and the params a sequence refuses.

#include <gtest/gtest.h>

#include "puzzles/TapSequenceRules.h"

namespace keyhole::familytest {
namespace {

using puzzles::TapSequenceRules;

// Feeds JSON params to read() and asks matches() about single presses. The caller passes in the
// step, the button and the state of the prerequisite, so a case can begin at any step without
// playing the ones before it, and each case builds its own rules. The refusals are checked on
// read() alone.
TEST(TapSequenceRules, PrerequisiteGuardsTheFirstEntryOfATableAndEveryStepInOrder) {
  struct Case {
    const char* name;
    const char* params;
    int step;
    int button;
    bool prerequisite;
    bool matches;
  };
  // A group with count 3 takes up steps 1 to 3, and the entry after it is step 4. Step 3 therefore
  // still belongs to the first entry and needs the prerequisite, while step 4 does not.
  const std::vector<Case> cases = {
      {"table step 1 without it", R"({"steps": [1, 2]})", 1, 1, false, false},
      {"table step 2 without it", R"({"steps": [1, 2]})", 2, 2, false, true},
      {"group entry: every step of it", R"({"steps": [{"from": 1, "to": 3, "count": 3}, 4]})", 3, 2, false, false},
      {"group entry with it", R"({"steps": [{"from": 1, "to": 3, "count": 3}, 4]})", 3, 3, true, true},
      {"after the group", R"({"steps": [{"from": 1, "to": 3, "count": 3}, 4]})", 4, 4, false, true},
      {"a group tile past its steps", R"({"steps": [{"from": 1, "to": 3, "count": 3}, 4]})", 4, 1, true, false},
      {"in order without it", R"({"form": "inorder", "steps": 3})", 3, 3, false, false},
      {"in order with it", R"({"form": "inorder", "steps": 3})", 2, 2, true, true},
      {"in order, another button", R"({"form": "inorder", "steps": 3})", 2, 3, true, false},
      {"past the last step", R"({"steps": [1]})", 2, 1, true, false},
  };
  for (const Case& c : cases) {
    TapSequenceRules rules = TapSequenceRules::read(nlohmann::json::parse(c.params));
    EXPECT_EQ(rules.matches(c.step, c.button, c.prerequisite), c.matches) << c.name;
  }
}

TEST(TapSequenceRules, RefusesSequencesItCannotCheck) {
  // The form decides what "steps" may be: a list for a table, a plain number for "inorder". Each
  // is refused in the other's place.
  const std::vector<const char*> cases = {
      R"({})",
      R"({"steps": []})",
      R"({"steps": [0]})",
      R"({"steps": [1.5]})",
      R"({"steps": [{"from": 3, "to": 1}]})",
      R"({"steps": [{"from": 1}]})",
      R"({"steps": 3})",
      R"({"form": "inorder", "steps": [1, 2]})",
      R"({"form": "backwards", "steps": [1]})",
  };
  for (const char* text : cases) {
    // All the texts are valid JSON, so the exception comes from read() and not from the parser.
    EXPECT_THROW(TapSequenceRules::read(nlohmann::json::parse(text)), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace keyhole::familytest
