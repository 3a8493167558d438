#pragma once
// A puzzle of buttons pressed in one fixed sequence: a matching press advances the step counter
// `cont`, any other press starts over from step 1. Optional progress meter `m1`; tile buttons light
// up on every press and a mismatch darkens the board 100 ms later. Success blocks input until the
// last frame. The life around it (success, reveal, solved end, skip) is PuzzleClip's. Owned by the
// display tree, made afresh on every visit.
//
// Params (besides PuzzleClip's "flag", "prerequisites", "items", "delay", the reveal and
// "skipPrerequisites"):
//   "form"       "table" (default; success 500 ms later) or "inorder" (200 ms)
//   "steps"      table: [button, ..., {"from": a, "to": b, "count": n}]; in order: the step count
//   "buttons"    the number of buttons K (default: as many as the clip holds)
//   "prefix"     the buttons' name prefix, "s" (default) or "v"
//   "kind"       "plain" (default) or "tile" (frame 1 unlit, frame 2 lit)
//   "board"      tile kind: the game clip's instance whose tiles the delayed reset darkens
//                (default: this clip's own name)
//   "pressSound" false for an instance whose presses are silent
//   "meterPlays" the meter plays on from its new frame instead of stopping there
//   "meterFinal" in-order form: the final press moves the meter one frame more
//   "litPlays"   tile kind: the pressed tile plays on from frame 2 instead of stopping there
//   "slots"      socket stage: [obj_hit numbers of the sockets s1 .., in order], with buttons
//                "v" and "playingFrame" 2; frame 1 shows each filled socket on its last frame and
//                goes on to the board (frame 2) once every socket is filled. With the buttons
//                "s" the sockets are v1 .. instead, and PuzzleClip's socket stage holds

#include <memory>
#include <string>
#include <vector>

#include "puzzles/ParamKeys.h"
#include "puzzles/PuzzleClip.h"
#include "puzzles/TapSequenceRules.h"

namespace keyhole {

class TapSequence : public PuzzleClip {
 public:
  static constexpr double kBoardResetMs = 100;
  static constexpr double kTableDelayMs = 500;
  static constexpr double kInOrderDelayMs = 200;

  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // Press on button b (`clickFun4` in the step-table form, `clickFun6` in order).
  void press(int b);

  int cont() const { return counter_ ? counter_->cont() : 1; }
  bool usable() const { return counter_ != nullptr; }
  const puzzles::TapSequenceRules& rules() const { return rules_; }

 protected:
  void entrySteps() override;
  void armParts() override;
  void disarmParts() override;
  double defaultDelayMs() const override;

 private:
  std::string handlerKey() const;
  std::string buttonName(int b) const { return prefix_ + std::to_string(b); }
  void moveMeter(int frames);
  void scheduleBoardReset();

  puzzles::TapSequenceRules rules_;
  std::unique_ptr<puzzles::TapSequenceCounter> counter_;  // null: unusable params, never armed
  std::string prefix_ = "s";
  int buttons_ = 0;
  bool tiles_ = false;
  std::string board_;
  bool sound_ = true;
  bool meterPlays_ = false;
  bool meterFinal_ = false;
  bool litPlays_ = false;
  std::vector<int> slots_;  // socket stage: obj_hit numbers of s1 ..; empty without one
};

}  // namespace keyhole
