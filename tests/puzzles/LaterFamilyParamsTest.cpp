// The params checks of the later levels' families, through the scene loader: the fixture's
// instances (the params their levels give) load; an unknown key, a wrong kind, a value out of
// range or a board the rules refuse stops the load, naming the instance and the fault.

#include <gtest/gtest.h>

#include "LaterInstances.h"
#include "engine/EngineClasses.h"
#include "engine/GameClip.h"
#include "platform/timeline/SymbolLibrary.h"
#include "puzzles/PuzzleClasses.h"
#include "support/FamilyScene.h"
#include "support/FixtureClips.h"

namespace keyhole::familytest {
namespace {

// Loads scenes built from family instances and checks whether their params are accepted. One test
// loads the whole fixture table; the other puts faulty params into a copy of an instance, loads it
// alone and reads the SceneError text. Both need a registry holding the engine classes, the puzzle
// classes and FamilyGame before the load starts.
ClassRegistry familyClasses() {
  ClassRegistry classes;
  registerEngineClasses(classes);
  registerPuzzleClasses(classes);
  // The factory makes a new GameClip on each call, with the fixture tables of kLevel.
  classes.add("FamilyGame", [] { return std::make_shared<GameClip>(puzzletest::fixtureTables(kLevel)); });
  return classes;
}

// The fixture instance of the family, under another view name with other params.
FamilyInstance variant(const std::string& family, const std::string& view, const std::string& params) {
  // Takes the first match, so a family with a skip twin gives the plain instance, which the table
  // lists first. Only the view and params are replaced; the copy keeps the other fields of an
  // instance that loads, which leaves the params as the cause of a failure.
  for (const FamilyInstance& in : laterInstances()) {
    if (in.family != family) continue;
    FamilyInstance out = in;
    out.view = view;
    out.params = params;
    return out;
  }
  // A family name mistyped in the cases ends the test here, as the call sits outside the try
  // block.
  throw std::out_of_range("no fixture instance of " + family);
}

TEST(LaterFamilyParams, TheLevelsInstancesLoad) {
  ClassRegistry classes = familyClasses();
  // Plain instances and their skip twins go into one scene, so they must also load side by side.
  EXPECT_NO_THROW(SymbolLibrary::load(buildFamilyScene(laterInstances()), "families.json", classes));
}

struct BadCase {
  const char* family;
  const char* params;
  // Looked up as a substring, so a fragment of the message is enough.
  const char* fault;  // a piece of the load error
};

TEST(LaterFamilyParams, EachFaultStopsTheLoadNamingIt) {
  // Each row names the one fault its load must report. For example, joins 2 beside a single
  // endpoints entry asks for more than there is, and the lamp [3, 5] names selector 3, past the
  // last one.
  const std::vector<BadCase> cases = {
      {"ShapeStencil", R"({"flag": 6, "doneFrame": 11, "shapes": [{"box": 7, "lamps": [2], "mark": 4}], "sockte": 3})",
       "unknown key sockte"},
      {"ShapeStencil", R"({"flag": 6, "doneFrame": 11, "shapes": [{"box": 7, "lamps": [12], "mark": 4}]})",
       "past the last lamp"},
      {"ShapeStencil",
       R"({"flag": 6, "doneFrame": 11, "shapes": [{"box": 7, "lamps": [1], "mark": 1, "needs": "Clue99_saw"}]})",
       "Clue99_saw"},
      {"ShapeStencil",
       R"({"flag": 6, "doneFrame": 11, "shapes": [{"box": 7, "lamps": [1], "mark": 1, "need": "Clue9_saw"}]})",
       "need is not a field"},
      {"ShapeStencil", R"({"flag": 6, "shapes": [{"box": 7, "lamps": [1], "mark": 1}]})", "doneFrame is missing"},
      {"ShapeStencil", R"({"flag": 6, "doneFrame": 11, "socket": 0, "shapes": [{"box": 7, "lamps": [1], "mark": 1}]})",
       "socket names no obj_hit flag"},
      {"ShapeStencil", R"({"flag": 6, "opener": 3, "doneFrame": 11, "shapes": [{"box": 7, "lamps": [1], "mark": 1}]})",
       "unknown key opener"},
      {"PathConnect", R"({"flag": 10, "endpoints": [[2, 1, 30]]})", "off the board"},
      {"PathConnect", R"({"flag": 10, "endpoints": [[2, 1, 3]], "joins": 2})", "joins asks for more"},
      {"PathConnect", R"({"endpoints": [[2, 1, 3]]})", "flag is missing"},
      {"PathConnect", R"({"flag": 31, "endpoints": [[2, 1, 3]]})", "flag names no puzzlesolved flag: 31"},
      {"PathConnect", R"({"flag": 10, "endpoints": [[2, 1, 3]], "revealView": "zoom15"})", "unknown key revealView"},
      {"DragJigsaw", R"({"flag": 10, "pieces": "13"})", "pieces must be a whole number from 1"},
      {"DragJigsaw", R"({"flag": 10, "revealView": 15})", "revealView must be a name"},
      {"DragJigsaw", R"({"flag": 10, "delay": -1})", "delay must be a number from 0"},
      {"DragJigsaw", R"({"flag": 10, "prerequisites": ["obj_taken5"]})", "unknown key prerequisites"},
      {"LampSelector", R"({"flag": 11})", "lamps is missing"},
      {"LampSelector", R"({"flag": 11, "lamps": [[3, 5]]})", "past the last selector"},
      {"LampSelector", R"({"flag": 11, "lamps": [[1, 5]], "skipPrerequisites": ["no_such_flag"]})", "no_such_flag"},
      {"LampSelector", R"({"flag": 11, "lamps": [[1, 5]], "skipSound": "no"})", "skipSound must be true or false"},
  };
  // Shared by all the loads, so a refused scene must leave it usable for the next row.
  ClassRegistry classes = familyClasses();
  for (const BadCase& c : cases) {
    const FamilyInstance bad = variant(c.family, "bad", c.params);
    try {
      SymbolLibrary::load(buildFamilyScene({bad}), "families.json", classes);
      // Reached only when the load throws nothing; without it, wrongly accepted params would pass
      // unnoticed. The failure is not fatal, so the remaining rows still run.
      ADD_FAILURE() << c.family << " " << c.params << " loaded";
    } catch (const SceneError& e) {
      const std::string what = e.what();
      // For a LampSelector row the message must contain "placement bad (LampSelector): params: ",
      // which ties the error to this instance and to its params.
      EXPECT_NE(what.find("placement bad (" + std::string(c.family) + "): params: "), std::string::npos) << what;
      // Checked apart from the prefix, so an error at the right place but for another reason still
      // fails.
      EXPECT_NE(what.find(c.fault), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace keyhole::familytest
