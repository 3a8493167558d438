#pragma once
// The engine tests' world: the shared level runtime (tests/support/LevelRuntime.h) with a stand-in
// shell; the test level is loaded under a domain of its own and driven by ticks, taps and direct
// calls. Owned by each engine test.

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "TestLevel.h"
#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "levelstate/Data.h"
#include "tests/support/LevelRuntime.h"

namespace keyhole::enginetest {

class EngineTest : public ::testing::Test, public testsupport::LevelRuntime {
 public:
  EngineTest();
  ~EngineTest() override;

  // The test level's definition as the next loads build it: `change` alters a fresh copy (a
  // starting stack, another seed-goal form, hover names); an empty one restores the level's own.
  void adjustDefinition(std::function<void(LevelDefinition&)> change) { adjust_ = std::move(change); }

  // Loads a fresh copy of the test level (as a new package load does) and, hosted, attaches it
  // under the shell's host clip; otherwise it goes straight onto the stage with no shell above.
  void load(bool hosted = true);
  // Builds the package's root without attaching it anywhere (the shell's load, before the attach).
  void build();
  // Leaves the level the way the shell does: everything the package registered is cancelled and
  // its clips are dropped. The store keeps what was written.
  void leave();
  // Loads, presses play (a new game when there is no save) and waits for the first view.
  void startNewGame(bool hosted = true);
  // Loads and continues the saved game.
  void continueGame(bool hosted = true);

  // Press and release at the centre of the visible object at `path` (names from the game clip,
  // dotted), in one tick.
  void tap(const std::string& path);
  // The object at a dotted path below the game clip (null when absent).
  DisplayObject* at(const std::string& path) const;

  std::string label() const { return game().currentLabel(); }
  Store& store() { return *stores_->open("escape99"); }
  InventorySlot& slot(int n) const { return *game().inventory().slot(n); }
  std::string counter(int n) const;
  void clearSounds() { audio_.clearCalls(); }

  // A store as a freshly started app would read it from the disk now.
  Value reopenedValue(const std::string& key);

 private:
  std::function<void(LevelDefinition&)> adjust_;
};

}  // namespace keyhole::enginetest
