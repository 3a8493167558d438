// Each family's list of keys: known keys of the right kind pass, a misspelt key, a value of the
// wrong kind or a board that cannot be played is named.

#include <functional>
#include <gtest/gtest.h>

#include "levelstate/Data.h"
#include "puzzles/ClueTiles.h"
#include "puzzles/CursorClip.h"
#include "puzzles/DisplayTwin.h"
#include "puzzles/ExitDoor.h"
#include "puzzles/HotspotReveal.h"
#include "puzzles/LoopClip.h"
#include "puzzles/ObjectHolder.h"
#include "puzzles/OneShotAnim.h"
#include "puzzles/OpenerClip.h"
#include "puzzles/PlainAnim.h"
#include "puzzles/PressCountLock.h"
#include "puzzles/RingRotator.h"
#include "puzzles/SlidePuzzle.h"
#include "puzzles/SocketClip.h"
#include "puzzles/TapSet.h"
#include "puzzles/WheelLock.h"

namespace keyhole::puzzles {
namespace {

// Runs each clip class's list of known keys over a small piece of JSON and compares the faults it
// returns with the one expected. No scene or clip is built: a case holds the class's paramKeys
// function, the params and part of a message, and the test calls the function, checks the params
// and searches the joined faults. The last test covers clue flag names, whose range must not
// depend on the form that Data is set to.
struct ParamsCase {
  const char* name;
  // Holds the function and not its result, so the key list is built when the test runs and not
  // while the static table is being filled.
  std::function<ParamKeys()> keys;
  const char* params;
  // Only a part of the message is needed, so a case survives changes to the wording around it.
  const char* fault;  // "" when the params must pass
};

class FamilyParams : public ::testing::TestWithParam<ParamsCase> {};

TEST_P(FamilyParams, NamesTheFaultOrPasses) {
  const ParamsCase& c = GetParam();
  // The check returns a list and does not throw, so one set of params can report several faults at
  // once.
  std::vector<std::string> faults = c.keys().check(nlohmann::json::parse(c.params));
  std::string all;
  // Joined into one text so that the expected fault may be any of them, and a failure prints the
  // whole list.
  for (const std::string& f : faults) all += f + "; ";
  // Passing cases need their own branch: a search for an empty text succeeds in any string, so the
  // search below would accept params with faults.
  if (std::string(c.fault).empty()) {
    EXPECT_TRUE(faults.empty()) << all;
  } else {
    EXPECT_NE(all.find(c.fault), std::string::npos) << all;
  }
}

// The cases cover missing keys, misspelt keys, wrong kinds, numbers out of range and rules that
// tie keys together. In ring_cell, start lists 3 cells, so a ring naming cell 4 is refused; in
// swap_goal, one goal frame cannot cover 2 nodes. A tap set's last board must not state a flag,
// because the clip's own flag serves it, while an earlier board must, as tapset_lastflag and
// tapset_midflag show. The _note key in socket_ok passes as a comment. A new case needs a unique
// name of letters, digits and underscores, since it becomes the test's name.
const ParamsCase kCases[] = {
    {"opener_ok", OpenerClip::paramKeys,
     R"({"flag": 4, "last": 6, "hotspot": "main3", "hotspotSpentBy": "obj_taken3"})", ""},
    {"opener_noflag", OpenerClip::paramKeys, R"({"last": 6})", "flag is missing"},
    {"opener_badflag", OpenerClip::paramKeys, R"({"flag": 41})", "flag names no open flag: 41"},
    {"opener_typo", OpenerClip::paramKeys, R"({"flag": 4, "restor": false})", "unknown key restor"},
    {"cluetiles_ok", ClueTiles::paramKeys, R"({"tiles": 6, "mark": 5})", ""},
    {"cluetiles_nomark", ClueTiles::paramKeys, R"({"tiles": 6})", "mark is missing"},
    {"holder_ok", ObjectHolder::paramKeys, R"({"objects": [16, 6], "emptied": true})", ""},
    {"holder_bad", ObjectHolder::paramKeys, R"({"objects": [66]})", "objects names no obj_taken flag: 66"},
    {"socket_ok", SocketClip::paramKeys,
     R"({"slots": [6, 7], "actions": [{"frame": 4, "start": "box"}], "last": 6, "_note": "comment"})", ""},
    {"socket_action", SocketClip::paramKeys, R"({"actions": [{"frame": 4}]})", "actions entries must be"},
    {"plain_typo", PlainAnim::paramKeys, R"({"lst": 3})", "unknown key lst"},
    {"oneshot_ok", OneShotAnim::paramKeys, R"({"when": ["puzzlesolved13"], "flag": 20, "rest": 4})", ""},
    {"oneshot_bad", OneShotAnim::paramKeys, R"({"when": "Clue31_saw"})", "names no level state flag: Clue31_saw"},
    {"oneshot_hotspots", OneShotAnim::paramKeys, R"({"flag": 23, "hotspots": {"zoom26": ["obj_taken99"]}})",
     "zoom26 names no level state flag"},
    {"cursor_bad", CursorClip::paramKeys, R"({"rest": 1})", "rest must be true or false"},
    {"loop_ok", LoopClip::paramKeys, R"({"loop": 10})", ""},
    {"loop_bad", LoopClip::paramKeys, R"({"loop": 0})", "loop must be a whole number from 1"},
    {"reveal_bad", HotspotReveal::paramKeys, R"({"highlights": "zom3"})", "highlights must be a list"},
    {"door_ok", ExitDoor::paramKeys,
     R"({"goal": ["obj_taken17"], "blockingFrames": [2, 6], "oneShotFlag": "puzzlesolved20"})", ""},
    {"door_bad", ExitDoor::paramKeys, R"({"blockingFrames": [0]})", "blockingFrames must hold whole numbers from 1"},
    {"twin_ok", DisplayTwin::paramKeys,
     R"({"flag": 8, "layout": {"mc.a": [4, 3]}, "hidden": ["mc.t1"], "hotspots": {"zoom11": "obj_taken8"}})", ""},
    {"twin_noflag", DisplayTwin::paramKeys, R"({"solvedFrame": 3})", "flag is missing"},
    {"twin_hotspot", DisplayTwin::paramKeys, R"({"flag": 8, "hotspots": {"zoom11": "obj_taken99"}})",
     "zoom11 names no level state flag"},
    {"twin_layout", DisplayTwin::paramKeys, R"({"flag": 8, "layout": {"mc.a": [0]}})",
     "mc.a must hold whole numbers from 1"},
    {"pcl_target", PressCountLock::paramKeys, R"({"flag": 7, "corrarr": [5, 1]})",
     "targets must be whole numbers from 2"},
    {"pcl_typo", PressCountLock::paramKeys, R"({"flag": 7, "corrar": [5, 3]})", "unknown key corrar"},
    {"tapset_lastflag", TapSet::paramKeys, R"({"flag": 5, "boards": [{"tiles": 9, "counted": 5, "flag": 5}]})",
     "the last board's flag is the clip's flag"},
    {"tapset_counted", TapSet::paramKeys, R"({"flag": 5, "boards": [{"tiles": 4, "counted": 5}]})",
     "counted is more than tiles"},
    {"tapset_midflag", TapSet::paramKeys,
     R"({"flag": 5, "boards": [{"tiles": 9, "counted": 5}, {"tiles": 9, "counted": 5}]})", "board 1: flag is missing"},
    {"ring_lengths", RingRotator::paramKeys,
     R"({"flag": 7, "rings": [[1, 2, 3], [1, 2]], "start": [1, 2, 3], "goal": [3, 2, 1]})", "same length"},
    {"ring_cell", RingRotator::paramKeys, R"({"flag": 7, "rings": [[1, 4]], "start": [1, 2, 3], "goal": [3, 2, 1]})",
     "rings name cells 1 to 3"},
    {"ring_goal", RingRotator::paramKeys, R"({"flag": 7, "rings": [[1, 2]], "start": [1, 2, 3], "goal": [3, 2]})",
     "as many as start"},
    {"swap_empty", SlidePuzzle::paramKeys,
     R"({"flag": 7, "rule": "swap", "empty": 3, "start": [1, 2], "neighbours": [[2], [1]], "goal": [2, 1]})",
     "a swap board has no empty node"},
    {"swap_saved", SlidePuzzle::paramKeys,
     R"({"flag": 7, "rule": "swap", "saved": 21, "start": [1, 2], "neighbours": [[2], [1]], "goal": [2, 1]})",
     "saved names no storearr array: 21"},
    {"swap_goal", SlidePuzzle::paramKeys,
     R"({"flag": 7, "rule": "swap", "start": [1, 2], "neighbours": [[2], [1]], "goal": [2]})",
     "goal lists 1 frames for 2 nodes"},
    {"swap_ok", SlidePuzzle::paramKeys,
     R"({"flag": 7, "rule": "swap", "saved": 8, "start": [1, 2], "neighbours": [[2], [1]], "goal": [2, 1], "hotspot": "zoom13", "hotspotSpentBy": "obj_taken16"})",
     ""},
    {"lock_indicators", WheelLock::paramKeys, R"({"flag": 7, "combination": [5], "indicators": "yes"})",
     "indicators must be true or false"},
};

// Naming the tests after their cases lets one be run alone by a filter, such as one ending in
// ring_goal.
INSTANTIATE_TEST_SUITE_P(SceneClips, FamilyParams, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene loads before the level root sets the level's form, so clue flags are checked against
// the widest range whatever form the store was left in.
TEST(FlagNames, ClueRangeIsTheWidestAtLoad) {
  // Leaves the store in a form other than the one restored at the end, so the checks below would
  // notice if the range followed the current form.
  Data::configure(DataVariant::B);
  EXPECT_TRUE(OneShotAnim::paramKeys().check(nlohmann::json::parse(R"({"when": "Clue28_saw"})")).empty());
  // 31 lies past the end of even the widest clue range, so it is refused in this form too.
  EXPECT_FALSE(OneShotAnim::paramKeys().check(nlohmann::json::parse(R"({"when": "Clue31_saw"})")).empty());
  // The number must be written plainly: 028 has the value of the accepted 28, but its leading zero
  // makes it a different name.
  EXPECT_FALSE(OneShotAnim::paramKeys().check(nlohmann::json::parse(R"({"when": "Clue028_saw"})")).empty());
  // The form is shared static state, so it is put back for the tests that run later in the same
  // process. The checks above use EXPECT, which does not leave the test on failure, so this line
  // is still reached.
  Data::configure(DataVariant::A);
}

}  // namespace
}  // namespace keyhole::puzzles
