// The params checks of the families of levels 7 to 10: every instance the levels place loads; a scene that
// places one with params its family cannot use, a misspelt key or no flag does not load, and the
// message names the file, the placing symbol, the instance and the fault.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Levels7To10Instances.h"
#include "engine/EngineClasses.h"
#include "engine/GameClip.h"
#include "platform/timeline/SymbolLibrary.h"
#include "puzzles/PuzzleClasses.h"
#include "support/FamilyScene.h"
#include "support/FixtureClips.h"

namespace keyhole::familytest {
namespace {

// Puts puzzle params through a whole scene load and judges them by whether the load throws. The
// registry built here joins the engine classes, the puzzle classes and a game clip over fixture
// tables, and SymbolLibrary::load uses it on the scene that buildFamilyScene makes. The bad cases
// come from the shared broken table plus a few written here, and each is loaded alone, so an error
// can only be its own. The good table is loaded as one scene.
ClassRegistry familyClasses() {
  ClassRegistry classes;
  registerEngineClasses(classes);
  registerPuzzleClasses(classes);
  classes.add("FamilyGame", [] { return std::make_shared<GameClip>(puzzletest::fixtureTables(kLevel)); });
  return classes;
}

struct BadScene {
  FamilyInstance instance;
  std::string fault;  // what the message must say about the params
};

std::vector<BadScene> badScenes() {
  // Matched by position with the broken table, so both must keep the same order and length. The
  // numbers come from the instance's own params: badtrack starts 3 cells but gives n1 only 2
  // targets, and badmaze has 3 nodes but a goal of 4.
  const char* faults[] = {"key is missing", "moves of n1 must list a target for each of the 3 cells",
                          "goal must be a whole number from 1 to 3", "band must run from low to high",
                          "size must be a whole number from 2 to 9"};
  std::vector<BadScene> cases;
  for (std::size_t i = 0; i < levels7To10BrokenInstances().size(); ++i)
    cases.push_back({levels7To10BrokenInstances()[i], faults[i]});
  // Key names are matched by case too: the known key is revealView, with a capital V.
  cases.push_back(
      {{"typogrid", "SpreadGrid", 2, 25, 2, {}, false, false, R"({"flag": 5, "key": 13, "revealview": "zoom17"})"},
       "unknown key revealview"});
  // The board itself is consistent, 2 cells with 2 targets for n1, so the nested key inside glow
  // is what must be caught.
  cases.push_back({{"typotrack",
                    "TrackSlider",
                    2,
                    2,
                    5,
                    {},
                    false,
                    false,
                    R"({"flag": 9, "empty": 5, "start": [1, 5], "moves": [[2, 0]], "goal": [[2, 1]],
                        "glow": {"colour": 1}})"},
                   "glow has no part colour"});
  cases.push_back({{"slowmaze",
                    "PathMaze",
                    3,
                    2,
                    2,
                    {},
                    false,
                    false,
                    R"({"flag": 1, "exits": [[2], [0]], "goal": 2, "moveMs": -1})"},
                   "moveMs must be a number from 0"});
  cases.push_back({{"typoslider",
                    "DragSlider",
                    3,
                    0,
                    1,
                    {},
                    false,
                    false,
                    R"({"flag": 6, "band": [0, 1], "playables": ["obj_hit19"]})"},
                   "unknown key playables"});
  cases.push_back(
      {{"axisslider", "DragSlider", 3, 0, 1, {}, false, false, R"({"flag": 6, "band": [0, 1], "axis": "z"})"},
       "axis must be one of"});
  cases.push_back({{"noflagsquare", "LatinSquare", 2, 16, 5, {}, false, false, R"({"size": 4})"}, "flag is missing"});
  // The key is known and its value is a list of text as it should be; only the flag it names does
  // not exist.
  cases.push_back({{"gatedmaze",
                    "PathMaze",
                    3,
                    2,
                    2,
                    {},
                    false,
                    false,
                    R"({"flag": 1, "exits": [[2], [0]], "goal": 2, "playable": ["obj_hit99"]})"},
                   "playable names no level state flag: obj_hit99"});
  return cases;
}

class Levels7To10BadParams : public ::testing::TestWithParam<BadScene> {};

TEST_P(Levels7To10BadParams, SceneLoadFailsNamingFileSymbolInstanceAndFault) {
  const BadScene& bad = GetParam();
  try {
    SymbolLibrary::load(buildFamilyScene({bad.instance}), "families.json", familyClasses());
    // Reached only when the load did not throw. An exception of another type is not caught below
    // and fails the test as well.
    FAIL() << bad.instance.view << " loaded";
  } catch (const SceneError& e) {
    const std::string what = e.what();
    // The location is checked as one unbroken text, while the fault is looked for separately, so
    // its wording may stand anywhere in the message.
    EXPECT_NE(what.find("families.json: symbol FamilyGameClip: placement " + bad.instance.view + " (" +
                        bad.instance.family + "): params: "),
              std::string::npos)
        << what;
    EXPECT_NE(what.find(bad.fault), std::string::npos) << what;
  }
}

// The view name becomes the test name, so it must be unique among the cases and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels7To10, Levels7To10BadParams, ::testing::ValuesIn(badScenes()),
                         [](const auto& info) { return info.param.instance.view; });

TEST(Levels7To10GoodParams, EveryInstanceTheLevelsPlaceLoads) {
  EXPECT_NO_THROW(SymbolLibrary::load(buildFamilyScene(levels7To10Instances()), "families.json", familyClasses()));
}

}  // namespace
}  // namespace keyhole::familytest
