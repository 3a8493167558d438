#pragma once
// A path puzzle: a grid of cells `a1` .. `a<K>` inside the board part `mc`, with coloured endpoint
// pairs. A press on an endpoint starts a path; presses on empty neighbours of its head paint them;
// reaching the partner makes a join. Any tap that does not fit clears the board and the joins.
// Once enough joins stand, the success follows 500 ms later: the flag is set and stored even when
// the view was left meanwhile, and the clip goes to its solved frame only while it is still on the
// stage. Never blocks input, never disarms the cells. Owned by the display tree, made afresh on
// every visit (every visit starts from the start board).
//
// Params (besides PuzzleClip's "flag", "delay" (default 500), "skipPrerequisites", "skipSound"):
//   "endpoints" [[colour frame, cell, cell], ..]; "columns", "rows" (default 5, 5)
//   "joins"     how many joins solve it (default: one per endpoint pair)

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "puzzles/ParamKeys.h"
#include "puzzles/PathConnectRules.h"
#include "puzzles/PuzzleClip.h"

namespace keyhole {

class PathConnect : public PuzzleClip {
 public:
  static constexpr double kSuccessDelayMs = 500;

  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // Press on cell a<n>.
  void click_fun(int n);
  // Clears the board to its start and arms every cell (arming twice changes nothing).
  void startfun();
  // The success: the flag set and stored (once), and on a clip still shown the blocker hidden and
  // the solved frame. Safe to run again, and after the view was left.
  void finopen1();

  bool usable() const { return board_.has_value(); }
  const puzzles::PathState* state() const { return state_ ? &*state_ : nullptr; }

 protected:
  void entrySteps() override;
  void armParts() override;
  void skipConfirmed() override;
  bool blocksInputOnSuccess() const override { return false; }
  double defaultDelayMs() const override { return kSuccessDelayMs; }

 private:
  Clip* cell(int n) const;
  void showBoard();
  void scheduleSuccess();

  std::optional<puzzles::PathBoard> board_;
  std::optional<puzzles::PathState> state_;
  int joinsNeeded_ = 0;
  Glow glow_;
  std::weak_ptr<DisplayObject> game_;  // for a success that runs after the view was left
};

}  // namespace keyhole
