#pragma once
// Test-only clips of the puzzle fixture scene: a minimal tile puzzle on the shared puzzle life, an
// animation that counts how often it was started from frame 2, and the fixture's game clip.

#include <map>
#include <string>
#include <vector>

#include "engine/GameClip.h"
#include "platform/timeline/ClassRegistry.h"
#include "puzzles/PlainAnim.h"
#include "puzzles/PuzzleClip.h"

namespace keyhole::puzzletest {

inline constexpr int kLevel = 98;

// Tiles s1 .. s<K> step one frame per tap (never wrapping); params "pattern" the targets, "blocks"
// false for an instance that leaves input open on success.
class FixtureTiles : public PuzzleClip {
 public:
  void onCreated() override;
  void clickFun(int k);
  int armedTiles() const;

 protected:
  void armParts() override;
  void disarmParts() override;
  bool partsOnTarget() const override;
  bool blocksInputOnSuccess() const override { return blocks_; }

 private:
  std::vector<int> pattern_;
  bool blocks_ = true;
};

// Counts its starts from frame 2, by instance name, for the whole test.
class CountingAnim : public PlainAnim {
 public:
  static std::map<std::string, int>& starts();
  void onCreated() override;
};

// Tables of a test level numbered `level`: items 1 to 30 named "item<N>", none counted, form A.
LevelTables fixtureTables(int level);

// The fixture's game clip: main2 hides zom2 once obj_taken6 is set (a spent hotspot).
class FixtureGame : public GameClip {
 public:
  FixtureGame();
  void onCreated() override;
};

void registerFixtureClasses(ClassRegistry& classes);

}  // namespace keyhole::puzzletest
