#pragma once
// Level 3's test world with no shell: the shared level runtime (tests/support/LevelRuntime.h) with
// play hooks; the level is built from the scene file of the source tree under a domain of its own
// and placed straight on the stage. Owned by each level 3 test.

#include <gtest/gtest.h>
#include <string>

#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "platform/host/PlayRunner.h"
#include "tests/support/LevelRuntime.h"

namespace keyhole::level03 {

using testsupport::readFile;
using testsupport::readScene;

class Level03Test : public ::testing::Test, public testsupport::LevelRuntime {
 protected:
  Level03Test();

  // Builds the level (its title frame runs) and puts it on the stage with no shell above it;
  // `scene` replaces level 3's scene file (a small scene of level 3's classes).
  void load();
  void load(const std::string& scene, const std::string& path);
  // Loads, presses play and waits for the first view.
  void startNewGame();
  // Runs play-script text against the level; `file` names it in failures.
  PlayRunner::Outcome play(const std::string& text, const std::string& file);
};

}  // namespace keyhole::level03
