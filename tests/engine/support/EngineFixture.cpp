/*
 * Builds, places, starts and drops the test level for the engine tests. load runs build and then
 * placeLevel; startNewGame and continueGame add the game clip's own start calls and a 50 ms wait.
 * root_ tells whether a level is up, so a rebuild or the destructor leaves the old one first.
 */
#include "EngineFixture.h"

#include "platform/display/TextField.h"
#include "platform/store/Store.h"

namespace keyhole::enginetest {

namespace {

const std::string& sceneText() {
  static const std::string text = testsupport::readScene(testlevel::kScenePath);
  return text;
}

}  // namespace

EngineTest::EngineTest() : LevelRuntime("engine", {.shell = true}) {}

EngineTest::~EngineTest() {
  if (root_) leave();
}

void EngineTest::load(bool hosted) {
  build();
  // A failed ASSERT in build returns from build alone, so load checks root_ itself before placing
  // anything.
  if (!root_) return;
  placeLevel(hosted);
}

void EngineTest::build() {
  if (root_) leave();
  buildLevel("testlevel", [this] {
    LevelDefinition d = testlevel::definition();
    if (adjust_) adjust_(d);
    return testlevel::buildRoot(std::move(d), sceneText(), testlevel::kScenePath);
  });
  ASSERT_TRUE(root_);
  ASSERT_TRUE(root_->gameMc());
}

void EngineTest::leave() {
  dropLevel();
  stores_->flushDirty();
}

void EngineTest::startNewGame(bool hosted) {
  load(hosted);
  game().playfun();
  if (label() != "game") game().playfun1();  // a save was there: its new game
  wait(50);
}

void EngineTest::continueGame(bool hosted) {
  load(hosted);
  game().continuefun();
  wait(50);
}

DisplayObject* EngineTest::at(const std::string& path) const { return game().findPath(path); }

void EngineTest::tap(const std::string& path) {
  DisplayObject* o = at(path);
  ASSERT_NE(o, nullptr) << path;
  Point c = o->bounds().centre();
  tapAt(c.x, c.y);
}

std::string EngineTest::counter(int n) const {
  TextField* t = slot(n).txt();
  return t ? t->text : std::string("<no txt>");
}

Value EngineTest::reopenedValue(const std::string& key) {
  // Pending writes must reach the disk first, since the fresh registry is given only the
  // directory; a key it lacks comes back as a default Value.
  stores_->flushDirty();
  StoreRegistry fresh(dataDir_);
  std::optional<Value> v = fresh.open("escape99")->get(key);
  return v ? *v : Value();
}

}  // namespace keyhole::enginetest
