#pragma once
// A combination lock: buttons `s1` .. `s<K>` each turn their wheel `m1` .. `m<K>` one frame on,
// never wrapping; after every press the wheels are compared with the combination and the
// prerequisites tested. Success never blocks input. The life around it (lid `mc`, success,
// reveal, solved end, skip) is PuzzleClip's. Owned by the display tree, made afresh on every visit.
//
// Params: "combination" [target frame of m1 .. m<K>] (K is its length), and those of PuzzleClip:
// "flag", "prerequisites", "opener", "items", "delay", "revealFrame", "revealStop", "revealView",
// "skipPrerequisites". Indicator form: "indicators" true gives each wheel an animated indicator
// `ss<K>` that plays from frame 2K while the lock is armed; after a press on s<K> it stops on its
// label "ok<K>" when m<K> shows its target and "indicatorsWhen" (flag names) holds, else plays on
// from its next frame. The indicators are never part of the goal test. "wheelWhen" {"K": [flag
// names]}: button s<K> sounds but turns its wheel only while those flags hold (the goal is still
// tested).

#include <map>
#include <string>

#include "puzzles/FrameTargets.h"
#include "puzzles/ParamKeys.h"
#include "puzzles/PuzzleClip.h"

namespace keyhole {

class WheelLock : public PuzzleClip {
 public:
  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // Press on button s<k>: "but2", wheel m<k> one frame on (stays on its last), then the goal test.
  void clickFun(int k);

  int wheels() const { return combination_.parts(); }

 protected:
  void armParts() override;
  void disarmParts() override;
  bool partsOnTarget() const override;
  bool blocksInputOnSuccess() const override { return false; }

 private:
  Clip* indicator(int k) const;
  void startIndicators();
  void updateIndicator(int k);

  puzzles::FrameTargets combination_;
  bool indicators_ = false;
  puzzles::FlagCondition indicatorsWhen_;
  std::map<int, puzzles::FlagCondition> wheelWhen_;  // wheel -> what its button waits for
};

}  // namespace keyhole
