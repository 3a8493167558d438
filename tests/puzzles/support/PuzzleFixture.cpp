/*
 * Builds the world the puzzle tests run in and drives it. A call to start makes the level from the
 * scene text with the puzzle, chrome and fixture classes registered, plays it to main1 and visits
 * the asked view. The lookups and tap work on that running game, so start has to come first.
 */
#include "PuzzleFixture.h"

#include "engine/EngineClasses.h"
#include "engine/chrome/ChromeClasses.h"
#include "levelstate/Data.h"
#include "platform/store/Store.h"
#include "puzzles/PuzzleClasses.h"

namespace keyhole::puzzletest {

namespace {

const char* kScene = KEYHOLE_SOURCE_DIR "/tests/puzzles/fixture/scene.json";

const std::string& sceneText() {
  static const std::string text = testsupport::readFile(kScene);
  return text;
}

}  // namespace

PuzzleTest::PuzzleTest() : LevelRuntime("puzzles", {.settings = true, .shell = true}) {
  // The counts are static and outlive a test, so they are emptied before each one.
  CountingAnim::starts().clear();
}

PuzzleTest::~PuzzleTest() = default;

void PuzzleTest::start(const std::string& view, bool hosted) {
  if (root_) dropLevel();
  buildLevel("puzzle-fixture", [] {
    ClassRegistry classes;
    registerPuzzleClasses(classes);
    registerChromeClasses(classes);
    registerFixtureClasses(classes);
    return buildLevelRoot(sceneText(), kScene, std::move(classes));
  });
  ASSERT_TRUE(root_);
  ASSERT_TRUE(root_->gameMc());
  placeLevel(hosted);
  game().playfun();
  wait(50);
  ASSERT_EQ(game().currentLabel(), "main1");
  // Drops the calls made while reaching main1, so a test sees audio from its visit onwards.
  audio_.clearCalls();
  visit(view);
}

DisplayObject* PuzzleTest::at(const std::string& path) const { return game().findPath(path); }

Clip* PuzzleTest::clip(const std::string& path) const {
  DisplayObject* o = at(path);
  return o ? o->asClip() : nullptr;
}

bool PuzzleTest::shown(const std::string& path) const {
  DisplayObject* o = at(path);
  return o && o->visible;
}

void PuzzleTest::tap(const std::string& path) {
  // The level root is searched first and wins when the game clip has the same path.
  DisplayObject* o = root_->findPath(path);
  if (!o) o = at(path);
  ASSERT_NE(o, nullptr) << path;
  Point c = o->bounds().centre();
  tapAt(c.x, c.y);
}

std::optional<Value> PuzzleTest::stored(const std::string& key) {
  return stores_->open("escape" + std::to_string(kLevel))->get(key);
}

}  // namespace keyhole::puzzletest
