// Params a family cannot use, or a key it does not know: the scene file does not load, and the
// message names the file, the placing symbol, the instance and the fault.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/EngineClasses.h"
#include "engine/GameClip.h"
#include "platform/timeline/SymbolLibrary.h"
#include "puzzles/PuzzleClasses.h"
#include "support/FamilyScene.h"
#include "support/FixtureClips.h"

namespace keyhole::familytest {
namespace {

// A single instance to place in a scene by itself, so the load error can only come from its
// params.
struct BadScene {
  FamilyInstance instance;
  std::string fault;  // what the message must say about the params
};

// Builds the list in two parts: the shared broken instances paired with their messages, then cases
// written out here. In the latter the rest of the params is kept plausible, so that the expected
// message points at the one entry under test.
std::vector<BadScene> badScenes() {
  std::vector<BadScene> cases;
  const char* faults[] = {"combination must hold whole numbers from 1", "pattern must name at least one tile", "steps",
                          "neighbours lists 2 nodes, start 3"};
  // The pairing is by position: brokenInstances() must keep the order of faults and hold no more
  // than its four entries, or the index runs past the array. A new broken instance needs its
  // message added at the same place.
  for (std::size_t i = 0; i < brokenInstances().size(); ++i) cases.push_back({brokenInstances()[i], faults[i]});
  // Misspelt keys, one per puzzle family: each would otherwise fall back to a silent default.
  cases.push_back(
      {{"typolock", "WheelLock", 3, 2, 4, {}, false, false, R"({"flag": 26, "combination": [2, 2], "revealFrme": 2})"},
       "unknown key revealFrme"});
  // The accepted key is the plural prerequisites, as the badprereq case uses it; the singular must
  // be refused, or the puzzle would lose its condition unnoticed.
  cases.push_back({{"typocycler",
                    "TileCycler",
                    3,
                    2,
                    4,
                    {},
                    false,
                    false,
                    R"({"flag": 27, "pattern": [2, 2], "prerequisite": ["obj_taken1"]})"},
                   "unknown key prerequisite"});
  cases.push_back(
      {{"typoseq", "TapSequence", 3, 2, 1, {}, false, false, R"({"flag": 28, "steps": [1, 2], "meterPlay": true})"},
       "unknown key meterPlay"});
  // delay takes a single number, so the list [300, 500] is what the message must name, although
  // delays stands beside it.
  cases.push_back({{"typoboard",
                    "SlidePuzzle",
                    3,
                    3,
                    4,
                    {},
                    false,
                    false,
                    R"({"flag": 29, "empty": 4, "start": [1, 2, 4], "neighbours": [[2], [1, 3], [2]],
                        "goal": [[1, 2]], "delay": [300, 500], "delays": [300, 500]})"},
                   "delay must be a number from 0"});
  // A token feed needs an entry on the board and a board whose tiles move into empty nodes.
  cases.push_back({{"farfeed",
                    "SlidePuzzle",
                    3,
                    3,
                    4,
                    {},
                    false,
                    false,
                    R"({"flag": 29, "empty": 4, "start": [4, 4, 4], "neighbours": [[2], [1, 3], [2]],
                        "goal": [[3, 1]], "source": {"node": 5, "order": [1]}})"},
                   "source node must be a node of the board"});
  // Node 1 is on this three-node board, unlike node 5 in the case before, so the swap rule is what
  // the message must blame.
  cases.push_back({{"swapfeed",
                    "SlidePuzzle",
                    3,
                    3,
                    4,
                    {},
                    false,
                    false,
                    R"({"flag": 29, "rule": "swap", "start": [1, 2, 3], "neighbours": [[2], [1, 3], [2]],
                        "goal": [[3, 1]], "source": {"node": 1, "order": [1]}})"},
                   "a token source needs the into-empty rule"});
  // The combination is the one typolock uses, which leaves the absent flag as the fault.
  cases.push_back(
      {{"noflag", "WheelLock", 3, 2, 4, {}, false, false, R"({"combination": [2, 2]})"}, "flag is missing"});
  // The number has a valid type but no matching puzzlesolved flag, so this tests the lookup and
  // not the parsing.
  cases.push_back({{"badflag", "TileCycler", 3, 2, 4, {}, false, false, R"({"flag": 31, "pattern": [2, 2]})"},
                   "flag names no puzzlesolved flag: 31"});
  // A prerequisite is checked by name at load time; otherwise a misspelt one could never come true
  // in play.
  cases.push_back({{"badprereq",
                    "WheelLock",
                    3,
                    2,
                    4,
                    {},
                    false,
                    false,
                    R"({"flag": 26, "combination": [2, 2], "prerequisites": ["obj_taken99"]})"},
                   "prerequisites names no level state flag: obj_taken99"});
  return cases;
}

class BadParams : public ::testing::TestWithParam<BadScene> {};

// Loads a scene holding just the bad instance and checks the SceneError text. The registry needs
// the engine, puzzle and FamilyGame classes first, so that an unknown class is not what stops the
// load. An exception of another type is not caught here and fails the test.
TEST_P(BadParams, SceneLoadFailsNamingFileSymbolInstanceAndFault) {
  const BadScene& bad = GetParam();
  ClassRegistry classes;
  registerEngineClasses(classes);
  registerPuzzleClasses(classes);
  classes.add("FamilyGame", [] { return std::make_shared<GameClip>(puzzletest::fixtureTables(kLevel)); });
  try {
    SymbolLibrary::load(buildFamilyScene({bad.instance}), "families.json", classes);
    // Reached only when load returns normally, that is, when the bad params were accepted.
    FAIL() << bad.instance.view << " loaded";
  } catch (const SceneError& e) {
    const std::string what = e.what();
    // Location and fault are searched separately, so a failure shows which half is wrong. For
    // noflag the first part is "families.json: symbol FamilyGameClip: placement noflag
    // (WheelLock): params: ".
    EXPECT_NE(what.find("families.json: symbol FamilyGameClip: placement " + bad.instance.view + " (" +
                        bad.instance.family + "): params: "),
              std::string::npos)
        << what;
    EXPECT_NE(what.find(bad.fault), std::string::npos) << what;
  }
}

// Views become test names here as well, so a new case needs a view no other case has.
INSTANTIATE_TEST_SUITE_P(Families, BadParams, ::testing::ValuesIn(badScenes()),
                         [](const auto& info) { return info.param.instance.view; });

// The counterpart to the refusals: checks that became too strict would pass all the bad cases and
// fail here. Both sets go into one scene, so their instances must also be able to stand side by
// side.
TEST(GoodParams, EveryFixtureInstanceLoads) {
  ClassRegistry classes;
  registerEngineClasses(classes);
  registerPuzzleClasses(classes);
  classes.add("FamilyGame", [] { return std::make_shared<GameClip>(puzzletest::fixtureTables(kLevel)); });
  std::vector<FamilyInstance> all = level1Instances();
  for (const FamilyInstance& in : formInstances()) all.push_back(in);
  EXPECT_NO_THROW(SymbolLibrary::load(buildFamilyScene(all), "families.json", classes));
}

}  // namespace
}  // namespace keyhole::familytest
