#pragma once
// A pattern puzzle: tiles `s1` .. `s<K>` each step to their next frame when tapped, never
// wrapping; after every tap the tiles are compared with the pattern and the prerequisites tested.
// Success blocks input until the last frame. The life around it is PuzzleClip's. Owned by the
// display tree, made afresh on every visit.
//
// Params: "pattern" [target frame of s1 .. s<K>] (K is its length), and those of PuzzleClip.

#include "puzzles/FrameTargets.h"
#include "puzzles/ParamKeys.h"
#include "puzzles/PuzzleClip.h"

namespace keyhole {

class TileCycler : public PuzzleClip {
 public:
  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // Tap on tile s<k>: "but2", the tile one frame on (stays on its last), then the goal test.
  void clickFun(int k);

  int tiles() const { return pattern_.parts(); }

 protected:
  void armParts() override;
  void disarmParts() override;
  bool partsOnTarget() const override;

 private:
  puzzles::FrameTargets pattern_;
};

}  // namespace keyhole
