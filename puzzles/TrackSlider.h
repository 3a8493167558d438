#pragma once
// Pieces on a track of cells `s1` .. `s<N>` (a cell's frame is the piece it holds, or the empty
// look), moved by direction buttons `n1` .. `n<D>`: a press on a piece's cell selects it (it
// glows), a direction press moves the selected piece one cell along that button's move table,
// only into an empty cell, and the selection follows it. After every direction press the goal
// layout and the prerequisites are tested; the success uses up the instance's items, sets and
// stores the flag and plays the reveal, once: a later press finds the flag set. Moves are not
// animated and nothing blocks input. Owned by the display tree, made afresh on every visit (the
// start layout each time).
//
// Params (besides PuzzleClip's "flag", "prerequisites", "items", "delay" (default none), the
// reveal and "skipPrerequisites"): "empty", "start", "moves", "goal" -- see TrackSliderRules --
// and "glow" {"color", "alpha", "blur", "strength"} (default white, 1, 5, 4).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "puzzles/ParamKeys.h"
#include "puzzles/PuzzleClip.h"
#include "puzzles/TrackSliderRules.h"

namespace keyhole {

class TrackSlider : public PuzzleClip {
 public:
  // The params a placement may carry, checked when the scene loads.
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // Press on cell s<k>: selects the piece there.
  void click_fun1(int k);
  // Press on direction button n<d>: moves the selected piece, then the goal test.
  void click_fun(int d);

  bool usable() const { return rules_.has_value(); }
  int selected() const { return selection_.selected(); }
  std::vector<int> frames() const;  // what the cells show, indexed by cell ([0] unused)

 protected:
  void entrySteps() override;
  void armParts() override;
  void disarmParts() override {}  // the success detaches nothing; the flag guards it
  bool partsOnTarget() const override;
  bool blocksInputOnSuccess() const override { return false; }
  double defaultDelayMs() const override { return 0; }

 private:
  Clip* cell(int k) const;
  void mark(int k);

  std::optional<puzzles::TrackSliderRules> rules_;
  puzzles::TrackSelection selection_;
  Glow glow_;
};

}  // namespace keyhole
