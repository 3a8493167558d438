#pragma once
// An n x n board of symbol tiles `s1` .. `s<n*n>` (numbered row by row; frames 1 .. n the symbols):
// a tap steps the tapped tile to its next frame, never wrapping, and the board is solved by any
// arrangement in which no symbol repeats in a row or a column. The success detaches the tiles,
// sets and stores the flag and after the delay plays the solved face; nothing blocks input. The
// life around it (success, solved end, skip) is PuzzleClip's. Owned by the display tree, made
// afresh on every visit (every tile on the first symbol each time).
//
// Params (besides PuzzleClip's "flag", "prerequisites", "items", "delay" (default 200), the reveal
// and "skipPrerequisites"): "size" the side n (default 4).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "puzzles/LatinSquareRules.h"
#include "puzzles/ParamKeys.h"
#include "puzzles/PuzzleClip.h"

namespace keyhole {

class LatinSquare : public PuzzleClip {
 public:
  // The params a placement may carry, checked when the scene loads.
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // Tap on tile s<k> (`clickFun`): the tile one frame on, then the solved test.
  void clickFun(int k);

  bool usable() const { return rules_.has_value(); }
  std::vector<int> frames() const;  // what the tiles show, indexed by tile ([0] unused)

 protected:
  void armParts() override;
  void disarmParts() override;
  bool partsOnTarget() const override;
  bool blocksInputOnSuccess() const override { return false; }

 private:
  Clip* tile(int k) const;

  std::optional<puzzles::LatinSquareRules> rules_;
};

}  // namespace keyhole
