#pragma once
// A lock of buttons `s1` .. `s<K>`, each of which must be pressed an exact number of times, one
// button's presses in one unbroken run, the runs in any order. Counters start at 1 and button k is
// finished when its counter reaches its target `corrarr`[k] (so it needs the target minus 1
// presses); a press on another button while one is started and unfinished, or an extra press on a
// finished button, puts every counter back to 1. An optional meter `m1` moves one frame per
// counted press and back to frame 1 on each reset. Success blocks input until the last frame. The
// life around it (lid, success, reveal, solved end, skip) is PuzzleClip's. Owned by the display
// tree, made afresh on every visit.
//
// Params: "corrarr" [target of s1 .. s<K>] (K is its length; each target from 2), and those of
// PuzzleClip.

#include <vector>

#include "puzzles/ParamKeys.h"
#include "puzzles/PuzzleClip.h"

namespace keyhole {

class PressCountLock : public PuzzleClip {
 public:
  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // Press on button s<k> (clickFun11): "but2", the run rules, then the goal test.
  void clickFun11(int k);
  // Every counter back to 1, the meter to frame 1.
  void resetfun();

  int buttons() const { return static_cast<int>(corrarr_.size()); }
  int counter(int k) const { return counters_.at(k - 1); }  // a<k>

 protected:
  void entrySteps() override;
  void armParts() override;
  void disarmParts() override;
  bool partsOnTarget() const override;

 private:
  bool startedUnfinished(int i) const { return counters_[i - 1] != 1 && counters_[i - 1] != corrarr_[i - 1]; }
  void moveMeter(bool counted);

  std::vector<int> corrarr_;   // target of button k at k - 1
  std::vector<int> counters_;  // a<k> at k - 1
};

}  // namespace keyhole
