#pragma once
// Level 2's test world with no shell: the shared level runtime (tests/support/LevelRuntime.h) with
// play hooks; the level is built from the scene file of the source tree under a domain of its own
// and placed straight on the stage. Owned by each level 2 test.

#include <gtest/gtest.h>
#include <string>

#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "platform/host/PlayRunner.h"
#include "tests/support/LevelRuntime.h"

namespace keyhole::level02 {

using testsupport::readFile;
using testsupport::readScene;

class Level02Test : public ::testing::Test, public testsupport::LevelRuntime {
 protected:
  Level02Test();

  // Builds the level (its title frame runs) and puts it on the stage with no shell above it;
  // `scene` replaces level 2's scene file (a small scene of level 2's classes).
  void load();
  void load(const std::string& scene, const std::string& path);
  // Loads, presses play and waits for the first view.
  void startNewGame();
  // A new game from the title (the store cleared first), with nothing held.
  void restart();
  // Item `item` picked up `units` times, as taps on objects no view places would give it.
  void hold(int item, int units = 1);
  // The frame `path` (from the game clip) shows; 0 when it is not there.
  int frameOf(const std::string& path) const;
  // Runs play-script text against the level; `file` names it in failures.
  PlayRunner::Outcome play(const std::string& text, const std::string& file);

 private:
  int spareObject_ = 50;  // obj_taken50 on: objects no view of level 2 places
};

}  // namespace keyhole::level02
