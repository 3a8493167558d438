#pragma once
// The family tests' world: the shared level runtime (tests/support/LevelRuntime.h) with a
// stand-in shell; a level built from the generated family scene (FamilyScene) is loaded under a
// domain of its own and driven by visits, taps and ticks. Owned by each family test.

#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "FamilyScene.h"
#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "tests/support/LevelRuntime.h"

namespace keyhole::familytest {

class FamilyTest : public ::testing::Test, public testsupport::LevelRuntime {
 protected:
  FamilyTest();
  ~FamilyTest() override;

  // Loads the family level (a new game, play started), hosted by the shell or on its own, and
  // shows `view`.
  void start(const std::string& view, bool hosted = true);

  // Press and release at the centre of the object at a dotted path (from the level root, else
  // from the game clip), in one tick.
  void tap(const std::string& path);

  // Leaves the level as an unload does and continues the saved game in a fresh load, on `view`.
  void restart(const std::string& view);

  DisplayObject* at(const std::string& path) const;
  Clip* clip(const std::string& path) const;
  template <class T>
  T* puzzle(const std::string& view) const {
    return dynamic_cast<T*>(at(view));
  }
  int frameOf(const std::string& path) const;

  // A flag as another part of the level would set it (Data member and store key).
  void setFlag(const std::string& name) { game().writeFlag(name); }
  bool flag(const std::string& name) const;
  std::optional<Value> stored(const std::string& key);
  // Presses sound "but2" counted since the last clear.
  int presses() const;
  void clearSounds() { audio_.clearCalls(); }

 private:
  void build();
};

// The instance of the tables with that view.
const FamilyInstance& instance(const std::string& view);

}  // namespace keyhole::familytest
