#pragma once
// A square grid of two-state tiles `a1` .. `a<N>` in the board part `mc`: a press spreads the
// pressed tile's state to its orthogonal neighbours and turns the tile itself over; the button
// `reset` (also in `mc`) lays the start out again (only the key tile in state 2). A press on the
// key tile in state 1 while every other tile is in state 2 solves it: the flag is set and stored at
// once, and after the delay the game clip goes to the instance's view, only while the grid is
// still on the stage. Tiles are never disarmed and nothing blocks input. Owned by the display tree,
// made afresh on every visit (the grid starts over each time).
//
// Params (besides PuzzleClip's "flag", "items", "delay" (default 100), "revealView" (or a reveal
// frame), "prerequisites" (checked with the solve) and "skipPrerequisites"): "size" the side of
// the grid (default 5), "key" the key tile (default the centre), "skipLanguage" (PaidSkip).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "puzzles/ParamKeys.h"
#include "puzzles/PuzzleClip.h"
#include "puzzles/SpreadGridRules.h"

namespace keyhole {

class SpreadGrid : public PuzzleClip {
 public:
  static constexpr double kSuccessDelayMs = 100;

  // What is wrong with a placement's params, one line each (none: usable).
  // The params a placement may carry, checked when the scene loads.
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // Press on tile a<k> (`click_fun`).
  void click_fun(int k);
  // Press on `reset` (`resetclick_fun`): every tile to state 1, then `resetfun`.
  void resetclick_fun();
  // The key tile to state 2.
  void resetfun();

  bool usable() const { return rules_.has_value(); }
  // The state tile k shows (its frame); 0 when the tile is not there.
  int stateOf(int k) const;

 protected:
  void entrySteps() override;
  void armParts() override;
  void disarmParts() override {}  // the tiles and the reset button stay armed after a solve
  bool blocksInputOnSuccess() const override { return false; }
  double defaultDelayMs() const override { return kSuccessDelayMs; }
  double skipDelayMs() const override { return 0; }  // a skip goes to the view at once

 private:
  Clip* tile(int k) const;
  std::vector<int> states() const;
  void show(const std::vector<int>& states);

  std::optional<puzzles::SpreadGridRules> rules_;
};

}  // namespace keyhole
