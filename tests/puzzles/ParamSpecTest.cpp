// Each scene-clip family's list of keys: known keys of the right kind pass, a misspelt key or a
// value of the wrong kind is named.

#include <gtest/gtest.h>

#include <functional>

#include "puzzles/CursorClip.h"
#include "puzzles/ExitDoor.h"
#include "puzzles/HotspotReveal.h"
#include "puzzles/ObjectHolder.h"
#include "puzzles/OneShotAnim.h"
#include "puzzles/OpenerClip.h"
#include "puzzles/PlainAnim.h"
#include "puzzles/SocketClip.h"

namespace keyhole::puzzles {
namespace {

// Runs small JSON parameter blocks through the key checkers of the scene-clip families. Each row
// pairs a family's paramSpec function with JSON text and the fault text expected from it. The
// single test body builds the spec, parses the text, runs check() and joins the returned faults
// into one string, which serves both for the comparison and as the failure message.
struct SpecCase {
  const char* name;
  std::function<ParamSpec()> spec;
  const char* params;
  const char* fault;  // "" when the params must pass
};

class FamilySpecs : public ::testing::TestWithParam<SpecCase> {};

TEST_P(FamilySpecs, NamesTheFaultOrPasses) {
  const SpecCase& c = GetParam();
  std::vector<std::string> faults = c.spec().check(nlohmann::json::parse(c.params));
  std::string all;
  for (const std::string& f : faults) all += f + "; ";
  // An empty fault text means check() must return nothing at all; the conversion to std::string
  // compares the contents, not the pointer.
  if (std::string(c.fault).empty()) {
    EXPECT_TRUE(faults.empty()) << all;
  } else {
    // This is a substring search, so a row may give only the telling part of a message, and
    // further faults beside it do not fail the row.
    EXPECT_NE(all.find(c.fault), std::string::npos) << all;
  }
}

// The "_note" key in socket_ok must pass, while "restor" and "lst" must be reported as unknown
// keys.
const SpecCase kCases[] = {
    {"opener_ok", OpenerClip::paramSpec, R"({"flag": 4, "last": 6, "hotspot": "main3", "hotspotSpentBy": "obj_taken3"})", ""},
    {"opener_noflag", OpenerClip::paramSpec, R"({"last": 6})", "flag is missing"},
    {"opener_badflag", OpenerClip::paramSpec, R"({"flag": 41})", "flag names no open flag: 41"},
    {"opener_typo", OpenerClip::paramSpec, R"({"flag": 4, "restor": false})", "unknown key restor"},
    {"holder_ok", ObjectHolder::paramSpec, R"({"objects": [16, 6], "emptied": true})", ""},
    {"holder_bad", ObjectHolder::paramSpec, R"({"objects": [66]})", "objects names no obj_taken flag: 66"},
    {"socket_ok", SocketClip::paramSpec,
     R"({"slots": [6, 7], "actions": [{"frame": 4, "start": "box"}], "last": 6, "_note": "comment"})", ""},
    {"socket_action", SocketClip::paramSpec, R"({"actions": [{"frame": 4}]})", "actions entries must be"},
    {"plain_typo", PlainAnim::paramSpec, R"({"lst": 3})", "unknown key lst"},
    {"oneshot_ok", OneShotAnim::paramSpec, R"({"when": ["puzzlesolved13"], "flag": 20, "rest": 4})", ""},
    {"oneshot_bad", OneShotAnim::paramSpec, R"({"when": "Clue31_saw"})", "names no level state flag: Clue31_saw"},
    {"cursor_bad", CursorClip::paramSpec, R"({"rest": 1})", "rest must be true or false"},
    {"reveal_bad", HotspotReveal::paramSpec, R"({"highlights": "zom3"})", "highlights must be a list"},
    {"door_ok", ExitDoor::paramSpec, R"({"goal": ["obj_taken17"], "blockingFrames": [2, 6], "oneShotFlag": "puzzlesolved20"})", ""},
    {"door_bad", ExitDoor::paramSpec, R"({"blockingFrames": [0]})", "blockingFrames must hold whole numbers from 1"},
};

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(SceneClips, FamilySpecs, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keyhole::puzzles
