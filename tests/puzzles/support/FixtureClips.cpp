/*
 * Supplies small clips and level tables for puzzle tests. FixtureTiles is a puzzle whose tiles
 * advance a frame per tap until they match a pattern from its params; arming resets the tiles and
 * attaches the listeners that disarming removes. CountingAnim records how often animations run,
 * and registerFixtureClasses() makes the clips available to a scene by name.
 */
#include "FixtureClips.h"

#include "levelstate/Data.h"
#include "platform/timeline/ClassRegistry.h"
#include "puzzles/ClipParts.h"

namespace keyhole::puzzletest {

void FixtureTiles::onCreated() {
  PuzzleClip::onCreated();
  pattern_ = paramInts("pattern");
  blocks_ = puzzles::boolParam(*this, "blocks", true);
}

void FixtureTiles::armParts() {
  for (int k = 1; k <= static_cast<int>(pattern_.size()); ++k) {
    Clip* tile = find("s" + std::to_string(k)) ? find("s" + std::to_string(k))->asClip() : nullptr;
    if (!tile) continue;
    tile->buttonMode = true;
    // Arming puts the tile back on frame 1, so earlier progress is lost.
    tile->gotoAndStop(1);
    tile->addListener(PointerKind::Click, "clickFun", [this, k](PointerEvent&) { clickFun(k); });
  }
}

void FixtureTiles::disarmParts() {
  for (int k = 1; k <= static_cast<int>(pattern_.size()); ++k) {
    if (DisplayObject* tile = find("s" + std::to_string(k))) tile->removeListener(PointerKind::Click, "clickFun");
  }
}

int FixtureTiles::armedTiles() const {
  int n = 0;
  for (int k = 1; k <= static_cast<int>(pattern_.size()); ++k) {
    if (DisplayObject* tile = find("s" + std::to_string(k)); tile && tile->hasListener(PointerKind::Click, "clickFun"))
      ++n;
  }
  return n;
}

void FixtureTiles::clickFun(int k) {
  pressSound();
  // A tile stops at its last frame and does not wrap, so a tap too many cannot be undone by
  // tapping on.
  if (Clip* tile = find("s" + std::to_string(k))->asClip(); tile && tile->currentFrame() < tile->totalFrames()) {
    tile->gotoAndStop(tile->currentFrame() + 1);
  }
  clickFun1();
}

bool FixtureTiles::partsOnTarget() const {
  for (int k = 1; k <= static_cast<int>(pattern_.size()); ++k) {
    DisplayObject* part = find("s" + std::to_string(k));
    Clip* tile = part ? part->asClip() : nullptr;
    if (!tile || tile->currentFrame() != pattern_[static_cast<std::size_t>(k - 1)]) return false;
  }
  // An empty pattern never counts as solved, although the loop found no mismatch.
  return !pattern_.empty();
}

std::map<std::string, int>& CountingAnim::starts() {
  // The counts are shared by all instances and last for the process, keyed by clip name.
  static std::map<std::string, int> counts;
  return counts;
}

void CountingAnim::onCreated() {
  PlainAnim::onCreated();
  addFrameScript(2, [this] { ++starts()[name()]; });
}

LevelTables fixtureTables(int level) {
  LevelTables t;
  t.level = level;
  t.variant = DataVariant::A;
  t.str_name.assign(32, "");
  // Items count from 1, so index 0 keeps an empty name.
  for (int i = 1; i <= 30; ++i) t.str_name[i] = "item" + std::to_string(i);
  t.checkArr.assign(32, 0);
  return t;
}

FixtureGame::FixtureGame() : GameClip(fixtureTables(kLevel)) {}

void FixtureGame::onCreated() {
  GameClip::onCreated();
  addFrameScript(frameOf("main2"), [this] {
    if (Data::obj_taken[6]) child("zom2").visible = false;
  });
}

void registerFixtureClasses(ClassRegistry& classes) {
  classes.add<FixtureTiles>("FixtureTiles");
  classes.add<CountingAnim>("CountingAnim");
  classes.add<FixtureGame>("FixtureGame");
}

}  // namespace keyhole::puzzletest
