#pragma once
// The puzzle tests' world: the shared level runtime (tests/support/LevelRuntime.h) with the
// shipped settings and a stand-in shell. The fixture scene (tests/puzzles/fixture/scene.json) is
// loaded as a level package would be, under a domain of its own, and driven by visits, taps and
// ticks. Owned by each puzzle test.

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "FixtureClips.h"
#include "engine/LevelRoot.h"
#include "tests/support/LevelRuntime.h"

namespace keyhole::puzzletest {

class PuzzleTest : public ::testing::Test, public testsupport::LevelRuntime {
 protected:
  PuzzleTest();
  ~PuzzleTest() override;

  // Loads the fixture level (a new game, play started) hosted by the shell or on its own, and
  // goes to `view`.
  void start(const std::string& view, bool hosted = true);

  // Press and release at the centre of the object at a dotted path below the level root.
  void tap(const std::string& path);
  DisplayObject* at(const std::string& path) const;  // below the game clip
  Clip* clip(const std::string& path) const;
  template <class T>
  T* as(const std::string& path) const {
    return dynamic_cast<T*>(at(path));
  }
  bool shown(const std::string& path) const;  // present and visible

  Clip& skippanel() const { return *root_->skippanel(); }
  std::optional<Value> stored(const std::string& key);
};

}  // namespace keyhole::puzzletest
