// The test level's definition: its views as rows of the engine's view scripts, with a step of its
// own where a view sets the frames of its drop targets, and its one clip class of its own.

#include <string>
#include <utility>

#include "TestLevel.h"
#include "levelstate/Data.h"
#include "puzzles/LevelPackage.h"

namespace keyhole::testlevel {

namespace {

// A piece that plays its animation once and rests on its last frame.
class TestAnim : public Clip {
 public:
  void onCreated() override {
    stop();
    addFrameScript(totalFrames(), [this] { stop(); });
  }
};

// Object N, hidden once it is taken.
HideRule taken(int n) { return {{"object" + std::to_string(n)}, {"obj_taken" + std::to_string(n)}}; }

// The hint button shows on entry, and stays hidden once `solved` is set.
HintRule hintUntil(std::string solved) { return {true, {}, {std::move(solved)}}; }

void showTarget(GameClip& game, const std::string& path, bool filled) {
  if (auto* c = dynamic_cast<Clip*>(game.findPath(path))) c->gotoAndStop(filled ? 2 : 1);
}

}  // namespace

LevelDefinition definition() {
  LevelDefinition d;
  LevelTables t = makeTables();
  d.level = t.level;
  d.variant = t.variant;
  d.tables = std::move(t);
  d.navigation = makeNavigationTables();
  d.drops = makeDropTable;
  d.rooms = {{"main1", {taken(1)}}, {"main2", {taken(3)}}, {"main3", {}}};
  d.closeUps = {
      {"zoom1", "main1", "Clue1_saw", {true, {}, {}}, {taken(5), taken(29)}},
      {"zoom2", "main2", "", {}, {taken(6), taken(30)}},
      {"zoom3", "main2", "", hintUntil("obj_hit2"), {}},
      {"zoom4", "main3", "", hintUntil("puzzlesolved" + std::to_string(kLockFlag)), {}},
      // The puzzle showcase: each close-up's clip restores itself from its flag.
      {"zoom5", "main1", "", {}, {}},
      {"zoom6", "main2", "", {}, {}},
      {"zoom7", "main3", "", {}, {}},
      {"zoom8", "main2", "", {}, {}},
      {"zoom9", "main1", "", {}, {}},
      {"zoom10", "main1", "", {}, {}},
  };
  d.inspections = {{"iner1", "", false, {}, {taken(4)}},
                   {"iner3", "Clue" + std::to_string(kCardClue) + "_saw", false, {}, {}}};
  // The drop targets show whether they are filled; the hall has no hint.
  d.viewSteps["main1"] = [](GameClip& game) {
    if (auto* door = dynamic_cast<Clip*>(game.find("zm1")))
      door->gotoAndStop(Data::obj_hit[1] ? door->totalFrames() : 1);
  };
  d.viewSteps["main2"] = [](GameClip& game) {
    showTarget(game, "zm3.s1", Data::obj_hit[3]);
    showTarget(game, "zm3.s2", Data::obj_hit[4]);
  };
  d.viewSteps["zoom3"] = [](GameClip& game) {
    showTarget(game, "zm2", Data::obj_hit[2]);
    showTarget(game, "zm4", Data::obj_hit[5] && Data::obj_hit[6]);
    showTarget(game, "zm4.v1", Data::obj_hit[5]);
    showTarget(game, "zm4.v2", Data::obj_hit[6]);
  };
  d.viewSteps["main3"] = [](GameClip& game) {
    if (DisplayObject* b = game.find("hint_btn")) b->visible = false;
  };
  d.seedGoal.objects = {kBenchSeedObject, kHallSeedObject};
  d.gameClass = "TestLevelGame";
  d.classes = [](ClassRegistry& classes) { classes.add<TestAnim>("TestAnim"); };
  return d;
}

std::shared_ptr<Clip> buildRoot(std::string_view sceneJson, const std::string& path) {
  return buildLevelRoot(definition(), sceneJson, path);
}

std::shared_ptr<Clip> buildRoot(LevelDefinition definition, std::string_view sceneJson, const std::string& path) {
  return buildLevelRoot(std::move(definition), sceneJson, path);
}

}  // namespace keyhole::testlevel
