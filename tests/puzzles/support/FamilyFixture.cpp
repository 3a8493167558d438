/*
 * Loads one generated level that has a view per table instance, and drives it for the family
 * tests. The instance tables are joined into a single list, which supplies both the scene text and
 * the lookup by view. start() builds and places the level and begins a new game before it visits a
 * view, while restart() saves, drops the level and continues. The path lookups and taps work on
 * the root that those two leave behind.
 */
#include "FamilyFixture.h"

#include <algorithm>

#include "../LaterInstances.h"
#include "../Levels7To10Instances.h"
#include "../SharedInstances.h"
#include "FixtureClips.h"
#include "engine/EngineClasses.h"
#include "levelstate/Data.h"
#include "platform/store/Store.h"
#include "puzzles/PuzzleClasses.h"

namespace keyhole::familytest {

namespace {

std::vector<FamilyInstance> allInstances() {
  std::vector<FamilyInstance> all = level1Instances();
  for (const FamilyInstance& in : formInstances()) all.push_back(in);
  for (const FamilyInstance& in : sharedInstances()) all.push_back(in);
  for (const FamilyInstance& in : laterInstances()) all.push_back(in);
  for (const FamilyInstance& in : levels7To10Instances()) all.push_back(in);
  return all;
}

const std::string& sceneText() {
  // Built on first use and kept for the whole process, so later loads reuse the same text.
  static const std::string text = buildFamilyScene(allInstances());
  return text;
}

}  // namespace

const FamilyInstance& instance(const std::string& view) {
  static const std::vector<FamilyInstance> all = allInstances();
  for (const FamilyInstance& in : all) {
    if (in.view == view) return in;
  }
  throw std::out_of_range("no family instance " + view);
}

FamilyTest::FamilyTest() : LevelRuntime("families", {.shell = true}) {}

FamilyTest::~FamilyTest() = default;

void FamilyTest::build() {
  buildLevel("families", [] {
    ClassRegistry classes;
    registerPuzzleClasses(classes);
    classes.add("FamilyGame", [] { return std::make_shared<GameClip>(puzzletest::fixtureTables(kLevel)); });
    return buildLevelRoot(sceneText(), "families.json", std::move(classes));
  });
}

void FamilyTest::restart(const std::string& view) {
  {
    // Saving needs the live game clip and its domain, so it comes before dropLevel().
    DomainScope in(levelDomain_);
    game().sharedobj().markSaved();
  }
  dropLevel();
  // A new load has fresh statics: only what the store kept comes back, through the title frame.
  Data::resets();
  build();
  ASSERT_TRUE(root_);
  // A restart is always hosted, even when start() was called with hosted = false.
  placeLevel(true);
  {
    DomainScope in(levelDomain_);
    game().continuefun();
  }
  wait(50);
  visit(view);
}

void FamilyTest::start(const std::string& view, bool hosted) {
  build();
  ASSERT_TRUE(root_);
  ASSERT_TRUE(root_->gameMc());
  placeLevel(hosted);
  {
    DomainScope in(levelDomain_);
    game().playfun();
  }
  wait(50);
  ASSERT_EQ(game().currentLabel(), "main1");
  visit(view);
}

DisplayObject* FamilyTest::at(const std::string& path) const {
  // The root is searched first, so a path found there hides the same path under the game clip.
  if (DisplayObject* o = root_->findPath(path)) return o;
  return game().findPath(path);
}

Clip* FamilyTest::clip(const std::string& path) const {
  DisplayObject* o = at(path);
  return o ? o->asClip() : nullptr;
}

int FamilyTest::frameOf(const std::string& path) const {
  Clip* c = clip(path);
  return c ? c->currentFrame() : 0;
}

void FamilyTest::tap(const std::string& path) {
  DisplayObject* o = at(path);
  ASSERT_NE(o, nullptr) << path;
  Point c = o->bounds().centre();
  tapAt(c.x, c.y);
}

bool FamilyTest::flag(const std::string& name) const { return Data::flag(name); }

std::optional<Value> FamilyTest::stored(const std::string& key) {
  return stores_->open("escape" + std::to_string(kLevel))->get(key);
}

int FamilyTest::presses() const {
  const std::vector<std::string> sounds = playedSounds();
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), "but2"));
}

}  // namespace keyhole::familytest
